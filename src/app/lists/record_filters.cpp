#include "lists/record_filters.h"

#include "search/record_search.h"

#include <algorithm>

namespace lumora {

RecordFilterModel::RecordFilterModel(RecordListModel* source, QString noun, int allFilter, QObject* parent)
    : RecordListModel(parent), source_(source), noun_(std::move(noun)), allFilter_(allFilter),
      filter_(allFilter) {
    connect(source_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                for (int row = from.row(); row <= to.row() && row < int(dirty_.size()); ++row)
                    dirty_[row] = true;
            });
    connect(source_, &RecordListModel::replaced, this, &RecordFilterModel::sourceReplaced);
    connect(this, &RecordListModel::countChanged, this, &RecordFilterModel::resultsChanged);
}

void RecordFilterModel::start() {
    rows_ = matchingRows();
    dirty_.assign(totalCount(), false);
}

void RecordFilterModel::setSearchText(const QString& text) {
    if (searchText_ == text)
        return;
    searchText_ = text;
    const QStringList words = search::queryWords(text);
    Q_EMIT searchTextChanged();
    // Spaces typed after a word change nothing that is shown.
    if (words == words_)
        return;
    words_ = words;
    relayout();
}

void RecordFilterModel::setFilter(int filter) {
    if (filter == filter_ || filter < 0 || filter >= std::max<qsizetype>(1, filterNames().size()))
        return;
    filter_ = filter;
    Q_EMIT filterChanged();
    relayout();
}

void RecordFilterModel::setOrder(int order) {
    if (order == order_ || order < 0 || order >= std::max<qsizetype>(1, orderNames().size()))
        return;
    order_ = order;
    Q_EMIT orderChanged();
    relayout();
}

void RecordFilterModel::clear() {
    setSearchText(QString());
    setFilter(allFilter_);
}

int RecordFilterModel::totalCount() const {
    return source_ ? source_->rowCount() : 0;
}

bool RecordFilterModel::narrowed() const {
    return rowCount() != totalCount();
}

QString RecordFilterModel::resultText() const {
    if (!narrowed())
        return QStringLiteral("%1 %2").arg(totalCount()).arg(noun_);
    return QStringLiteral("%1 dari %2 %3").arg(rowCount()).arg(totalCount()).arg(noun_);
}

int RecordFilterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant RecordFilterModel::data(const QModelIndex& index, int role) const {
    const int row = sourceRow(index.isValid() ? index.row() : -1);
    // Between a reload of the list and this model taking it in, a row may point past the list's end.
    if (!source_ || row < 0 || row >= source_->rowCount())
        return {};
    return source_->data(source_->index(row), role);
}

QHash<int, QByteArray> RecordFilterModel::roleNames() const {
    return source_ ? source_->roleNames() : QHash<int, QByteArray>();
}

QVariant RecordFilterModel::blankRecord() const {
    return source_ ? source_->blankRecord() : QVariant();
}

bool RecordFilterModel::filterHolds(int, int) const {
    return true;
}

void RecordFilterModel::sortRows(int, QList<int>&) const {}

void RecordFilterModel::prepareSearch() {
    const int count = totalCount();
    if (haystacks_.size() == std::size_t(count))
        return;
    haystacks_.clear();
    haystacks_.reserve(count);
    for (int row = 0; row < count; ++row)
        haystacks_.push_back(haystackAt(row));
}

QList<int> RecordFilterModel::matchingRows() {
    const int count = totalCount();
    const qsizetype chips = filterNames().size();
    if (!words_.isEmpty())
        prepareSearch();
    QList<int> counts(chips, 0);
    QList<int> rows;
    rows.reserve(count);
    for (int row = 0; row < count; ++row) {
        if (!words_.isEmpty() && !search::matchesAll(haystacks_[row], words_))
            continue;
        for (qsizetype chip = 0; chip < chips; ++chip)
            counts[chip] += filterHolds(int(chip), row) ? 1 : 0;
        if (filterHolds(filter_, row))
            rows.append(row);
    }
    sortRows(order_, rows);
    filterCounts_ = std::move(counts);
    return rows;
}

void RecordFilterModel::relayout() {
    // The rows change in place rather than by a reset: the cards already made show other records
    // instead of being made anew, which keeps a keystroke within a frame among thousands. The view is
    // asked to start at the top, as a new search's results do.
    takeRows(matchingRows(), [](int) { return false; });
    Q_EMIT laidOut();
}

void RecordFilterModel::sourceReplaced() {
    // The search texts of rows that did not change stay; the others are made again when needed.
    const int count = totalCount();
    if (!haystacks_.empty()) {
        bool whole = haystacks_.size() <= std::size_t(count);
        for (std::size_t row = 0; whole && row < haystacks_.size(); ++row) {
            if (row < dirty_.size() && dirty_[row])
                haystacks_[row] = haystackAt(int(row));
        }
        if (whole) {
            for (int row = int(haystacks_.size()); row < count; ++row)
                haystacks_.push_back(haystackAt(row));
        } else {
            haystacks_.clear();
        }
    }
    takeRows(matchingRows(), [this](int row) { return std::size_t(row) < dirty_.size() && dirty_[row]; });
    dirty_.assign(count, false);
}

template <typename Dirty> void RecordFilterModel::takeRows(QList<int> rows, Dirty&& dirty) {
    QList<int> changed;
    const qsizetype common = std::min(rows.size(), rows_.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int row = rows[i];
        if (row != rows_[i] || dirty(row))
            changed.append(int(i));
    }
    announce(int(rows_.size()), int(rows.size()), changed, [&] { rows_ = std::move(rows); });
    Q_EMIT resultsChanged();
}

ParticipantFilterModel::ParticipantFilterModel(ParticipantListModel* source, QObject* parent)
    : RecordFilterModelOf(source, ExportList::Participants, QStringLiteral("peserta"), All, parent) {
    start();
}

QStringList ParticipantFilterModel::filterNames() const {
    return {QStringLiteral("Semua"), QStringLiteral("Belum datang"), QStringLiteral("Belum pulang"),
            QStringLiteral("Sudah pulang")};
}

QStringList ParticipantFilterModel::orderNames() const {
    return {QStringLiteral("Urutan bawaan"), QStringLiteral("Nama"), QStringLiteral("Jam datang")};
}

bool ParticipantFilterModel::filterHolds(int filter, int sourceRow) const {
    switch (filter) {
    case NotArrived:
        return search::presenceOf(recordAt(sourceRow)) == search::Presence::NotArrived;
    case NotLeft:
        return search::presenceOf(recordAt(sourceRow)) == search::Presence::NotLeft;
    case Left:
        return search::presenceOf(recordAt(sourceRow)) == search::Presence::Left;
    default:
        return true;
    }
}

void ParticipantFilterModel::sortRows(int order, QList<int>& rows) const {
    if (order == ByName) {
        std::vector<QString> names(totalCount());
        for (int row : rows)
            names[row] = search::fold(recordAt(row).name());
        std::stable_sort(rows.begin(), rows.end(),
                         [&](int left, int right) { return names[left] < names[right]; });
    } else if (order == ByCheckIn) {
        std::vector<std::optional<int>> times(totalCount());
        for (int row : rows) {
            if (const auto time = recordAt(row).checkInTime())
                times[row] = search::clockSeconds(*time);
        }
        std::stable_sort(rows.begin(), rows.end(), [&](int left, int right) {
            return search::earlierCheckIn(times[left], times[right]);
        });
    }
}

LogbookFilterModel::LogbookFilterModel(LogbookListModel* source, QObject* parent)
    : RecordFilterModelOf(source, ExportList::Logbooks, QStringLiteral("logbook"), All, parent) {
    start();
}

QStringList LogbookFilterModel::filterNames() const {
    return {QStringLiteral("Menunggu review"), QStringLiteral("Dinilai"), QStringLiteral("Semua")};
}

QStringList LogbookFilterModel::orderNames() const {
    return {QStringLiteral("Terbaru dulu"), QStringLiteral("Terlama dulu")};
}

bool LogbookFilterModel::filterHolds(int filter, int sourceRow) const {
    switch (filter) {
    case Pending:
        return !recordAt(sourceRow).isGraded();
    case Graded:
        return recordAt(sourceRow).isGraded();
    default:
        return true;
    }
}

void LogbookFilterModel::sortRows(int order, QList<int>& rows) const {
    // The service lists the newest first.
    if (order == OldestFirst)
        std::reverse(rows.begin(), rows.end());
}

MentorFilterModel::MentorFilterModel(MentorListModel* source, QObject* parent)
    : RecordFilterModelOf(source, ExportList::Mentors, QStringLiteral("mentor"), 0, parent) {
    start();
}

} // namespace lumora

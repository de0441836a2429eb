/*
 * Presents a searched, filtered and sorted selection of a source list by keeping source row
 * numbers, in display order, in rows_; the records stay in the source. User changes go through
 * matchingRows() to takeRows(), which compares new and old row numbers position by position and
 * announces the differences. A reload arrives in two steps: dataChanged marks rows in dirty_, then
 * `replaced` refreshes the cached search texts and rebuilds the selection. Derived models supply
 * the chips, orders and sort keys, and call start() from their own constructors.
 */
#include "lists/record_filters.h"

#include "search/record_search.h"

#include <algorithm>

namespace lumora {

RecordFilterModel::RecordFilterModel(RecordListModel* source, QString noun, int allFilter, QObject* parent)
    : RecordListModel(parent), source_(source), noun_(std::move(noun)), allFilter_(allFilter),
      filter_(allFilter) {
    // A marked row holds a new record under an old number, which comparing row numbers alone would
    // miss. The source emits dataChanged before `replaced`, so the marks are complete when
    // sourceReplaced() reads them.
    connect(source_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                for (int row = from.row(); row <= to.row() && row < int(dirty_.size()); ++row)
                    dirty_[row] = true;
            });
    connect(source_, &RecordListModel::replaced, this, &RecordFilterModel::sourceReplaced);
    connect(this, &RecordListModel::countChanged, this, &RecordFilterModel::resultsChanged);
}

// Makes the first selection without signals. It cannot run in the base constructor, where the
// virtual calls made by matchingRows() would not reach the derived overrides.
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
    // The lower limit of one lets a model without chips accept filter 0; with three chips, 0 to 2
    // are accepted.
    if (filter == filter_ || filter < 0 || filter >= std::max<qsizetype>(1, filterNames().size()))
        return;
    filter_ = filter;
    Q_EMIT filterChanged();
    relayout();
}

void RecordFilterModel::setOrder(int order) {
    // Like the filter, order 0 is valid even when the model offers no orders, so readers of order_
    // still have to check it against the list's size.
    if (order == order_ || order < 0 || order >= std::max<qsizetype>(1, orderNames().size()))
        return;
    order_ = order;
    Q_EMIT orderChanged();
    relayout();
}

// A name's position in this list is the number setOrder() takes.
QStringList RecordFilterModel::orderNames() const {
    QStringList names;
    for (const ListOrder& order : orders())
        names.append(order.name);
    return names;
}

int RecordFilterModel::sortColumn() const {
    const QList<ListOrder>& all = orders();
    return order_ < all.size() ? all[order_].column : -1;
}

bool RecordFilterModel::sortDescending() const {
    const QList<ListOrder>& all = orders();
    return order_ < all.size() && all[order_].descending;
}

// Sorts ascending by a newly chosen column and flips the direction when that column is already the
// sorted one. In the participant list, NameColumn picks "Nama" first, then "Nama (Z–A)", then
// "Nama" again. A column without a matching order changes nothing.
void RecordFilterModel::sortByColumn(int column) {
    if (column < 0)
        return;
    const bool descending = sortColumn() == column && !sortDescending();
    const QList<ListOrder>& all = orders();
    for (qsizetype order = 0; order < all.size(); ++order) {
        if (all[order].column == column && all[order].descending == descending) {
            setOrder(int(order));
            return;
        }
    }
}

void RecordFilterModel::setAsTable(bool asTable) {
    if (asTable_ == asTable)
        return;
    asTable_ = asTable;
    Q_EMIT asTableChanged();
}

// Only the search and the chip are reset; the sort order and the table choice stay.
void RecordFilterModel::clear() {
    setSearchText(QString());
    setFilter(allFilter_);
}

int RecordFilterModel::totalCount() const {
    return source_ ? source_->rowCount() : 0;
}

// Only the numbers of rows are compared, so a search or chip that keeps every row does not count
// as narrowing.
bool RecordFilterModel::narrowed() const {
    return rowCount() != totalCount();
}

// With 5 of 12 participants shown the text is "5 dari 12 peserta"; with all of them it is "12
// peserta".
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
    // Roles pass through unchanged, which works because roleNames() hands out the source's own
    // roles.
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

// The empty list is static because it is returned by reference and must outlive the call.
const QList<ListOrder>& RecordFilterModel::orders() const {
    static const QList<ListOrder> none;
    return none;
}

void RecordFilterModel::sortRows(int, QList<int>&) const {}

// Builds one search text per source row, on the first search rather than at start. The size is the
// only test for an outdated cache, so sourceReplaced() has to remake the texts of rows that
// changed while the count stayed the same.
void RecordFilterModel::prepareSearch() {
    const int count = totalCount();
    if (haystacks_.size() == std::size_t(count))
        return;
    haystacks_.clear();
    haystacks_.reserve(count);
    for (int row = 0; row < count; ++row)
        haystacks_.push_back(haystackAt(row));
}

// Works out the source rows to show, in display order, and updates filterCounts_ on the way;
// installing the rows is left to the caller. The rows are collected in source order before
// sortRows() sees them, so an order that sorts nothing keeps the source's order.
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
        // Each chip is counted over the rows that pass the search, whichever chip is selected. If
        // 4 of 10 rows match the words, the counts cover those 4.
        for (qsizetype chip = 0; chip < chips; ++chip)
            counts[chip] += filterHolds(int(chip), row) ? 1 : 0;
        if (filterHolds(filter_, row))
            rows.append(row);
    }
    sortRows(order_, rows);
    // Stored before the caller installs the rows, so the counts are already current when
    // takeRows() emits resultsChanged.
    filterCounts_ = std::move(counts);
    return rows;
}

// No record has changed here, so no row is treated as dirty and only positions that now hold
// another source row are announced.
void RecordFilterModel::relayout() {
    // The rows change in place rather than by a reset: the cards already made show other records
    // instead of being made anew, which keeps a keystroke within a frame among thousands. The view is
    // asked to start at the top, as a new search's results do.
    takeRows(matchingRows(), [](int) { return false; });
    // A reload does not emit this, so it does not send the view back to the top.
    Q_EMIT laidOut();
}

void RecordFilterModel::sourceReplaced() {
    // The search texts of rows that did not change stay; the others are made again when needed.
    const int count = totalCount();
    // An empty cache stays empty here; matchingRows() fills it if there are words to search for.
    if (!haystacks_.empty()) {
        // The cache is kept only if the list did not shrink. With 100 texts, a list grown to 103
        // rows and row 7 marked, text 7 is remade and texts 100 to 102 are added. With 98 rows the
        // whole cache is dropped.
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
    // The marks are cleared only after takeRows() has read them. The new length also matters: the
    // dataChanged handler ignores rows beyond the end of dirty_.
    dirty_.assign(count, false);
}

// Installs a new selection. `dirty` is asked about source rows, while `changed` collects positions
// in this model. Going from rows {0, 2, 5} to {0, 3} with nothing dirty drops the last position
// and reports position 1 as changed.
template <typename Dirty> void RecordFilterModel::takeRows(QList<int> rows, Dirty&& dirty) {
    QList<int> changed;
    const qsizetype common = std::min(rows.size(), rows_.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int row = rows[i];
        if (row != rows_[i] || dirty(row))
            changed.append(int(i));
    }
    // rows_ must be replaced inside announce(), between its begin and end calls, so that
    // rowCount() agrees with what the views are being told.
    announce(int(rows_.size()), int(rows.size()), changed, [&] { rows_ = std::move(rows); });
    // Emitted even when no shown row changed, because the total or the chip counts may have: "5
    // dari 12" can become "5 dari 13".
    Q_EMIT resultsChanged();
}

ParticipantFilterModel::ParticipantFilterModel(ParticipantListModel* source, QObject* parent)
    : RecordFilterModelOf(source, ExportList::Participants, QStringLiteral("peserta"), All, parent) {
    start();
}

// A name's position is the filter number passed to filterHolds(), so this sequence and the filter
// values must stay in step.
QStringList ParticipantFilterModel::filterNames() const {
    return {QStringLiteral("Semua"), presenceName(search::Presence::NotArrived),
            presenceName(search::Presence::NotLeft), presenceName(search::Presence::Left)};
}

QString ParticipantFilterModel::presenceName(search::Presence presence) {
    switch (presence) {
    case search::Presence::NotArrived:
        return QStringLiteral("Belum datang");
    case search::Presence::NotLeft:
        return QStringLiteral("Belum pulang");
    case search::Presence::Left:
        return QStringLiteral("Sudah pulang");
    }
    return {};
}

const QList<ListOrder>& ParticipantFilterModel::orders() const {
    // In the enum's order.
    static const QList<ListOrder> orders{
        {QStringLiteral("Urutan bawaan")},
        {QStringLiteral("Nama"), NameColumn},
        {QStringLiteral("Nama (Z\u2013A)"), NameColumn, true},
        {QStringLiteral("Sekolah"), SchoolColumn},
        {QStringLiteral("Sekolah (Z\u2013A)"), SchoolColumn, true},
        {QStringLiteral("Jurusan"), MajorColumn},
        {QStringLiteral("Jurusan (Z\u2013A)"), MajorColumn, true},
        {QStringLiteral("Jam datang"), CheckInColumn},
        {QStringLiteral("Jam datang (terakhir dulu)"), CheckInColumn, true},
        {QStringLiteral("Jam pulang"), CheckOutColumn},
        {QStringLiteral("Jam pulang (terakhir dulu)"), CheckOutColumn, true},
        {QStringLiteral("Status (belum datang dulu)"), PresenceColumn},
        {QStringLiteral("Status (sudah pulang dulu)"), PresenceColumn, true},
    };
    return orders;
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

namespace {

// A text as it sorts: folded, so that case and accents do not count; none for an empty one, which
// goes last.
std::optional<QString> textKey(const QString& text) {
    // Text made only of spaces counts as empty.
    if (QStringView(text).trimmed().isEmpty())
        return std::nullopt;
    return search::fold(text);
}

} // namespace

// Sorts the selected source rows by the chosen order's column. Each key is made once per selected
// row, before sorting, rather than again in every comparison.
void ParticipantFilterModel::sortRows(int order, QList<int>& rows) const {
    // The service order needs no work, since the rows already arrive in source order. The upper
    // bound protects the lookup below.
    if (order <= ServiceOrder || order >= orders().size())
        return;
    const ListOrder& chosen = orders()[order];
    // Takes any function that returns an optional key and deduces the key type from it, so that
    // text, clock times and presence share one path.
    const auto sortBy = [&](auto key) {
        using Key = typename decltype(key(std::declval<const WindowsParticipant&>()))::value_type;
        // Indexed by source row, not by position in the selection: for rows {4, 9} only keys[4]
        // and keys[9] are filled.
        std::vector<std::optional<Key>> keys(totalCount());
        for (int row : rows)
            keys[row] = key(recordAt(row));
        sortByKeys(rows, keys, chosen.descending);
    };
    // A missing time yields no key. Present ones are compared as seconds, not as text.
    const auto clock = [](const std::optional<QString>& time) {
        return time ? search::clockSeconds(*time) : std::nullopt;
    };
    switch (chosen.column) {
    case NameColumn:
        sortBy([](const WindowsParticipant& record) { return textKey(record.name()); });
        break;
    case SchoolColumn:
        sortBy([](const WindowsParticipant& record) { return textKey(record.school()); });
        break;
    case MajorColumn:
        sortBy([](const WindowsParticipant& record) { return textKey(record.major()); });
        break;
    case CheckInColumn:
        sortBy([&](const WindowsParticipant& record) { return clock(record.checkInTime()); });
        break;
    case CheckOutColumn:
        sortBy([&](const WindowsParticipant& record) { return clock(record.checkOutTime()); });
        break;
    case PresenceColumn:
        sortBy([](const WindowsParticipant& record) {
            // The enumerators' numeric values decide the sequence, so reordering search::Presence
            // would reorder the list. The optional wrapper is there because sortBy reads the key
            // type from it.
            return std::optional<int>(int(search::presenceOf(record)));
        });
        break;
    default:
        break;
    }
}

LogbookFilterModel::LogbookFilterModel(LogbookListModel* source, QObject* parent)
    : RecordFilterModelOf(source, ExportList::Logbooks, QStringLiteral("logbook"), All, parent) {
    start();
}

// The chip for everything comes last here, unlike in the participant list, so the constructor
// passes All as the filter that clear() returns to.
QStringList LogbookFilterModel::filterNames() const {
    return {QStringLiteral("Menunggu review"), QStringLiteral("Dinilai"), QStringLiteral("Semua")};
}

const QList<ListOrder>& LogbookFilterModel::orders() const {
    static const QList<ListOrder> orders{{QStringLiteral("Terbaru dulu")}, {QStringLiteral("Terlama dulu")}};
    return orders;
}

bool LogbookFilterModel::filterHolds(int filter, int sourceRow) const {
    switch (filter) {
    case Pending:
        // The same test as in LogbookListModel::recordsReplaced(), so without a search this chip's
        // count equals the source's pendingCount.
        return !recordAt(sourceRow).isGraded();
    case Graded:
        return recordAt(sourceRow).isGraded();
    default:
        return true;
    }
}

// Reversing is enough because matchingRows() passes the rows in source order: {0, 3, 7} becomes
// {7, 3, 0}.
void LogbookFilterModel::sortRows(int order, QList<int>& rows) const {
    // The service lists the newest first.
    if (order == OldestFirst)
        std::reverse(rows.begin(), rows.end());
}

MentorFilterModel::MentorFilterModel(MentorListModel* source, QObject* parent)
    : RecordFilterModelOf(source, ExportList::Mentors, QStringLiteral("mentor"), 0, parent) {
    start();
}

const QList<ListOrder>& MentorFilterModel::orders() const {
    // In the enum's order.
    static const QList<ListOrder> orders{
        {QStringLiteral("Urutan bawaan")},
        {QStringLiteral("Nama"), NameColumn},
        {QStringLiteral("Nama (Z\u2013A)"), NameColumn, true},
        {QStringLiteral("Bidang"), DivisionColumn},
        {QStringLiteral("Bidang (Z\u2013A)"), DivisionColumn, true},
        {QStringLiteral("Jabatan"), PositionColumn},
        {QStringLiteral("Jabatan (Z\u2013A)"), PositionColumn, true},
        {QStringLiteral("Email"), EmailColumn},
        {QStringLiteral("Email (Z\u2013A)"), EmailColumn, true},
    };
    return orders;
}

// Every column here sorts by text, so a single vector of string keys, indexed by source row,
// serves them all.
void MentorFilterModel::sortRows(int order, QList<int>& rows) const {
    if (order <= ServiceOrder || order >= orders().size())
        return;
    const ListOrder& chosen = orders()[order];
    std::vector<std::optional<QString>> keys(totalCount());
    for (int row : rows) {
        const InternshipMentor& mentor = recordAt(row);
        switch (chosen.column) {
        case NameColumn:
            keys[row] = textKey(mentor.name());
            break;
        case DivisionColumn:
            keys[row] = textKey(mentor.division());
            break;
        // A blank position is keyed as "Mentor" and sorts among the other texts, instead of going
        // last as a blank name or email does.
        case PositionColumn:
            // As the card and the table show it.
            keys[row] = textKey(QStringView(mentor.position()).trimmed().isEmpty() ? QStringLiteral("Mentor")
                                                                                   : mentor.position());
            break;
        case EmailColumn:
            keys[row] = textKey(mentor.email());
            break;
        default:
            break;
        }
    }
    sortByKeys(rows, keys, chosen.descending);
}

} // namespace lumora

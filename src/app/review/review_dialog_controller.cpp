/*
 * Runs the review form for one logbook: fills it from the record, sends the grade, and tracks
 * which logbooks still wait. setLogbook() loads a record through the same setters the form uses,
 * and these keep grade and rating within their allowed values. saveAsync() and saveAndNextAsync()
 * both go through send(), which checks the note, runs the request through runSave() and remembers
 * the id in saved_. The first then closes the dialog; the second moves on to the next waiting
 * logbook and closes only when there is none. queue_ supplies the list, and saved_ corrects it
 * until a reload shows the new grades.
 */
#include "review/review_dialog_controller.h"

#include "records/shown_text.h"
#include "services/user_session.h"
#include "shell/shell_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace lumora {

namespace {

constexpr std::int64_t bytesPerKilobyte = 1024;
constexpr std::int64_t bytesPerMegabyte = 1024 * 1024;
const QString separator = QStringLiteral(" \u2022 ");
const QString failureTitle = QStringLiteral("Penilaian gagal");
const QString idleSaveText = QStringLiteral("Simpan penilaian");
const QString busySaveText = QStringLiteral("Menyimpan...");

// Whole kilobytes, halves away from zero, at least 1.
QString kilobytes(std::int64_t bytes) {
    // Adding half a unit before dividing rounds to the nearest: 1536 bytes give 4096 / 2048 = 2.
    // For 100 bytes the division gives 0, which the next line lifts to 1.
    const std::int64_t rounded = (2 * bytes + bytesPerKilobyte) / (2 * bytesPerKilobyte);
    return QString::number(std::max<std::int64_t>(rounded, 1)) + QStringLiteral(" KB");
}

// Megabytes with one decimal, halves up. Integer arithmetic: a size of exactly 1.25 MiB is an exact
// half and must read 1.3 whatever the platform's number formatting does with ties.
QString megabytes(std::int64_t bytes) {
    const std::int64_t whole = bytes / bytesPerMegabyte;
    const std::int64_t rest = bytes % bytesPerMegabyte;
    // For 1.25 MiB, whole is 1 and rest is 262144, so the rounded part is 6291456 / 2097152 = 3
    // and tenths is 13, shown as 1.3. A rest that rounds to 10 tenths carries over by itself: 1.96
    // MiB gives 20, shown as 2.0.
    const std::int64_t tenths = whole * 10 + (20 * rest + bytesPerMegabyte) / (2 * bytesPerMegabyte);
    return QStringLiteral("%1.%2 MB").arg(tenths / 10).arg(tenths % 10);
}

// The grade as a request of the session the shell works for.
QCoro::Task<> submitThroughShell(QPointer<ShellController> shell, qint64 logbookId, QString grade,
                                 int fieldRating, QString notes) {
    // The session is looked up when the request starts, not when the dialog opens. The exception
    // is kept in the task and reaches whoever awaits it.
    const QPointer<UserSession> session = shell ? shell->session() : nullptr;
    if (!session)
        throw std::logic_error("layanan belum terhubung");
    co_await session->gradeLogbook(logbookId, std::move(grade), fieldRating, std::move(notes));
}

} // namespace

QString evidenceMetadata(const std::optional<QString>& mimeType,
                         const std::optional<std::int64_t>& fileSize) {
    QStringList parts;
    if (mimeType && !mimeType->isEmpty())
        parts.append(*mimeType);
    // An absent, zero or negative size is left out, so a file with neither type nor size gives an
    // empty text. "image/png" with 2048 bytes gives the type, the separator and "2 KB".
    if (fileSize && *fileSize > 0)
        parts.append(*fileSize < bytesPerMegabyte ? kilobytes(*fileSize) : megabytes(*fileSize));
    return parts.join(separator);
}

QString evidenceTitle(const QString& name, qsizetype index) {
    // The index counts from 0 and the shown number from 1, so an unnamed first file is "Bukti
    // pekerjaan 1".
    return name.isEmpty() ? QStringLiteral("Bukti pekerjaan %1").arg(index + 1) : shownText(name);
}

QString evidenceMetadata(const WindowsEvidenceFile& file) {
    return evidenceMetadata(file.mimeType(), file.fileSize());
}

ReviewDialogController::ReviewDialogController(QObject* parent)
    : FormController(failureTitle, idleSaveText, busySaveText, parent) {
    // shell_ is read when the request is made, so a shell set after construction is the one used.
    // It is passed on as a QPointer by value, so the coroutine does not reach back into this
    // object for it.
    submit_ = [this](qint64 logbookId, QString grade, int fieldRating, QString notes) {
        return submitThroughShell(shell_, logbookId, std::move(grade), fieldRating, std::move(notes));
    };
}

ReviewDialogController::ReviewDialogController(LogbookView logbook, Submit submit, QObject* parent)
    : FormController(failureTitle, idleSaveText, busySaveText, parent), submit_(std::move(submit)) {
    setLogbook(logbook);
}

void ReviewDialogController::setShell(ShellController* shell) {
    if (shell_ == shell)
        return;
    shell_ = shell;
    Q_EMIT shellChanged();
}

// Replaces the whole form: grade, rating and note of the previous logbook are overwritten, unsaved
// edits included. logbook_ is assigned first because the three setters below take their values
// from the new record, and the queue text depends on its id.
void ReviewDialogController::setLogbook(const LogbookView& logbook) {
    logbook_ = logbook;
    Q_EMIT logbookChanged();
    Q_EMIT queueTextChanged();
    setGrade(initialGrade(record().grade()));
    setRating(initialRating(record().fieldRating()));
    setNote(record().note().value_or(QString()));
}

QString ReviewDialogController::title() const {
    return QStringLiteral("Review ") + shownText(record().title());
}

QString ReviewDialogController::byline() const {
    return logbookByline(record());
}

QString ReviewDialogController::summaryText() const {
    return hasSummary() ? shownText(record().summary(), shownParagraphsLimit)
                        : QStringLiteral("Peserta tidak menyertakan uraian pekerjaan.");
}

QVariantList ReviewDialogController::evidence() const {
    QVariantList entries;
    const QList<WindowsEvidenceFile>& files = record().evidenceFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        entries.append(QVariant::fromValue(
            EvidenceEntry{evidenceTitle(files[i].name(), i), evidenceMetadata(files[i]), files[i].url()}));
    }
    return entries;
}

QString ReviewDialogController::evidenceHeader() const {
    return QStringLiteral("Bukti pekerjaan (%1)").arg(record().evidenceFiles().size());
}

QStringList ReviewDialogController::grades() {
    return {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
            QStringLiteral("E")};
}

QString ReviewDialogController::initialGrade(const std::optional<QString>& grade) {
    // Case is ignored here: "a" becomes "A". A missing or unknown grade starts at "B".
    const QString upper = grade ? grade->toUpper() : QString();
    return grades().contains(upper) ? upper : QStringLiteral("B");
}

double ReviewDialogController::initialRating(const std::optional<std::int64_t>& fieldRating) {
    // A missing rating starts at 4, and stored values are pulled into the range: 0 gives 1 and 9
    // gives 5.
    return double(std::clamp<std::int64_t>(fieldRating.value_or(4), 1, 5));
}

void ReviewDialogController::setGrade(const QString& grade) {
    // Unlike initialGrade(), this compares case as given, so "a" falls back to "B".
    const QString chosen = grades().contains(grade) ? grade : QStringLiteral("B");
    if (grade_ == chosen)
        return;
    grade_ = chosen;
    Q_EMIT gradeChanged();
}

void ReviewDialogController::setGradeIndex(int index) {
    // value() returns the fallback for an index outside the list, so -1 also selects "B".
    setGrade(grades().value(index, QStringLiteral("B")));
}

void ReviewDialogController::setRating(double rating) {
    // NaN is caught before the clamp: its comparisons are all false, so std::clamp would let it
    // through, and it would never equal the stored rating in the check below.
    const double clamped = std::isnan(rating) ? 4.0 : std::clamp(rating, 1.0, 5.0);
    if (rating_ == clamped)
        return;
    rating_ = clamped;
    Q_EMIT ratingChanged();
}

int ReviewDialogController::roundedRating() const {
    // Halves round up here: 3.5 gives 4. As rating_ stays between 1 and 5, so does the result.
    return int(std::lround(rating_));
}

QString ReviewDialogController::ratingText() const {
    return QStringLiteral("Rating lapangan: %1 / 5").arg(roundedRating());
}

QString ReviewDialogController::feedbackRequiredText() {
    // setNote() recognises the missing-note error by comparing with this text, so send() must
    // raise that error with exactly this string. Other errors stay in place while the mentor
    // types.
    return QStringLiteral("Feedback mentor wajib diisi.");
}

void ReviewDialogController::setNote(const QString& note) {
    if (note_ == note)
        return;
    note_ = note;
    Q_EMIT noteChanged();
    // The message asked for feedback: it has its answer as soon as there is some.
    if (errorText() == feedbackRequiredText() && !note_.trimmed().isEmpty())
        setError(std::nullopt);
}

void ReviewDialogController::setQueue(RecordListModel* queue) {
    if (queue_ == queue)
        return;
    // Drops every connection from the old queue to this object, so a replaced list no longer
    // triggers updates of the queue text.
    if (queue_)
        disconnect(queue_, nullptr, this, nullptr);
    queue_ = queue;
    if (queue_) {
        // A reload, a search or a chip changes the list, and with it the position.
        connect(queue_, &QAbstractItemModel::rowsInserted, this, &ReviewDialogController::queueTextChanged);
        connect(queue_, &QAbstractItemModel::rowsRemoved, this, &ReviewDialogController::queueTextChanged);
        connect(queue_, &QAbstractItemModel::dataChanged, this, &ReviewDialogController::queueTextChanged);
        connect(queue_, &QAbstractItemModel::modelReset, this, &ReviewDialogController::queueTextChanged);
        connect(queue_, &QAbstractItemModel::layoutChanged, this, &ReviewDialogController::queueTextChanged);
    }
    Q_EMIT queueChanged();
    Q_EMIT queueTextChanged();
}

// Counts the waiting logbooks and finds the current one's place among them, starting at 1. With 10
// graded, 11 and 12 ungraded and 12 current, the result is position 2 of 2; once 11 is in saved,
// it is 1 of 1. The position is set only if the current logbook is itself still waiting.
ReviewDialogController::QueuePosition ReviewDialogController::queuePosition(const QList<LogbookView>& live,
                                                                            qint64 current,
                                                                            const QSet<qint64>& saved) {
    QueuePosition result;
    for (const LogbookView& logbook : live) {
        if (logbook.isGraded() || saved.contains(logbook.logbookId()))
            continue;
        ++result.waiting;
        if (logbook.logbookId() == current)
            result.position = result.waiting;
    }
    return result;
}

QString ReviewDialogController::queueText(const QueuePosition& position) {
    // Without a position, as when the current logbook is already graded or is not in the list,
    // only the number waiting is shown.
    if (position.position > 0)
        return QStringLiteral("%1 dari %2 menunggu").arg(position.position).arg(position.waiting);
    return QStringLiteral("%1 menunggu").arg(position.waiting);
}

QString ReviewDialogController::queueText() const {
    if (!queue_)
        return QString();
    return queueText(queuePosition(queueRecords(), logbook_.logbookId(), saved_));
}

void ReviewDialogController::setSavedNotice(QString notice) {
    if (savedNotice_ == notice)
        return;
    savedNotice_ = std::move(notice);
    Q_EMIT savedNoticeChanged();
}

// Gives true only after the service has accepted the grade. A save that may not start, an empty
// note and a failed request all give false, and the callers then leave the dialog on the same
// logbook.
QCoro::Task<bool> ReviewDialogController::send() {
    if (!mayStartSave())
        co_return false;
    // Removes the notice about the previous logbook, which would otherwise stand beside this
    // attempt's error.
    setSavedNotice(QString());
    // The trimmed note is both checked and sent, so a note of spaces counts as missing.
    const QString notes = note_.trimmed();
    if (notes.isEmpty()) {
        setError(feedbackRequiredText());
        co_return false;
    }
    // Everything the request needs is copied into the step: the dialog may go (and this object with
    // it) while the request runs, and the request still runs to its end.
    const Submit submit = submit_;
    const qint64 logbookId = logbook_.logbookId();
    const SaveStep step = [submit, logbookId, grade = grade_, rating = roundedRating(), notes] {
        if (!submit)
            throw std::logic_error("layanan belum terhubung");
        return submit(logbookId, grade, rating, notes);
    };
    if (!co_await runSave(step))
        co_return false;
    // The queue may list this logbook as ungraded until the reload is through. queuePosition() and
    // nextWaiting() skip the ids in saved_, so it is neither counted nor offered again meanwhile.
    saved_.insert(logbookId);
    Q_EMIT queueTextChanged();
    // The service holds the new grade: the shell reloads visibly, so that the list and the navigation
    // badge show its status. A dialog closed while the save ran changes nothing (runSave said so).
    if (shell_)
        shell_->startReloadAfterChange();
    co_return true;
}

QCoro::Task<> ReviewDialogController::saveAsync() {
    // This object may be destroyed while send() is suspended, so self is checked after the await
    // and before any member is used.
    QPointer<ReviewDialogController> self(this);
    if (!co_await send() || !self)
        co_return;
    // The dialog closes with the result "saved"; the busy button stays as it is while it fades.
    dialogClosed();
    Q_EMIT saved();
}

QCoro::Task<> ReviewDialogController::saveAndNextAsync() {
    QPointer<ReviewDialogController> self(this);
    // The order as the mentor saw it when pressing the button: a reload while the request runs may
    // already have dropped this logbook from the list.
    QList<qint64> order;
    for (const LogbookView& logbook : queueRecords())
        order.append(logbook.logbookId());
    const qint64 current = logbook_.logbookId();
    if (!co_await send() || !self)
        co_return;
    // The list is read again after the save, so the next logbook comes with its current data,
    // while order still tells where the mentor was.
    const std::optional<LogbookView> next = nextWaiting(order, current, queueRecords(), saved_);
    if (!next) {
        dialogClosed();
        Q_EMIT saved();
        co_return;
    }
    // Taken before setLogbook() replaces the record, as the notice names the logbook just saved.
    const QString savedTitle = shownText(record().title());
    setLogbook(*next);
    setSavedNotice(QStringLiteral("\u201C%1\u201D tersimpan.").arg(savedTitle));
    // The dialog stays open for the next logbook, so the busy state has to end here, unlike on the
    // closing paths.
    setBusy(false);
    Q_EMIT advanced();
}

QList<LogbookView> ReviewDialogController::queueRecords() const {
    QList<LogbookView> records;
    if (!queue_)
        return records;
    const int rows = queue_->rowCount();
    records.reserve(rows);
    for (int row = 0; row < rows; ++row)
        records.append(queue_->get(row).value<LogbookView>());
    return records;
}

// Walks the remembered order behind the current logbook and returns the first one that is still in
// the live list, not saved here and not graded. With order 1, 2, 3, 4, current 2 and 3 graded
// meanwhile, it skips 3 and returns 4. Entries before the current one are not revisited, so the
// last logbook in the order has no next.
std::optional<LogbookView> ReviewDialogController::nextWaiting(const QList<qint64>& order, qint64 current,
                                                               const QList<LogbookView>& live,
                                                               const QSet<qint64>& saved) {
    // Maps each id to its row in the live list, so every step of the walk is one lookup instead of
    // a search through the list.
    QHash<qint64, qsizetype> where;
    for (qsizetype i = 0; i < live.size(); ++i)
        where.insert(live[i].logbookId(), i);
    // indexOf() gives -1 for an id that is not in the order, which makes the loop start at 0.
    qsizetype from = order.indexOf(current);
    // A logbook opened from outside the queue: its order starts at the queue's head.
    for (qsizetype i = from + 1; i < order.size(); ++i) {
        const auto found = where.constFind(order[i]);
        if (found == where.constEnd() || saved.contains(order[i]))
            continue;
        const LogbookView& candidate = live[*found];
        if (!candidate.isGraded())
            return candidate;
    }
    return std::nullopt;
}

} // namespace lumora

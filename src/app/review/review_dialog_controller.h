#pragma once

#include "forms/form_controller.h"
#include "lists/record_views.h"
#include "records/windows_models.h"
#include "shell/shell_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <optional>

namespace lumora {

// The metadata line of one evidence file: the MIME type, then the size ("12 KB" below 1 MiB, whole
// kilobytes rounded half away from zero and at least 1; "1.5 MB" from 1 MiB on, one decimal rounded
// half up), joined by " • "; empty when there is neither.
QString evidenceMetadata(const std::optional<QString>& mimeType, const std::optional<std::int64_t>& fileSize);
QString evidenceMetadata(const WindowsEvidenceFile& file);

// The title the dialog lists a file under: its name, or "Bukti pekerjaan N" (N from 1, its place in the
// logbook's list) when it has none.
QString evidenceTitle(const QString& name, qsizetype index);

// One evidence file as the dialog lists it.
struct EvidenceEntry {
    Q_GADGET
    QML_VALUE_TYPE(evidenceEntry)
    // The file's name, or "Bukti pekerjaan N" (N from 1) for a file without one.
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString metadata MEMBER metadata CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
public:
    QString title;
    QString metadata;
    QString url;
    bool operator==(const EvidenceEntry&) const = default;
};

// The logic of the review dialog of one logbook: the grade, field rating and feedback the mentor
// chooses, their starting values from the logbook, the check of the feedback, and the save.
//
// The dialog may be closed (Escape) while a save runs. The request still runs to its end, but its
// outcome is dropped: no message, no `saved`, so nothing reloads and nothing reappears.
// The base is named with its namespace: the QML type description finds it only so.
class ReviewDialogController : public lumora::FormController {
    Q_OBJECT
    QML_ELEMENT
    // The shell whose service and access token the grade is sent with.
    Q_PROPERTY(lumora::ShellController* shell READ shell WRITE setShell NOTIFY shellChanged)
    // The logbook under review (LogbookListModel.get(row)), kept while the shell reloads. Setting it
    // sets the starting grade, rating and feedback.
    Q_PROPERTY(lumora::LogbookView logbook READ logbook WRITE setLogbook NOTIFY logbookChanged)
    Q_PROPERTY(QString title READ title NOTIFY logbookChanged)
    // participant • date
    Q_PROPERTY(QString byline READ byline NOTIFY logbookChanged)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY logbookChanged)
    // The summary, or the fixed text for a logbook without one.
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY logbookChanged)
    // [EvidenceEntry] in the logbook's order.
    Q_PROPERTY(QVariantList evidence READ evidence NOTIFY logbookChanged)
    Q_PROPERTY(QString evidenceHeader READ evidenceHeader NOTIFY logbookChanged)
    Q_PROPERTY(bool hasComment READ hasComment NOTIFY logbookChanged)
    Q_PROPERTY(QString comment READ comment NOTIFY logbookChanged)
    Q_PROPERTY(bool hasCommentedAt READ hasCommentedAt NOTIFY logbookChanged)
    Q_PROPERTY(QString commentedAt READ commentedAt NOTIFY logbookChanged)

    Q_PROPERTY(QStringList grades READ grades CONSTANT)
    Q_PROPERTY(QString grade READ grade WRITE setGrade NOTIFY gradeChanged)
    // The grade's place in `grades`; setting -1 (nothing chosen) chooses "B".
    Q_PROPERTY(int gradeIndex READ gradeIndex WRITE setGradeIndex NOTIFY gradeChanged)
    // 1.0 to 5.0; the slider moves it in whole steps.
    Q_PROPERTY(double rating READ rating WRITE setRating NOTIFY ratingChanged)
    Q_PROPERTY(int roundedRating READ roundedRating NOTIFY ratingChanged)
    Q_PROPERTY(QString ratingText READ ratingText NOTIFY ratingChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    // The logbooks in the order the mentor sees them (the page's list): "Simpan & berikutnya" moves
    // on to the next one there that still waits for a grade.
    Q_PROPERTY(lumora::RecordListModel* queue READ queue WRITE setQueue NOTIFY queueChanged)
    // Where the mentor is in the page's list as it is shown (its search and chip applied): "3 dari 218
    // menunggu"; "218 menunggu" for a logbook already graded; empty without a list.
    Q_PROPERTY(QString queueText READ queueText NOTIFY queueTextChanged)
    // After "Simpan & berikutnya": which logbook was just saved; empty otherwise.
    Q_PROPERTY(QString savedNotice READ savedNotice NOTIFY savedNoticeChanged)

public:
    // Sends the review of one logbook; completes when the service has accepted it, raises otherwise.
    using Submit =
        std::function<QCoro::Task<>(qint64 logbookId, QString grade, int fieldRating, QString notes)>;

    // For QML: the grade goes through the shell's service with its current access token.
    explicit ReviewDialogController(QObject* parent = nullptr);
    // Tests: the grade goes through `submit`.
    ReviewDialogController(LogbookView logbook, Submit submit, QObject* parent = nullptr);

    ShellController* shell() const { return shell_; }
    void setShell(ShellController* shell);
    const LogbookView& logbook() const { return logbook_; }
    void setLogbook(const LogbookView& logbook);

    QString title() const;
    QString byline() const;
    bool hasSummary() const { return !record().summary().isEmpty(); }
    QString summaryText() const;
    QVariantList evidence() const;
    QString evidenceHeader() const;
    bool hasComment() const { return !comment().isEmpty(); }
    QString comment() const { return record().participantComment().value_or(QString()); }
    bool hasCommentedAt() const { return !commentedAt().isEmpty(); }
    QString commentedAt() const { return record().participantCommentedAt().value_or(QString()); }

    static QStringList grades();
    // The starting grade of a logbook: its grade upper-cased when that is one of the five, else "B".
    static QString initialGrade(const std::optional<QString>& grade);
    // The starting rating: the field rating clamped to 1..5, 4 when absent.
    static double initialRating(const std::optional<std::int64_t>& fieldRating);

    const QString& grade() const { return grade_; }
    void setGrade(const QString& grade);
    int gradeIndex() const { return int(grades().indexOf(grade_)); }
    void setGradeIndex(int index);
    double rating() const { return rating_; }
    void setRating(double rating);
    int roundedRating() const;
    QString ratingText() const;
    const QString& note() const { return note_; }
    void setNote(const QString& note);

    RecordListModel* queue() const { return queue_; }
    void setQueue(RecordListModel* queue);
    QString queueText() const;
    const QString& savedNotice() const { return savedNotice_; }

    // The position (from 1) of `current` among the logbooks of `live` that still wait for a grade
    // (not graded, not in `saved`), and how many wait; position 0 when `current` is not one of them.
    struct QueuePosition {
        qsizetype position = 0;
        qsizetype waiting = 0;
    };
    static QueuePosition queuePosition(const QList<LogbookView>& live, qint64 current,
                                       const QSet<qint64>& saved);
    static QString queueText(const QueuePosition& position);
    // The required feedback's message, which goes once the mentor types.
    static QString feedbackRequiredText();

    // "Simpan penilaian". Never raises: every failure ends in the error bar.
    QCoro::Task<> saveAsync();
    Q_INVOKABLE void save() { saveAsync(); }
    // "Simpan & berikutnya": saves exactly as "Simpan penilaian" does; once the service has accepted
    // it, the dialog shows the next logbook of the queue after this one that still waits for a grade
    // (never one saved in this dialog, even before the reload has shown it graded), or closes when
    // none is left. A failure keeps the dialog on this logbook.
    QCoro::Task<> saveAndNextAsync();
    Q_INVOKABLE void saveAndNext() { saveAndNextAsync(); }

    // The logbook after `current` in `order` (the queue's ids as they were when the save started)
    // that `live` (the queue now) still holds, not graded and not in `saved`; none when there is none.
    static std::optional<LogbookView> nextWaiting(const QList<qint64>& order, qint64 current,
                                                  const QList<LogbookView>& live, const QSet<qint64>& saved);

Q_SIGNALS:
    void shellChanged();
    void logbookChanged();
    void gradeChanged();
    void ratingChanged();
    void noteChanged();
    void queueChanged();
    void queueTextChanged();
    void savedNoticeChanged();
    // The service accepted the review while the dialog was open: close it with the result "saved".
    void saved();
    // The service accepted the review and the dialog now shows the next logbook.
    void advanced();

private:
    const WindowsLogbook& record() const { return logbook_.record(); }
    // Checks the feedback and sends the review; true once the service has accepted it while the
    // dialog is still open. The shell then reloads.
    QCoro::Task<bool> send();
    void setSavedNotice(QString notice);
    QList<LogbookView> queueRecords() const;

    QPointer<ShellController> shell_;
    Submit submit_;
    LogbookView logbook_;
    QString grade_ = QStringLiteral("B");
    double rating_ = 4.0;
    QString note_;
    QPointer<RecordListModel> queue_;
    QString savedNotice_;
    // Logbooks saved in this dialog: the list may not show them graded yet.
    QSet<qint64> saved_;
};

} // namespace lumora

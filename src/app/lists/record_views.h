/*
 * Gives QML read-only access to participants, to logbooks with their evidence files and to mentors
 * with their certifications. A view takes its record in through an explicit constructor and works
 * out each property when it is read, so nothing is cached that could drift from the record.
 * Display texts pass through shownText, optional members through the helper functions, and nested
 * records come out as views in a fresh QVariantList. C++ code that gets a view back calls record()
 * for the values as they were before any shortening.
 */
#pragma once

#include "records/internship_mentor.h"
#include "records/shown_text.h"
#include "records/windows_models.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The readers' immutable records as QML sees them: value types that keep the record itself, so a
// dialog, a text rule or a controller handed a record from QML reads typed members, never a string
// key. Optional members reach QML as undefined when absent, so "absent" and "empty" stay apart.
// Each view is as cheap to copy as its record (the texts are shared).

// The text, cut for a screen when `limit` is given, or none.
QVariant optionalText(const std::optional<QString>& text, qsizetype limit = -1);
// Tests whether a value is there, not whether it is nonzero: a stored 0 arrives in QML as 0, an
// absent one as undefined. The cast settles the QVariant on qint64, since std::int64_t is a
// different type (long) on some platforms.
QVariant optionalNumber(const std::optional<std::int64_t>& value);

// "participant • date": how a logbook names its author and day wherever it is listed.
QString logbookByline(const WindowsLogbook& logbook);

// The photo, attendance date and both times are QVariants because the record may lack them, so QML
// has to test them for undefined before using them as text. The other texts are plain strings.
class ParticipantView {
    Q_GADGET
    QML_VALUE_TYPE(participantView)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QVariant profilePhoto READ profilePhoto CONSTANT)
    Q_PROPERTY(QString phone READ phone CONSTANT)
    Q_PROPERTY(QString school READ school CONSTANT)
    Q_PROPERTY(QString major READ major CONSTANT)
    Q_PROPERTY(qint64 attendancePercent READ attendancePercent CONSTANT)
    Q_PROPERTY(QString grade READ grade CONSTANT)
    Q_PROPERTY(QVariant attendanceDate READ attendanceDate CONSTANT)
    Q_PROPERTY(QVariant checkInTime READ checkInTime CONSTANT)
    Q_PROPERTY(QVariant checkOutTime READ checkOutTime CONSTANT)

public:
    // QML needs a default constructor for a value type; the view then holds a default-constructed
    // record.
    ParticipantView() = default;
    explicit ParticipantView(WindowsParticipant record) : record_(std::move(record)) {}
    // The reference points into this view, so it must not outlive it; copy the record when the
    // view is a temporary.
    const WindowsParticipant& record() const { return record_; }

    QString name() const { return shownText(record_.name()); }
    // Called without a limit, so the value stays whole; a shortened photo reference would no
    // longer lead to the photo.
    QVariant profilePhoto() const { return optionalText(record_.profilePhoto()); }
    QString phone() const { return shownText(record_.phone()); }
    QString school() const { return shownText(record_.school()); }
    QString major() const { return shownText(record_.major()); }
    qint64 attendancePercent() const { return qint64(record_.attendancePercent()); }
    QString grade() const { return shownText(record_.grade()); }
    QVariant attendanceDate() const { return optionalText(record_.attendanceDate()); }
    QVariant checkInTime() const { return optionalText(record_.checkInTime()); }
    QVariant checkOutTime() const { return optionalText(record_.checkOutTime()); }

    // Compares the records and not the shown texts, so two names that look alike once shortened
    // still make the views differ.
    bool operator==(const ParticipantView&) const = default;

private:
    WindowsParticipant record_;
};

// Unlike the other views, this one may hold no record at all, so each getter checks for one first.
class EvidenceFileView {
    Q_GADGET
    QML_VALUE_TYPE(evidenceFileView)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QVariant mimeType READ mimeType CONSTANT)
    Q_PROPERTY(QVariant fileSize READ fileSize CONSTANT)

public:
    EvidenceFileView() = default;
    explicit EvidenceFileView(WindowsEvidenceFile record) : record_(std::move(record)) {}
    // Empty for a default view; callers must check it before they dereference it.
    const std::optional<WindowsEvidenceFile>& record() const { return record_; }

    QString name() const { return record_ ? shownText(record_->name()) : QString(); }
    // Handed over without shownText, because a shortened address would not open the file.
    QString url() const { return record_ ? record_->url() : QString(); }
    QVariant mimeType() const { return record_ ? optionalText(record_->mimeType()) : QVariant(); }
    // Undefined has two causes here: the view holds no file, or the file's size is absent.
    QVariant fileSize() const { return record_ ? optionalNumber(record_->fileSize()) : QVariant(); }

    // Two views without a file are equal, and one without a file differs from one that has it, as
    // std::optional compares them.
    bool operator==(const EvidenceFileView&) const = default;

private:
    // A file has no empty state of its own; a default view (QML's placeholder) holds none.
    std::optional<WindowsEvidenceFile> record_;
};

// Titles and other short texts use shownText's default limit, while the summary, note and
// participant comment use shownParagraphsLimit. The grade and the comment's time are passed on
// uncut.
class LogbookView {
    Q_GADGET
    QML_VALUE_TYPE(logbookView)
    Q_PROPERTY(qint64 logbookId READ logbookId CONSTANT)
    Q_PROPERTY(QString participant READ participant CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString summary READ summary CONSTANT)
    Q_PROPERTY(QString status READ status CONSTANT)
    Q_PROPERTY(QString date READ date CONSTANT)
    Q_PROPERTY(QVariant grade READ grade CONSTANT)
    Q_PROPERTY(QVariant fieldRating READ fieldRating CONSTANT)
    Q_PROPERTY(QVariant note READ note CONSTANT)
    Q_PROPERTY(QVariant participantComment READ participantComment CONSTANT)
    Q_PROPERTY(QVariant participantCommentedAt READ participantCommentedAt CONSTANT)
    Q_PROPERTY(bool isGraded READ isGraded CONSTANT)
    // participant • date
    Q_PROPERTY(QString byline READ byline CONSTANT)
    // [EvidenceFileView] in the service's order.
    Q_PROPERTY(QVariantList evidenceFiles READ evidenceFiles CONSTANT)

public:
    LogbookView() = default;
    explicit LogbookView(WindowsLogbook record) : record_(std::move(record)) {}
    const WindowsLogbook& record() const { return record_; }

    // JavaScript keeps numbers as doubles, exact for whole numbers up to 2^53 (9007199254740992);
    // C++ code can take the id from record() instead.
    qint64 logbookId() const { return qint64(record_.id()); }
    QString participant() const { return shownText(record_.participant()); }
    QString title() const { return shownText(record_.title()); }
    QString summary() const { return shownText(record_.summary(), shownParagraphsLimit); }
    QString status() const { return shownText(record_.status()); }
    QString date() const { return shownText(record_.date()); }
    QVariant grade() const { return optionalText(record_.grade()); }
    QVariant fieldRating() const { return optionalNumber(record_.fieldRating()); }
    QVariant note() const { return optionalText(record_.note(), shownParagraphsLimit); }
    QVariant participantComment() const {
        return optionalText(record_.participantComment(), shownParagraphsLimit);
    }
    QVariant participantCommentedAt() const { return optionalText(record_.participantCommentedAt()); }
    bool isGraded() const { return record_.isGraded(); }
    // Built from the record and not from participant() and date(), so the texts are not put
    // through shownText twice.
    QString byline() const { return logbookByline(record_); }
    // Builds a new list at each read, so QML code that loops over the files should read the
    // property once and keep the result. A logbook without files gives an empty list, not
    // undefined.
    QVariantList evidenceFiles() const;

    bool operator==(const LogbookView&) const = default;

private:
    WindowsLogbook record_;
};

// Reaches QML as an element of MentorView's certifications, wrapped in a QVariant.
class CertificationView {
    Q_GADGET
    QML_VALUE_TYPE(certificationView)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString issuer READ issuer CONSTANT)

public:
    CertificationView() = default;
    explicit CertificationView(MentorCertification record) : record_(std::move(record)) {}
    const MentorCertification& record() const { return record_; }

    QString name() const { return shownText(record_.name()); }
    QString issuer() const { return shownText(record_.issuer()); }

    bool operator==(const CertificationView&) const = default;

private:
    MentorCertification record_;
};

// Only the photo can be undefined here; a mentor without certifications gives an empty list.
class MentorView {
    Q_GADGET
    QML_VALUE_TYPE(mentorView)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString email READ email CONSTANT)
    Q_PROPERTY(QString phone READ phone CONSTANT)
    Q_PROPERTY(QVariant profilePhoto READ profilePhoto CONSTANT)
    Q_PROPERTY(QString nip READ nip CONSTANT)
    Q_PROPERTY(QString division READ division CONSTANT)
    Q_PROPERTY(QString position READ position CONSTANT)
    // [CertificationView] in the service's order.
    Q_PROPERTY(QVariantList certifications READ certifications CONSTANT)

public:
    MentorView() = default;
    explicit MentorView(InternshipMentor record) : record_(std::move(record)) {}
    const InternshipMentor& record() const { return record_; }

    QString name() const { return shownText(record_.name()); }
    QString email() const { return shownText(record_.email()); }
    QString phone() const { return shownText(record_.phone()); }
    QVariant profilePhoto() const { return optionalText(record_.profilePhoto()); }
    QString nip() const { return shownText(record_.nip()); }
    QString division() const { return shownText(record_.division()); }
    QString position() const { return shownText(record_.position()); }
    // Makes its views anew at each read, as LogbookView does for evidence files; the views own
    // their records and stay valid after this one is gone.
    QVariantList certifications() const;

    bool operator==(const MentorView&) const = default;

private:
    InternshipMentor record_;
};

} // namespace lumora

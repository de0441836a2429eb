/*
 * Turns the shell's records into what QML delegates read by name: for each list, a table from role
 * number to QML name and a switch from role number to value. A read enters through `data` in the
 * template base, which rejects rows out of range and answers RecordRole itself, so the switches
 * here see only valid rows and the other roles. The logbook list also keeps a pending count,
 * renewed inside each `setRecords` and read by the shell's badge. A new role needs its enum value,
 * its name and its case together.
 */
#include "shell_models.h"

#include "models/shown_text.h"

#include "json/json_value.h"

namespace lumora {

// Replaces Qt's default role names, so a delegate reaches only the names listed here.
QHash<int, QByteArray> ParticipantListModel::roleNames() const {
    return {{RecordRole, "record"},
            {NameRole, "name"},
            {ProfilePhotoRole, "profilePhoto"},
            {PhoneRole, "phone"},
            {SchoolRole, "school"},
            {MajorRole, "major"},
            {AttendancePercentRole, "attendancePercent"},
            {GradeRole, "grade"},
            {AttendanceDateRole, "attendanceDate"},
            {CheckInTimeRole, "checkInTime"},
            {CheckOutTimeRole, "checkOutTime"}};
}

// A role without a case, such as Qt::DisplayRole, gives an invalid QVariant, which QML reads as
// undefined.
QVariant ParticipantListModel::dataFor(const WindowsParticipant& record, int role) const {
    switch (role) {
    case NameRole:
        return shownText(record.name());
    case ProfilePhotoRole:
        return optionalText(record.profilePhoto());
    case PhoneRole:
        return shownText(record.phone());
    case SchoolRole:
        return shownText(record.school());
    case MajorRole:
        return shownText(record.major());
    case AttendancePercentRole:
        return qint64(record.attendancePercent());
    case GradeRole:
        return record.grade();
    case AttendanceDateRole:
        return optionalText(record.attendanceDate());
    case CheckInTimeRole:
        return optionalText(record.checkInTime());
    case CheckOutTimeRole:
        return optionalText(record.checkOutTime());
    default:
        return {};
    }
}

// The graded count is derived from the row count, so it can move while the pending count stands
// still. With 5 logbooks of which 2 are pending, one more graded logbook leaves 2 pending but
// raises graded from 3 to 4; only this connection then announces it.
LogbookListModel::LogbookListModel(QObject* parent) : RecordListModelOf(parent) {
    connect(this, &RecordListModel::countChanged, this, &LogbookListModel::countsChanged);
}

// The id goes out as "logbookId" because `id` is reserved in QML and could not be a delegate's
// property.
QHash<int, QByteArray> LogbookListModel::roleNames() const {
    return {{RecordRole, "record"},
            {IdRole, "logbookId"},
            {ParticipantRole, "participant"},
            {TitleRole, "title"},
            {SummaryRole, "summary"},
            {StatusRole, "status"},
            {DateRole, "date"},
            {GradeRole, "grade"},
            {FieldRatingRole, "fieldRating"},
            {NoteRole, "note"},
            {ParticipantCommentRole, "participantComment"},
            {ParticipantCommentedAtRole, "participantCommentedAt"},
            {IsGradedRole, "isGraded"},
            {EvidenceFilesRole, "evidenceFiles"}};
}

QVariant LogbookListModel::dataFor(const WindowsLogbook& record, int role) const {
    switch (role) {
    case IdRole:
        return qint64(record.id());
    case ParticipantRole:
        return shownText(record.participant());
    case TitleRole:
        return shownText(record.title());
    // The one text here cut by a limit of its own; the others call shownText without one.
    case SummaryRole:
        return shownText(record.summary(), shownPreviewLimit);
    case StatusRole:
        return shownText(record.status());
    case DateRole:
        return shownText(record.date());
    case GradeRole:
        return optionalText(record.grade());
    case FieldRatingRole:
        return optionalNumber(record.fieldRating());
    case NoteRole:
        return optionalText(record.note());
    case ParticipantCommentRole:
        return optionalText(record.participantComment());
    case ParticipantCommentedAtRole:
        return optionalText(record.participantCommentedAt());
    case IsGradedRole:
        return record.isGraded();
    // Builds a fresh LogbookView on every read, so a delegate gets the same file list as through
    // the "record" role.
    case EvidenceFilesRole:
        return LogbookView(record).evidenceFiles();
    default:
        return {};
    }
}

// Runs from the swap step of `setRecords`, when `records()` already holds the new list. If the
// number of rows changes, the row insertion or removal is still open at this point, so a slot on
// countsChanged may read the counts but must not change the model.
void LogbookListModel::recordsReplaced() {
    const int before = pendingCount_;
    pendingCount_ = 0;
    // Counts afresh rather than adjusting the old figure, so an empty list ends at 0 and no error
    // can build up over reloads.
    for (const WindowsLogbook& logbook : records())
        pendingCount_ += logbook.isGraded() ? 0 : 1;
    // Covers a grade given without a change in length: 5 rows going from 2 pending to 1 emit no
    // countChanged, so this signal alone moves both counts. When length and pending count both
    // change, countsChanged fires twice.
    if (pendingCount_ != before)
        Q_EMIT countsChanged();
}

QHash<int, QByteArray> MentorListModel::roleNames() const {
    return {{RecordRole, "record"},
            {NameRole, "name"},
            {EmailRole, "email"},
            {PhoneRole, "phone"},
            {ProfilePhotoRole, "profilePhoto"},
            {NipRole, "nip"},
            {DivisionRole, "division"},
            {PositionRole, "position"},
            {CertificationsRole, "certifications"}};
}

// Role numbers belong to their own list: ProfilePhotoRole is Qt::UserRole + 4 here but + 2 in the
// participant list.
QVariant MentorListModel::dataFor(const InternshipMentor& record, int role) const {
    switch (role) {
    case NameRole:
        return shownText(record.name());
    case EmailRole:
        return shownText(record.email());
    case PhoneRole:
        return shownText(record.phone());
    case ProfilePhotoRole:
        return optionalText(record.profilePhoto());
    case NipRole:
        return shownText(record.nip());
    case DivisionRole:
        return shownText(record.division());
    case PositionRole:
        return shownText(record.position());
    case CertificationsRole:
        return MentorView(record).certifications();
    default:
        return {};
    }
}

// No "record" role here, as this list does not override `viewFor`; `get` therefore returns
// undefined for its rows.
QHash<int, QByteArray> TrendListModel::roleNames() const {
    return {{DateRole, "date"},
            {AverageCheckInMinutesRole, "averageCheckInMinutes"},
            {AverageCheckOutMinutesRole, "averageCheckOutMinutes"},
            {CheckInCountRole, "checkInCount"},
            {CheckOutCountRole, "checkOutCount"}};
}

QVariant TrendListModel::dataFor(const WindowsAttendanceTrend& record, int role) const {
    switch (role) {
    case DateRole:
        return shownText(record.date());
    case AverageCheckInMinutesRole:
        return optionalNumber(record.averageCheckInMinutes());
    case AverageCheckOutMinutesRole:
        return optionalNumber(record.averageCheckOutMinutes());
    case CheckInCountRole:
        return qint64(record.checkInCount());
    case CheckOutCountRole:
        return qint64(record.checkOutCount());
    default:
        return {};
    }
}

QHash<int, QByteArray> SummaryListModel::roleNames() const {
    return {{KeyRole, "key"}, {KindRole, "kind"}, {TextRole, "text"}};
}

QVariant SummaryListModel::dataFor(const SummaryEntry& record, int role) const {
    switch (role) {
    case KeyRole:
        return record.key;
    // Passed as a plain int, so the record's kinds must keep the same numbers as
    // SummaryListModel::Kind, from Text at 0 to Object at 6, for QML comparisons to hold.
    case KindRole:
        return int(record.kind);
    case TextRole:
        return record.text;
    default:
        return {};
    }
}

} // namespace lumora

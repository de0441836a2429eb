#pragma once

#include "models/internship_mentor.h"

#include "json/json_document.h"
#include "json/json_value.h"
#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <simdjson.h>

namespace lumora {

// The parsed body of an answer; none for an empty body.
using JsonBody = std::optional<JsonDocument>;

// One participant of the "participants" list. Immutable; built only by fromJson.
class WindowsParticipant {
public:
    WindowsParticipant() = default;
    static WindowsParticipant fromJson(simdjson::dom::object object);

    const QString& name() const { return name_; }
    const std::optional<QString>& profilePhoto() const { return profilePhoto_; }
    const QString& phone() const { return phone_; }
    const QString& school() const { return school_; }
    const QString& major() const { return major_; }
    std::int64_t attendancePercent() const { return attendancePercent_; }
    const QString& grade() const { return grade_; }
    const std::optional<QString>& attendanceDate() const { return attendanceDate_; }
    const std::optional<QString>& checkInTime() const { return checkInTime_; }
    const std::optional<QString>& checkOutTime() const { return checkOutTime_; }

    bool operator==(const WindowsParticipant&) const = default;

private:
    QString name_ = QStringLiteral("-");
    std::optional<QString> profilePhoto_;
    QString phone_;
    QString school_;
    QString major_;
    std::int64_t attendancePercent_ = 0;
    QString grade_ = QStringLiteral("-");
    std::optional<QString> attendanceDate_;
    std::optional<QString> checkInTime_;
    std::optional<QString> checkOutTime_;
};

// One proof of work attached to a logbook. The address is never empty.
class WindowsEvidenceFile {
public:
    // None when the entry has no usable address.
    static std::optional<WindowsEvidenceFile> fromJson(simdjson::dom::object object);

    const QString& name() const { return name_; }
    const QString& url() const { return url_; }
    const std::optional<QString>& mimeType() const { return mimeType_; }
    const std::optional<std::int64_t>& fileSize() const { return fileSize_; }

    bool operator==(const WindowsEvidenceFile&) const = default;

private:
    friend QList<WindowsEvidenceFile> readWindowsEvidenceFiles(JsonValue files, QStringView legacy);
    WindowsEvidenceFile(QString name, QString url) : name_(std::move(name)), url_(std::move(url)) {}

    QString name_;
    QString url_;
    std::optional<QString> mimeType_;
    std::optional<std::int64_t> fileSize_;
};

// One logbook (assignment) of the "logbooks" list. Immutable; built only by fromJson.
class WindowsLogbook {
public:
    WindowsLogbook() = default;
    // Throws FormatException only for a number the integer rule cannot take (see readInt).
    static WindowsLogbook fromJson(simdjson::dom::object object);

    std::int64_t id() const { return id_; }
    const QString& participant() const { return participant_; }
    const QString& title() const { return title_; }
    const QString& summary() const { return summary_; }
    const QList<WindowsEvidenceFile>& evidenceFiles() const { return evidenceFiles_; }
    const QString& status() const { return status_; }
    const QString& date() const { return date_; }
    const std::optional<QString>& grade() const { return grade_; }
    const std::optional<std::int64_t>& fieldRating() const { return fieldRating_; }
    const std::optional<QString>& note() const { return note_; }
    const std::optional<QString>& participantComment() const { return participantComment_; }
    const std::optional<QString>& participantCommentedAt() const { return participantCommentedAt_; }
    bool isGraded() const;

    bool operator==(const WindowsLogbook&) const = default;

private:
    std::int64_t id_ = 0;
    QString participant_ = QStringLiteral("-");
    QString title_ = QStringLiteral("-");
    QString summary_;
    QList<WindowsEvidenceFile> evidenceFiles_;
    QString status_ = QStringLiteral("-");
    QString date_ = QStringLiteral("-");
    std::optional<QString> grade_;
    std::optional<std::int64_t> fieldRating_;
    std::optional<QString> note_;
    std::optional<QString> participantComment_;
    std::optional<QString> participantCommentedAt_;
};

// The attendance of one day of the "attendance_trend" list. Immutable; built only by fromJson.
class WindowsAttendanceTrend {
public:
    WindowsAttendanceTrend() = default;
    static WindowsAttendanceTrend fromJson(simdjson::dom::object object);

    const QString& date() const { return date_; }
    // Minutes after midnight.
    const std::optional<int>& averageCheckInMinutes() const { return averageCheckInMinutes_; }
    const std::optional<int>& averageCheckOutMinutes() const { return averageCheckOutMinutes_; }
    std::int64_t checkInCount() const { return checkInCount_; }
    std::int64_t checkOutCount() const { return checkOutCount_; }

    bool operator==(const WindowsAttendanceTrend&) const = default;

private:
    QString date_;
    std::optional<int> averageCheckInMinutes_;
    std::optional<int> averageCheckOutMinutes_;
    std::int64_t checkInCount_ = 0;
    std::int64_t checkOutCount_ = 0;
};

// The object under "data" of a body; an empty object when the body has none. The object lives as
// long as the body.
simdjson::dom::object dataMap(const JsonBody& body);

// The list readers: the array under their key inside dataMap(body), object entries read in order,
// other entries skipped; anything but an array gives an empty list. Missing, null and mistyped
// members take their defaults. The one failure is a FormatException for a number the integer rule
// cannot take.
QList<WindowsParticipant> readWindowsParticipants(const JsonBody& body);
QList<WindowsLogbook> readWindowsLogbooks(const JsonBody& body);
// Days without a date or with neither average time are left out.
QList<WindowsAttendanceTrend> readWindowsAttendanceTrend(const JsonBody& body);
QList<InternshipMentor> readWindowsMentors(const JsonBody& body);

// The usable entries of "evidence_files"; when there is none, the legacy address (trimmed, unless
// empty or "-") as one file named "Bukti pekerjaan".
QList<WindowsEvidenceFile> readWindowsEvidenceFiles(JsonValue files, QStringView legacy);

// A status code as shown: PENDING_REVIEW reads "Pending Review"; empty reads "-".
QString readableStatus(QStringView text);
// A logbook is graded when its readable status, lower-cased, is "dinilai"; any other is waiting.
bool isGradedStatus(QStringView readable);
// Minutes after midnight of an "HH:MM[:SS]" clock time; none when it does not read as one.
std::optional<int> minutesFromClock(JsonValue value);
// One or two capital letters for an avatar, or "?" for a blank name.
QString initialsFor(QStringView name);

} // namespace lumora

#pragma once

#include "records/internship_mentor.h"
#include "records/record_fields.h"

#include "json/json_document.h"
#include "json/json_value.h"
#include "json/packed_texts.h"
#include <QAnyStringView>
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

    QString name() const { return name_.present() ? texts_.text(name_) : QStringLiteral("-"); }
    std::optional<QString> profilePhoto() const { return texts_.optionalText(profilePhoto_); }
    QString phone() const { return texts_.text(phone_); }
    QString school() const { return texts_.text(school_); }
    QString major() const { return texts_.text(major_); }
    std::int64_t attendancePercent() const { return attendancePercent_; }
    QString grade() const { return grade_.present() ? texts_.text(grade_) : QStringLiteral("-"); }
    std::optional<QString> attendanceDate() const { return texts_.optionalText(attendanceDate_); }
    std::optional<QString> checkInTime() const { return texts_.optionalText(checkInTime_); }
    std::optional<QString> checkOutTime() const { return texts_.optionalText(checkOutTime_); }

    static constexpr auto fields() {
        using P = WindowsParticipant;
        return std::tuple{recordField("name", "name", &P::name),
                          recordField("profilePhoto", "profile_photo", &P::profilePhoto),
                          recordField("phone", "phone", &P::phone),
                          recordField("school", "school", &P::school),
                          recordField("major", "major", &P::major),
                          recordField("attendancePercent", "attendance_percent", &P::attendancePercent),
                          recordField("grade", "grade", &P::grade),
                          recordField("attendanceDate", "attendance_today.date", &P::attendanceDate),
                          recordField("checkInTime", "attendance_today.check_in_time", &P::checkInTime),
                          recordField("checkOutTime", "attendance_today.check_out_time", &P::checkOutTime)};
    }
    bool operator==(const WindowsParticipant& other) const { return sameFields(*this, other); }

private:
    friend class RecordReader;
    // The slots only: the texts come once the packer, shared by the whole list, is finished.
    static WindowsParticipant read(simdjson::dom::object object, TextPacker& packer);
    void shareTexts(const PackedTexts& texts) { texts_ = texts; }

    PackedTexts texts_;
    TextSlot name_;
    TextSlot profilePhoto_;
    TextSlot phone_;
    TextSlot school_;
    TextSlot major_;
    std::int64_t attendancePercent_ = 0;
    TextSlot grade_;
    TextSlot attendanceDate_;
    TextSlot checkInTime_;
    TextSlot checkOutTime_;
};

// One proof of work attached to a logbook. The address is never empty. Immutable.
class WindowsEvidenceFile {
public:
    // None when the entry has no usable address.
    static std::optional<WindowsEvidenceFile> fromJson(simdjson::dom::object object);

    QString name() const { return texts_.text(name_); }
    QString url() const { return texts_.text(url_); }
    std::optional<QString> mimeType() const { return texts_.optionalText(mimeType_); }
    const std::optional<std::int64_t>& fileSize() const { return fileSize_; }

    static constexpr auto fields() {
        using F = WindowsEvidenceFile;
        return std::tuple{recordField("name", "name", &F::name), recordField("url", "url", &F::url),
                          recordField("mimeType", "mime_type", &F::mimeType),
                          recordField("fileSize", "file_size", &F::fileSize)};
    }
    bool operator==(const WindowsEvidenceFile& other) const { return sameFields(*this, other); }

private:
    friend class EvidenceReader;
    friend class RecordReader;
    WindowsEvidenceFile(PackedTexts texts, TextSlot name, TextSlot url, TextSlot mimeType,
                        std::optional<std::int64_t> fileSize)
        : texts_(std::move(texts)), name_(name), url_(url), mimeType_(mimeType), fileSize_(fileSize) {}
    void shareTexts(const PackedTexts& texts) { texts_ = texts; }

    PackedTexts texts_; // shared with the logbook, its other files and the logbook's list
    TextSlot name_;
    TextSlot url_;
    TextSlot mimeType_;
    std::optional<std::int64_t> fileSize_;
};

// One logbook (assignment) of the "logbooks" list. Immutable; built only by fromJson.
class WindowsLogbook {
public:
    WindowsLogbook() = default;
    // Throws FormatException only for a number the integer rule cannot take (see readInt).
    static WindowsLogbook fromJson(simdjson::dom::object object);

    std::int64_t id() const { return id_; }
    QString participant() const { return orDash(participant_); }
    QString title() const { return orDash(title_); }
    QString summary() const { return texts_.text(summary_); }
    const QList<WindowsEvidenceFile>& evidenceFiles() const { return evidenceFiles_; }
    QString status() const { return orDash(status_); }
    QString date() const { return orDash(date_); }
    std::optional<QString> grade() const { return texts_.optionalText(grade_); }
    const std::optional<std::int64_t>& fieldRating() const { return fieldRating_; }
    std::optional<QString> note() const { return texts_.optionalText(note_); }
    std::optional<QString> participantComment() const { return texts_.optionalText(participantComment_); }
    std::optional<QString> participantCommentedAt() const {
        return texts_.optionalText(participantCommentedAt_);
    }
    // Derived from the status, so no field of its own.
    bool isGraded() const;

    static constexpr auto fields() {
        using L = WindowsLogbook;
        return std::tuple{
            recordField("logbookId", "id", &L::id),
            recordField("participant", "participant", &L::participant),
            recordField("title", "title", &L::title),
            recordField("summary", "summary", &L::summary),
            recordField("evidenceFiles", "evidence_files", &L::evidenceFiles),
            recordField("status", "review_status", &L::status),
            recordField("date", "date", &L::date),
            recordField("grade", "grade", &L::grade),
            recordField("fieldRating", "field_rating", &L::fieldRating),
            recordField("note", "note", &L::note),
            recordField("participantComment", "participant_comment", &L::participantComment),
            recordField("participantCommentedAt", "participant_commented_at", &L::participantCommentedAt)};
    }
    bool operator==(const WindowsLogbook& other) const { return sameFields(*this, other); }

private:
    friend class RecordReader;
    // The slots only: the texts come once the packer, shared by the whole list, is finished.
    static WindowsLogbook read(simdjson::dom::object object, TextPacker& packer);
    void shareTexts(const PackedTexts& texts) {
        texts_ = texts;
        RecordReader::shareTexts(evidenceFiles_, texts);
    }

    QString orDash(TextSlot slot) const { return slot.present() ? texts_.text(slot) : QStringLiteral("-"); }

    PackedTexts texts_;
    std::int64_t id_ = 0;
    TextSlot participant_;
    TextSlot title_;
    TextSlot summary_;
    QList<WindowsEvidenceFile> evidenceFiles_;
    TextSlot status_;
    TextSlot date_;
    TextSlot grade_;
    std::optional<std::int64_t> fieldRating_;
    TextSlot note_;
    TextSlot participantComment_;
    TextSlot participantCommentedAt_;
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

    static constexpr auto fields() {
        using T = WindowsAttendanceTrend;
        return std::tuple{
            recordField("date", "date", &T::date),
            recordField("averageCheckInMinutes", "avg_check_in_time", &T::averageCheckInMinutes),
            recordField("averageCheckOutMinutes", "avg_check_out_time", &T::averageCheckOutMinutes),
            recordField("checkInCount", "check_in_count", &T::checkInCount),
            recordField("checkOutCount", "check_out_count", &T::checkOutCount)};
    }
    bool operator==(const WindowsAttendanceTrend& other) const { return sameFields(*this, other); }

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
bool isGradedStatus(QAnyStringView readable);
// Minutes after midnight of an "HH:MM[:SS]" clock time; none when it does not read as one.
std::optional<int> minutesFromClock(JsonValue value);
// One or two capital letters for an avatar, or "?" for a blank name.
QString initialsFor(QStringView name);

} // namespace lumora

#pragma once

#include "records/internship_mentor.h"
#include "records/record_fields.h"
#include "records/record_reading.h"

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

// One participant of the "participants" list. Immutable; built only by its reader.
class WindowsParticipant {
public:
    WindowsParticipant() = default;
    // The record of one object, as its list reads it.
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
        using enum FieldRule;
        return std::tuple{
            recordField("name", "name", &P::name).reads(&P::name_, textOrDash),
            recordField("profilePhoto", "profile_photo", &P::profilePhoto).reads(&P::profilePhoto_, nullable),
            recordField("phone", "phone", &P::phone).reads(&P::phone_, text, {"phone_number"}),
            recordField("school", "school", &P::school).reads(&P::school_, text, {"asal_sekolah"}),
            recordField("major", "major", &P::major).reads(&P::major_, text, {"program"}),
            recordField("attendancePercent", "attendance_percent", &P::attendancePercent)
                .reads(&P::attendancePercent_, integer, {"present_percent"}),
            recordField("grade", "grade", &P::grade).reads(&P::grade_, textOrDash),
            recordField("attendanceDate", "attendance_today.date", &P::attendanceDate)
                .reads(&P::attendanceDate_, nullable),
            recordField("checkInTime", "attendance_today.check_in_time", &P::checkInTime)
                .reads(&P::checkInTime_, nullable),
            recordField("checkOutTime", "attendance_today.check_out_time", &P::checkOutTime)
                .reads(&P::checkOutTime_, nullable)};
    }
    bool operator==(const WindowsParticipant& other) const { return sameFields(*this, other); }

private:
    friend class FieldReader<WindowsParticipant>;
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
    QString name() const { return texts_.text(name_); }
    QString url() const { return texts_.text(url_); }
    std::optional<QString> mimeType() const { return texts_.optionalText(mimeType_); }
    const std::optional<std::int64_t>& fileSize() const { return fileSize_; }

    // The name and address are trimmed; an entry without an address is no file, and one without a
    // name is called "Bukti pekerjaan" (see WindowsLogbook::readOwn).
    static constexpr auto fields() {
        using F = WindowsEvidenceFile;
        using enum FieldRule;
        return std::tuple{
            recordField("name", "name", &F::name).reads(&F::name_, trimmed),
            recordField("url", "url", &F::url).reads(&F::url_, trimmed),
            recordField("mimeType", "mime_type", &F::mimeType).reads(&F::mimeType_, nullable),
            recordField("fileSize", "file_size", &F::fileSize).reads(&F::fileSize_, optionalInteger)};
    }
    bool operator==(const WindowsEvidenceFile& other) const { return sameFields(*this, other); }

private:
    friend class WindowsLogbook;
    friend class FieldReader<WindowsEvidenceFile>;
    WindowsEvidenceFile() = default;
    void shareTexts(const PackedTexts& texts) { texts_ = texts; }

    PackedTexts texts_; // shared with the logbook, its other files and the logbook's list
    TextSlot name_;
    TextSlot url_;
    TextSlot mimeType_;
    std::optional<std::int64_t> fileSize_;
};

// One logbook (assignment) of the "logbooks" list. Immutable; built only by its reader.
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

    // The evidence files: the usable entries of "evidence_files"; when there is none, the legacy
    // address "evidence" (trimmed, unless empty or "-") as one file named "Bukti pekerjaan".
    static constexpr auto fields() {
        using L = WindowsLogbook;
        using enum FieldRule;
        return std::tuple{
            recordField("logbookId", "id", &L::id).reads(&L::id_, integer),
            recordField("participant", "participant", &L::participant).reads(&L::participant_, textOrDash),
            recordField("title", "title", &L::title).reads(&L::title_, textOrDash),
            recordField("summary", "summary", &L::summary).reads(&L::summary_, text),
            recordField("evidenceFiles", "evidence_files", &L::evidenceFiles)
                .reads(&L::evidenceFiles_, own, {"evidence"}),
            recordField("status", "review_status", &L::status).reads(&L::status_, status, {"status"}),
            recordField("date", "date", &L::date).reads(&L::date_, textOrDash),
            recordField("grade", "grade", &L::grade).reads(&L::grade_, nullable),
            recordField("fieldRating", "field_rating", &L::fieldRating)
                .reads(&L::fieldRating_, optionalInteger),
            recordField("note", "note", &L::note).reads(&L::note_, nullable),
            recordField("participantComment", "participant_comment", &L::participantComment)
                .reads(&L::participantComment_, nullable),
            recordField("participantCommentedAt", "participant_commented_at", &L::participantCommentedAt)
                .reads(&L::participantCommentedAt_, nullable)};
    }
    bool operator==(const WindowsLogbook& other) const { return sameFields(*this, other); }

private:
    friend class FieldReader<WindowsLogbook>;
    // The entries of "evidence_files", as the pass meets them.
    void readOwn(ReadContext& context, simdjson::ondemand::value& files);
    // The legacy address, when no entry was usable.
    void finishOwn(ReadContext& context, const JsonScalar& legacy);
    void shareTexts(const PackedTexts& texts) {
        texts_ = texts;
        for (WindowsEvidenceFile& file : evidenceFiles_)
            file.shareTexts(texts);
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

// The attendance of one day of the "attendance_trend" list. Immutable; built only by its reader.
class WindowsAttendanceTrend {
public:
    WindowsAttendanceTrend() = default;

    const QString& date() const { return date_; }
    // Minutes after midnight.
    const std::optional<int>& averageCheckInMinutes() const { return averageCheckInMinutes_; }
    const std::optional<int>& averageCheckOutMinutes() const { return averageCheckOutMinutes_; }
    std::int64_t checkInCount() const { return checkInCount_; }
    std::int64_t checkOutCount() const { return checkOutCount_; }

    static constexpr auto fields() {
        using T = WindowsAttendanceTrend;
        using enum FieldRule;
        return std::tuple{
            recordField("date", "date", &T::date).reads(&T::date_, plainText),
            recordField("averageCheckInMinutes", "avg_check_in_time", &T::averageCheckInMinutes)
                .reads(&T::averageCheckInMinutes_, clockMinutes),
            recordField("averageCheckOutMinutes", "avg_check_out_time", &T::averageCheckOutMinutes)
                .reads(&T::averageCheckOutMinutes_, clockMinutes),
            recordField("checkInCount", "check_in_count", &T::checkInCount).reads(&T::checkInCount_, integer),
            recordField("checkOutCount", "check_out_count", &T::checkOutCount)
                .reads(&T::checkOutCount_, integer)};
    }
    bool operator==(const WindowsAttendanceTrend& other) const { return sameFields(*this, other); }

private:
    friend class FieldReader<WindowsAttendanceTrend>;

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
// members take their defaults. They go over the body's text once, without a tree, and check it on
// the way when nothing has: a text that is no JSON throws the body's refusal (JsonDocument::unchecked).
// The one other failure is a FormatException for a number the integer rule cannot take.
QList<WindowsParticipant> readWindowsParticipants(const JsonBody& body);
QList<WindowsLogbook> readWindowsLogbooks(const JsonBody& body);
// Days without a date or with neither average time are left out.
QList<WindowsAttendanceTrend> readWindowsAttendanceTrend(const JsonBody& body);
QList<InternshipMentor> readWindowsMentors(const JsonBody& body);

// A status code as shown: PENDING_REVIEW reads "Pending Review"; empty reads "-".
QString readableStatus(QStringView text);
// A logbook is graded when its readable status, lower-cased, is "dinilai"; any other is waiting.
bool isGradedStatus(QAnyStringView readable);
// Minutes after midnight of an "HH:MM[:SS]" clock time; none when it does not read as one.
std::optional<int> minutesFromClock(JsonValue value);
// One or two capital letters for an avatar, or "?" for a blank name.
QString initialsFor(QStringView name);

} // namespace lumora

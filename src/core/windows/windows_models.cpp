/*
 * Turns parsed answer bodies into participant, evidence, logbook, attendance and mentor records,
 * and shapes statuses, clock times and initials for display. The list readers share one path:
 * dataMap finds the "data" object, readList walks the array under a key, and a fromJson builds a
 * record from an object entry. A missing body, object or array falls through as an empty object or
 * list instead of raising an error. Statuses are made readable while a logbook is read, and the
 * graded test relies on that stored form.
 */
#include "windows/windows_models.h"

namespace lumora {

namespace dom = simdjson::dom;

namespace {

const QString evidenceFallbackName = QStringLiteral("Bukti pekerjaan");

// Reads the list under `key` inside dataMap(body) with `read`, keeping the service's order.
template <typename Record, typename Read>
QList<Record> readList(const JsonBody& body, std::string_view key, Read read) {
    QList<Record> records;
    const JsonValue list = rawMember(dataMap(body), key);
    dom::array array;
    if (list && list->get_array().get(array) == simdjson::SUCCESS)
        records.reserve(static_cast<qsizetype>(array.size()));
    // The callback gets the list itself rather than returning a record, so a reader can drop an
    // entry by appending nothing, as the attendance trend does.
    forEachObject(list, [&](dom::object entry) { read(records, entry); });
    return records;
}

// Record needs a static fromJson that takes a dom::object and yields a value the list can append.
template <typename Record> QList<Record> readAll(const JsonBody& body, std::string_view key) {
    return readList<Record>(body, key, [](QList<Record>& records, dom::object entry) {
        records.append(Record::fromJson(entry));
    });
}

// The first character of a text, a surrogate pair kept whole.
QStringView firstCharacter(QStringView text) {
    // Expects a non-empty text. The size is tested first so that text[1] is not read from a
    // one-unit text; a lone surrogate is returned as it is.
    if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return text.first(2);
    return text.first(1);
}

// Keeps an absent number apart from a real 0, which a plain readInt result could not show.
std::optional<std::int64_t> optionalInt(dom::object object, std::string_view key) {
    if (JsonValue value = member(object, key))
        return readInt(value);
    return std::nullopt;
}

} // namespace

WindowsParticipant WindowsParticipant::fromJson(dom::object object) {
    WindowsParticipant participant;
    participant.name_ = textOr(object, {"name"}, QStringLiteral("-"));
    participant.profilePhoto_ = nullableText(member(object, "profile_photo"));
    participant.phone_ = textOr(object, {"phone", "phone_number"}, QString());
    participant.school_ = textOr(object, {"school", "asal_sekolah"}, QString());
    participant.major_ = textOr(object, {"major", "program"}, QString());
    participant.attendancePercent_ = readInt(firstMember(object, {"attendance_percent", "present_percent"}));
    participant.grade_ = textOr(object, {"grade"}, QStringLiteral("-"));
    dom::object today;
    // A missing or non-object "attendance_today" makes get() report an error, and the date and
    // both times then stay unset.
    if (object.at_key("attendance_today").get_object().get(today) == simdjson::SUCCESS) {
        participant.attendanceDate_ = nullableText(member(today, "date"));
        participant.checkInTime_ = nullableText(member(today, "check_in_time"));
        participant.checkOutTime_ = nullableText(member(today, "check_out_time"));
    }
    return participant;
}

std::optional<WindowsEvidenceFile> WindowsEvidenceFile::fromJson(dom::object object) {
    QString url = textOr(object, {"url"}, QString()).trimmed();
    // Checked after trimming, so an address of blanks counts as none; this upholds the rule that a
    // file's address is never empty.
    if (url.isEmpty())
        return std::nullopt;
    QString name = textOr(object, {"name"}, QString()).trimmed();
    WindowsEvidenceFile file(name.isEmpty() ? evidenceFallbackName : std::move(name), std::move(url));
    file.mimeType_ = nullableText(member(object, "mime_type"));
    file.fileSize_ = optionalInt(object, "file_size");
    return file;
}

QList<WindowsEvidenceFile> readWindowsEvidenceFiles(JsonValue files, QStringView legacy) {
    QList<WindowsEvidenceFile> result;
    forEachObject(files, [&](dom::object entry) {
        if (std::optional<WindowsEvidenceFile> file = WindowsEvidenceFile::fromJson(entry))
            result.append(std::move(*file));
    });
    // The single legacy address counts only when no entry of the list was usable.
    legacy = legacy.trimmed();
    if (result.isEmpty() && !legacy.isEmpty() && legacy != u"-")
        result.append(WindowsEvidenceFile(evidenceFallbackName, legacy.toString()));
    return result;
}

WindowsLogbook WindowsLogbook::fromJson(dom::object object) {
    WindowsLogbook logbook;
    logbook.id_ = readInt(member(object, "id"));
    logbook.participant_ = textOr(object, {"participant"}, QStringLiteral("-"));
    logbook.title_ = textOr(object, {"title"}, QStringLiteral("-"));
    logbook.summary_ = textOr(object, {"summary"}, QString());
    logbook.evidenceFiles_ = readWindowsEvidenceFiles(rawMember(object, "evidence_files"),
                                                      textOr(object, {"evidence"}, QString()));
    // Stored in readable form, not as the service's code: "DINILAI" becomes "Dinilai", which
    // isGraded() then recognises. The "-" default passes through unchanged.
    logbook.status_ = readableStatus(textOr(object, {"review_status", "status"}, QStringLiteral("-")));
    logbook.date_ = textOr(object, {"date"}, QStringLiteral("-"));
    logbook.grade_ = nullableText(member(object, "grade"));
    logbook.fieldRating_ = optionalInt(object, "field_rating");
    logbook.note_ = nullableText(member(object, "note"));
    logbook.participantComment_ = nullableText(member(object, "participant_comment"));
    logbook.participantCommentedAt_ = nullableText(member(object, "participant_commented_at"));
    return logbook;
}

bool WindowsLogbook::isGraded() const {
    return isGradedStatus(status_);
}

WindowsAttendanceTrend WindowsAttendanceTrend::fromJson(dom::object object) {
    WindowsAttendanceTrend day;
    day.date_ = textOr(object, {"date"}, QString());
    day.averageCheckInMinutes_ = minutesFromClock(member(object, "avg_check_in_time"));
    day.averageCheckOutMinutes_ = minutesFromClock(member(object, "avg_check_out_time"));
    day.checkInCount_ = readInt(member(object, "check_in_count"));
    day.checkOutCount_ = readInt(member(object, "check_out_count"));
    return day;
}

dom::object dataMap(const JsonBody& body) {
    dom::object data;
    if (body && body->object() && body->object()->at_key("data").get_object().get(data) == simdjson::SUCCESS)
        return data;
    // A dom::object is a view into its document, so the empty document must outlive the call;
    // being static, it is parsed once and kept.
    static const JsonDocument empty = JsonDocument::parse("{}");
    return *empty.object();
}

QList<WindowsParticipant> readWindowsParticipants(const JsonBody& body) {
    return readAll<WindowsParticipant>(body, "participants");
}

QList<WindowsLogbook> readWindowsLogbooks(const JsonBody& body) {
    return readAll<WindowsLogbook>(body, "logbooks");
}

QList<WindowsAttendanceTrend> readWindowsAttendanceTrend(const JsonBody& body) {
    return readList<WindowsAttendanceTrend>(body, "attendance_trend", [](auto& days, dom::object entry) {
        WindowsAttendanceTrend day = WindowsAttendanceTrend::fromJson(entry);
        // The optionals are tested for presence, not value, so an average of 00:00 (0 minutes)
        // still keeps the day. One of the two averages is enough.
        if (!day.date().isEmpty() && (day.averageCheckInMinutes() || day.averageCheckOutMinutes()))
            days.append(std::move(day));
    });
}

QList<InternshipMentor> readWindowsMentors(const JsonBody& body) {
    return readAll<InternshipMentor>(body, "mentors");
}

QString readableStatus(QStringView text) {
    const QString words = text.trimmed().toString().toLower().replace(u'_', u' ');
    if (words.isEmpty())
        return QStringLiteral("-");
    QString result;
    result.reserve(words.size());
    // The pieces are views into words, which must therefore stay alive through the loop. Skipping
    // empty parts collapses doubled separators: "PENDING__REVIEW" still gives "Pending Review".
    for (QStringView piece : QStringView(words).split(u' ', Qt::SkipEmptyParts)) {
        if (!result.isEmpty())
            result += u' ';
        const QStringView first = firstCharacter(piece);
        result += first.toString().toUpper();
        // Slices by the length of the original first character, since upper-casing can lengthen it
        // ("ß" becomes "SS").
        result += piece.sliced(first.size());
    }
    return result;
}

bool isGradedStatus(QStringView readable) {
    return readable.compare(u"dinilai", Qt::CaseInsensitive) == 0;
}

std::optional<int> minutesFromClock(JsonValue value) {
    // Kept in a named variable because the pieces below are views into it. An absent or null value
    // becomes an empty text, which splits into a single piece and is turned away by the size
    // check.
    const QString text = value && !value->is_null() ? textForm(*value).trimmed() : QString();
    const QList<QStringView> pieces = QStringView(text).split(u':');
    if (pieces.size() < 2)
        return std::nullopt;
    const std::optional<std::int64_t> hour = parseIntText(pieces[0]);
    const std::optional<std::int64_t> minute = parseIntText(pieces[1]);
    // Seconds are never looked at: "08:30:15" gives 8 * 60 + 30 = 510. "24:00" is refused, so
    // results run from 0 to 1439.
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59)
        return std::nullopt;
    return static_cast<int>(*hour * 60 + *minute);
}

QString initialsFor(QStringView name) {
    name = name.trimmed();
    if (name.isEmpty())
        return QStringLiteral("?");
    // The first piece starts the name; the last piece starts after the last run of white space.
    qsizetype lastStart = name.size() - 1;
    // Trimming guarantees that the walk starts on a letter of the last word, not on a space. For
    // "Sari Dewi" it goes from index 8 back to 5, giving "SD"; for "Sari" it reaches 0, and the
    // single initial "S" is not doubled.
    while (lastStart > 0 && !name[lastStart - 1].isSpace())
        --lastStart;
    QString initials = firstCharacter(name).toString();
    if (lastStart > 0)
        initials += firstCharacter(name.sliced(lastStart));
    return initials.toUpper();
}

} // namespace lumora

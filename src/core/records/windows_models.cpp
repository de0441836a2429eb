#include "records/windows_models.h"

#include <QAnyStringView>
#include <string>

namespace lumora {

namespace dom = simdjson::dom;

namespace {

constexpr std::string_view evidenceFallbackName = "Bukti pekerjaan";

// The number of entries of an array; 0 for any other value.
qsizetype arraySize(JsonValue value) {
    dom::array array;
    return value && value->get_array().get(array) == simdjson::SUCCESS ? static_cast<qsizetype>(array.size())
                                                                       : 0;
}

// Reads the list under `key` inside dataMap(body) with `read`, keeping the service's order.
template <typename Record, typename Read>
QList<Record> readList(const JsonBody& body, std::string_view key, Read read) {
    QList<Record> records;
    const JsonValue list = rawMember(dataMap(body), key);
    records.reserve(arraySize(list));
    forEachObject(list, [&](dom::object entry) { read(records, entry); });
    return records;
}

// Every object entry of the list under `key` inside dataMap(body), their texts in one buffer.
template <typename Record> QList<Record> readAll(const JsonBody& body, std::string_view key) {
    QList<Record> records;
    const JsonValue list = rawMember(dataMap(body), key);
    records.reserve(arraySize(list));
    RecordReader::readEach(records, [&](auto visit) { forEachObject(list, visit); });
    return records;
}

// The first character of a text, a surrogate pair kept whole.
QStringView firstCharacter(QStringView text) {
    if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return text.first(2);
    return text.first(1);
}

} // namespace

WindowsParticipant WindowsParticipant::fromJson(dom::object object) {
    return RecordReader::readOne<WindowsParticipant>(object);
}

WindowsParticipant WindowsParticipant::read(dom::object object, TextPacker& packer) {
    enum {
        Name,
        Photo,
        Phone,
        PhoneNumber,
        School,
        AsalSekolah,
        Major,
        Program,
        Percent,
        PresentPercent,
        Grade,
        Today
    };
    static constexpr std::array<std::string_view, 12> keys = {
        "name",         "profile_photo",   "phone",   "phone_number",       "school",
        "asal_sekolah", "major",           "program", "attendance_percent", "present_percent",
        "grade",        "attendance_today"};
    const Members<12> members(object, keys);
    const JsonValue name = members.get(Name);
    const JsonValue photo = members.get(Photo);
    const JsonValue phone = members.first({Phone, PhoneNumber});
    const JsonValue school = members.first({School, AsalSekolah});
    const JsonValue major = members.first({Major, Program});
    const JsonValue grade = members.get(Grade);
    JsonValue date, checkIn, checkOut;
    dom::object today;
    if (const JsonValue value = members.get(Today);
        value && value->get_object().get(today) == simdjson::SUCCESS) {
        static constexpr std::array<std::string_view, 3> todayKeys = {"date", "check_in_time",
                                                                      "check_out_time"};
        const Members<3> times(today, todayKeys);
        date = times.get(0);
        checkIn = times.get(1);
        checkOut = times.get(2);
    }

    WindowsParticipant participant;
    participant.attendancePercent_ = readInt(members.first({Percent, PresentPercent}));
    packer.expect({name, photo, phone, school, major, grade, date, checkIn, checkOut});
    participant.name_ = packer.addText(name, "-");
    participant.profilePhoto_ = packer.addNullable(photo);
    participant.phone_ = packer.addText(phone, {});
    participant.school_ = packer.addText(school, {});
    participant.major_ = packer.addText(major, {});
    participant.grade_ = packer.addText(grade, "-");
    participant.attendanceDate_ = packer.addNullable(date);
    participant.checkInTime_ = packer.addNullable(checkIn);
    participant.checkOutTime_ = packer.addNullable(checkOut);
    return participant;
}

// Reads evidence entries into a packer shared with their logbook (and its list); the files get the
// texts once the packer is finished.
class EvidenceReader {
public:
    explicit EvidenceReader(TextPacker& packer) : packer_(packer) {}

    // A guess of the texts' size from the number of entries: looking every member up twice costs more
    // than a buffer that grows once in a while.
    void expect(JsonValue files) {
        dom::array array;
        if (files && files->get_array().get(array) == simdjson::SUCCESS) {
            packer_.expectUnits(static_cast<qsizetype>(array.size()) * 96);
            files_.reserve(static_cast<qsizetype>(array.size()));
        }
    }

    // False when the entry has no usable address.
    bool read(dom::object entry) {
        enum { Url, Name, MimeType, FileSize };
        static constexpr std::array<std::string_view, 4> keys = {"url", "name", "mime_type", "file_size"};
        const Members<4> members(entry, keys);
        const TextSlot url = packer_.addTrimmed(members.get(Url), {});
        if (url.length == 0) {
            packer_.drop(url);
            return false;
        }
        TextSlot name = packer_.addTrimmed(members.get(Name), {});
        if (name.length == 0) {
            packer_.drop(name);
            name = packer_.add(evidenceFallbackName);
        }
        const TextSlot mimeType = packer_.addNullable(members.get(MimeType));
        const JsonValue size = members.get(FileSize);
        files_.append(WindowsEvidenceFile(PackedTexts(), name, url, mimeType,
                                          size ? std::optional(readInt(size)) : std::nullopt));
        return true;
    }

    // `legacy` is UTF-8.
    void readAll(JsonValue files, std::string_view legacy) {
        forEachObject(files, [&](dom::object entry) { read(entry); });
        // The single legacy address counts only when no entry of the list was usable.
        legacy = trimmedUtf8(legacy);
        if (files_.empty() && !legacy.empty() && legacy != "-") {
            const TextSlot name = packer_.add(evidenceFallbackName);
            files_.append(WindowsEvidenceFile(PackedTexts(), name, packer_.add(legacy), {}, std::nullopt));
        }
    }

    // The files read, without their texts until the packer is finished.
    QList<WindowsEvidenceFile> take() { return std::move(files_); }

    // The files read, with the texts of the finished packer.
    QList<WindowsEvidenceFile> files(const PackedTexts& texts) {
        RecordReader::shareTexts(files_, texts);
        return take();
    }

private:
    TextPacker& packer_;
    QList<WindowsEvidenceFile> files_;
};

std::optional<WindowsEvidenceFile> WindowsEvidenceFile::fromJson(dom::object object) {
    TextPacker packer;
    EvidenceReader reader(packer);
    if (!reader.read(object))
        return std::nullopt;
    return reader.files(packer.finish()).front();
}

QList<WindowsEvidenceFile> readWindowsEvidenceFiles(JsonValue files, QStringView legacy) {
    TextPacker packer;
    EvidenceReader reader(packer);
    const QByteArray legacyUtf8 = legacy.toUtf8();
    reader.expect(files);
    packer.expectUnits(legacyUtf8.size() + static_cast<qsizetype>(evidenceFallbackName.size()));
    reader.readAll(files,
                   std::string_view(legacyUtf8.constData(), static_cast<std::size_t>(legacyUtf8.size())));
    return reader.files(packer.finish());
}

WindowsLogbook WindowsLogbook::fromJson(dom::object object) {
    return RecordReader::readOne<WindowsLogbook>(object);
}

WindowsLogbook WindowsLogbook::read(dom::object object, TextPacker& packer) {
    enum {
        Id,
        Participant,
        Title,
        Summary,
        Files,
        Evidence,
        ReviewStatus,
        Status,
        Date,
        Grade,
        Rating,
        Note,
        Comment,
        CommentedAt
    };
    static constexpr std::array<std::string_view, 14> keys = {"id",
                                                              "participant",
                                                              "title",
                                                              "summary",
                                                              "evidence_files",
                                                              "evidence",
                                                              "review_status",
                                                              "status",
                                                              "date",
                                                              "grade",
                                                              "field_rating",
                                                              "note",
                                                              "participant_comment",
                                                              "participant_commented_at"};
    const Members<14> members(object, keys);
    const JsonValue participant = members.get(Participant);
    const JsonValue title = members.get(Title);
    const JsonValue summary = members.get(Summary);
    const JsonValue files = members.raw(Files);
    const JsonValue status = members.first({ReviewStatus, Status});
    const JsonValue date = members.get(Date);
    const JsonValue grade = members.get(Grade);
    const JsonValue note = members.get(Note);
    const JsonValue comment = members.get(Comment);
    const JsonValue commentedAt = members.get(CommentedAt);
    // The legacy address is rare; its text is made only when it is there.
    const JsonValue legacyValue = members.get(Evidence);
    std::string legacy;
    if (const auto text = legacyValue ? stringOf(*legacyValue) : std::nullopt)
        legacy = *text;
    else if (legacyValue)
        legacy = textForm(*legacyValue).toStdString();

    WindowsLogbook logbook;
    logbook.id_ = readInt(members.get(Id));
    if (const JsonValue rating = members.get(Rating))
        logbook.fieldRating_ = readInt(rating);
    EvidenceReader evidence(packer);
    packer.expect({participant, title, summary, status, date, grade, note, comment, commentedAt});
    evidence.expect(files);
    packer.expectUnits(static_cast<qsizetype>(legacy.size() + evidenceFallbackName.size()));
    logbook.participant_ = packer.addText(participant, "-");
    logbook.title_ = packer.addText(title, "-");
    logbook.summary_ = packer.addText(summary, {});
    logbook.status_ = packer.addReadableStatus(status);
    logbook.date_ = packer.addText(date, "-");
    logbook.grade_ = packer.addNullable(grade);
    logbook.note_ = packer.addNullable(note);
    logbook.participantComment_ = packer.addNullable(comment);
    logbook.participantCommentedAt_ = packer.addNullable(commentedAt);
    evidence.readAll(files, legacy);
    logbook.evidenceFiles_ = evidence.take();
    return logbook;
}

bool WindowsLogbook::isGraded() const {
    return isGradedStatus(texts_.view(status_));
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
        if (!day.date().isEmpty() && (day.averageCheckInMinutes() || day.averageCheckOutMinutes()))
            days.append(std::move(day));
    });
}

QList<InternshipMentor> readWindowsMentors(const JsonBody& body) {
    return readAll<InternshipMentor>(body, "mentors");
}

QString readableStatus(QStringView text) {
    QString result;
    result.reserve(text.size());
    appendReadableStatus(text, result);
    return result;
}

bool isGradedStatus(QAnyStringView readable) {
    return QAnyStringView::compare(readable, u"dinilai", Qt::CaseInsensitive) == 0;
}

std::optional<int> minutesFromClock(JsonValue value) {
    const QString text = value && !value->is_null() ? textForm(*value).trimmed() : QString();
    const QList<QStringView> pieces = QStringView(text).split(u':');
    if (pieces.size() < 2)
        return std::nullopt;
    const std::optional<std::int64_t> hour = parseIntText(pieces[0]);
    const std::optional<std::int64_t> minute = parseIntText(pieces[1]);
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
    while (lastStart > 0 && !name[lastStart - 1].isSpace())
        --lastStart;
    QString initials = firstCharacter(name).toString();
    if (lastStart > 0)
        initials += firstCharacter(name.sliced(lastStart));
    return initials.toUpper();
}

} // namespace lumora

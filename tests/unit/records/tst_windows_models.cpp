/*
 * Pins down how participants, logbooks, attendance days and mentors are read from a JSON answer,
 * and how clock texts, status codes and names are turned into minutes, readable words and
 * initials. The tests write JSON as text, parse it through body() and hand it to the list readers;
 * participant() and logbook() shorten the case of a single entry. Slots ending in _data feed rows
 * to the slot of the same name. The slots share no state, so each can run alone.
 */
#include "records/windows_models.h"
#include "test_json.h"

#include "json/format_exception.h"
#include <QTest>

using namespace lumora;
using namespace Qt::StringLiterals;
using lumora::test::absentValue;
using lumora::test::rawValue;
using lumora::test::wrapValue;

namespace {

// Empty bytes stand for having no body at all, which is not the same as an empty JSON document;
// anything else must parse.
JsonBody body(const QByteArray& json) {
    if (json.isEmpty())
        return std::nullopt;
    return JsonDocument::parse(json.toStdString());
}

// The body {"data": {"<key>": [<entry>]}}.
JsonBody listBody(const char* key, const QByteArray& entry) {
    // The entry goes between the brackets unchanged, so several entries joined by commas make a
    // longer list.
    return body("{\"data\": {\"" + QByteArray(key) + "\": [" + entry + "]}}");
}

// The list should hold one record; value(0) turns an empty list into a default-constructed record
// instead of an out-of-range access.
WindowsParticipant participant(const QByteArray& entry) {
    const QList<WindowsParticipant> list = readWindowsParticipants(listBody("participants", entry));
    return list.value(0);
}

WindowsLogbook logbook(const QByteArray& entry) {
    const QList<WindowsLogbook> list = readWindowsLogbooks(listBody("logbooks", entry));
    return list.value(0);
}

} // namespace

class TestWindowsModels : public QObject {
    Q_OBJECT
private slots:
    void listFamily_data();
    void listFamily();
    void listRecordsShareOneBuffer();
    void participantDefaults();
    void participantFields();
    void attendancePercent_data();
    void attendancePercent();
    void wideNumbers_data();
    void wideNumbers();
    void logbookFields();
    void logbookStatusAndRating_data();
    void logbookStatusAndRating();
    void evidenceFiles_data();
    void evidenceFiles();
    void evidenceEntryFields();
    void trendKeepsOnlyDaysWithATime();
    void minutesFromClock_data();
    void minutesFromClock();
    void readableStatus_data();
    void readableStatus();
    void gradedRule();
    void initialsFor_data();
    void initialsFor();
};

// Each row puts the same list under all four keys and expects the same count from each reader. An
// entry meant to count must therefore satisfy the strictest of them, the attendance trend, which
// wants a date and a clock time.
void TestWindowsModels::listFamily_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("entries"); // for each of the four lists
    // Counts the members of "data" itself, whatever they hold, so four null lists still give 4.
    QTest::addColumn<int>("dataSize");
    const QByteArray lists = R"("participants": %1, "logbooks": %1, "attendance_trend": %1, "mentors": %1)";
    const auto with = [&](const QByteArray& list) {
        // Works on a copy, because replace() changes its object in place; it fills every %1 in one
        // call.
        return "{\"data\": {" + QByteArray(lists).replace("%1", list) + "}}";
    };
    QTest::newRow("no body") << QByteArray() << 0 << 0;
    QTest::newRow("body is an array") << QByteArray("[1, 2]") << 0 << 0;
    // A list at the root is not looked for; it has to sit under "data".
    QTest::newRow("no data") << QByteArray(R"({"participants": [{}]})") << 0 << 0;
    QTest::newRow("data null") << QByteArray(R"({"data": null})") << 0 << 0;
    QTest::newRow("data is an array") << QByteArray(R"({"data": [{"participants": [{}]}]})") << 0 << 0;
    QTest::newRow("data is a text") << QByteArray(R"({"data": "x"})") << 0 << 0;
    QTest::newRow("lists missing") << QByteArray(R"({"data": {"total": 3}})") << 0 << 1;
    QTest::newRow("lists null") << with("null") << 0 << 4;
    // An object with numbered keys is not taken for an array.
    QTest::newRow("lists are objects") << with(R"({"0": {}})") << 0 << 4;
    // Of the five elements only the last is an object. The nested array is skipped whole, so the
    // object inside it is not counted either.
    QTest::newRow("non-objects skipped")
        << with(
               R"([null, "x", 3, [{"date": "2024-01-01"}], {"name": "A", "date": "2024-01-01", "avg_check_in_time": "07:00"}])")
        << 1 << 4;
    // One clock time is enough for the trend to keep a day, here a check-in for the first and a
    // check-out for the second.
    QTest::newRow("order kept")
        << with(
               R"([{"date": "d", "avg_check_in_time": "1:00"}, {"date": "e", "avg_check_out_time": "2:00"}])")
        << 2 << 4;
}

void TestWindowsModels::listFamily() {
    QFETCH(QByteArray, json);
    QFETCH(int, entries);
    QFETCH(int, dataSize);
    const JsonBody parsed = body(json);
    QCOMPARE(int(dataMap(parsed).size()), dataSize);
    QCOMPARE(readWindowsParticipants(parsed).size(), entries);
    QCOMPARE(readWindowsLogbooks(parsed).size(), entries);
    QCOMPARE(readWindowsAttendanceTrend(parsed).size(), entries);
    QCOMPARE(readWindowsMentors(parsed).size(), entries);
    // The dates "d" and "e" also show that a date is passed on as text without being checked.
    if (entries == 2) {
        const auto days = readWindowsAttendanceTrend(parsed);
        QCOMPARE(days[0].date(), u"d"_s);
        QCOMPARE(days[1].date(), u"e"_s);
    }
}

// The records of a list keep their texts in one buffer: each must read as its entry does alone,
// whatever the records before it added, dropped or trimmed.
void TestWindowsModels::listRecordsShareOneBuffer() {
    // An empty record sits between full ones, and the last name is not ASCII: "Ñoño 😀" takes 11
    // bytes in UTF-8 but 7 UTF-16 units, so positions counted in the wrong unit would show.
    const QList<QByteArray> participants = {
        R"({"name": " Budi ", "profile_photo": "  ", "phone": 812, "school": "SMK 1",
            "attendance_today": {"date": "2024-05-02", "check_in_time": " 07:00 "}})",
        R"({"name": "Sari", "profile_photo": "https://x/p.jpg", "grade": 90, "major": "RPL"})", "{}",
        R"({"name": "Ñoño 😀", "asal_sekolah": "SMA 2", "attendance_today": {"check_out_time": "16:00"}})"};
    // The three logbooks differ in where their files come from: a list whose first entry is
    // dropped, the single legacy address, and a list of one. A slip in one record's share of the
    // files would shift those of the next.
    const QList<QByteArray> logbooks = {
        R"({"id": 1, "title": "A", "review_status": "MENUNGGU_REVIEW", "note": " ok ",
            "evidence_files": [{"url": " "}, {"url": "https://x/1", "name": " "}, {"url": "https://x/2", "name": "b.pdf", "mime_type": "application/pdf", "file_size": 3}]})",
        R"({"id": 2, "participant": "Rina", "evidence": " https://x/legacy ", "status": "dinilai"})",
        R"({"id": 3, "summary": "ringkas", "evidence_files": [{"url": "https://x/3", "name": "c"}], "grade": "A"})"};
    // The middle mentor has no certifications, so the third one's must not be mixed up with the
    // first one's.
    const QList<QByteArray> mentors = {
        R"({"name": "Agus", "certifications": [{"name": "K1", "issuer": "BNSP"}, {"nama_sertifikasi": "K2"}]})",
        R"({"email": "m@x.id", "no_hp": "0813", "bidang": "TI", "profile_photo": null})",
        R"({"name": "Dewi", "certifications": [{"issuer": "Kemnaker"}], "posisi_jabatan": "Ahli"})"};

    // Reads the entries as one list, then each by itself, and compares the pairs. A failed check
    // normally returns from this lambda only, so the calls for the other keys still run.
    const auto check = [](const char* key, const QList<QByteArray>& entries, auto read, auto readAlone) {
        const JsonBody list = listBody(key, entries.join(','));
        const auto records = read(list);
        // Has to come before the loop, which uses the positions of the entries to index the
        // records.
        QCOMPARE(records.size(), entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const JsonDocument alone = JsonDocument::parse(entries[i].toStdString());
            // The entry's own JSON is the failure message, since a bare false would not tell which
            // record differed.
            QVERIFY2(records[i] == readAlone(*alone.object()), entries[i].constData());
        }
    };
    check("participants", participants, readWindowsParticipants, WindowsParticipant::fromJson);
    check("logbooks", logbooks, readWindowsLogbooks, WindowsLogbook::fromJson);
    check("mentors", mentors, readWindowsMentors, InternshipMentor::fromJson);

    // Spot checks that the comparison above reads real texts, not two equally empty records.
    const QList<WindowsLogbook> read = readWindowsLogbooks(listBody("logbooks", logbooks.join(',')));
    QCOMPARE(read[0].evidenceFiles().size(), 2);
    QCOMPARE(read[0].evidenceFiles()[0].name(), u"Bukti pekerjaan"_s);
    QCOMPARE(read[0].evidenceFiles()[1].mimeType(), std::optional<QString>(u"application/pdf"_s));
    QCOMPARE(read[1].evidenceFiles().size(), 1);
    QCOMPARE(read[1].evidenceFiles().at(0).url(), u"https://x/legacy"_s);
    // Exactly one file, its own: none of the three kept for the two logbooks before it may leak
    // in.
    QCOMPARE(read[2].evidenceFiles().size(), 1);
    QCOMPARE(read[2].evidenceFiles().at(0).name(), u"c"_s);
    QCOMPARE(read[2].summary(), u"ringkas"_s);
    const QList<InternshipMentor> mentorList = readWindowsMentors(listBody("mentors", mentors.join(',')));
    QCOMPARE(mentorList[2].certifications().value(0).issuer(), u"Kemnaker"_s);
    QCOMPARE(mentorList[0].certifications().value(1).name(), u"K2"_s);
    QCOMPARE(readWindowsParticipants(listBody("participants", participants.join(',')))[3].name(),
             u"Ñoño 😀"_s);
}

// A missing name or grade shows as a dash, while phone, school and major stay empty. Photo, date
// and times are optionals and hold nothing.
void TestWindowsModels::participantDefaults() {
    const WindowsParticipant read = participant("{}");
    QCOMPARE(read.name(), u"-"_s);
    QCOMPARE(read.grade(), u"-"_s);
    QCOMPARE(read.phone(), QString());
    QCOMPARE(read.school(), QString());
    QCOMPARE(read.major(), QString());
    // A percentage that cannot be read also gives 0, so the value alone does not tell the two
    // cases apart.
    QCOMPARE(read.attendancePercent(), 0);
    QVERIFY(!read.profilePhoto() && !read.attendanceDate() && !read.checkInTime() && !read.checkOutTime());
}

// Mixes null, blank and numeric values in one entry, to show that each field follows its own rule:
// the name keeps its spaces, while the photo and today's date and times are trimmed and blank ones
// dropped.
void TestWindowsModels::participantFields() {
    const WindowsParticipant read = participant(R"({"name": " Sari ", "profile_photo": "  ", "phone": null,
        "phone_number": 62812, "asal_sekolah": "SMKN 1", "school": null, "program": "RPL", "grade": 90.0,
        "attendance_today": {"date": " 2024-05-02 ", "check_in_time": "07:31", "check_out_time": ""}})");
    QCOMPARE(read.name(), u" Sari "_s);
    QCOMPARE(read.profilePhoto(), std::nullopt);
    QCOMPARE(read.phone(), u"62812"_s);
    QCOMPARE(read.school(), u"SMKN 1"_s);
    QCOMPARE(read.major(), u"RPL"_s);
    // A number shown as text keeps its fraction, so 90.0 does not become "90".
    QCOMPARE(read.grade(), u"90.0"_s);
    QCOMPARE(read.attendanceDate(), std::optional<QString>(u"2024-05-02"_s));
    QCOMPARE(read.checkInTime(), std::optional<QString>(u"07:31"_s));
    QCOMPARE(read.checkOutTime(), std::nullopt);

    // When "attendance_today" is not an object its three values are absent, and the "date" beside
    // it does not stand in for them.
    const WindowsParticipant textToday = participant(R"({"attendance_today": "07:00", "date": "x"})");
    QVERIFY(!textToday.attendanceDate() && !textToday.checkInTime() && !textToday.checkOutTime());
}

void TestWindowsModels::attendancePercent_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<qint64>("percent");
    // A text must be a whole number to count, so "87.5" gives 0, although the JSON number 87.5 in
    // the next row gives 87.
    QTest::newRow("text with a fraction") << QByteArray(R"({"attendance_percent": "87.5"})") << qint64(0);
    // The fraction is cut off; rounding would give 88.
    QTest::newRow("real") << QByteArray(R"({"attendance_percent": 87.5})") << qint64(87);
    QTest::newRow("padded text") << QByteArray(R"({"attendance_percent": " 90 "})") << qint64(90);
    QTest::newRow("fall-back key") << QByteArray(R"({"attendance_percent": null, "present_percent": 75})")
                                   << qint64(75);
    // An empty text is a value, so the search ends there and gives 0, not the 75 under the next
    // key; only a null or missing key passes on.
    QTest::newRow("empty text stops fall-back")
        << QByteArray(R"({"attendance_percent": "", "present_percent": 75})") << qint64(0);
}

void TestWindowsModels::attendancePercent() {
    QFETCH(QByteArray, entry);
    QFETCH(qint64, percent);
    QCOMPARE(participant(entry).attendancePercent(), percent);
}

void TestWindowsModels::wideNumbers_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("failure"); // the list read's failure, empty when it reads
    // 1e400 is beyond the largest double, about 1.8e308, so it reads as infinity, which has no
    // integer value. The message is compared word for word.
    const QString noInteger = u"FormatException: Angka Infinity tidak dapat diubah menjadi bilangan bulat."_s;
    QTest::newRow("wide integer nothing reads")
        << QByteArray(R"({"grade": "A", "nisn": 123456789012345678901234567890})") << u"A"_s << QString();
    QTest::newRow("huge real nothing reads")
        << QByteArray(R"({"grade": "A", "skor": 1e400})") << u"A"_s << QString();
    // The 30 digits do not fit a 64-bit integer, yet the text shows them all, unrounded.
    QTest::newRow("wide integer shown as text") << QByteArray(R"({"grade": 123456789012345678901234567890})")
                                                << u"123456789012345678901234567890"_s << QString();
    // The grade is left empty because the read throws before it could be compared.
    QTest::newRow("huge real read as an integer")
        << QByteArray(R"({"attendance_percent": 1e400})") << QString() << noInteger;
}

// One number out of range must not cost the page its data; only a field that needs its value fails.
void TestWindowsModels::wideNumbers() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, grade);
    QFETCH(QString, failure);
    const JsonBody answer = body(
        R"({"data": {"total_peserta": 123456789012345678901234567890, "participants": [)" + entry + "]}}");
    // Stands outside the try because the wide total must be readable in every row, including the
    // one whose participant list fails.
    QCOMPARE(textOf(dataMap(answer), {"total_peserta"}),
             std::optional<QString>(u"123456789012345678901234567890"_s));
    try {
        const QList<WindowsParticipant> read = readWindowsParticipants(answer);
        // Getting here means that nothing was thrown, so a row that expects a failure stops at
        // this line.
        QCOMPARE(QString(), failure);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().grade(), grade);
    } catch (const FormatException& error) {
        // A row that expects no failure has an empty text here, so an unexpected exception fails
        // with its own message shown.
        QCOMPARE(error.toString(), failure);
    }
}

void TestWindowsModels::logbookFields() {
    const WindowsLogbook read = logbook(R"({"id": "0x10", "participant": "Rina", "title": 5, "summary": null,
        "date": "2024-05-02", "grade": " A ", "note": "  ", "participant_comment": "ok",
        "participant_commented_at": "2024-05-03T10:00:00Z"})");
    // The text "0x10" is read as hexadecimal, 1 × 16 + 0 = 16.
    QCOMPARE(read.id(), 16);
    QCOMPARE(read.participant(), u"Rina"_s);
    QCOMPARE(read.title(), u"5"_s);
    // A null summary becomes empty, while a missing title, participant or date becomes a dash.
    QCOMPARE(read.summary(), QString());
    QCOMPARE(read.date(), u"2024-05-02"_s);
    // Grade and note are trimmed, and a blank one counts as absent. A participant's grade differs:
    // it is plain text with a dash as its default.
    QCOMPARE(read.grade(), std::optional<QString>(u"A"_s));
    QCOMPARE(read.note(), std::nullopt);
    QCOMPARE(read.participantComment(), std::optional<QString>(u"ok"_s));
    QCOMPARE(read.participantCommentedAt(), std::optional<QString>(u"2024-05-03T10:00:00Z"_s));

    const WindowsLogbook empty = logbook("{}");
    QCOMPARE(empty.id(), 0);
    QCOMPARE(empty.participant(), u"-"_s);
    QCOMPARE(empty.title(), u"-"_s);
    QCOMPARE(empty.date(), u"-"_s);
    QCOMPARE(empty.status(), u"-"_s);
    QVERIFY(empty.evidenceFiles().isEmpty());
    QVERIFY(!empty.grade() && !empty.fieldRating() && !empty.participantComment());
}

void TestWindowsModels::logbookStatusAndRating_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("status");
    QTest::addColumn<std::optional<qint64>>("rating");
    const std::optional<qint64> none;
    // The status goes through the same change as in readableStatus: underscores become spaces and
    // each word gets a capital.
    QTest::newRow("status fall-back") << QByteArray(R"({"review_status": null, "status": "menunggu_review"})")
                                      << u"Menunggu Review"_s << none;
    QTest::newRow("review_status first")
        << QByteArray(R"({"review_status": "DINILAI", "status": "pending"})") << u"Dinilai"_s << none;
    // A rating that is present but not a number reads as 0, while null means no rating, so the two
    // stay distinct.
    QTest::newRow("rating text abc") << QByteArray(R"({"field_rating": "abc"})") << u"-"_s
                                     << std::optional<qint64>(0);
    QTest::newRow("rating null") << QByteArray(R"({"field_rating": null})") << u"-"_s << none;
    // Cut, not rounded: 4.6 gives 4. The status is a dash because these rating entries have none.
    QTest::newRow("rating real") << QByteArray(R"({"field_rating": 4.6})") << u"-"_s
                                 << std::optional<qint64>(4);
}

void TestWindowsModels::logbookStatusAndRating() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, status);
    QFETCH(std::optional<qint64>, rating);
    const WindowsLogbook read = logbook(entry);
    QCOMPARE(read.status(), status);
    QCOMPARE(read.fieldRating(), rating);
}

void TestWindowsModels::evidenceFiles_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QStringList>("names");
    // An entry without a usable address is dropped along with its name, so the legacy file carries
    // the default name, not "a".
    QTest::newRow("blank url falls back to legacy")
        << QByteArray(
               R"({"evidence_files": [{"url": "  ", "name": "a"}], "evidence": " https://x/legacy.pdf "})")
        << QStringList{u"https://x/legacy.pdf"_s} << QStringList{u"Bukti pekerjaan"_s};
    QTest::newRow("usable entry wins over legacy")
        << QByteArray(
               R"({"evidence_files": [{"url": "https://x/a.png", "name": "Foto"}], "evidence": "https://x/l"})")
        << QStringList{u"https://x/a.png"_s} << QStringList{u"Foto"_s};
    // A bare string is skipped even when it looks like an address, since only objects count.
    // Addresses are trimmed, and a blank name gets the default.
    QTest::newRow("non-objects skipped, order kept")
        << QByteArray(
               R"({"evidence_files": [null, "https://x/s", {"url": " https://x/1 "}, {"url": "https://x/2", "name": "  "}]})")
        << QStringList{u"https://x/1"_s, u"https://x/2"_s}
        << QStringList{u"Bukti pekerjaan"_s, u"Bukti pekerjaan"_s};
    // The lone object is ignored, and "y" is accepted as it is: the legacy value need not look
    // like an address.
    QTest::newRow("not an array, legacy used")
        << QByteArray(R"({"evidence_files": {"url": "x"}, "evidence": "y"})") << QStringList{u"y"_s}
        << QStringList{u"Bukti pekerjaan"_s};
    // Once trimmed, a dash means that there is no evidence, just like null.
    QTest::newRow("legacy dash") << QByteArray(R"({"evidence": " - "})") << QStringList() << QStringList();
    QTest::newRow("legacy number") << QByteArray(R"({"evidence": 12})") << QStringList{u"12"_s}
                                   << QStringList{u"Bukti pekerjaan"_s};
    QTest::newRow("nothing") << QByteArray(R"({"evidence_files": [], "evidence": null})") << QStringList()
                             << QStringList();
}

void TestWindowsModels::evidenceFiles() {
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, urls);
    QFETCH(QStringList, names);
    QStringList readUrls, readNames;
    const WindowsLogbook read = logbook(entry);
    for (const WindowsEvidenceFile& file : read.evidenceFiles()) {
        readUrls << file.url();
        readNames << file.name();
    }
    QCOMPARE(readUrls, urls);
    QCOMPARE(readNames, names);
}

// A type is trimmed and an empty one is absent. A size may be a text or a number: "2048" gives
// 2048, 10.9 is cut to 10, and null leaves it absent.
void TestWindowsModels::evidenceEntryFields() {
    const auto files = logbook(R"({"evidence_files": [
        {"url": "https://x/a.pdf", "mime_type": " application/pdf ", "file_size": "2048"},
        {"url": "https://x/b", "mime_type": "", "file_size": null},
        {"url": "https://x/c", "file_size": 10.9}]})")
                           .evidenceFiles();
    QCOMPARE(files.size(), 3);
    QCOMPARE(files[0].mimeType(), std::optional<QString>(u"application/pdf"_s));
    QCOMPARE(files[0].fileSize(), std::optional<qint64>(2048));
    QCOMPARE(files[1].mimeType(), std::nullopt);
    QCOMPARE(files[1].fileSize(), std::nullopt);
    QCOMPARE(files[2].fileSize(), std::optional<qint64>(10));
}

// Of five days two remain: the second has no clock time, the third an empty date and the fourth no
// date.
void TestWindowsModels::trendKeepsOnlyDaysWithATime() {
    const auto days = readWindowsAttendanceTrend(body(R"({"data": {"attendance_trend": [
        {"date": "2024-05-01", "avg_check_in_time": "07:45:10", "avg_check_out_time": "16:02",
         "check_in_count": "12", "check_out_count": 11.0},
        {"date": "2024-05-02"},
        {"date": "", "avg_check_in_time": "07:00"},
        {"avg_check_in_time": "07:00"},
        {"date": "2024-05-03", "avg_check_in_time": "24:00", "avg_check_out_time": "17:30"}]}})"));
    QCOMPARE(days.size(), 2);
    QCOMPARE(days[0].date(), u"2024-05-01"_s);
    // 7 × 60 + 45 = 465; the ten seconds are dropped. The check-out gives 16 × 60 + 2 = 962.
    QCOMPARE(days[0].averageCheckInMinutes(), std::optional<int>(465));
    QCOMPARE(days[0].averageCheckOutMinutes(), std::optional<int>(962));
    QCOMPARE(days[0].checkInCount(), 12);
    QCOMPARE(days[0].checkOutCount(), 11);
    QCOMPARE(days[1].date(), u"2024-05-03"_s);
    // The 24:00 is refused, but the day stays because its other time is good: 17 × 60 + 30 = 1050.
    QCOMPARE(days[1].averageCheckInMinutes(), std::nullopt);
    QCOMPARE(days[1].averageCheckOutMinutes(), std::optional<int>(1050));
}

// Hours run from 0 to 23 and minutes from 0 to 59. Anything else gives no value rather than a
// clamped one.
void TestWindowsModels::minutesFromClock_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<std::optional<int>>("minutes");
    const std::optional<int> none;
    QTest::newRow("with seconds") << QByteArray(R"("07:45:10")") << std::optional(465);
    // Leading zeros are not needed: 7 × 60 + 5 = 425.
    QTest::newRow("single digits") << QByteArray(R"("7:5")") << std::optional(425);
    QTest::newRow("last minute") << QByteArray(R"("23:59")") << std::optional(1439);
    // Midnight is a real time with the value 0, so callers must test whether there is a value, not
    // whether it is zero.
    QTest::newRow("midnight") << QByteArray(R"("00:00")") << std::optional(0);
    QTest::newRow("spaces around pieces") << QByteArray(R"(" 07 : 45 ")") << std::optional(465);
    QTest::newRow("24:00") << QByteArray(R"("24:00")") << none;
    QTest::newRow("minute 60") << QByteArray(R"("07:60")") << none;
    QTest::newRow("negative hour") << QByteArray(R"("-1:00")") << none;
    QTest::newRow("no colon") << QByteArray(R"("0745")") << none;
    QTest::newRow("empty minute") << QByteArray(R"("07:")") << none;
    QTest::newRow("fraction") << QByteArray(R"("07.5:00")") << none;
    // Only a text can be a clock time; a JSON number is refused, though it could be taken for a
    // quarter to eight.
    QTest::newRow("number") << QByteArray("7.45") << none;
    QTest::newRow("null") << QByteArray("null") << none;
    QTest::newRow("absent") << QByteArray(absentValue) << none;
}

void TestWindowsModels::minutesFromClock() {
    QFETCH(QByteArray, json);
    QFETCH(std::optional<int>, minutes);
    const JsonDocument document = wrapValue(json);
    // The namespace is needed here: inside the class the plain name finds this slot, which hides
    // the function under test. The same goes for readableStatus and initialsFor below.
    QCOMPARE(lumora::minutesFromClock(rawValue(document)), minutes);
}

void TestWindowsModels::readableStatus_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readable");
    QTest::newRow("code") << u"PENDING_REVIEW"_s << u"Pending Review"_s;
    // A run of spaces or underscores separates words just once and leaves no gap in the result.
    QTest::newRow("two spaces") << u"sudah  dinilai"_s << u"Sudah Dinilai"_s;
    QTest::newRow("dash") << u"-"_s << u"-"_s;
    QTest::newRow("empty") << QString() << u"-"_s;
    QTest::newRow("blank") << u" \t "_s << u"-"_s;
    // A text with no word left after splitting gives a dash, the same as an empty one.
    QTest::newRow("separators only") << u" ___ _"_s << u"-"_s;
    // A capital inside a word does not start a new one; everything after the first letter is
    // lowered.
    QTest::newRow("camel case") << u"activeMentors"_s << u"Activementors"_s;
    QTest::newRow("repeated underscores") << u"  __total__peserta_ "_s << u"Total Peserta"_s;
    QTest::newRow("non-ASCII") << u"ÉCOLE_à"_s << u"École À"_s;
}

void TestWindowsModels::readableStatus() {
    QFETCH(QString, text);
    QFETCH(QString, readable);
    QCOMPARE(lumora::readableStatus(text), readable);
}

// The whole status must match: "sudah_dinilai" contains the word but is not graded, and neither is
// a logbook without a status.
void TestWindowsModels::gradedRule() {
    QVERIFY(isGradedStatus(u"Dinilai"));
    QVERIFY(logbook(R"({"status": "dinilai"})").isGraded());
    QVERIFY(!logbook(R"({"status": "sudah_dinilai"})").isGraded());
    QVERIFY(!logbook("{}").isGraded());
}

// Initials are the first letters of the first and the last word, in capitals, so a middle word
// such as "tri" is left out and a single word gives one letter. With no word at all the result is
// a question mark.
void TestWindowsModels::initialsFor_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::newRow("spaces everywhere") << u"  budi   santoso  "_s << u"BS"_s;
    QTest::newRow("one word") << u"ani"_s << u"A"_s;
    QTest::newRow("three words") << u"budi tri santoso"_s << u"BS"_s;
    QTest::newRow("tabs and newlines") << u"\tsari\n wulan"_s << u"SW"_s;
    QTest::newRow("empty") << QString() << u"?"_s;
    QTest::newRow("blank") << u"   "_s << u"?"_s;
    QTest::newRow("non-ASCII") << u"ñandu élan"_s << u"ÑÉ"_s;
    // U+1D4D0 takes two UTF-16 units; taking only the first would leave half a character.
    QTest::newRow("surrogate pair kept whole") << u"\U0001D4D0x y"_s << u"\U0001D4D0Y"_s;
}

void TestWindowsModels::initialsFor() {
    QFETCH(QString, name);
    QFETCH(QString, initials);
    QCOMPARE(lumora::initialsFor(name), initials);
}

// Creates no application object, so no test here may depend on one. The include below is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_APPLESS_MAIN(TestWindowsModels)
#include "tst_windows_models.moc"

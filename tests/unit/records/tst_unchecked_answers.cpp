// The list readers over an answer nothing has parsed (JsonDocument::unchecked): they read and check
// the text in one pass, so every fault the parse refuses must be refused here too, with the parse's
// message, wherever it sits (in a record half read, in a member no reader needs, after the root); and
// every text the parse takes must read as it does once parsed. Also the orders a single pass meets
// that a lookup by key never did: fall-backs before their key, duplicates, nested objects.
#include "every_list.h"
#include "test_json.h"

#include "json/format_exception.h"
#include <QTest>
#include <functional>
#include <stdexcept>

using namespace lumora;
using namespace Qt::StringLiterals;

namespace {

// The lists read from the text once parsed, or the parse's failure.
EveryList readParsed(const QByteArray& bytes) {
    try {
        return readEveryList(JsonDocument::parse(bytes.toStdString()));
    } catch (const FormatException& error) {
        EveryList lists;
        lists.failure = error.toString();
        return lists;
    }
}

const QByteArray goodEntries =
    "{\"name\": \"Sari\", \"attendance_percent\": 90, \"id\": 7, \"title\": \"Laporan\", "
    "\"date\": \"2024-05-02\", \"avg_check_in_time\": \"07:00\", "
    "\"evidence_files\": [{\"url\": \"https://x/1\"}], \"certifications\": [{\"name\": \"K3\"}]}";

// The answer {"success": true, "data": {<each list>: [entries]}<rest>}.
QByteArray answer(const QByteArray& entries, const QByteArray& rest = {}) {
    const QByteArray list = '[' + entries + ']';
    return "{\"success\": true, \"data\": {\"participants\": " + list + ", \"logbooks\": " + list +
           ", \"attendance_trend\": " + list + ", \"mentors\": " + list + '}' + rest + '}';
}

} // namespace

class TestUncheckedAnswers : public QObject {
    Q_OBJECT
private slots:
    void readsAsTheParsedText_data();
    void readsAsTheParsedText();
    void refusalOfTheAnswerIsThrown();
    void singlePassOrders_data();
    void singlePassOrders();
};

void TestUncheckedAnswers::readsAsTheParsedText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refused"); // by the parse, and so by the readers
    QTest::newRow("valid") << answer(goodEntries + ", " + goodEntries) << false;
    QTest::newRow("truncated inside a record") << answer(goodEntries).left(60) << true;
    QTest::newRow("truncated after a record")
        << answer(goodEntries).left(answer(goodEntries).size() - 3) << true;
    QTest::newRow("bad atom in the middle of the list")
        << answer(goodEntries + R"(, {"name": tru}, )" + goodEntries) << true;
    QTest::newRow("bad atom no reader needs")
        << answer(goodEntries + R"(, {"hobby": [1, nul]}, )" + goodEntries) << true;
    QTest::newRow("bad escape no reader needs") << answer(goodEntries, R"(, "message": "a\qb")") << true;
    QTest::newRow("bad escape in a key") << answer(R"({"na\qme": "A"})") << true;
    QTest::newRow("escaped key") << answer(R"({"na\u006de": "Escaped", "title": "T\u00e9"})") << false;
    QTest::newRow("malformed number no reader needs") << answer(goodEntries, R"(, "total": 01)") << true;
    QTest::newRow("missing colon after a key no reader needs")
        << QByteArray(R"({"data": {"phone": "", "exp""nip": 1987, "mentors": [{}]}})") << true;
    // Found by the fuzzer: a value the pass did not take let the parser step over the colon after it.
    QTest::newRow("colon after a value") << QByteArray(R"({"":"":}})") << true;
    QTest::newRow("colon after a wide number") << QByteArray(R"({"a": 1e400: 1})") << true;
    QTest::newRow("missing comma") << answer(R"({"name": "A" "grade": 1})") << true;
    QTest::newRow("trailing content") << answer(goodEntries) + " x" << true;
    QTest::newRow("second root") << answer(goodEntries) + " {}" << true;
    QTest::newRow("control character in a text") << answer("{\"name\": \"A\tB\"}") << true;
    QTest::newRow("wide numbers nothing reads")
        << answer(R"({"nisn": 123456789012345678901234567890, "skor": [1e400]})") << false;
    QTest::newRow("wide number as a text")
        << answer(R"({"name": 123456789012345678901234567890, "summary": -1e400})") << false;
    QTest::newRow("wide number in an object shown as text")
        << answer(R"({"name": {"n": 1e400, "s": "\u00e9\n"}, "summary": [1.50, 2]})") << false;
    QTest::newRow("invalid UTF-8 read as replacement") << answer("{\"name\": \"Sa\xC0\xAFri\"}") << false;
    QTest::newRow("invalid UTF-8 and truncated") << answer("{\"name\": \"Sa\xFFri\"}").left(40) << true;
    // The integer rule fails on the first record, the text further on: the text's fault is told.
    QTest::newRow("rule failure before a fault")
        << answer(R"({"attendance_percent": 1e400}, {"name": tru})") << true;
    QTest::newRow("rule failure alone") << answer(R"({"attendance_percent": 1e400})") << false;
    QTest::newRow("root is an array") << QByteArray("[1, 2]") << false;
    QTest::newRow("root is a wide number") << QByteArray("1e400") << true;
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("data not an object") << QByteArray(R"({"data": [1, {"a": tru}]})") << true;
    QTest::newRow("duplicate data") << QByteArray(R"({"data": null, "data": {"participants": [{}]}})")
                                    << false;
}

void TestUncheckedAnswers::readsAsTheParsedText() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    const EveryList parsed = readParsed(bytes);
    const EveryList unchecked = readEveryList(JsonDocument::unchecked(bytes));
    QCOMPARE(parsed.failure.startsWith(u"FormatException: JSON tidak valid"), refused);
    QCOMPARE(unchecked.failure, parsed.failure);
    QVERIFY(unchecked.participants == parsed.participants);
    QVERIFY(unchecked.logbooks == parsed.logbooks);
    QVERIFY(unchecked.trend == parsed.trend);
    QVERIFY(unchecked.mentors == parsed.mentors);
    QVERIFY(unchecked.summary == parsed.summary);
}

// An answer that proves not to be JSON throws what its maker said to throw, from any reader.
void TestUncheckedAnswers::refusalOfTheAnswerIsThrown() {
    const JsonDocument body =
        JsonDocument::unchecked(answer(goodEntries).left(50), [] { throw std::runtime_error("bukan JSON"); });
    for (const auto& read : {std::function<void()>([&] { readWindowsParticipants(body); }),
                             std::function<void()>([&] { readSummaryEntries(body); }),
                             std::function<void()>([&] { (void)body.object(); })}) {
        try {
            read();
            QFAIL("a truncated answer was read");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QByteArray(error.what()), QByteArray("bukan JSON"));
        }
    }
    // Once read whole, a valid answer is not checked again, and its tree is still there for the asking.
    const JsonDocument valid =
        JsonDocument::unchecked(answer(goodEntries), [] { throw std::logic_error(""); });
    QVERIFY(!valid.checked());
    QCOMPARE(readWindowsParticipants(valid).size(), 1);
    QVERIFY(valid.checked());
    QCOMPARE(readWindowsMentors(valid).value(0).certifications().value(0).name(), u"K3"_s);
    QVERIFY(valid.object()->at_key("success").get_bool().value());
}

void TestUncheckedAnswers::singlePassOrders_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<std::optional<QString>>("date");
    QTest::addColumn<QString>("name");
    QTest::newRow("fall-back before its key") << QByteArray(R"({"phone_number": "1", "phone": "2"})")
                                              << u"2"_s << std::optional<QString>() << u"-"_s;
    QTest::newRow("first duplicate null, fall-back used")
        << QByteArray(R"({"phone": null, "phone_number": "1", "phone": "2"})") << u"1"_s
        << std::optional<QString>() << u"-"_s;
    QTest::newRow("first duplicate kept") << QByteArray(R"({"name": "A", "name": "B", "phone": "3"})")
                                          << u"3"_s << std::optional<QString>() << u"A"_s;
    QTest::newRow("nested first duplicate kept")
        << QByteArray(
               R"({"attendance_today": {"date": "a", "date": "b"}, "attendance_today": {"date": "c"}})")
        << QString() << std::optional<QString>(u"a"_s) << u"-"_s;
    QTest::newRow("nested first member null")
        << QByteArray(R"({"attendance_today": null, "attendance_today": {"date": "c"}})") << QString()
        << std::optional<QString>() << u"-"_s;
    QTest::newRow("nested keys at the top are no member")
        << QByteArray(R"({"date": "x", "attendance_today": {"name": "inner"}, "name": "outer"})") << QString()
        << std::optional<QString>() << u"outer"_s;
}

void TestUncheckedAnswers::singlePassOrders() {
    QFETCH(QByteArray, entry);
    QFETCH(QString, phone);
    QFETCH(std::optional<QString>, date);
    QFETCH(QString, name);
    for (const JsonDocument& body :
         {JsonDocument::unchecked(answer(entry)), JsonDocument::parse(answer(entry).toStdString())}) {
        const QList<WindowsParticipant> read = readWindowsParticipants(body);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].phone(), phone);
        QCOMPARE(read[0].attendanceDate(), date);
        QCOMPARE(read[0].name(), name);
    }
    // The legacy address counts only without a usable entry, wherever it sits.
    const auto files = [](const QByteArray& logbook) {
        QStringList urls;
        // Held here: the files are the logbook's, and a temporary logbook would go before the loop.
        const WindowsLogbook read = readWindowsLogbooks(JsonDocument::unchecked(answer(logbook))).value(0);
        for (const WindowsEvidenceFile& file : read.evidenceFiles())
            urls << file.url();
        return urls;
    };
    const QByteArray usableEntry =
        R"({"evidence": "https://x/l", "evidence_files": [{"url": "https://x/1"}]})";
    const QByteArray noUsableEntry =
        R"({"evidence": "https://x/l", "evidence_files": [{"url": " "}], "evidence_files": [{"url": "https://x/2"}]})";
    QCOMPARE(files(usableEntry), QStringList{u"https://x/1"_s});
    QCOMPARE(files(noUsableEntry), QStringList{u"https://x/l"_s});
}

QTEST_APPLESS_MAIN(TestUncheckedAnswers)
#include "tst_unchecked_answers.moc"

/*
 * Checks the functions the record filters are built from: matching a query against a record's
 * text, telling today's presence from the attendance times, reading a clock time out of a text,
 * and ordering two check-in times. The matching and presence tests get their participant from JSON
 * through the real reader, so absent and null members take the same path as service data. The
 * clock and order tests call the functions directly with plain values.
 */
#include "search/record_search.h"

#include "json/json_document.h"
#include <QTest>

using namespace lumora;
using namespace lumora::search;

namespace {

// Puts the members into a list of one participant and returns that one. The text goes between the
// braces of the object, so it must be bare "name":value pairs.
WindowsParticipant participant(const QByteArray& members) {
    const QByteArray json = R"({"data":{"participants":[{)" + members + "}]}}";
    return readWindowsParticipants(JsonDocument::parse(json.toStdString())).first();
}

} // namespace

class RecordSearchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every word of the query must occur in one of the record's fields, whatever the case and accents.
    void matching_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<bool>("matches");
        const QByteArray elisa =
            R"("name":"Élisa Ñuñez","school":"SMK Negeri 1","major":"Rekayasa Perangkat Lunak")";
        QTest::newRow("empty query") << "" << elisa << true;
        QTest::newRow("blank query") << "  \t " << elisa << true;
        QTest::newRow("case") << "ELISA" << elisa << true;
        QTest::newRow("accent typed plain") << "nunez" << elisa << true;
        QTest::newRow("accent typed") << "ÉLISA" << elisa << true;
        QTest::newRow("part of a word") << "lis" << elisa << true;
        QTest::newRow("words in any field and order") << "lunak  elisa" << elisa << true;
        QTest::newRow("tab between words") << "smk\tnegeri" << elisa << true;
        QTest::newRow("one word missing") << "elisa teknik" << elisa << false;
        QTest::newRow("not across two fields") << "nunez smk" << elisa << true;
        // The name ends in "Ñuñez" and the school starts with "SMK". Fields joined without a
        // separator would wrongly match here.
        QTest::newRow("no word spans two fields") << "nunezsmk" << elisa << false;
        QTest::newRow("empty fields") << "smk" << QByteArray(R"("name":"Budi")") << false;
    }
    void matching() {
        QFETCH(QString, query);
        QFETCH(QByteArray, members);
        QFETCH(bool, matches);
        QCOMPARE(matchesAll(haystack(participant(members)), queryWords(query)), matches);
    }

    void presence_data() {
        QTest::addColumn<QByteArray>("today");
        QTest::addColumn<int>("presence");
        QTest::newRow("no attendance") << QByteArray("null") << int(Presence::NotArrived);
        QTest::newRow("no check-in") << QByteArray(R"({"check_in_time":null})") << int(Presence::NotArrived);
        // Blank text counts as no time, just like null, so the intern has not arrived.
        QTest::newRow("blank check-in")
            << QByteArray(R"({"check_in_time":"  "})") << int(Presence::NotArrived);
        QTest::newRow("checked in") << QByteArray(R"({"check_in_time":"07:30"})") << int(Presence::NotLeft);
        QTest::newRow("checked out") << QByteArray(R"({"check_in_time":"07:30","check_out_time":"16:00"})")
                                     << int(Presence::Left);
    }
    void presence() {
        QFETCH(QByteArray, today);
        QFETCH(int, presence);
        QCOMPARE(int(presenceOf(participant(R"("name":"A","attendance_today":)" + today))), presence);
    }

    void clock_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds"); // -1 for none
        QTest::newRow("HH:MM") << "07:05" << 7 * 3600 + 5 * 60;
        QTest::newRow("H:MM") << "7:05" << 7 * 3600 + 5 * 60;
        // The part after a second colon counts: 16 * 3600 + 30, with no minutes to add.
        QTest::newRow("seconds") << "16:00:30" << 16 * 3600 + 30;
        QTest::newRow("fraction") << "16:00:30.250" << 16 * 3600 + 30;
        // A dot can stand between hour and minute as well, while in the row above it starts a
        // fraction, which is dropped.
        QTest::newRow("dot") << "07.45" << 7 * 3600 + 45 * 60;
        // The clock is taken as written: 08:10 stays 08:10, and the +07:00 offset is not applied.
        QTest::newRow("date-time") << "2026-12-15T08:10:00+07:00" << 8 * 3600 + 10 * 60;
        QTest::newRow("date and time") << "2026-12-15 08:10" << 8 * 3600 + 10 * 60;
        QTest::newRow("blank") << " " << -1;
        QTest::newRow("words") << "belum" << -1;
        QTest::newRow("out of range") << "25:00" << -1;
    }
    void clock() {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        const std::optional<int> read = clockSeconds(text);
        // -1 can stand for "no time" because seconds since midnight are never negative.
        QCOMPARE(read.value_or(-1), seconds);
    }

    // Earliest first, missing times last, and a strict order (never "less" both ways).
    void checkInOrder() {
        const std::optional<int> none;
        QVERIFY(earlierCheckIn(100, 200));
        QVERIFY(!earlierCheckIn(200, 100));
        QVERIFY(earlierCheckIn(86000, none));
        // A missing time is not treated as 0, or it would sort ahead of real ones.
        QVERIFY(!earlierCheckIn(none, 0));
        // Two missing times are equal. A comparison that said "less" both ways would break the
        // rules std::sort relies on.
        QVERIFY(!earlierCheckIn(none, none));
        QVERIFY(!earlierCheckIn(100, 100));
    }
};

QTEST_GUILESS_MAIN(RecordSearchTest)
#include "tst_record_search.moc"

// The summary's tiles from the service's own bytes: the value texts, the labels and the entries that
// get no tile, in the service's order.
#include "account/summary_tiles.h"

#include "json/json_document.h"
#include <QTest>

using namespace lumora;

namespace {

// Wraps the given text as the "data" member, so {"figure":42} is parsed as {"data":{"figure":42}}.
// The text goes in unescaped, so each caller must pass one complete JSON value.
QList<SummaryTile> tilesOf(const QByteArray& data) {
    const JsonBody body = JsonDocument::parse(("{\"data\":" + data + "}").toStdString());
    return summaryTiles(readSummaryEntries(body));
}

} // namespace

class SummaryTilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The value exactly as written decides the text: 12.0 is a real and keeps its point.
    void valueText_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::addRow("integer") << QByteArray("42") << QStringLiteral("42");
        QTest::addRow("negative integer") << QByteArray("-3") << QStringLiteral("-3");
        // 12345678901 is above 2147483647, the largest signed 32-bit value, so narrowing the
        // integer on the way to the tile would change the text.
        QTest::addRow("beyond 32 bits") << QByteArray("12345678901") << QStringLiteral("12345678901");
        QTest::addRow("real") << QByteArray("87.5") << QStringLiteral("87.5");
        QTest::addRow("whole real") << QByteArray("12.0") << QStringLiteral("12.0");
        QTest::addRow("fraction") << QByteArray("0.25") << QStringLiteral("0.25");
        // A real's text is made from the parsed number, not copied from the bytes, so 0.1000 loses
        // its trailing zeros and reads 0.1.
        QTest::addRow("shortest round trip") << QByteArray("0.1000") << QStringLiteral("0.1");
        // The exponent makes this a real, so the whole value 1500 still ends in ".0", unlike the
        // integer 42 above.
        QTest::addRow("exponent written, plain value") << QByteArray("1.5e3") << QStringLiteral("1500.0");
        // This row and the next pin both sides of the switch to exponent form: 1e20 is written out
        // as 1 with twenty zeros, while 1e21 keeps the exponent.
        QTest::addRow("just below 1e21") << QByteArray("1e20") << QStringLiteral("100000000000000000000.0");
        QTest::addRow("from 1e21 up") << QByteArray("1e21") << QStringLiteral("1e+21");
        QTest::addRow("1e-6 still plain") << QByteArray("0.000001") << QStringLiteral("0.000001");
        QTest::addRow("below 1e-6") << QByteArray("1e-7") << QStringLiteral("1e-7");
        QTest::addRow("negative real") << QByteArray("-2.5") << QStringLiteral("-2.5");
        // Leading, doubled and trailing spaces must all survive in a value, whereas a label has
        // its spaces tidied.
        QTest::addRow("text as received")
            << QByteArray(R"("  dua puluh  tiga ")") << QStringLiteral("  dua puluh  tiga ");
        // Empty text still earns a tile, since valueText() insists on exactly one; a null QString
        // compares equal to an empty one.
        QTest::addRow("empty text") << QByteArray(R"("")") << QString();
    }
    void valueText() {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        const QList<SummaryTile> tiles = tilesOf(R"({"figure":)" + value + "}");
        // The count is checked first because a failed QCOMPARE leaves the function, so tiles[0] is
        // not reached on an empty list.
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles[0].value, text);
    }

    // null, booleans, lists and objects get no tile; the others keep the service's order (not sorted).
    void skippedValuesKeepOrder() {
        const QList<SummaryTile> tiles =
            tilesOf(R"({"zeta":1,"gone":null,"yes":true,"no":false,"list":[1,2],"map":{"a":1},)"
                    R"("alpha":"a","attendance_trend":[{"date":"2025-01-02"}],"mid":2.0})");
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QCOMPARE(tiles, (QList<SummaryTile>{{QStringLiteral("Zeta"), QStringLiteral("1")},
                                            {QStringLiteral("Alpha"), QStringLiteral("a")},
                                            {QStringLiteral("Mid"), QStringLiteral("2.0")}}));
    }

    void labels_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("label");
        QTest::addRow("snake case") << QByteArray("total_participants")
                                    << QStringLiteral("Total Participants");
        // A capital inside a key starts no new word and is lowered, so "activeMentors" becomes one
        // word with one capital.
        QTest::addRow("camel case") << QByteArray("activeMentors") << QStringLiteral("Activementors");
        // Spaces and underscores at the ends, or several in a row, yield no empty words: two words
        // remain, joined by one space.
        QTest::addRow("spaces and repeated underscores")
            << QByteArray("  pending__logbooks_ ") << QStringLiteral("Pending Logbooks");
    }
    void labels() {
        QFETCH(QByteArray, key);
        QFETCH(QString, label);
        const QList<SummaryTile> tiles = tilesOf("{\"" + key + "\":5}");
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles[0].label, label);
    }

    // Three ways to end with no tile: an object without entries, a "data" that is a list and so
    // has no keys to label, and an object whose single entry holds a list.
    void nothingToShow() {
        QVERIFY(tilesOf("{}").isEmpty());
        QVERIFY(tilesOf("[1,2]").isEmpty());
        QVERIFY(tilesOf(R"({"attendance_trend":[]})").isEmpty());
    }
};

QTEST_GUILESS_MAIN(SummaryTilesTest)
#include "tst_summary_tiles.moc"

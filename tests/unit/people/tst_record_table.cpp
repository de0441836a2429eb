// The rules of the dense tables: where the columns stand at a width, where the keyboard's row goes,
// and where the view scrolls to show it under the header.
#include "people/record_table.h"

#include <QtTest>

using namespace lumora;
using record_table::Move;

namespace {

QList<TableColumn> columns(std::initializer_list<std::pair<qreal, qreal>> minAndWeight) {
    QList<TableColumn> list;
    for (const auto& [least, weight] : minAndWeight)
        list.append({QString(), -1, least, weight});
    return list;
}

} // namespace

class TestRecordTable : public QObject {
    Q_OBJECT
private slots:
    void places_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QList<ColumnPlace>>("expected");
        // Least widths 100, 50, 50, 40; weights 2, 1, 0, 1.
        QTest::newRow("wide: every column, the rest by weight")
            << qreal(640)
            << QList<ColumnPlace>{{0, 300, true}, {300, 150, true}, {450, 50, true}, {500, 140, true}};
        QTest::newRow("exactly the least widths")
            << qreal(240)
            << QList<ColumnPlace>{{0, 100, true}, {100, 50, true}, {150, 50, true}, {200, 40, true}};
        QTest::newRow("one short: the last column goes")
            << qreal(239)
            << QList<ColumnPlace>{{0, 126, true}, {126, 63, true}, {189, 50, true}, {239, 0, false}};
        // The third column does not fit; the fourth would, but a column that goes takes the later ones.
        QTest::newRow("a column that does not fit hides the later ones")
            << qreal(180)
            << QList<ColumnPlace>{{0, 120, true}, {120, 60, true}, {180, 0, false}, {180, 0, false}};
        QTest::newRow("the first always, shrunk to the row")
            << qreal(80) << QList<ColumnPlace>{{0, 80, true}, {80, 0, false}, {80, 0, false}, {80, 0, false}};
    }
    void places() {
        QFETCH(qreal, width);
        QFETCH(QList<ColumnPlace>, expected);
        QCOMPARE(record_table::places(width, columns({{100, 2}, {50, 1}, {50, 0}, {40, 1}})), expected);
    }

    // The pages' own columns at the widths the window gives them: everything at the start size with
    // the open pane, the name and one more column at the smallest window.
    void pageColumns_data() {
        QTest::addColumn<bool>("mentors");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("shown");
        QTest::newRow("participants, 1280 wide window") << false << qreal(1280 - 320 - 48) << 6;
        QTest::newRow("participants, 500 wide window") << false << qreal(500 - 48) << 2;
        QTest::newRow("mentors, 1280 wide window") << true << qreal(1280 - 320 - 48) << 4;
        QTest::newRow("mentors, 500 wide window") << true << qreal(500 - 48) << 2;
    }
    void pageColumns() {
        QFETCH(bool, mentors);
        QFETCH(qreal, width);
        QFETCH(int, shown);
        const QList<ColumnPlace> placed = record_table::places(
            width, mentors ? record_table::mentorColumns() : record_table::participantColumns());
        int count = 0;
        for (const ColumnPlace& place : placed)
            count += place.shown ? 1 : 0;
        QCOMPARE(count, shown);
        QCOMPARE(placed[shown - 1].x + placed[shown - 1].width, width);
    }

    void moves_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("to");
        QTest::newRow("down") << 3 << int(Move::Down) << 4;
        QTest::newRow("down at the end stays") << 19 << int(Move::Down) << 19;
        QTest::newRow("up at the start stays") << 0 << int(Move::Up) << 0;
        QTest::newRow("page down") << 3 << int(Move::PageDown) << 11;
        QTest::newRow("page down past the end: the last") << 15 << int(Move::PageDown) << 19;
        QTest::newRow("page up past the start: the first") << 5 << int(Move::PageUp) << 0;
        QTest::newRow("home") << 12 << int(Move::First) << 0;
        QTest::newRow("end") << 2 << int(Move::Last) << 19;
        QTest::newRow("from a row gone in a reload") << 40 << int(Move::Up) << 18;
    }
    void moves() {
        QFETCH(int, from);
        QFETCH(int, move);
        QFETCH(int, to);
        QCOMPARE(record_table::moveFrom(from, Move(move), 8, 20), to);
        QCOMPARE(record_table::moveFrom(from, Move(move), 8, 0), 0);
    }

    void pageRows() {
        // 32 of header, then rows of 32: 10 whole rows in 352, so a page moves 9.
        QCOMPARE(record_table::pageRows(352), 9);
        QCOMPARE(record_table::pageRows(383), 9);
        QCOMPARE(record_table::pageRows(40), 1);
    }

    void contentYToShow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<qreal>("contentY");
        QTest::addColumn<qreal>("expected");
        // A view 320 high (the header and 9 rows); rows from content y 0, the start at -132 (the header's
        // 32 and a find bar's 100), the end at 3000.
        QTest::newRow("shown: unchanged") << 5 << qreal(0) << qreal(0);
        QTest::newRow("below: its bottom at the view's") << 12 << qreal(0) << qreal(12 * 32 + 32 - 320);
        QTest::newRow("above: its top under the header") << 4 << qreal(400) << qreal(4 * 32 - 32);
        QTest::newRow("under the header counts as hidden") << 4 << qreal(128 - 31) << qreal(96);
        QTest::newRow("the first row: the very start") << 0 << qreal(500) << qreal(-132);
        QTest::newRow("never past the end") << 200 << qreal(0) << qreal(3000);
    }
    void contentYToShow() {
        QFETCH(int, row);
        QFETCH(qreal, contentY);
        QFETCH(qreal, expected);
        QCOMPARE(record_table::contentYToShow(row, contentY, 320, 0, -132, 3000), expected);
        // Rows that start lower in the content move the answer with them.
        if (row > 0 && expected > -132 && expected < 3000)
            QCOMPARE(record_table::contentYToShow(row, contentY + 10, 320, 10, -122, 3010), expected + 10);
    }
};

QTEST_GUILESS_MAIN(TestRecordTable)
#include "tst_record_table.moc"

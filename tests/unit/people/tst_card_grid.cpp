/*
 * Checks how records are laid out as rows of cards, first as plain arithmetic and then through the
 * list model built on it. The data-driven tests give the grid functions a width, a record count or
 * a position and compare columns, spans and moves with worked values. The model tests connect a
 * CardRowModel to a ParticipantListModel and change the list or the column count, expecting the
 * rows to follow. Record and row indexes start at 0, and rows are filled from the left, so only
 * the last one can be short.
 */
#include "people/card_grid.h"

#include "json/json_document.h"
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace lumora;
namespace grid = lumora::card_grid;

namespace {
// Names follow the position, P0, P1 and so on, so a test can tell from a name which record landed
// in a row.
QList<WindowsParticipant> participants(int count) {
    QByteArray json = R"({"data":{"participants":[)";
    for (int i = 0; i < count; ++i)
        json += (i ? "," : "") + QByteArray(R"({"name":"P)") + QByteArray::number(i) + "\"}";
    json += "]}}";
    return readWindowsParticipants(JsonDocument::parse(json.toStdString()));
}
} // namespace

class TestCardGrid : public QObject {
    Q_OBJECT
private slots:
    // The widths sit on both sides of each switch: 1008 has three columns and 1007 two, 641 has
    // two and 640.5 still one. Gaps come off before the division: at 1007, (1007 - 16) / 2 =
    // 495.5.
    void columnsAndCardWidth_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<qreal>("cardWidth");
        QTest::newRow("1008: three") << 1008.0 << 3 << 976.0 / 3;
        QTest::newRow("1007: two") << 1007.0 << 2 << 495.5;
        QTest::newRow("641: two") << 641.0 << 2 << 312.5;
        QTest::newRow("640.5: one") << 640.5 << 1 << 640.5;
        QTest::newRow("640: one") << 640.0 << 1 << 640.0;
        // A view without a width yet still gets one column, so nothing has to divide by zero
        // columns.
        QTest::newRow("nothing yet") << 0.0 << 1 << 0.0;
    }
    void columnsAndCardWidth() {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QFETCH(qreal, cardWidth);
        QCOMPARE(grid::columnsFor(width), columns);
        QCOMPARE(grid::cardWidth(width, columns), cardWidth);
        // The cards and their gaps fill the width exactly.
        QCOMPARE(columns * grid::cardWidth(width, columns) + (columns - 1) * grid::gap, std::max(width, 0.0));
    }

    void rows_data() {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("rowSizes");
        QTest::newRow("10 in 3") << 10 << 3 << QList<int>{3, 3, 3, 1};
        QTest::newRow("9 in 3") << 9 << 3 << QList<int>{3, 3, 3};
        QTest::newRow("3 in 2") << 3 << 2 << QList<int>{2, 1};
        QTest::newRow("2 in 1") << 2 << 1 << QList<int>{1, 1};
        QTest::newRow("none") << 0 << 3 << QList<int>{};
    }
    void rows() {
        QFETCH(int, records);
        QFETCH(int, columns);
        QFETCH(QList<int>, rowSizes);
        QCOMPARE(grid::rowCount(records, columns), rowSizes.size());
        int next = 0;
        for (int r = 0; r < rowSizes.size(); ++r) {
            // next adds up the sizes so far, which makes it the first record of row r: 10 in 3
            // gives {0, 3}, {3, 3}, {6, 3}, {9, 1}. The parentheses keep the macro from splitting
            // its arguments at the comma in the braces.
            QCOMPARE(grid::row(r, columns, records), (CardRowSpan{next, rowSizes[r]}));
            next += rowSizes[r];
        }
        // A row just past the end or before the start gives a default span instead of an index
        // outside the records.
        QCOMPARE(grid::row(int(rowSizes.size()), columns, records), CardRowSpan{});
        QCOMPARE(grid::row(-1, columns, records), CardRowSpan{});
    }

    void keyboardMoves_data() {
        using M = grid::Move;
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("to");
        // 10 records in 3 columns: rows 0-2, 3-5, 6-8, 9.
        QTest::newRow("right") << 4 << int(M::Right) << 5;
        // Left and right step through the records in order, whatever the row: 5 ends row 1 and 6
        // starts row 2.
        QTest::newRow("right wraps to the next row") << 5 << int(M::Right) << 6;
        QTest::newRow("right stops at the last") << 9 << int(M::Right) << 9;
        QTest::newRow("left stops at the first") << 0 << int(M::Left) << 0;
        QTest::newRow("up keeps the column") << 7 << int(M::Up) << 4;
        QTest::newRow("up from the first row stays") << 1 << int(M::Up) << 1;
        QTest::newRow("down keeps the column") << 1 << int(M::Down) << 4;
        // 8 + 3 = 11 lies past the end, but a row does follow, so the move lands on its last
        // record, 9.
        QTest::newRow("down onto a shorter last row") << 8 << int(M::Down) << 9;
        QTest::newRow("down from the last row stays") << 9 << int(M::Down) << 9;
        QTest::newRow("home") << 7 << int(M::First) << 0;
        QTest::newRow("end") << 2 << int(M::Last) << 9;
    }
    void keyboardMoves() {
        QFETCH(int, from);
        QFETCH(int, move);
        QFETCH(int, to);
        // The move travels as an int column and is cast back here, with 3 columns and 10 records
        // as in the rows above.
        QCOMPARE(grid::moveFrom(from, grid::Move(move), 3, 10), to);
    }
    // With no records there is no valid index to stay on, so the answer is -1 and not the 0 passed
    // in.
    void keyboardMovesWithoutRecords() { QCOMPARE(grid::moveFrom(0, grid::Move::Down, 3, 0), -1); }

    void rowModelFollowsTheListAndTheColumns() {
        ParticipantListModel list;
        CardRowModel rows;
        // Attached before the source is set, so it checks the model's signals and indexes through
        // each later change and reports a breach as a test failure.
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy counts(&rows, &CardRowModel::recordCountChanged);
        rows.setColumns(3);
        rows.setSource(&list);
        QCOMPARE(rows.rowCount(), 0);

        list.setRecords(participants(10));
        QCOMPARE(rows.recordCount(), 10);
        QCOMPARE(counts.count(), 1);
        QCOMPARE(rows.rowCount(), 4);
        const QVariantList last = rows.data(rows.index(3), CardRowModel::RecordsRole).toList();
        QCOMPARE(last.size(), 1);
        QCOMPARE(last[0].value<ParticipantView>().name(), QStringLiteral("P9"));
        QCOMPARE(rows.data(rows.index(2), CardRowModel::FirstRole).toInt(), 6);

        // Two columns regroup the same ten records into five rows: record 9 is in row 9 / 2 = 4,
        // and row 1 holds records 2 and 3.
        rows.setColumns(2);
        QCOMPARE(rows.rowCount(), 5);
        QCOMPARE(rows.rowOf(9), 4);
        const QVariantList second = rows.data(rows.index(1), CardRowModel::RecordsRole).toList();
        QCOMPARE(second[1].value<ParticipantView>().name(), QStringLiteral("P3"));

        // A reload with as many records shows the new ones in the rows that held the old, without a
        // reset: the view keeps its place.
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
        // Dropping the first of eleven leaves P1 to P10: still ten records, but each position has
        // a new name, so row 0 must now start with P1.
        QList<WindowsParticipant> renamed = participants(11).mid(1);
        list.setRecords(renamed);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(
            rows.data(rows.index(0), CardRowModel::RecordsRole).toList()[0].value<ParticipantView>().name(),
            QStringLiteral("P1"));
    }

    // The list lives in the inner block and is destroyed while still set as the source; the row
    // model must then report itself empty rather than read from it.
    void rowModelOutlivesItsList() {
        CardRowModel rows;
        {
            ParticipantListModel list;
            list.setRecords(participants(4));
            rows.setSource(&list);
            QCOMPARE(rows.rowCount(), 4);
        }
        QCOMPARE(rows.rowCount(), 0);
        QCOMPARE(rows.recordCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCardGrid)
#include "tst_card_grid.moc"

/*
 * Checks the geometry and the texts of the attendance chart without painting it. chartGeometry()
 * turns trend days and a size into grid lines, labels and two series of points, whose values the
 * tests read back; the other tests call the text and label helpers directly. The expected
 * coordinates build on margins of 54 left, 16 right, 12 above and 36 below the plot. A series is a
 * list of runs, broken where a day has no value.
 */
#include "dashboard/attendance_chart.h"
#include "dashboard_fixture.h"

#include <QtTest>

using namespace lumora;
using namespace lumora::test;

namespace {

// Joins the runs into one list, so a gap does not show here; tests about gaps count the runs as
// well.
QList<qreal> xsOf(const ChartSeries& series) {
    QList<qreal> xs;
    for (const QPolygonF& run : series.runs) {
        for (const QPointF& point : run)
            xs.append(point.x());
    }
    return xs;
}

// Keeps the order of the labels, which for the grid is from top to bottom.
QStringList textsOf(const QList<ChartLabel>& labels) {
    QStringList texts;
    for (const ChartLabel& label : labels)
        texts.append(label.text);
    return texts;
}

} // namespace

class TestAttendanceChart : public QObject {
    Q_OBJECT
private slots:
    void verticalRange_data();
    void verticalRange();
    void gridLinesAndTheirLabels();
    void oneEntryStandsAtTheLeft();
    void sevenEntriesSpreadOverTheWidth();
    void missingValuesBreakTheSeries();
    void pointsFollowTheRange();
    void nothingToDraw_data();
    void nothingToDraw();
    void labelLeft_data();
    void labelLeft();
    void shortDate_data();
    void shortDate();
    void clockFromMinutes_data();
    void clockFromMinutes();
    void texts();
};

void TestAttendanceChart::verticalRange_data() {
    QTest::addColumn<QList<TrendDay>>("days");
    // Minutes since midnight, so 24 * 60 is the end of the day.
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<QStringList>("labels");
    // The earliest time, 07:12, and the latest, 17:45, give whole hours with at least one hour to
    // spare. Five labels cut these 13 hours into four steps of 3 h 15 min.
    QTest::newRow("a working day") << QList<TrendDay>{{"2024-05-01", "07:12", "16:30"},
                                                      {"2024-05-02", "08:05", "17:45"}}
                                   << 6 * 60 << 19 * 60
                                   << QStringList{"19:00", "15:45", "12:30", "09:15", "06:00"};
    // 06:00 to 09:00 is narrower than four hours: widened around its centre.
    QTest::newRow("close check-ins only")
        << QList<TrendDay>{{"2024-05-01", "07:30", {}}, {"2024-05-02", "07:50", {}}} << 5 * 60 + 30
        << 9 * 60 + 30 << QStringList{"09:30", "08:30", "07:30", "06:30", "05:30"};
    // The range cannot start before 00:00, so the four hours extend upwards. At the other end of
    // the day the top stops at 24:00 and the bottom is not lowered to make up for it: 21:00 to
    // 24:00 is three hours, in steps of 45 minutes.
    QTest::newRow("just after midnight") << QList<TrendDay>{{"2024-05-01", "00:20", {}}} << 0 << 4 * 60
                                         << QStringList{"04:00", "03:00", "02:00", "01:00", "00:00"};
    // The top of the day reads 23:59.
    QTest::newRow("late evening") << QList<TrendDay>{{"2024-05-01", {}, "23:30"}} << 21 * 60 << 24 * 60
                                  << QStringList{"23:59", "23:15", "22:30", "21:45", "21:00"};
}

void TestAttendanceChart::verticalRange() {
    QFETCH(QList<TrendDay>, days);
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(QStringList, labels);
    const ChartGeometry geometry = chartGeometry(trendOf(days), QSizeF(1000, 280));
    QCOMPARE(geometry.lower, lower);
    QCOMPARE(geometry.upper, upper);
    QCOMPARE(geometry.range, upper - lower);
    QCOMPARE(textsOf(geometry.gridLabels), labels);
}

void TestAttendanceChart::gridLinesAndTheirLabels() {
    // Plot height 280 - 12 - 36 = 232; plot width 1000 - 54 - 16 = 930.
    const ChartGeometry geometry = chartGeometry(checkInsOnly({"07:30"}), QSizeF(1000, 280));
    // Four gaps of 232 / 4 = 58, starting at the top margin of 12.
    const QList<qreal> ys{12, 70, 128, 186, 244};
    QCOMPARE(geometry.gridLines.size(), 5);
    for (int i = 0; i < 5; ++i) {
        // Lines span the plot from 54 to 1000 - 16 = 984. The label boxes end 8 before the plot,
        // with their top 8 above the line.
        QCOMPARE(geometry.gridLines[i], QLineF(54, ys[i], 984, ys[i]));
        const ChartLabel& label = geometry.gridLabels[i];
        QCOMPARE(label.boxLeft, 0.0);
        QCOMPARE(label.boxWidth, 46.0);
        QCOMPARE(label.top, ys[i] - 8);
        QVERIFY(label.align == ChartLabel::Align::Right);
    }
}

void TestAttendanceChart::oneEntryStandsAtTheLeft() {
    const ChartGeometry geometry =
        chartGeometry(trendOf({{"2024-05-03", "07:30", "16:00"}}), QSizeF(600, 280));
    // One entry has no interval to divide the width by (count - 1 is 0), so the step is 0 and the
    // point stays at the left margin.
    QCOMPARE(geometry.step, 0.0);
    QCOMPARE(xsOf(geometry.checkIn), QList<qreal>{54});
    QCOMPARE(xsOf(geometry.checkOut), QList<qreal>{54});
    QCOMPARE(geometry.dateLabels.size(), 1);
    const ChartLabel& date = geometry.dateLabels.first();
    // The box is 60 wide and centred on its point: 54 - 30 = 24. The extra parentheses keep the
    // preprocessor from splitting the macro argument at the commas inside the braces.
    QCOMPARE(date, (ChartLabel{"3 Mei", 24, 60, 12 + 232 + 10, ChartLabel::Align::Centre}));
}

void TestAttendanceChart::sevenEntriesSpreadOverTheWidth() {
    const ChartGeometry geometry = chartGeometry(
        checkInsOnly({"07:00", "07:10", "07:20", "07:30", "07:40", "07:50", "08:00"}), QSizeF(1000, 280));
    // Seven entries have six intervals: 930 / 6 = 155.
    QCOMPARE(geometry.step, 155.0);
    const QList<qreal> xs{54, 209, 364, 519, 674, 829, 984};
    QCOMPARE(xsOf(geometry.checkIn), xs);
    QCOMPARE(geometry.checkIn.runs.size(), 1);
    // A series without values has no runs at all, not one empty run.
    QVERIFY(geometry.checkOut.runs.isEmpty());
    QCOMPARE(textsOf(geometry.dateLabels),
             (QStringList{"1 Mei", "2 Mei", "3 Mei", "4 Mei", "5 Mei", "6 Mei", "7 Mei"}));
    for (int i = 0; i < 7; ++i)
        QCOMPARE(geometry.dateLabels[i].boxLeft, xs[i] - 30);
}

void TestAttendanceChart::missingValuesBreakTheSeries() {
    // Only the first and the third day have a check-out: two dots, no segment. Check-in is unbroken.
    const ChartGeometry geometry = chartGeometry(trendOf({{"2024-05-01", "07:30", "16:00"},
                                                          {"2024-05-02", "07:40", {}},
                                                          {"2024-05-03", "07:35", "16:30"}}),
                                                 QSizeF(1000, 280));
    QCOMPARE(geometry.checkOut.runs.size(), 2);
    QCOMPARE(geometry.checkOut.runs[0].size(), 1);
    QCOMPARE(geometry.checkOut.runs[1].size(), 1);
    // The third day keeps its own place, 54 + 2 * 465 = 984; the day without a value is not closed
    // up.
    QCOMPARE(xsOf(geometry.checkOut), (QList<qreal>{54, 984}));
    QCOMPARE(geometry.checkIn.runs.size(), 1);
    QCOMPARE(geometry.checkIn.runs[0].size(), 3);

    // A gap in the middle of a run splits it in two.
    const ChartGeometry split = chartGeometry(trendOf({{"2024-05-01", "07:30", "16:00"},
                                                       {"2024-05-02", "07:40", "16:10"},
                                                       {"2024-05-03", "07:35", {}},
                                                       {"2024-05-04", "07:45", "16:20"},
                                                       {"2024-05-05", "07:50", "16:40"}}),
                                              QSizeF(1000, 280));
    QCOMPARE(split.checkOut.runs.size(), 2);
    QCOMPARE(split.checkOut.runs[0].size(), 2);
    QCOMPARE(split.checkOut.runs[1].size(), 2);
}

void TestAttendanceChart::pointsFollowTheRange() {
    // Range 05:30..09:30: 07:30 stands half-way; the bottom of the range on the bottom line.
    const ChartGeometry half = chartGeometry(checkInsOnly({"07:30"}), QSizeF(1000, 280));
    QCOMPARE(half.lower, 5 * 60 + 30);
    // 07:30 is 120 of the 240 minutes above the lower end, so y is 12 + 232 / 2.
    QCOMPARE(half.checkIn.runs[0][0], QPointF(54, 12 + 116));
    const ChartGeometry bottom = chartGeometry(checkInsOnly({"00:00"}), QSizeF(1000, 280));
    // 00:00 gives a range starting at 0, and y grows downwards, so the lowest value has the
    // largest y.
    QCOMPARE(bottom.checkIn.runs[0][0].y(), 12 + 232.0);
}

void TestAttendanceChart::nothingToDraw_data() {
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("empty");
    // Width and height both have to exceed 100; exactly 100 still draws nothing.
    QTest::newRow("100 x 100") << QSizeF(100, 100) << true;
    QTest::newRow("narrow") << QSizeF(100, 280) << true;
    QTest::newRow("low") << QSizeF(1000, 100) << true;
    QTest::newRow("101 x 101") << QSizeF(101, 101) << false;
}

void TestAttendanceChart::nothingToDraw() {
    QFETCH(QSizeF, size);
    QFETCH(bool, empty);
    QCOMPARE(chartGeometry(checkInsOnly({"07:30"}), size).isEmpty(), empty);
    // Without entries the geometry is empty even at a size that is large enough.
    QVERIFY(chartGeometry({}, QSizeF(1000, 280)).isEmpty());
}

void TestAttendanceChart::labelLeft_data() {
    QTest::addColumn<int>("align");
    QTest::addColumn<qreal>("left");
    // A text 30 wide in a box of 46 leaves 16 over: all of it goes before the text for right, half
    // for centre, none for left, counted from the box's start at 10.
    QTest::newRow("right") << int(ChartLabel::Align::Right) << 26.0;
    QTest::newRow("centre") << int(ChartLabel::Align::Centre) << 18.0;
    QTest::newRow("left") << int(ChartLabel::Align::Left) << 10.0;
}

void TestAttendanceChart::labelLeft() {
    QFETCH(int, align);
    QFETCH(qreal, left);
    const ChartLabel label{"07:30", 10, 46, 0, ChartLabel::Align(align)};
    // The namespace is required: inside the class the slot of the same name hides the free
    // function. The same holds for shortDate() and clockFromMinutes() below.
    QCOMPARE(lumora::labelLeft(label, 30), left);
}

void TestAttendanceChart::shortDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date") << "2024-05-03"
                          << "3 Mei";
    QTest::newRow("date and time") << "2024-05-03 07:30:00"
                                   << "3 Mei";
    // Without an offset the day is taken as written, however late the hour.
    QTest::newRow("T and fraction") << "2024-12-25T23:30:00.250"
                                    << "25 Des";
    QTest::newRow("basic form") << "20240809"
                                << "9 Agu";
    // An instant with an offset is a day in UTC.
    QTest::newRow("offset") << "2024-01-09T23:30:00-05:00"
                            << "10 Jan";
    // In the row above, 23:30 at -05:00 is 04:30 UTC on the next day; here the time is already UTC
    // and the day stays.
    QTest::newRow("UTC") << "2024-10-31T23:59:59Z"
                         << "31 Okt";
    // Text that is not a valid date comes back unchanged. That includes day-first order and 30
    // February, which is not rolled over into March.
    QTest::newRow("not a date") << "kemarin"
                                << "kemarin";
    QTest::newRow("day first") << "03-05-2024"
                               << "03-05-2024";
    QTest::newRow("no such day") << "2024-02-30"
                                 << "2024-02-30";
    QTest::newRow("empty") << ""
                           << "";
}

void TestAttendanceChart::shortDate() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(lumora::shortDate(text), shown);
}

void TestAttendanceChart::clockFromMinutes_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("clock");
    QTest::newRow("midnight") << 0 << "00:00";
    // 7 * 60 + 32 = 452.
    QTest::newRow("morning") << 452 << "07:32";
    QTest::newRow("last minute") << 1439 << "23:59";
    // 1440 can be the top of the chart's range but is no clock time, so it is cut to the last
    // minute; values below 0 are cut to midnight.
    QTest::newRow("end of day") << 1440 << "23:59";
    QTest::newRow("negative") << -5 << "00:00";
}

void TestAttendanceChart::clockFromMinutes() {
    QFETCH(int, minutes);
    QFETCH(QString, clock);
    QCOMPARE(lumora::clockFromMinutes(minutes), clock);
}

void TestAttendanceChart::texts() {
    // An entry holds the date, the check-in, the check-out and their two sample counts, with {}
    // for a missing time. The third date cannot be parsed and has to pass through as text.
    const QList<WindowsAttendanceTrend> trend = trendOf({{"2024-05-02", "07:30", {}, 10, 0},
                                                         {"2024-05-03", {}, "16:45:30", 12, 9},
                                                         {"minggu lalu", "08:00", "17:00", 1, 1}});
    // Seconds are dropped, a missing time is put into words, and semicolons stand between entries
    // with none at the end.
    QCOMPARE(chartSemantics(trend), QStringLiteral("2 Mei, datang 07:30, pulang tidak ada data; "
                                                   "3 Mei, datang tidak ada data, pulang 16:45; "
                                                   "minggu lalu, datang 08:00, pulang 17:00"));
    QCOMPARE(sampleLine(trend[1]), QStringLiteral("Sampel 3 Mei: 12 datang \u2022 9 pulang"));
    QCOMPARE(sampleLine(trend[2]), QStringLiteral("Sampel minggu lalu: 1 datang \u2022 1 pulang"));
    QCOMPARE(chartSemantics({}), QString());
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it, or the test would not link.
QTEST_GUILESS_MAIN(TestAttendanceChart)
#include "tst_attendance_chart.moc"

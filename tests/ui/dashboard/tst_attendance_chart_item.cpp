// The chart as an item in a window: when it paints, and that a small area stays blank.
#include "dashboard/attendance_chart.h"
#include "dashboard_fixture.h"

#include <QQuickWindow>
#include <QtTest>

using namespace lumora;
using namespace lumora::test;

namespace {

class CountingChart : public AttendanceChart {
public:
    using AttendanceChart::AttendanceChart;
    void paint(QPainter* painter) override {
        ++paints;
        AttendanceChart::paint(painter);
    }
    int paints = 0;
};

bool blank(const QImage& image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return false;
        }
    }
    return true;
}

} // namespace

class TestAttendanceChartItem : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void repaintsOnlyForANewListOrColour();
    void smallAreaStaysBlank();
    void lastDateLabelReachesPastTheEdge();

private:
    // Renders the window now and returns the picture.
    QImage render() { return window_->grabWindow(); }

    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<TrendListModel> trend_;
    CountingChart* chart_ = nullptr;
};

void TestAttendanceChartItem::init() {
    window_ = std::make_unique<QQuickWindow>();
    window_->setColor(Qt::white);
    window_->resize(700, 300);
    trend_ = std::make_unique<TrendListModel>();
    trend_->setRecords(checkInsOnly({"07:30", "07:45", "07:40"}));
    chart_ = new CountingChart(window_->contentItem());
    chart_->setSize(QSizeF(600, 280));
    chart_->setTrend(trend_.get());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    render();
}

void TestAttendanceChartItem::cleanup() {
    window_.reset();
    trend_.reset();
}

void TestAttendanceChartItem::repaintsOnlyForANewListOrColour() {
    QVERIFY(chart_->paints >= 1);
    int before = chart_->paints;
    render();
    chart_->setGridColor(chart_->gridColor());
    chart_->setCheckInColor(chart_->checkInColor());
    render();
    QCOMPARE(chart_->paints, before);

    chart_->setCheckOutColor(QColor(0xFF00AA00));
    render();
    QCOMPARE(chart_->paints, before + 1);

    // A reload replaces the list as a whole, even with the same days.
    trend_->setRecords(trend_->records());
    render();
    QCOMPARE(chart_->paints, before + 2);

    // The width the section gives it lays it out anew.
    chart_->setWidth(500);
    render();
    QCOMPARE(chart_->paints, before + 3);
}

void TestAttendanceChartItem::smallAreaStaysBlank() {
    QVERIFY(!blank(render(), QRect(0, 0, 600, 280)));
    chart_->setSize(QSizeF(100, 100));
    QVERIFY(blank(render(), QRect(0, 0, 100, 100)));
    chart_->setSize(QSizeF(101, 101));
    QVERIFY(!blank(render(), QRect(0, 0, 101, 101)));
}

void TestAttendanceChartItem::lastDateLabelReachesPastTheEdge() {
    // The last label is centred on the grid's right end, 16 from the edge, in a box 60 wide.
    const QRect pastTheEdge(600, 0, AttendanceChart::rightOverhang, 280);
    QVERIFY(blank(render(), pastTheEdge));
    trend_->setRecords(trendOf({{"2024-05-01", "07:30", "16:00"}, {"kemarin dulu", "07:40", "16:10"}}));
    QVERIFY(!blank(render(), pastTheEdge));
    QVERIFY(blank(render(), QRect(600 + AttendanceChart::rightOverhang, 0, 80, 280)));
}

QTEST_MAIN(TestAttendanceChartItem)
#include "tst_attendance_chart_item.moc"

/*
 * Checks the rounding that puts centring offsets and sizes on whole device pixels. Inputs and
 * results are logical pixels; the ratio converts them to device pixels for the rounding, and the
 * result is divided back. Rows from a data slot feed the test slot of the same name.
 */
#include "controls/pixel_grid.h"

#include <QtTest>

using namespace lumora;

class TestPixelGrid : public QObject {
    Q_OBJECT
private slots:
    void centred_data();
    void centred();
    void sizesGrowToWholePixels_data();
    void sizesGrowToWholePixels();
};

void TestPixelGrid::centred_data() {
    QTest::addColumn<qreal>("outer");
    QTest::addColumn<qreal>("inner");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("expected");
    QTest::newRow("even difference") << qreal(800) << qreal(390) << qreal(1) << qreal(205);
    // (801 - 390) / 2 is 205.5, and the half goes up to 206.
    QTest::newRow("odd window width") << qreal(801) << qreal(390) << qreal(1) << qreal(206);
    QTest::newRow("fractional content") << qreal(600) << qreal(377.4) << qreal(1) << qreal(111);
    // At 150 % a logical pixel is 1.5 device pixels: 205.5 logical is 308.25 device, so 308 device.
    QTest::newRow("scaled display") << qreal(801) << qreal(390) << qreal(1.5) << qreal(308.0 / 1.5);
    // -25.5 becomes -25: halves go towards positive, where std::round would give -26.
    QTest::newRow("content larger than the view") << qreal(400) << qreal(451) << qreal(1) << qreal(-25);
    // A ratio of 0 counts as 1, and centred() makes the same substitution for its own check.
    QTest::newRow("no ratio known") << qreal(801) << qreal(390) << qreal(0) << qreal(206);
}

void TestPixelGrid::centred() {
    QFETCH(qreal, outer);
    QFETCH(qreal, inner);
    QFETCH(qreal, ratio);
    QFETCH(qreal, expected);
    const qreal offset = PixelGrid::centred(outer, inner, ratio);
    QCOMPARE(offset, expected);
    const qreal device = offset * (ratio > 0 ? ratio : 1);
    QCOMPARE(device, std::round(device));
}

void TestPixelGrid::sizesGrowToWholePixels_data() {
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("expected");
    QTest::newRow("a two-line text") << qreal(32.59) << qreal(1) << qreal(33);
    QTest::newRow("already whole") << qreal(48) << qreal(1) << qreal(48);
    // A plain ceil would give 49; noise this small must not add a pixel.
    QTest::newRow("whole but for rounding noise") << qreal(48.0000000001) << qreal(1) << qreal(48);
    // 32.59 * 1.25 is 40.7375 device pixels, grown to 41, which is 32.8 logical.
    QTest::newRow("scaled display") << qreal(32.59) << qreal(1.25) << qreal(41.0 / 1.25);
}

void TestPixelGrid::sizesGrowToWholePixels() {
    QFETCH(qreal, size);
    QFETCH(qreal, ratio);
    QFETCH(qreal, expected);
    QCOMPARE(PixelGrid::ceil(size, ratio), expected);
}

QTEST_GUILESS_MAIN(TestPixelGrid)
#include "tst_pixel_grid.moc"

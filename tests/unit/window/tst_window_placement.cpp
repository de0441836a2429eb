/*
 * Checks where a window lands when centred on one of several displays. Each data row supplies the
 * displays, the primary's index, the pointer and the window size, and one shared test body
 * compares the computed top-left corner with the expected one. A separate case covers an empty
 * display list.
 */
#include "window/window_placement.h"

#include <QtTest>

using lumora::centredWindowPosition;
using lumora::DisplayGeometry;

class TestWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void noDisplayKeepsPosition();
};

void TestWindowPlacement::placement_data() {
    QTest::addColumn<QList<DisplayGeometry>>("displays");
    QTest::addColumn<qsizetype>("primary");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("expected");

    // Full area, then visible position and visible size; the 40 missing rows stand for a task bar.
    const DisplayGeometry left{QRect(0, 0, 1920, 1080), QPoint(0, 0), QSize(1920, 1040)};
    const DisplayGeometry right{QRect(1920, -200, 2560, 1440), QPoint(1920, -200), QSize(2560, 1400)};
    const QSize start(1280, 820);

    QTest::newRow("pointer on the primary display, task bar left out")
        << QList{left, right} << qsizetype(0) << QPoint(100, 100) << start << QPoint(320, 110);
    // x = 1920 + (2560 - 1280) / 2 = 2560, y = -200 + (1400 - 820) / 2 = 90.
    QTest::newRow("pointer on the second display, above the primary's top")
        << QList{left, right} << qsizetype(0) << QPoint(2000, -100) << start << QPoint(2560, 90);
    QTest::newRow("pointer outside every display: the primary")
        << QList{left, right} << qsizetype(1) << QPoint(-50, 5000) << start << QPoint(2560, 90);
    // The primary is the other display here, so falling back to it would give 2560,90 and fail.
    QTest::newRow("last pixel of a display still belongs to it")
        << QList{left, right} << qsizetype(1) << QPoint(1919, 1079) << start << QPoint(320, 110);
    QTest::newRow("first pixel past it belongs to the next")
        << QList{left, right} << qsizetype(0) << QPoint(1920, 1000) << start << QPoint(2560, 90);
    QTest::newRow("display smaller than the window: negative, applied as computed")
        << QList{DisplayGeometry{QRect(0, 0, 1024, 600), QPoint(0, 0), QSize(1024, 560)}} << qsizetype(0)
        << QPoint(10, 10) << start << QPoint(-128, -130);
    // The surplus is -1 on both axes; plain integer division by 2 would truncate to 0, not -1.
    QTest::newRow("odd negative surplus rounds towards the top-left")
        << QList{DisplayGeometry{QRect(0, 0, 1279, 819), QPoint(0, 0), QSize(1279, 819)}} << qsizetype(0)
        << QPoint(10, 10) << start << QPoint(-1, -1);
    // The full area's x of 500 must not leak in, or x would be 820.
    QTest::newRow("no visible position: from 0,0")
        << QList{DisplayGeometry{QRect(500, 0, 1920, 1080), std::nullopt, QSize(1920, 1040)}} << qsizetype(0)
        << QPoint(600, 10) << start << QPoint(320, 110);
    QTest::newRow("no visible size: the full size")
        << QList{DisplayGeometry{QRect(0, 0, 1920, 1080), QPoint(0, 40), std::nullopt}} << qsizetype(0)
        << QPoint(10, 10) << start << QPoint(320, 170);
}

void TestWindowPlacement::placement() {
    QFETCH(QList<DisplayGeometry>, displays);
    QFETCH(qsizetype, primary);
    QFETCH(QPoint, pointer);
    QFETCH(QSize, window);
    QFETCH(QPoint, expected);
    // No row expects 7,7, so returning the fallback position unchanged fails.
    QCOMPARE(centredWindowPosition(displays, primary, pointer, window, QPoint(7, 7)), expected);
}

void TestWindowPlacement::noDisplayKeepsPosition() {
    // Index 0 is already out of range for an empty list, so it must not be read.
    QCOMPARE(centredWindowPosition({}, 0, QPoint(1, 1), QSize(1280, 820), QPoint(7, 9)), QPoint(7, 9));
}

QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"

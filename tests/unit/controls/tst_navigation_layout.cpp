/*
 * Checks two width rules of the navigation pane, the mode a width gives and the width of the open
 * pane, through static calls that need no application object.
 */
#include "controls/navigation_layout.h"

#include <QtTest>

using lumora::NavigationLayout;

class TestNavigationLayout : public QObject {
    Q_OBJECT
private slots:
    void paneMode_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("mode");
        QTest::newRow("narrow") << 320.0 << int(NavigationLayout::Minimal);
        QTest::newRow("640 is still minimal") << 640.0 << int(NavigationLayout::Minimal);
        // Half a pixel beside each limit shows which side owns it: 640 belongs to the narrower
        // mode, 1008 to the wider one.
        QTest::newRow("just above 640") << 640.5 << int(NavigationLayout::Compact);
        QTest::newRow("just below 1008") << 1007.5 << int(NavigationLayout::Compact);
        QTest::newRow("1008 opens") << 1008.0 << int(NavigationLayout::Open);
        QTest::newRow("start size") << 1280.0 << int(NavigationLayout::Open);
    }
    void paneMode() {
        QFETCH(qreal, width);
        QFETCH(int, mode);
        QCOMPARE(int(NavigationLayout::paneModeFor(width)), mode);
    }
    void openWidthIsKeptInRange() {
        QCOMPARE(NavigationLayout::openPaneWidth(300), 300.0);
        // Results are clamped to 260..320, so 100 is raised and 500 is cut.
        QCOMPARE(NavigationLayout::openPaneWidth(100), 260.0);
        QCOMPARE(NavigationLayout::openPaneWidth(500), 320.0);
    }
};

QTEST_APPLESS_MAIN(TestNavigationLayout)
#include "tst_navigation_layout.moc"

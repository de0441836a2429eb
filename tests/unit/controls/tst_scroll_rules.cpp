/*
 * Checks the scroll position that brings an item into view. The rows vary the position, the
 * content and the item, while the view height of 500 and the margin of 12 are fixed in the test
 * slot.
 */
#include "controls/scroll_rules.h"

#include <QtTest>

using lumora::ScrollRules;

class TestScrollRules : public QObject {
    Q_OBJECT
private slots:
    void contentYToReveal_data();
    void contentYToReveal();
};

void TestScrollRules::contentYToReveal_data() {
    // A view 500 high over content 2000 high, scrolled to 300 (it shows 300 .. 800), margin 12.
    QTest::addColumn<qreal>("contentY");
    QTest::addColumn<qreal>("contentHeight");
    QTest::addColumn<qreal>("top");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<qreal>("expected");
    QTest::newRow("inside stays") << 300.0 << 2000.0 << 400.0 << 40.0 << 300.0;
    // The item's bottom plus the margin meets the view's bottom: 900 + 52 + 12 - 500 = 464.
    QTest::newRow("below the fold: least movement") << 300.0 << 2000.0 << 900.0 << 52.0 << 464.0;
    QTest::newRow("partly below") << 300.0 << 2000.0 << 780.0 << 40.0 << 332.0;
    QTest::newRow("above: its top with the margin") << 300.0 << 2000.0 << 100.0 << 40.0 << 88.0;
    // Aligning the bottom would give 1212 and hide the item's start, so the top wins: 1000 - 12 =
    // 988.
    QTest::newRow("taller than the view: its top") << 300.0 << 2000.0 << 1000.0 << 700.0 << 988.0;
    QTest::newRow("near the start: not above 0") << 300.0 << 2000.0 << 4.0 << 40.0 << 0.0;
    // 1980 + 20 + 12 - 500 is 1512, cut to the limit 2000 - 500.
    QTest::newRow("near the end: not past the content") << 300.0 << 2000.0 << 1980.0 << 20.0 << 1500.0;
    // 300 - 500 is negative, yet the position must stay at 0.
    QTest::newRow("content shorter than the view") << 0.0 << 300.0 << 250.0 << 40.0 << 0.0;
}

void TestScrollRules::contentYToReveal() {
    QFETCH(qreal, contentY);
    QFETCH(qreal, contentHeight);
    QFETCH(qreal, top);
    QFETCH(qreal, height);
    QFETCH(qreal, expected);
    QCOMPARE(ScrollRules::contentYToReveal(contentY, 500, contentHeight, top, height, 12), expected);
}

QTEST_APPLESS_MAIN(TestScrollRules)
#include "tst_scroll_rules.moc"

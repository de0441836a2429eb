// The photo viewer's rules: how large a picture is decoded, and how it zooms and moves in its view.
#include "pictures/network_photo.h"
#include "pictures/pan_zoom.h"

#include <QtTest>

using namespace lumora;

class TestPhotoView : public QObject {
    Q_OBJECT

    // A 1000 x 500 picture in an 800 x 600 view fits as 800 x 400, 100 from the top.
    static void fitWide(PanZoom& view) {
        view.setViewSize({800, 600});
        view.setPictureSize({1000, 500});
    }

private slots:
    void decodeSize_data() {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("small picture stays as it is")
            << QSize(400, 300) << QSizeF(850, 600) << 1.0 << QSize(400, 300);
        QTest::newRow("bounded by five times the fitted size")
            << QSize(12000, 6000) << QSizeF(800, 600) << 1.0 << QSize(4000, 2000);
        QTest::newRow("a denser screen needs more pixels")
            << QSize(12000, 6000) << QSizeF(800, 600) << 1.5 << QSize(6000, 3000);
        QTest::newRow("never more than 8192 on a side")
            << QSize(40000, 10000) << QSizeF(850, 600) << 3.0 << QSize(8192, 2048);
        QTest::newRow("no box yet: the side limit alone")
            << QSize(20000, 100) << QSizeF() << 1.0 << QSize(8192, 41);
        QTest::newRow("a sliver keeps a pixel")
            << QSize(100000, 2) << QSizeF(850, 600) << 1.0 << QSize(4250, 1);
    }
    void decodeSize() {
        QFETCH(QSize, original);
        QFETCH(QSizeF, box);
        QFETCH(qreal, ratio);
        QFETCH(QSize, decoded);
        QCOMPARE(NetworkPhoto::decodeSizeFor(original, box, 5, ratio), decoded);
    }

    void fitsCentred() {
        PanZoom view;
        fitWide(view);
        QCOMPARE(view.zoom(), 1.0);
        QCOMPARE(view.pictureRect(), QRectF(0, 100, 800, 400));
    }

    void zoomStaysWithinItsBounds() {
        PanZoom view;
        fitWide(view);
        view.zoomBy(100, {400, 300});
        QCOMPARE(view.zoom(), 5.0);
        view.zoomIn();
        QCOMPARE(view.zoom(), 5.0);
        view.zoomBy(0.001, {400, 300});
        QCOMPARE(view.zoom(), 0.8);
        view.zoomOut();
        QCOMPARE(view.zoom(), 0.8);
        // Smaller than the view: centred both ways.
        QCOMPARE(view.pictureRect(), QRectF(80, 140, 640, 320));
        view.zoomBy(qQNaN(), {0, 0});
        view.zoomBy(-2, {0, 0});
        QCOMPARE(view.zoom(), 0.8);
    }

    void zoomKeepsThePointUnderThePointer() {
        PanZoom view;
        fitWide(view);
        // The picture's point under (200, 200) is a quarter across and a quarter down.
        view.zoomBy(2, {200, 200});
        QCOMPARE(view.zoom(), 2.0);
        const QRectF shown = view.pictureRect();
        QCOMPARE(shown.size(), QSizeF(1600, 800));
        QCOMPARE(QPointF(200, 200) - shown.topLeft(), QPointF(400, 200));
    }

    void panStopsAtTheEdges() {
        PanZoom view;
        fitWide(view);
        view.zoomBy(2, {400, 300}); // 1600 x 800 over 800 x 600
        view.panBy(10000, 10000);
        QCOMPARE(view.pictureRect().topLeft(), QPointF(0, 0));
        view.panBy(-10000, -10000);
        QCOMPARE(view.pictureRect().topLeft(), QPointF(-800, -200));
        // Along an axis where it is no larger than the view, it stays centred.
        view.fit();
        view.panBy(50, 50);
        QCOMPARE(view.pictureRect(), QRectF(0, 100, 800, 400));
    }

    void doubleClickTogglesFitAndTwice() {
        PanZoom view;
        fitWide(view);
        view.toggleZoom({100, 150});
        QCOMPARE(view.zoom(), 2.0);
        view.toggleZoom({100, 150});
        QCOMPARE(view.zoom(), 1.0);
        QCOMPARE(view.pictureRect(), QRectF(0, 100, 800, 400));
        // From any other zoom it fits first.
        view.zoomIn();
        view.toggleZoom({100, 150});
        QCOMPARE(view.zoom(), 1.0);
    }

    void aNewPictureOrViewRefits() {
        PanZoom view;
        fitWide(view);
        view.zoomBy(3, {400, 300});
        view.setPictureSize({500, 1000});
        QCOMPARE(view.zoom(), 1.0);
        QCOMPARE(view.pictureRect(), QRectF(250, 0, 300, 600));
        // A resized view keeps the zoom and the picture's point at its centre.
        view.zoomBy(2, {400, 300});
        view.setViewSize({400, 300});
        QCOMPARE(view.zoom(), 2.0);
        QCOMPARE(view.pictureRect(), QRectF(50, -150, 300, 600));
    }
};

QTEST_GUILESS_MAIN(TestPhotoView)
#include "tst_photo_view.moc"

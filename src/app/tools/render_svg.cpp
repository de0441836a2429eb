// Renders an SVG to a square PNG: used to make assets/branding/logo-final.png from its source SVG.
// Usage: lumora-render-svg <in.svg> <out.png> <pixels>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Returns 2 for wrong usage and 1 when reading, checking or writing fails.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: lumora-render-svg <in.svg> <out.png> <pixels>\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    // Text that is not a number gives 0 and is refused together with zero and negative sizes.
    const int side = QByteArray(argv[3]).toInt();
    if (!renderer.isValid() || side <= 0) {
        std::fputs("lumora-render-svg: unreadable SVG or bad size\n", stderr);
        return 1;
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; clearing them keeps the parts the SVG leaves unpainted
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing is fitted to the whole square, so an SVG of another shape is stretched.
    renderer.render(&painter, QRectF(0, 0, side, side));
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[2]))) {
        std::fputs("lumora-render-svg: cannot write the PNG\n", stderr);
        return 1;
    }
    return 0;
}

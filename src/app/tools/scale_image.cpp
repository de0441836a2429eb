// Scales a square image to the given side, smoothly: makes the packaged icon sizes from the logo.
// Usage: lumora-scale-image <in.png> <out.png> <pixels>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: lumora-scale-image <in.png> <out.png> <pixels>\n", stderr);
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    const int side = QByteArray(argv[3]).toInt();
    if (source.isNull() || side <= 0) {
        std::fputs("lumora-scale-image: unreadable image or bad size\n", stderr);
        return 1;
    }
    // An icon theme wants exactly side x side; a logo that is not square keeps its shape, centred.
    const QImage scaled = source.convertToFormat(QImage::Format_ARGB32)
                              .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage icon(side, side, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const int left = (side - scaled.width()) / 2;
    const int top = (side - scaled.height()) / 2;
    for (int y = 0; y < scaled.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(scaled.constScanLine(y)), scaled.width(),
                    reinterpret_cast<QRgb*>(icon.scanLine(top + y)) + left);
    if (!icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fputs("lumora-scale-image: cannot write the PNG\n", stderr);
        return 1;
    }
    return 0;
}

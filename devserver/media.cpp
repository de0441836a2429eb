/*
 * Draws portraits, evidence pictures and PDF reports in memory and returns them as encoded bytes.
 * Colours and shapes are computed from a seed without any randomness, so equal arguments repeat
 * the same scene. The picture functions paint on a QImage, end the painter and then encode to PNG,
 * while the report is written straight into a buffer. PortraitCache sits in front of the portrait
 * drawing and keeps the encoded results.
 */
#include "media.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace lumora::devserver {

namespace {

// The seed picks only the hue, so calls with one seed and different saturation or value give
// shades of one colour. Seed 400 gives hue 40.
QColor colourFor(quint32 seed, int saturation, int value) {
    return QColor::fromHsv(int(seed % 360), saturation, value);
}

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// "one two three" gives "OT", a single word gives one letter, and a blank name gives "?".
QString initialsOf(const QString& name) {
    const QStringList words = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    QString initials = words.first().left(1);
    if (words.size() > 1)
        initials += words.last().left(1);
    return initials.toUpper();
}

QByteArray portraitPng(const QString& name, quint32 seed, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colourFor(seed, 110, 235));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Head and shoulders in a darker shade, initials across the chest.
    const QColor figure = colourFor(seed, 170, 150);
    painter.setPen(Qt::NoPen);
    painter.setBrush(figure);
    painter.drawEllipse(QRectF(size * 0.32, size * 0.12, size * 0.36, size * 0.36));
    // The shoulders reach 1.14 times the size downwards, so the image edge cuts off the lower
    // rounded corners.
    painter.drawRoundedRect(QRectF(size * 0.14, size * 0.54, size * 0.72, size * 0.6), size * 0.3,
                            size * 0.3);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, size * 0.62, size, size * 0.3), Qt::AlignCenter, initialsOf(name));
    painter.end();
    return encodePng(image);
}

QByteArray evidencePng(const QString& caption, quint32 seed) {
    constexpr int width = 640;
    constexpr int height = 420;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colourFor(seed, 40, 245));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A desk-like scene: stacked panels and a wave, so that each picture differs from the next.
    for (int i = 0; i < 6; ++i) {
        // Each panel turns the hue by 47 degrees and gets stronger and darker: saturation runs
        // from 90 to 190, value from 200 to 140.
        const QColor tone = colourFor(seed + quint32(i) * 47, 90 + i * 20, 200 - i * 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tone);
        // Shifting the seed gives each panel its own offset. Seed 1000 puts panel 0 at 30 + 0 + 0
        // = 30 and panel 1 at 30 + 100 + 40 = 170. The largest x is 429, so a panel 180 wide still
        // fits into 640.
        const int x = 30 + int((seed >> (i % 8)) % 200) + i * 40;
        painter.drawRoundedRect(QRect(x, 40 + i * 38, 180, 90), 10, 10);
    }
    QPainterPath wave;
    wave.moveTo(0, height * 0.7);
    // Each 40-pixel step is one arc, bending down or up in turn; whether the seed is odd or even
    // decides which comes first. The last arc runs past the right edge, so the wave has no gap
    // there.
    for (int x = 0; x <= width; x += 40)
        wave.quadTo(x + 20, height * 0.7 + ((x / 40 + int(seed)) % 2 ? 24 : -24), x + 40, height * 0.7);
    wave.lineTo(width, height);
    wave.lineTo(0, height);
    wave.closeSubpath();
    painter.setBrush(colourFor(seed + 180, 120, 170));
    painter.drawPath(wave);

    // A translucent band keeps the white caption readable on whatever colours lie beneath it.
    painter.setBrush(QColor(0, 0, 0, 150));
    painter.drawRect(QRect(0, height - 56, width, 56));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(16, height - 56, width - 32, 56), Qt::AlignVCenter | Qt::AlignLeft, caption);
    painter.end();
    return encodePng(image);
}

QByteArray reportPdf(const QString& title, const QStringList& lines) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block matters: the painter is destroyed first and then the writer, which
        // completes the document. The bytes are returned only after that.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(96);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("lumora-devserver"));
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QPoint(48, 72), title);
        font.setPixelSize(14);
        font.setBold(false);
        painter.setFont(font);
        int y = 120;
        for (const QString& line : lines) {
            painter.drawText(QPoint(48, y), line);
            y += 24;
        }
    }
    return bytes;
}

// The key alone decides a hit. If the name or seed can change, the key must change too, or the old
// picture is returned while it stays cached.
QByteArray PortraitCache::portrait(const QString& key, const QString& name, quint32 seed) {
    if (const QByteArray* cached = cache_.object(key))
        return *cached;
    QByteArray png = portraitPng(name, seed);
    // The cost is the size in bytes, counted against the cache's budget. The cache owns the
    // inserted copy and may drop it at any time, so the local one is returned.
    cache_.insert(key, new QByteArray(png), png.size());
    return png;
}

} // namespace lumora::devserver

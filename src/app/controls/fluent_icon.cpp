#include "controls/fluent_icon.h"

#include <QCache>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace lumora {

FluentIcon::FluentIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setImplicitSize(size_, size_);
    setAntialiasing(true);
}

void FluentIcon::setName(const QString& name) {
    if (name == name_)
        return;
    name_ = name;
    emit nameChanged();
    update();
}

void FluentIcon::setFilled(bool filled) {
    if (filled == filled_)
        return;
    filled_ = filled;
    emit filledChanged();
    update();
}

void FluentIcon::setColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void FluentIcon::setSize(int size) {
    if (size == size_)
        return;
    size_ = size;
    setImplicitSize(size, size);
    emit sizeChanged();
    update();
}

QString FluentIcon::resourceFor(const QString& name, int size, bool filled) {
    if (name.isEmpty())
        return {};
    // Asked for every icon of every card a list makes: the file system is searched once per icon.
    // Painting runs on the render thread, hence the lock.
    static QMutex lock;
    static QHash<QString, QString> found;
    const QMutexLocker locked(&lock);
    const QString key = name + u'|' + QString::number(size) + (filled ? u'f' : u'r');
    if (const auto known = found.constFind(key); known != found.cend())
        return *known;
    static constexpr std::array<int, 5> shipped{16, 20, 24, 28, 32};
    std::array<int, 5> order = shipped;
    // Prefer the drawn size, then the nearest one (the smaller on a tie): glyphs are drawn for their grid.
    std::stable_sort(order.begin(), order.end(),
                     [size](int a, int b) { return std::abs(a - size) < std::abs(b - size); });
    const QLatin1String variant = filled ? QLatin1String("filled") : QLatin1String("regular");
    for (int candidate : order) {
        const QString path =
            QStringLiteral(":/lumora/icons/%1_%2_%3.svg").arg(name).arg(candidate).arg(variant);
        if (QFile::exists(path))
            return *found.insert(key, path);
    }
    return *found.insert(key, QString());
}

void FluentIcon::paint(QPainter* painter) {
    const QString path = resourcePath();
    if (path.isEmpty())
        return;
    const qreal side = std::min(width(), height());
    const QRectF target((width() - side) / 2, (height() - side) / 2, side, side);
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (target.size() * dpr).toSize().expandedTo({1, 1});
    // Lists draw the same few icons many times: each glyph is drawn once per size and colour (and
    // per render thread: windows may render on threads of their own).
    static thread_local QCache<QString, QImage> drawn(512);
    const QString key = QStringLiteral("%1|%2x%3|%4|%5")
                            .arg(path)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(dpr)
                            .arg(color_.rgba(), 0, 16);
    const QImage* cached = drawn.object(key);
    if (!cached) {
        // The glyphs are black paths: draw them as a mask and fill the mask with the icon's colour.
        auto* mask = new QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        mask->setDevicePixelRatio(dpr);
        mask->fill(Qt::transparent);
        {
            QSvgRenderer renderer(path);
            QPainter maskPainter(mask);
            maskPainter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&maskPainter, QRectF(QPointF(0, 0), target.size()));
            maskPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            maskPainter.fillRect(QRectF(QPointF(0, 0), target.size()), color_);
        }
        cached = mask;
        drawn.insert(key, mask, 1);
    }
    painter->drawImage(target.topLeft(), *cached);
}

} // namespace lumora

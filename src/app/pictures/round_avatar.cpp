/*
 * Draws a person's picture through the base class, or their initials on a filled circle when the
 * address is not a non-empty text or its load has failed. A new address goes to the base as its
 * source, and the status the base reports back decides which of the two paint() draws. While a
 * load runs the base has no image, so the item stays empty.
 */
#include "pictures/round_avatar.h"

#include "controls/theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace lumora {

RoundAvatar::RoundAvatar(QQuickItem* parent) : RoundNetworkImage(parent) {
    setImplicitSize(2 * radius_, 2 * radius_);
    connect(this, &RoundNetworkImage::statusChanged, this, &RoundAvatar::showsChanged);
}

void RoundAvatar::setImageUrl(const QVariant& imageUrl) {
    if (imageUrl_ == imageUrl)
        return;
    imageUrl_ = imageUrl;
    Q_EMIT imageUrlChanged();
    Q_EMIT showsChanged();
    // Anything but a non-empty text becomes an empty source, which drops the old picture and
    // whatever was still loading.
    setSource(hasAddress() ? imageUrl_.toString() : QString());
    update();
}

bool RoundAvatar::hasAddress() const {
    // The type is checked first because toString() would also turn a number into text and pass it
    // off as an address.
    return imageUrl_.typeId() == QMetaType::QString && !imageUrl_.toString().isEmpty();
}

void RoundAvatar::setInitials(const QString& initials) {
    if (initials_ == initials)
        return;
    initials_ = initials;
    Q_EMIT initialsChanged();
    update();
}

void RoundAvatar::setRadius(qreal radius) {
    if (qFuzzyCompare(radius_, radius))
        return;
    radius_ = radius;
    setImplicitSize(2 * radius_, 2 * radius_);
    Q_EMIT radiusChanged();
}

void RoundAvatar::setDark(bool dark) {
    if (dark_ == dark)
        return;
    dark_ = dark;
    Q_EMIT darkChanged();
    update();
}

QFont RoundAvatar::initialsFont(qreal radius, bool dark) {
    QFont font = Theme::textStyle(Theme::Style::BodyStrong, dark).font;
    const int caption = Theme::textStyle(Theme::Style::Caption, dark).font.pixelSize();
    // A radius of 20 gives 16 pixels; a radius of 10 would give 8, so the caption's size is used
    // there if it is larger.
    font.setPixelSize(std::max(caption, int(std::lround(radius * 0.8))));
    return font;
}

void RoundAvatar::paint(QPainter* painter) {
    if (!showsInitials()) {
        RoundNetworkImage::paint(painter);
        return;
    }
    const QRectF circle(0, 0, width(), height());
    if (circle.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::avatarFill(dark_));
    painter->drawEllipse(circle);
    if (initials_.isEmpty())
        return;
    const QFont font = initialsFont(radius_, dark_);
    painter->setFont(font);
    painter->setPen(Theme::textColor(dark_));
    // Placed where a text item centred in the circle puts it: its line's box, whole pixels high and
    // wide, in the middle, the baseline at the box's ascent.
    const QFontMetricsF metrics(font);
    const QPointF origin((width() - std::ceil(metrics.horizontalAdvance(initials_))) / 2,
                         (height() - std::ceil(metrics.height())) / 2 + metrics.ascent());
    painter->drawText(origin, initials_);
}

} // namespace lumora

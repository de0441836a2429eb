#include "pictures/pan_zoom.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {
// Along one axis: centred when the picture is shorter than the view, else kept covering it.
qreal clampAxis(qreal offset, qreal length, qreal view) {
    if (length <= view)
        return (view - length) / 2;
    return std::clamp(offset, view - length, 0.0);
}
} // namespace

void PanZoom::setViewSize(const QSizeF& size) {
    if (viewSize_ == size)
        return;
    // The picture's point at the view's centre stays there.
    const QSizeF before = fittedSize();
    const QPointF oldCentre = centre();
    viewSize_ = size;
    Q_EMIT viewSizeChanged();
    const QSizeF after = fittedSize();
    const qreal ratio = before.isEmpty() ? 1 : after.width() / before.width();
    place(zoom_, centre() - (oldCentre - offset_) * ratio);
}

void PanZoom::setPictureSize(const QSizeF& size) {
    if (pictureSize_ == size)
        return;
    pictureSize_ = size;
    Q_EMIT pictureSizeChanged();
    fit();
}

QSizeF PanZoom::fittedSize() const {
    if (pictureSize_.isEmpty() || viewSize_.isEmpty())
        return {0, 0};
    return pictureSize_.scaled(viewSize_, Qt::KeepAspectRatio);
}

void PanZoom::place(qreal zoom, QPointF offset) {
    zoom = std::clamp(zoom, minimumZoomFactor, maximumZoomFactor);
    const QSizeF shown = fittedSize() * zoom;
    const QPointF placed(clampAxis(offset.x(), shown.width(), viewSize_.width()),
                         clampAxis(offset.y(), shown.height(), viewSize_.height()));
    if (qFuzzyCompare(zoom, zoom_) && placed == offset_)
        return;
    zoom_ = zoom;
    offset_ = placed;
    Q_EMIT changed();
}

void PanZoom::zoomBy(qreal factor, const QPointF& point) {
    if (!(factor > 0) || !std::isfinite(factor))
        return;
    const qreal zoom = std::clamp(zoom_ * factor, minimumZoomFactor, maximumZoomFactor);
    place(zoom, point - (point - offset_) * (zoom / zoom_));
}

void PanZoom::panBy(qreal dx, qreal dy) {
    place(zoom_, offset_ + QPointF(dx, dy));
}

void PanZoom::fit() {
    // Centred by place() whatever the offset: at zoom 1 the picture is no larger than the view.
    place(1, {});
    // A change of sizes alone must still reach the bindings of the picture's rectangle.
    Q_EMIT changed();
}

void PanZoom::toggleZoom(const QPointF& point) {
    if (std::abs(zoom_ - 1) < 0.01)
        zoomBy(2 / zoom_, point);
    else
        fit();
}

} // namespace lumora

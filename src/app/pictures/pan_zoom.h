#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Zoom and pan of a picture in a view. At zoom 1 the picture fits the view keeping its proportions,
// centred; the zoom stays between minimumZoom and maximumZoom. A picture smaller than the view along
// an axis stays centred along it; a larger one can be moved only until its edge meets the view's, so
// it never leaves the view. Zooming about a point keeps the picture's point under it in place.
class PanZoom : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    // Any size with the picture's proportions (its pixel size will do); empty while there is none.
    Q_PROPERTY(QSizeF pictureSize READ pictureSize WRITE setPictureSize NOTIFY pictureSizeChanged)
    Q_PROPERTY(qreal zoom READ zoom NOTIFY changed)
    // Where the picture stands in the view, in the view's coordinates.
    Q_PROPERTY(QRectF pictureRect READ pictureRect NOTIFY changed)
    Q_PROPERTY(qreal minimumZoom READ minimumZoom CONSTANT)
    Q_PROPERTY(qreal maximumZoom READ maximumZoom CONSTANT)

public:
    static constexpr qreal minimumZoomFactor = 0.8;
    static constexpr qreal maximumZoomFactor = 5.0;
    // One step of the zoom keys.
    static constexpr qreal keyStep = 1.25;

    using QObject::QObject;

    QSizeF viewSize() const { return viewSize_; }
    void setViewSize(const QSizeF& size);
    QSizeF pictureSize() const { return pictureSize_; }
    void setPictureSize(const QSizeF& size);
    qreal zoom() const { return zoom_; }
    QRectF pictureRect() const { return {offset_, fittedSize() * zoom_}; }
    static qreal minimumZoom() { return minimumZoomFactor; }
    static qreal maximumZoom() { return maximumZoomFactor; }

    // Multiplies the zoom by `factor` about `point` (view coordinates).
    Q_INVOKABLE void zoomBy(qreal factor, const QPointF& point);
    // The zoom keys: one step in or out about the view's centre.
    Q_INVOKABLE void zoomIn() { zoomBy(keyStep, centre()); }
    Q_INVOKABLE void zoomOut() { zoomBy(1 / keyStep, centre()); }
    Q_INVOKABLE void panBy(qreal dx, qreal dy);
    // Zoom 1, centred.
    Q_INVOKABLE void fit();
    // The double-click: from the fitted picture to twice its size about `point`, else back to fit.
    Q_INVOKABLE void toggleZoom(const QPointF& point);

Q_SIGNALS:
    void viewSizeChanged();
    void pictureSizeChanged();
    void changed();

private:
    QSizeF fittedSize() const;
    QPointF centre() const { return {viewSize_.width() / 2, viewSize_.height() / 2}; }
    void place(qreal zoom, QPointF offset);

    QSizeF viewSize_;
    QSizeF pictureSize_;
    qreal zoom_ = 1;
    QPointF offset_;
};

} // namespace lumora

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Keeps layout on whole device pixels. An item at a fractional device position has its 1-px borders and
// its text smeared over two pixels; centring (an odd difference, a text of fractional height) is where
// that creeps in. `ratio` is the display's device pixel ratio (1 where unknown).
class PixelGrid : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // `value` on the nearest whole device pixel.
    Q_INVOKABLE static qreal snap(qreal value, qreal ratio = 1);
    // `value` grown to the next whole device pixel (a size that must hold its content).
    Q_INVOKABLE static qreal ceil(qreal value, qreal ratio = 1);
    // The offset that centres `inner` in `outer`, on a whole device pixel.
    Q_INVOKABLE static qreal centred(qreal outer, qreal inner, qreal ratio = 1);
};

} // namespace lumora

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Where a scrolling view goes so that the control with the keyboard focus stands inside it.
class ScrollRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The view shows content from `contentY` to `contentY + viewHeight`; the item stands from `top` to
    // `top + height` in content coordinates. The new contentY that shows the item with `margin` to
    // spare: unchanged when it already does, the least movement otherwise, the item's top when it is
    // taller than the view; always within 0 .. contentHeight - viewHeight.
    Q_INVOKABLE static qreal contentYToReveal(qreal contentY, qreal viewHeight, qreal contentHeight,
                                              qreal top, qreal height, qreal margin = 0);
};

} // namespace lumora

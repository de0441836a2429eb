#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Size rules of the navigation view.
class NavigationLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum PaneMode { Minimal, Compact, Open };
    Q_ENUM(PaneMode)

    using QObject::QObject;

    // Minimal up to 640 logical pixels, compact above that and below 1008, open from 1008.
    Q_INVOKABLE static lumora::NavigationLayout::PaneMode paneModeFor(qreal width);
    // The open pane's width is kept between 260 and 320.
    Q_INVOKABLE static qreal openPaneWidth(qreal requested);
};

} // namespace lumora

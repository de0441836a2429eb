#pragma once

#include "controls/layout_metrics.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The dashboard's grid of metric cards: four columns from 1008 logical pixels, two from 641, else one,
// 16 apart; the cards share the width left after the gaps.
class MetricGrid : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int gap READ gap CONSTANT)

public:
    static constexpr qreal fourColumnsFrom = layout::wideFrom;
    static constexpr qreal twoColumnsFrom = layout::mediumFrom;
    static constexpr int spacing = 16;

    using QObject::QObject;

    int gap() const { return spacing; }
    Q_INVOKABLE static int columns(qreal width);
    // The width of one card when `width` holds `columns` of them.
    Q_INVOKABLE static qreal cardWidth(qreal width, int columns);
};

} // namespace lumora

#pragma once

#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The console's one set of width breakpoints, window sizes and the caption strip's height, in logical
// pixels. The navigation pane, the dashboard's metric grid and the card grids change shape at the same
// widths; the window opens at the start size and never shrinks below the minimum.
namespace layout {
// From this width on, the wide layout: the open navigation pane, three card columns, four metrics.
inline constexpr qreal wideFrom = 1008;
// From this width on, the medium layout: the compact pane, two columns; below it, one column and the
// minimal pane.
inline constexpr qreal mediumFrom = 641;
inline constexpr QSize startWindowSize{1280, 820};
inline constexpr QSize minimumWindowSize{500, 400};
// The caption strip along the window's top: logo, name, drag area and caption buttons. Dialogs stay
// below it.
inline constexpr qreal captionHeight = 32;
// The margin around every page's content, left, right and below. The vertical scroll bar of a page
// stands in its right margin, flush with the window's edge, whichever page scrolls.
inline constexpr qreal pageMargin = 24;
} // namespace layout

// The same numbers for QML.
class LayoutMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal wideFrom READ wideFrom CONSTANT)
    Q_PROPERTY(qreal mediumFrom READ mediumFrom CONSTANT)
    Q_PROPERTY(QSize startWindowSize READ startWindowSize CONSTANT)
    Q_PROPERTY(QSize minimumWindowSize READ minimumWindowSize CONSTANT)
    Q_PROPERTY(qreal captionHeight READ captionHeight CONSTANT)
    Q_PROPERTY(qreal pageMargin READ pageMargin CONSTANT)
public:
    using QObject::QObject;
    static qreal wideFrom() { return layout::wideFrom; }
    static qreal mediumFrom() { return layout::mediumFrom; }
    static QSize startWindowSize() { return layout::startWindowSize; }
    static QSize minimumWindowSize() { return layout::minimumWindowSize; }
    static qreal captionHeight() { return layout::captionHeight; }
    static qreal pageMargin() { return layout::pageMargin; }
};

} // namespace lumora

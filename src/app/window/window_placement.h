#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace lumora {

// One display as the screen-information service reports it. The visible area leaves out task bars and
// docks; a platform that cannot tell leaves either half of it unset.
struct DisplayGeometry {
    QRect bounds;
    std::optional<QPoint> visiblePosition;
    std::optional<QSize> visibleSize;
};

// Where the window goes so that it stands centred in the visible area of the display holding the pointer
// (the primary display when none holds it). On a display smaller than the window the result is negative
// and is meant to be applied as it is. With no display at all the window keeps `current`.
QPoint centredWindowPosition(const QList<DisplayGeometry>& displays, qsizetype primaryIndex, QPoint pointer,
                             QSize windowSize, QPoint current);

} // namespace lumora

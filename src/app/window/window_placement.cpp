/*
 * Chooses a display and computes the top-left corner that centres a window on it, purely from the
 * values passed in.
 */
#include "window/window_placement.h"

#include <cmath>

namespace lumora {

namespace {

// Halving an odd surplus rounds towards the top-left, also for negative surpluses.
int halfOf(int surplus) {
    // For -3, floor gives -2 where integer division would give -1.
    return static_cast<int>(std::floor(surplus / 2.0));
}

} // namespace

QPoint centredWindowPosition(const QList<DisplayGeometry>& displays, qsizetype primaryIndex, QPoint pointer,
                             QSize windowSize, QPoint current) {
    if (displays.isEmpty())
        return current;
    const DisplayGeometry* chosen = nullptr;
    for (const DisplayGeometry& display : displays) {
        if (display.bounds.contains(pointer)) {
            chosen = &display;
            break;
        }
    }
    // The list is not empty here, so index 0 is a valid last resort.
    if (!chosen)
        chosen = &displays.at(primaryIndex >= 0 && primaryIndex < displays.size() ? primaryIndex : 0);

    const QPoint origin = chosen->visiblePosition.value_or(QPoint(0, 0));
    const QSize area = chosen->visibleSize.value_or(chosen->bounds.size());
    // A 1280 x 820 window in a 1920 x 1040 area at (0, 0) goes to (320, 110).
    return {origin.x() + halfOf(area.width() - windowSize.width()),
            origin.y() + halfOf(area.height() - windowSize.height())};
}

} // namespace lumora

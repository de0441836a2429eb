#include "navigation_layout.h"

#include <algorithm>

namespace lumora {

NavigationLayout::PaneMode NavigationLayout::paneModeFor(qreal width) {
    if (width <= 640)
        return Minimal;
    return width < 1008 ? Compact : Open;
}

qreal NavigationLayout::openPaneWidth(qreal requested) {
    return std::clamp(requested, 260.0, 320.0);
}

} // namespace lumora

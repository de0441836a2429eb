#include "controls/navigation_layout.h"

#include "controls/layout_metrics.h"

#include <algorithm>

namespace lumora {

NavigationLayout::PaneMode NavigationLayout::paneModeFor(qreal width) {
    // Up to 640 itself: a width between 640 and 641 (a fractional scale) already has room for icons.
    if (width <= layout::mediumFrom - 1)
        return Minimal;
    return width < layout::wideFrom ? Compact : Open;
}

qreal NavigationLayout::openPaneWidth(qreal requested) {
    return std::clamp(requested, 260.0, 320.0);
}

} // namespace lumora

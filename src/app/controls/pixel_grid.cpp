#include "controls/pixel_grid.h"

#include <cmath>

namespace lumora {

namespace {

qreal usable(qreal ratio) {
    return ratio > 0 && std::isfinite(ratio) ? ratio : 1;
}

} // namespace

qreal PixelGrid::snap(qreal value, qreal ratio) {
    const qreal r = usable(ratio);
    // Halves go the same way whatever the sign, so a centred item never shifts with the direction of
    // the difference.
    return std::floor(value * r + 0.5) / r;
}

qreal PixelGrid::ceil(qreal value, qreal ratio) {
    const qreal r = usable(ratio);
    // A size that is already whole but for floating-point noise stays as it is.
    return std::ceil(value * r - 1e-6) / r;
}

qreal PixelGrid::centred(qreal outer, qreal inner, qreal ratio) {
    return snap((outer - inner) / 2, ratio);
}

} // namespace lumora

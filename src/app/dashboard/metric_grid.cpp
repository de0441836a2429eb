/*
 * Picks a column count from the available width and splits that width evenly.
 */
#include "dashboard/metric_grid.h"

#include <algorithm>

namespace lumora {

int MetricGrid::columns(qreal width) {
    if (width >= fourColumnsFrom)
        return 4;
    return width >= twoColumnsFrom ? 2 : 1;
}

qreal MetricGrid::cardWidth(qreal width, int columns) {
    const int count = std::max(1, columns);
    // 1000 wide with two columns gives (1000 - 16) / 2 = 492.
    return std::max(qreal(0), (width - (count - 1) * spacing) / count);
}

} // namespace lumora

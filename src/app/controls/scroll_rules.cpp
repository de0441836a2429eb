/*
 * Works out a scroll offset from plain numbers and keeps no state; applying it is left to the
 * caller.
 */
#include "controls/scroll_rules.h"

#include <algorithm>

namespace lumora {

qreal ScrollRules::contentYToReveal(qreal contentY, qreal viewHeight, qreal contentHeight, qreal top,
                                    qreal height, qreal margin) {
    const qreal wantedTop = top - margin;
    const qreal wantedBottom = top + height + margin;
    qreal y = contentY;
    if (wantedTop < contentY || wantedBottom - wantedTop > viewHeight)
        y = wantedTop;
    else if (wantedBottom > contentY + viewHeight)
        y = wantedBottom - viewHeight;
    // Content shorter than the view would make the upper bound negative, and std::clamp needs its
    // low bound not above its high one.
    return std::clamp(y, qreal(0), std::max(qreal(0), contentHeight - viewHeight));
}

} // namespace lumora

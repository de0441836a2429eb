#pragma once

#include "controls/layout_metrics.h"

#include <QColor>
#include <QSize>

class QWindow;

namespace lumora {

inline constexpr QRgb kWindowBackground = 0xFFF3F3F3;

// Brings the main window into its start shape: own caption, normal state, 1280 x 820 centred on the
// display holding the pointer, minimum 500 x 400, background, title "Lumora"; then shows and focuses it.
void prepareMainWindow(QWindow& window);

// The platform part of the frameless window: on Windows the system caption is answered by our strip
// (hit-testing, snap layouts, DWM shadow); elsewhere the window manager's decorations are turned off.
void installCaptionFrame(QWindow& window);

} // namespace lumora

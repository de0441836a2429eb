#pragma once

#include "platform/accent_shades.h"

#include <QObject>

namespace lumora {

// The operating system's accent colour as seven shades, followed while the process runs.
class AccentColor : public QObject {
    Q_OBJECT
public:
    explicit AccentColor(QObject* parent = nullptr);

    // The process's accent, read from the platform on first use. Start-up loads it before the root is
    // mounted: Windows' registry answers at once, so the first frame has the system colour; the desktop
    // portal answers over D-Bus a moment later, and the screen recolours when it does.
    static AccentColor& system();

    const AccentShades& shades() const { return shades_; }
    QColor shade(AccentShade which) const { return shadeOf(shades_, which); }

    // Replaces the shades; `changed` fires only when one differs.
    void apply(const AccentShades& shades);

signals:
    void changed();

private:
    AccentShades shades_;
};

// Reads the platform's accent into `accent` and keeps it current. Where the platform has no accent
// service every shade stays the fallback and one diagnostic line is written.
void startPlatformAccent(AccentColor& accent);

} // namespace lumora

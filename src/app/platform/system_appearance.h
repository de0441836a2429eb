#pragma once

#include <QObject>
#include <QPalette>
#include <optional>

namespace lumora {

// Whether the operating system asks applications for a dark appearance, followed while the process runs.
class SystemAppearance : public QObject {
    Q_OBJECT
public:
    explicit SystemAppearance(QObject* parent = nullptr);

    static SystemAppearance& system();

    bool dark() const { return dark_; }
    void apply(bool dark);

    // The desktop portal's org.freedesktop.appearance color-scheme: 1 asks for dark, 2 for light, anything
    // else states no preference.
    static std::optional<bool> darkFromColorScheme(uint colorScheme);
    // Without a stated preference: a window colour darker than mid-grey means a dark desktop.
    static bool isDarkPalette(const QPalette& palette);

signals:
    void darkChanged();

private:
    bool dark_ = false;
};

// Reads the platform's light/dark setting into `appearance` and keeps it current.
void startPlatformAppearance(SystemAppearance& appearance);

} // namespace lumora

#include "platform/accent_color.h"
#include "platform/accent_shades.h"
#include "quick_test_setup.h"

// Lets a test wear a system accent, as a user's desktop would, instead of the fallback blue.
class Accent : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void use(const QColor& color) {
        lumora::PartialAccentShades given;
        given[static_cast<std::size_t>(lumora::AccentShade::Normal)] = color;
        lumora::AccentColor::system().apply(lumora::completeAccentShades(given));
    }
    Q_INVOKABLE void reset() { lumora::AccentColor::system().apply(lumora::fallbackAccentShades()); }
};

LUMORA_QUICK_TEST_MAIN(ui_controls, "accent", Accent)
#include "tst_ui_controls.moc"

#include "accent_color.h"
#include "accent_shades.h"
#include "lumora_ui_setup.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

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

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        lumora::prepareQmlEngine(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("accent"), &accent_);
    }

private:
    Accent accent_;
};

QUICK_TEST_MAIN_WITH_SETUP(ui_controls, Setup)
#include "tst_ui_controls.moc"

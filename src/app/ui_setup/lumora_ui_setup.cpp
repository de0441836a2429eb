#include "lumora_ui_setup.h"

#include "accessible_controls.h"
#include "network_images.h"
#include "shipped_image_provider.h"

#include <QFontDatabase>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

// The modules are static plugins: importing them here keeps their types in every program that shows Lumora
// QML.
Q_IMPORT_QML_PLUGIN(LumoraPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_ControlsPlugin)

namespace lumora {

void prepareQmlEngine(QQmlEngine& engine) {
    static const bool fontsLoaded = [] {
        // Without the font the headings fall back to the Windows UI faces; nothing else depends on it.
        if (QFontDatabase::addApplicationFont(QStringLiteral(":/lumora/fonts/SpaceGrotesk-Bold.ttf")) < 0)
            qWarning("Lumora: the display font Space Grotesk could not be loaded");
        return true;
    }();
    Q_UNUSED(fontsLoaded);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QStringLiteral("lumora"), new ShippedImageProvider);
    // The engine does not own its factory; one serves every engine of the process.
    static ImageNetworkAccessManagerFactory imageNetwork;
    engine.setNetworkAccessManagerFactory(&imageNetwork);
    installAccessibleControls();
}

} // namespace lumora

#include "qml_engine/qml_engine_setup.h"

#include "controls/shipped_image_provider.h"
#include "pictures/network_images.h"
#include "platform/accessible_controls.h"

#include <QFontDatabase>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

// The modules are static plugins: importing them here keeps their types in every program that shows Lumora
// QML.
Q_IMPORT_QML_PLUGIN(LumoraPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_formsPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_componentsPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_listsPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_picturesPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_savingPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_sessionPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_shellPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_notificationsPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_dashboardPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_peoplePlugin)
Q_IMPORT_QML_PLUGIN(Lumora_accountPlugin)
Q_IMPORT_QML_PLUGIN(Lumora_reviewPlugin)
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

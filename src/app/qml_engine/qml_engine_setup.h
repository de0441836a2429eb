#pragma once

#include <QUrl>

class QQmlEngine;

namespace lumora {

// Where the root component lives in the module's resources (Qt 6.4 loads modules by address).
inline QUrl rootComponentUrl() {
    return QUrl(QStringLiteral("qrc:/qt/qml/Lumora/window/WindowsLumoraApp.qml"));
}
// Any file of the module, e.g. "session/WindowsSessionGate.qml".
inline QUrl moduleFileUrl(const QString& relative) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Lumora/") + relative);
}

// Registers the shipped display font, makes `import Lumora` work in `engine` and serves the shipped
// images at image://lumora/.
void prepareQmlEngine(QQmlEngine& engine);

} // namespace lumora

#include "accent_color.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace lumora {

AccentColor::AccentColor(QObject* parent) : QObject(parent), shades_(fallbackAccentShades()) {}

AccentColor& AccentColor::system() {
    static AccentColor* instance = [] {
        auto* accent = new AccentColor(QCoreApplication::instance());
        startPlatformAccent(*accent);
        return accent;
    }();
    return *instance;
}

void AccentColor::apply(const AccentShades& shades) {
    if (shades == shades_)
        return;
    shades_ = shades;
    emit changed();
}

#ifndef Q_OS_WIN
void startPlatformAccent(AccentColor& accent) {
    accent.apply(fallbackAccentShades());
    qInfo("Lumora: this platform has no system accent colour service; using #005FB8 for every shade");
}
#endif

} // namespace lumora

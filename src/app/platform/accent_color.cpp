/*
 * Holds the process's accent shades and, on systems other than Windows, feeds them from the
 * desktop portal. The shades start as the fallback swatch, so readers have valid colours before
 * the portal answers. Each value it reports is completed to seven shades and handed to apply(),
 * which signals a change only if they differ.
 */
#include "platform/accent_color.h"

#include <QCoreApplication>
#include <QtGlobal>

#ifndef Q_OS_WIN
#include "platform/desktop_portal.h"
#endif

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
// The desktop portal gives one colour, no swatch: its shades are derived, as for a Windows system that
// has only the colourisation colour.
void startPlatformAccent(AccentColor& accent) {
    auto* setting = new PortalSetting(QString::fromLatin1(portal::appearanceNamespace),
                                      QStringLiteral("accent-color"), &accent);
    QObject::connect(setting, &PortalSetting::valueChanged, &accent,
                     [&accent, told = false](const QVariant& value) mutable {
                         PartialAccentShades given;
                         // Only the accent itself is filled in; completeAccentShades() derives the
                         // other six, or the whole swatch from the fallback when this one is
                         // empty.
                         given[static_cast<std::size_t>(AccentShade::Normal)] = portalAccentColor(value);
                         if (!given[3] && !told) {
                             told = true;
                             qInfo("Lumora: the desktop states no accent colour; the shades of #005FB8 stand "
                                   "in for it");
                         }
                         accent.apply(completeAccentShades(given));
                     });
    // Started after the connection is made, so that the first value cannot arrive unheard.
    setting->start();
}
#endif

} // namespace lumora

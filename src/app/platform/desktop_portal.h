#pragma once

// The freedesktop desktop portal's settings, read over the session bus (Linux and other free
// desktops; never compiled for Windows, which has the registry instead).
#include <QColor>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

class QDBusVariant;

namespace lumora {

namespace portal {
inline constexpr auto service = "org.freedesktop.portal.Desktop";
inline constexpr auto path = "/org/freedesktop/portal/desktop";
inline constexpr auto settingsInterface = "org.freedesktop.portal.Settings";
inline constexpr auto appearanceNamespace = "org.freedesktop.appearance";
} // namespace portal

// One setting of the portal (a namespace and a key), read once and then followed through the portal's
// SettingChanged signal. `valueChanged` carries the value with its D-Bus variants unwrapped (a
// structure stays a QDBusArgument), or an invalid QVariant when there is no portal or it lacks the
// setting; it fires after the first read whatever the answer, so the owner can settle its default.
class PortalSetting : public QObject {
    Q_OBJECT
public:
    PortalSetting(QString settingNamespace, QString key, QObject* parent = nullptr,
                  QDBusConnection bus = QDBusConnection::sessionBus());

    // Sends the first read and subscribes to changes; without a session bus it reports "unset" at once.
    void start();

signals:
    void valueChanged(const QVariant& value);

private slots:
    void onSettingChanged(const QString& settingNamespace, const QString& key, const QDBusVariant& value);

private:
    void read(const QString& method);

    QString namespace_;
    QString key_;
    QDBusConnection bus_;
};

// The accent of org.freedesktop.appearance accent-color: red, green and blue as doubles from 0 to 1.
// Anything else (a component out of range is how the portal says "no accent") is no colour.
std::optional<QColor> portalAccentColor(const QVariant& value);

} // namespace lumora

#include "system_appearance.h"

#include <QCoreApplication>
#include <QGuiApplication>

#ifndef Q_OS_WIN
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

namespace lumora {

SystemAppearance::SystemAppearance(QObject* parent) : QObject(parent) {}

SystemAppearance& SystemAppearance::system() {
    static SystemAppearance* instance = [] {
        auto* appearance = new SystemAppearance(QCoreApplication::instance());
        startPlatformAppearance(*appearance);
        return appearance;
    }();
    return *instance;
}

void SystemAppearance::apply(bool dark) {
    if (dark == dark_)
        return;
    dark_ = dark;
    emit darkChanged();
}

std::optional<bool> SystemAppearance::darkFromColorScheme(uint colorScheme) {
    if (colorScheme == 1)
        return true;
    if (colorScheme == 2)
        return false;
    return std::nullopt;
}

bool SystemAppearance::isDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

#ifndef Q_OS_WIN
namespace {

constexpr auto kPortalService = "org.freedesktop.portal.Desktop";
constexpr auto kPortalPath = "/org/freedesktop/portal/desktop";
constexpr auto kSettingsInterface = "org.freedesktop.portal.Settings";
constexpr auto kNamespace = "org.freedesktop.appearance";
constexpr auto kKey = "color-scheme";

// Listens to the desktop portal; lives as long as the appearance it feeds.
class PortalWatcher : public QObject {
    Q_OBJECT
public:
    explicit PortalWatcher(SystemAppearance& appearance) : QObject(&appearance), appearance_(appearance) {}

    void start() {
        appearance_.apply(SystemAppearance::isDarkPalette(QGuiApplication::palette()));
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        bus.connect(kPortalService, kPortalPath, kSettingsInterface, "SettingChanged", this,
                    SLOT(onSettingChanged(QString, QString, QDBusVariant)));
        QDBusMessage read =
            QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface, "Read");
        read << QString::fromLatin1(kNamespace) << QString::fromLatin1(kKey);
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, 2000), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *call;
            if (reply.isError())
                return; // no portal: the palette's answer stands
            // Read wraps the value in one more variant than SettingChanged does.
            QVariant value = reply.value().variant();
            if (value.canConvert<QDBusVariant>())
                value = value.value<QDBusVariant>().variant();
            applyScheme(value);
        });
    }

private slots:
    void onSettingChanged(const QString& ns, const QString& key, const QDBusVariant& value) {
        if (ns == QLatin1String(kNamespace) && key == QLatin1String(kKey))
            applyScheme(value.variant());
    }

private:
    void applyScheme(const QVariant& value) {
        bool ok = false;
        const uint scheme = value.toUInt(&ok);
        const std::optional<bool> dark = ok ? SystemAppearance::darkFromColorScheme(scheme) : std::nullopt;
        appearance_.apply(dark.value_or(SystemAppearance::isDarkPalette(QGuiApplication::palette())));
    }

    SystemAppearance& appearance_;
};

} // namespace

void startPlatformAppearance(SystemAppearance& appearance) {
    (new PortalWatcher(appearance))->start();
}
#endif

} // namespace lumora

#ifndef Q_OS_WIN
#include "system_appearance.moc"
#endif

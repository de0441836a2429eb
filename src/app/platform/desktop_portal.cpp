#include "platform/desktop_portal.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace lumora {

namespace {

// A portal answer wraps the value in one variant (ReadOne, SettingChanged) or two (Read).
QVariant unwrapped(QVariant value) {
    while (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// A portal that answers at once or not at all: the first frame is not held back for long by a
// desktop whose portal hangs.
constexpr int kReadTimeoutMs = 2000;

} // namespace

PortalSetting::PortalSetting(QString settingNamespace, QString key, QObject* parent, QDBusConnection bus)
    : QObject(parent), namespace_(std::move(settingNamespace)), key_(std::move(key)), bus_(std::move(bus)) {}

void PortalSetting::start() {
    if (!bus_.isConnected()) {
        emit valueChanged(QVariant());
        return;
    }
    bus_.connect(QString::fromLatin1(portal::service), QString::fromLatin1(portal::path),
                 QString::fromLatin1(portal::settingsInterface), QStringLiteral("SettingChanged"), this,
                 SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // ReadOne where the portal has it (version 2 on); Read, its older form, otherwise.
    read(QStringLiteral("ReadOne"));
}

void PortalSetting::read(const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(portal::service), QString::fromLatin1(portal::path),
        QString::fromLatin1(portal::settingsInterface), method);
    call << namespace_ << key_;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kReadTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, method](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusMessage reply = done->reply();
        if (reply.type() == QDBusMessage::ErrorMessage) {
            if (method != QLatin1String("Read") &&
                reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
                read(QStringLiteral("Read"));
            else
                emit valueChanged(QVariant()); // no portal, or no such setting
            return;
        }
        emit valueChanged(unwrapped(reply.arguments().value(0)));
    });
}

void PortalSetting::onSettingChanged(const QString& settingNamespace, const QString& key,
                                     const QDBusVariant& value) {
    if (settingNamespace == namespace_ && key == key_)
        emit valueChanged(unwrapped(value.variant()));
}

std::optional<QColor> portalAccentColor(const QVariant& value) {
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)"))
        return std::nullopt;
    double red = -1, green = -1, blue = -1;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    for (const double component : {red, green, blue}) {
        if (!(component >= 0.0 && component <= 1.0)) // NaN included
            return std::nullopt;
    }
    // On the 8-bit grid, as every other accent source gives it.
    return QColor(qRound(red * 255), qRound(green * 255), qRound(blue * 255));
}

} // namespace lumora

/*
 * Runs one save dialog at a time through the desktop portal and reports its end as a signal.
 * save() first probes the portal for the file chooser's version; if that succeeds, send()
 * subscribes to the request's Response signal and then calls SaveFile. The answer arrives in
 * onResponse(), while errors on the way go to fail(). Both finish only while pending_ is set and
 * clear it, so whichever comes first settles the request and the other does nothing.
 */
#include "platform/portal_file_chooser.h"

#include "platform/desktop_portal.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QFile>
#include <QTimer>

namespace lumora {

namespace {

constexpr auto fileChooserInterface = "org.freedesktop.portal.FileChooser";
constexpr auto requestInterface = "org.freedesktop.portal.Request";
// A portal asked for its version answers at once or is taken as absent; D-Bus may start it first.
constexpr int kProbeTimeoutMs = 3000;

// One rule of a filter: 0 for a glob pattern, 1 for a media type.
struct FilterRule {
    uint kind = 0;
    QString pattern;
};
struct Filter {
    QString name;
    QList<FilterRule> rules;
};

// The order of writing is the D-Bus signature, here (us), and the reading operator must mirror it.
// A rule for CSV files goes out as (0, "*.csv").
QDBusArgument& operator<<(QDBusArgument& argument, const FilterRule& rule) {
    argument.beginStructure();
    argument << rule.kind << rule.pattern;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, FilterRule& rule) {
    argument.beginStructure();
    argument >> rule.kind >> rule.pattern;
    argument.endStructure();
    return argument;
}
// Marshals as (sa(us)): the name, then the rules through the operator for FilterRule.
QDBusArgument& operator<<(QDBusArgument& argument, const Filter& filter) {
    argument.beginStructure();
    argument << filter.name << filter.rules;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, Filter& filter) {
    argument.beginStructure();
    argument >> filter.name >> filter.rules;
    argument.endStructure();
    return argument;
}

} // namespace

} // namespace lumora

// The macro specialises a Qt template and has to stand at global scope, which is why the namespace
// is closed and reopened around it.
Q_DECLARE_METATYPE(lumora::FilterRule)
Q_DECLARE_METATYPE(lumora::Filter)

namespace lumora {

PortalFileChooser::PortalFileChooser(QObject* parent, QDBusConnection bus)
    : QObject(parent), bus_(std::move(bus)) {
    // Runs once per process, however many choosers are made. QtDBus can marshal the filters that
    // send() puts into the options only after their types are registered.
    static const bool registered = [] {
        qDBusRegisterMetaType<FilterRule>();
        qDBusRegisterMetaType<QList<FilterRule>>();
        qDBusRegisterMetaType<Filter>();
        qDBusRegisterMetaType<QList<Filter>>();
        return true;
    }();
    Q_UNUSED(registered);
}

void PortalFileChooser::save(const SaveRequest& request) {
    // Drops the subscription of an earlier request, so that its late answer is not taken for this
    // one's.
    stopListening();
    pending_ = true;
    if (!bus_.isConnected()) {
        // Deferred to the event loop, because a direct call would emit unavailable() before save()
        // returns.
        QTimer::singleShot(0, this, &PortalFileChooser::fail);
        return;
    }
    // A portal without a file chooser backend has no such interface: its version cannot be read.
    QDBusMessage probe = QDBusMessage::createMethodCall(
        QString::fromLatin1(portal::service), QString::fromLatin1(portal::path),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    probe << QString::fromLatin1(fileChooserInterface) << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(probe, kProbeTimeoutMs), this);
    // The lambda copies the request, since the caller's object may be gone when the reply arrives.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, request](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                if (done->reply().type() == QDBusMessage::ErrorMessage) {
                    fail();
                    return;
                }
                send(request);
            });
}

void PortalFileChooser::send(const SaveRequest& request) {
    static uint counter = 0;
    // The counter is shared by all choosers in the process, so each request gets its own token and
    // object path.
    const QString token = QStringLiteral("lumora%1").arg(++counter);
    // The request's object path is known before the call, so the answer cannot come before the
    // console listens for it.
    QString sender = bus_.baseService().mid(1);
    // Dots are not allowed in an object path. A bus name of ":1.42" becomes "1_42", and the first
    // request path ends in "1_42/lumora1".
    sender.replace(u'.', u'_');
    listen(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));

    QVariantMap options{
        {QStringLiteral("handle_token"), token},
        {QStringLiteral("modal"), true},
        {QStringLiteral("accept_label"), QStringLiteral("Simpan")},
        {QStringLiteral("current_name"), request.fileName},
    };
    // The portal takes the folder as a byte array ending in NUL, not as a string, so the
    // terminator is added explicitly.
    if (!request.folder.isEmpty())
        options.insert(QStringLiteral("current_folder"), QFile::encodeName(request.folder) + '\0');
    if (!request.pattern.isEmpty()) {
        const Filter filter{request.filterName, {FilterRule{0, request.pattern}}};
        options.insert(QStringLiteral("filters"), QVariant::fromValue(QList<Filter>{filter}));
        options.insert(QStringLiteral("current_filter"), QVariant::fromValue(filter));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(portal::service), QString::fromLatin1(portal::path),
        QString::fromLatin1(fileChooserInterface), QStringLiteral("SaveFile"));
    call << request.parentWindow << request.title << options;
    // The timeout covers only the reply that names the request, not the time the user spends in
    // the dialog; the choice comes later through Response.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kProbeTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusMessage reply = done->reply();
        if (reply.type() == QDBusMessage::ErrorMessage) {
            fail();
            return;
        }
        // An older portal names the request itself.
        const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
        // Response may arrive before this reply. By then requestPath_ is empty and would differ
        // from any path, so without the pending_ check a finished request would be subscribed to
        // again.
        if (pending_ && !path.isEmpty() && path != requestPath_)
            listen(path);
    });
}

void PortalFileChooser::listen(const QString& requestPath) {
    stopListening();
    // Kept because stopListening() must disconnect with the same path; empty means no
    // subscription.
    requestPath_ = requestPath;
    bus_.connect(QString::fromLatin1(portal::service), requestPath_, QString::fromLatin1(requestInterface),
                 QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
}

void PortalFileChooser::stopListening() {
    if (requestPath_.isEmpty())
        return;
    bus_.disconnect(QString::fromLatin1(portal::service), requestPath_, QString::fromLatin1(requestInterface),
                    QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
    requestPath_.clear();
}

void PortalFileChooser::onResponse(uint response, const QVariantMap& results) {
    if (!pending_)
        return;
    // Cleared before any signal goes out, so a slot may call save() again without its new state
    // being overwritten here.
    pending_ = false;
    stopListening();
    // 0: chosen; 1: the user cancelled; anything else: the dialog ended some other way.
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    const QUrl file = uris.isEmpty() ? QUrl() : QUrl(uris.first());
    // Response 0 with an empty list or a non-local URI ends in unavailable(), not chosen().
    if (response == 0 && file.isLocalFile())
        Q_EMIT chosen(file);
    else if (response == 1)
        Q_EMIT cancelled();
    else
        Q_EMIT unavailable();
}

void PortalFileChooser::fail() {
    if (!pending_)
        return;
    pending_ = false;
    stopListening();
    Q_EMIT unavailable();
}

} // namespace lumora

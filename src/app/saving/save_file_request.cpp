/*
 * Asks for one save location at a time and routes the question to one of three dialogs. `start()`
 * marks the request active, picks the route and either signals the QML side or asks the portal.
 * Answers come back through `finish()`, which ends the request with `chosen` or `cancelled`, while
 * `fallBack()` moves a request that is still active to the own dialog.
 */
#include "saving/save_file_request.h"

#include "saving/save_path_rules.h"

#include <QGuiApplication>

#if !defined(Q_OS_WIN)
#include "platform/portal_file_chooser.h"
#endif

namespace lumora {

SaveFileRequest::SaveFileRequest(QObject* parent) : QObject(parent) {}

SaveFileRequest::~SaveFileRequest() = default;

void SaveFileRequest::setTitle(const QString& title) {
    if (title_ != title) {
        title_ = title;
        Q_EMIT changed();
    }
}

void SaveFileRequest::setFileName(const QString& name) {
    if (fileName_ != name) {
        fileName_ = name;
        Q_EMIT changed();
    }
}

void SaveFileRequest::setSuffix(const QString& suffix) {
    if (suffix_ != suffix) {
        suffix_ = suffix;
        Q_EMIT changed();
    }
}

void SaveFileRequest::setFilterName(const QString& name) {
    if (filterName_ != name) {
        filterName_ = name;
        Q_EMIT changed();
    }
}

void SaveFileRequest::setWindow(QWindow* window) {
    if (window_ != window) {
        window_ = window;
        Q_EMIT changed();
    }
}

QString SaveFileRequest::folder() const {
    return saving::defaultFolder();
}

QUrl SaveFileRequest::folderUrl() const {
    return QUrl::fromLocalFile(folder());
}

bool SaveFileRequest::platformDialogs() {
#if defined(Q_OS_WIN)
    return true;
#else
    return false;
#endif
}

void SaveFileRequest::start() {
    if (active_)
        return;
    // Set before a dialog is asked for: a handler that answers at once through `finish()` would
    // otherwise be ignored.
    setActive(true);
    // Without a window on a screen (offscreen, minimal) the system's or the desktop's dialog would
    // have nothing to stand over, on any platform.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        setRoute(OwnDialog);
        Q_EMIT ownDialogWanted();
        return;
    }
    if (platformDialogs()) {
        setRoute(PlatformDialog);
        Q_EMIT platformDialogWanted();
        return;
    }
    askPortal();
}

void SaveFileRequest::askPortal() {
#if !defined(Q_OS_WIN)
    // Made on first need and kept for later requests, so its signals are connected once; as a
    // child it is deleted with this object.
    if (!portal_) {
        portal_ = new PortalFileChooser(this);
        connect(portal_, &PortalFileChooser::chosen, this, [this](const QUrl& file) { finish(file); });
        connect(portal_, &PortalFileChooser::cancelled, this, [this] { finish({}); });
        connect(portal_, &PortalFileChooser::unavailable, this, &SaveFileRequest::fallBack);
    }
    setRoute(PortalDialog);
    PortalFileChooser::SaveRequest request;
    // The portal takes an X11 parent as "x11:" and the window id in hexadecimal: id 255 gives
    // "x11:ff". On other platforms no parent is set here.
    if (window_ && QGuiApplication::platformName() == QLatin1String("xcb"))
        request.parentWindow = QStringLiteral("x11:%1").arg(window_->winId(), 0, 16);
    request.title = title_;
    request.fileName = fileName_;
    request.folder = folder();
    request.filterName = filterName_;
    // Suffix "csv" gives "*.csv"; without a suffix the pattern is empty.
    request.pattern = suffix_.isEmpty() ? QString() : QStringLiteral("*.") + suffix_;
    portal_->save(request);
#endif
}

void SaveFileRequest::fallBack() {
    if (!active_)
        return;
    // The request stays active, so `start()` does nothing until the own dialog answers through
    // `finish()`.
    setRoute(OwnDialog);
    Q_EMIT ownDialogWanted();
}

void SaveFileRequest::finish(const QUrl& file) {
    if (!active_)
        return;
    // Ended before the signal, so a handler may call `start()` for the next file at once; a second
    // answer to this request is dropped by the check above.
    setActive(false);
    if (file.isEmpty())
        Q_EMIT cancelled();
    else
        Q_EMIT chosen(file);
}

void SaveFileRequest::setRoute(Route route) {
    if (route_ != route) {
        route_ = route;
        Q_EMIT routeChanged();
    }
}

void SaveFileRequest::setActive(bool active) {
    if (active_ != active) {
        active_ = active;
        Q_EMIT activeChanged();
    }
}

} // namespace lumora

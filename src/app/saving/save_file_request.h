#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class PortalFileChooser;

// One "where shall this be saved?" question, asked the way this platform asks it: Windows' own save
// dialog; on Linux the desktop portal's file chooser where one runs on the session bus; otherwise
// (and when the portal fails) the console's own save dialog, which the QML side opens on
// ownDialogWanted. Every dialog asks before it replaces a file. The answer comes as chosen(file) or
// cancelled(); the dialogs the QML side opens report theirs through finish().
class SaveFileRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    // The name proposed, with its suffix: "peserta-2026-12-15.csv".
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY changed)
    // Added to a name typed without it; also which files the own dialog lists. Empty for any file.
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix NOTIFY changed)
    // The kind of file, for the dialogs' filter: "Berkas CSV".
    Q_PROPERTY(QString filterName READ filterName WRITE setFilterName NOTIFY changed)
    Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY changed)
    // Where the dialogs open: the documents folder when it exists, else the home folder.
    Q_PROPERTY(QString folder READ folder NOTIFY changed)
    Q_PROPERTY(QUrl folderUrl READ folderUrl NOTIFY changed)
    Q_PROPERTY(Route route READ route NOTIFY routeChanged)
    // While a dialog is open or the portal is asked; a second start() meanwhile does nothing.
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)

public:
    enum Route { NoRoute, OwnDialog, PlatformDialog, PortalDialog };
    Q_ENUM(Route)

    explicit SaveFileRequest(QObject* parent = nullptr);
    ~SaveFileRequest() override;

    QString title() const { return title_; }
    void setTitle(const QString& title);
    QString fileName() const { return fileName_; }
    void setFileName(const QString& name);
    QString suffix() const { return suffix_; }
    void setSuffix(const QString& suffix);
    QString filterName() const { return filterName_; }
    void setFilterName(const QString& name);
    QWindow* window() const { return window_; }
    void setWindow(QWindow* window);
    QString folder() const;
    QUrl folderUrl() const;
    Route route() const { return route_; }
    bool active() const { return active_; }

    // Whether this platform's own dialog serves (Windows).
    static bool platformDialogs();

    Q_INVOKABLE void start();
    // The answer of a dialog opened on ownDialogWanted or platformDialogWanted: a file, or an empty
    // address for "Batal".
    Q_INVOKABLE void finish(const QUrl& file);
    // The platform's dialog could not be made: the console's own is asked for instead.
    Q_INVOKABLE void fallBack();

Q_SIGNALS:
    void changed();
    void routeChanged();
    void activeChanged();
    void ownDialogWanted();
    void platformDialogWanted();
    void chosen(const QUrl& file);
    void cancelled();

private:
    void askPortal();
    void setRoute(Route route);
    void setActive(bool active);

    QString title_;
    QString fileName_;
    QString suffix_;
    QString filterName_;
    QPointer<QWindow> window_;
    Route route_ = NoRoute;
    bool active_ = false;
    PortalFileChooser* portal_ = nullptr;
};

} // namespace lumora

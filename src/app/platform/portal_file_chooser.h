#pragma once

// The desktop portal's file chooser (org.freedesktop.portal.FileChooser), over the session bus: the
// desktop's own save dialog on Linux where a portal with a file chooser runs. Never compiled for
// Windows, whose own dialog the toolkit opens.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace lumora {

class PortalFileChooser : public QObject {
    Q_OBJECT
public:
    struct SaveRequest {
        QString parentWindow; // "x11:<id in hex>", or empty
        QString title;
        QString fileName;   // proposed
        QString folder;     // where it opens, a local path
        QString filterName; // "Berkas CSV"; with no pattern, no filter
        QString pattern;    // "*.csv"
    };

    explicit PortalFileChooser(QObject* parent = nullptr,
                               QDBusConnection bus = QDBusConnection::sessionBus());

    // Asks the portal for a file to save to. Exactly one of the signals follows, never before this
    // returns. The dialog, and the question before a file is replaced, are the desktop's.
    void save(const SaveRequest& request);

Q_SIGNALS:
    void chosen(const QUrl& file);
    void cancelled();
    // No portal, no file chooser in it, or it failed: the caller shows its own dialog.
    void unavailable();

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap& results);

private:
    void send(const SaveRequest& request);
    void listen(const QString& requestPath);
    void stopListening();
    void fail();

    QDBusConnection bus_;
    QString requestPath_;
    bool pending_ = false;
};

} // namespace lumora

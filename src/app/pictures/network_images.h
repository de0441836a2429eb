#pragma once

#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QQmlNetworkAccessManagerFactory>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QNetworkReply;

namespace lumora {

// Where pictures from the service may come from. QML's Image reads file:, qrc: and data: addresses
// itself, without the network access manager, so every address the service sends is checked here
// before it reaches an Image.
class ImageAddress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // True only for an http or https address with a host. Any other scheme shows the fallback.
    Q_INVOKABLE static bool isLoadable(const QString& address);
};

// The QML engine's own network access: pictures only, over http and https, never with the session's
// Authorization header and never cached on disk. Anything else is refused with an error reply, which
// makes an Image show its fallback.
class ImageNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;
};

// Pictures from the service, for the items that show them (avatars, the photo viewer).
namespace pictures {
// The most a picture may weigh before decoding.
inline constexpr qint64 maximumBytes = 16 * 1024 * 1024;

// The one download in flight for an item that shows a picture: through the engine's network access,
// http and https only, aborted once it grows past maximumBytes. Starting another one, cancel() or the
// download's end abandons the one before.
class Download {
public:
    using Done = std::function<void(std::optional<QByteArray> body)>;

    Download() = default;
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;
    ~Download() { cancel(); }

    // Starts the download for `owner` (a QML item: its engine's network access is used); `done` gets
    // the body of a 2xx answer without error, or nothing. False, without any request, for an address
    // that is not http or https or an owner without an engine.
    bool start(QObject& owner, const QString& address, Done done);
    void cancel();

private:
    QPointer<QNetworkReply> reply_;
};

// Decodes the bytes at the size `sizeFor` gives for the picture's own, upright size (never larger
// than that size, which QImageReader cannot enlarge anyway); EXIF orientation is applied. A null
// image when the bytes are no picture.
QImage decode(QByteArray bytes, const std::function<QSize(QSize)>& sizeFor);
} // namespace pictures

class ImageNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override;
};

} // namespace lumora

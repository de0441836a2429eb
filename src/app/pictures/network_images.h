#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QtQml/qqmlregistration.h>
#include <chrono>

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

    // The longest a picture may take to arrive, from the request to its last byte, as long as a data
    // request may wait for its answer. A host that trickles bytes would otherwise keep a picture
    // loading, and one of the few connections to that host busy, for as long as it likes.
    static constexpr std::chrono::milliseconds defaultTimeLimit{20000};
    std::chrono::milliseconds timeLimit() const { return timeLimit_; }
    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    std::chrono::milliseconds timeLimit_ = defaultTimeLimit;
};

class ImageNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override;
};

} // namespace lumora

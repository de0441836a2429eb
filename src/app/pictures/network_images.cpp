#include "pictures/network_images.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace lumora {

namespace {

bool isRemote(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// An answer that never touches the network: it ends at once with an error, from the event loop, as
// a real reply would.
class RefusedReply : public QNetworkReply {
public:
    RefusedReply(const QNetworkRequest& request, QNetworkAccessManager::Operation operation, QObject* parent)
        : QNetworkReply(parent) {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        setError(ProtocolUnknownError, QStringLiteral("Alamat gambar tidak didukung"));
        setFinished(true);
        QTimer::singleShot(0, this, [this] {
            Q_EMIT errorOccurred(ProtocolUnknownError);
            Q_EMIT finished();
        });
    }
    void abort() override {}
    qint64 bytesAvailable() const override { return 0; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

} // namespace

bool ImageAddress::isLoadable(const QString& address) {
    return isRemote(QUrl(address, QUrl::StrictMode));
}

QNetworkReply* ImageNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest& request,
                                                        QIODevice* outgoingData) {
    if (operation != GetOperation || !isRemote(request.url()))
        return new RefusedReply(request, operation, this);
    QNetworkRequest plain(request);
    plain.setRawHeader("Authorization", QByteArray());
    plain.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    plain.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Never from https down to http, whatever the server's redirect says.
    plain.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = QNetworkAccessManager::createRequest(operation, plain, outgoingData);
    // For the whole transfer, not the gaps between bytes: a trickle never leaves a gap long enough.
    QTimer::singleShot(timeLimit_, Qt::PreciseTimer, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
    return reply;
}

QNetworkAccessManager* ImageNetworkAccessManagerFactory::create(QObject* parent) {
    return new ImageNetworkAccessManager(parent);
}

} // namespace lumora

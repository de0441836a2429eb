#include "network_images.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QQmlEngine>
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
    return QNetworkAccessManager::createRequest(operation, plain, outgoingData);
}

namespace pictures {

bool Download::start(QObject& owner, const QString& address, Done done) {
    cancel();
    QQmlEngine* engine = qmlEngine(&owner);
    if (!engine || !ImageAddress::isLoadable(address))
        return false;
    QNetworkReply* reply = engine->networkAccessManager()->get(QNetworkRequest(QUrl(address)));
    reply_ = reply;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maximumBytes || total > maximumBytes)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &owner, [this, reply, done = std::move(done)] {
        reply->deleteLater();
        if (reply != reply_)
            return;
        reply_ = nullptr;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
            done(std::nullopt);
        else
            done(reply->readAll());
    });
    return true;
}

void Download::cancel() {
    if (!reply_)
        return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
}

QImage decode(QByteArray bytes, const std::function<QSize(QSize)>& sizeFor) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid()) {
        // The reader scales before it turns the picture upright.
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        const QSize wanted = sizeFor(turned ? stored.transposed() : stored);
        if (wanted.isValid() && wanted != (turned ? stored.transposed() : stored))
            reader.setScaledSize(turned ? wanted.transposed() : wanted);
    }
    return reader.read();
}

} // namespace pictures

QNetworkAccessManager* ImageNetworkAccessManagerFactory::create(QObject* parent) {
    return new ImageNetworkAccessManager(parent);
}

} // namespace lumora

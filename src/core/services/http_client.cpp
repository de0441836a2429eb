#include "services/http_client.h"

#include "services/off_thread.h"

#include "json/format_exception.h"
#include <QCoro/QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace lumora {

namespace {

constexpr int maxRedirects = 5;
// Bodies from this size on are parsed on a worker thread: a list of ten thousand records takes
// milliseconds to parse, which the window would otherwise spend not drawing. Smaller ones cost less
// than the hop.
constexpr qsizetype offThreadParseBytes = 64 * 1024;

// Codes below 200 are transport and proxy problems (refused, reset, closed mid-body, TLS, unknown
// host); from 200 on QNetworkReply reports an HTTP status that did arrive, which we judge ourselves.
bool isTransportError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && int(error) < 200;
}

// Scheme, host and port: where a request's credentials may go.
bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

bool isRedirectError(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::TooManyRedirectsError || error == QNetworkReply::InsecureRedirectError;
}

// An empty (or blank) body is no answer; anything else must be one complete JSON value.
std::optional<JsonDocument> parseBody(QByteArray bytes) {
    if (bytes.trimmed().isEmpty())
        return std::nullopt;
    return JsonDocument::parseBytes(std::move(bytes));
}

std::optional<JsonDocument> parseBodyLeniently(const QByteArray& bytes) {
    try {
        return parseBody(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A part name (or file name) inside the quotes of Content-Disposition. A quote would end it early
// and a line break would end the header line, letting the name add headers or parts of its own; the
// three are percent-encoded, as browsers do.
QString quotedPartName(QString name) {
    name.replace(QLatin1Char('"'), QString::fromUtf8("%22"));
    name.replace(QLatin1Char('\r'), QString::fromUtf8("%0D"));
    name.replace(QLatin1Char('\n'), QString::fromUtf8("%0A"));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QHttpMultiPart* buildForm(const MultipartForm& form, QObject* parent) {
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    for (const auto& [name, value] : form.fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QString::fromUtf8("form-data; name=%1").arg(quotedPartName(name)));
        part.setBody(value.toUtf8());
        multipart->append(part);
    }
    return multipart;
}

// Waits until a reply has finished and resumes from the event loop, never inside `finished`: a
// client that aborts its replies as it goes is not re-entered from its own destructor.
struct ReplyFinished {
    QNetworkReply* reply;
    bool await_ready() const { return reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> handle) const {
        QObject::connect(
            reply, &QNetworkReply::finished, reply, [handle] { detail::resumeLater(handle); },
            Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}
};

// The failure of a request whose client was destroyed while it ran.
RequestFailure abandoned(ApiRequest request) {
    return RequestFailure(RequestFailureKind::other, std::move(request), std::nullopt,
                          QString::fromUtf8("Permintaan dibatalkan."));
}

// Watches one reply for its time-outs and its size. The connect clock runs until the request has been
// written; the receive clock then runs for the head and restarts with every chunk of the body. The
// overall clock (one for the whole exchange, kept across redirects) never restarts.
struct TransferWatch {
    QTimer connectTimer;
    QTimer receiveTimer;
    std::optional<RequestFailureKind> expired;
    QByteArray body;
};

// Qt's own buffer of a reply: small, so the network thread stops reading while the body waits here,
// and the cap is checked every few kilobytes instead of after a queue of progress signals.
constexpr qint64 replyBufferBytes = 256 * 1024;

QString megabytesText(qint64 bytes) {
    return QString::number(std::max<qint64>(1, bytes / (1024 * 1024)));
}

} // namespace

HttpClient::HttpClient(ClientOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), manager_(new QNetworkAccessManager(this)) {
    manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

HttpClient::~HttpClient() {
    // Every request still running ends now, with a failure its caller receives from the event loop
    // after this client is gone; none stays suspended for ever.
    abortAll();
}

void HttpClient::abortAll() {
    for (QNetworkReply* reply : manager_->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly))
        reply->abort();
}

QUrl HttpClient::urlFor(const ApiRequest& request) const {
    QUrl url(options_.baseUrl.toString() + request.path);
    static const QRegularExpression repeatedSlashes(QString::fromUtf8("/{2,}"));
    url.setPath(url.path().replace(repeatedSlashes, QString::fromUtf8("/")));
    if (!request.query.isEmpty()) {
        QByteArray query;
        for (const auto& [name, value] : request.query) {
            if (!query.isEmpty())
                query += '&';
            query += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        }
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    }
    return url;
}

QNetworkReply* HttpClient::start(const ApiRequest& request, const QUrl& url, const QByteArray& method,
                                 bool withBody) {
    QNetworkRequest wire(url);
    wire.setRawHeader("Accept", "application/json");
    for (const auto& [name, value] : request.headers.entries())
        wire.setRawHeader(name.toUtf8(), value.toUtf8());

    if (!withBody)
        return manager_->get(wire);
    if (const auto* json = std::get_if<nlohmann::ordered_json>(&request.body)) {
        if (!request.headers.contains(QString::fromUtf8("content-type")))
            wire.setRawHeader("Content-Type", "application/json");
        return manager_->sendCustomRequest(wire, method, QByteArray::fromStdString(json->dump()));
    }
    if (const auto* form = std::get_if<MultipartForm>(&request.body)) {
        // The parts are made anew for every send: a multipart device can be read only once.
        auto* multipart = buildForm(*form, nullptr);
        QNetworkReply* reply = manager_->sendCustomRequest(wire, method, multipart);
        multipart->setParent(reply);
        return reply;
    }
    if (method == "GET")
        return manager_->get(wire);
    return manager_->sendCustomRequest(wire, method);
}

QCoro::Task<ApiResponse> HttpClient::transfer(ApiRequest request) {
    // Redirects are followed here, not by Qt: Qt carries every header, the bearer token included,
    // to whatever host the Location names. We never go from https to http, and a request with
    // credentials never leaves its origin. Credentials are not only the bearer header: sign-in sends
    // the password and renewal and sign-out the refresh token in the body, and a 307 or 308 would
    // send that body again, as it is, to the other host.
    const QPointer<HttpClient> self(this);
    const QUrl origin = urlFor(request);
    const bool carriesCredentials = options_.everyRequestCarriesCredentials ||
                                    request.headers.contains(QString::fromUtf8("authorization")) ||
                                    !std::holds_alternative<std::monostate>(request.body);
    QUrl url = origin;
    QByteArray method = request.method;
    bool withBody = true;
    QNetworkReply* reply = nullptr;
    std::shared_ptr<TransferWatch> watch;
    // One overall clock for the whole exchange: it outlives each hop's reply, and whichever reply is
    // running when it strikes is aborted.
    auto overall = std::make_shared<QTimer>();
    overall->setSingleShot(true);
    overall->start(request.deadline.value_or(options_.totalTimeout));
    for (int hop = 0;; ++hop) {
        reply = start(request, url, method, withBody);
        reply->setReadBufferSize(replyBufferBytes);
        watch = std::make_shared<TransferWatch>();
        watch->connectTimer.setSingleShot(true);
        watch->receiveTimer.setSingleShot(true);
        const auto expire = [reply, watch](RequestFailureKind kind) {
            if (watch->expired || reply->isFinished())
                return;
            watch->expired = kind;
            reply->abort();
        };
        QObject::connect(&watch->connectTimer, &QTimer::timeout, reply,
                         [expire] { expire(RequestFailureKind::connectionTimeout); });
        QObject::connect(&watch->receiveTimer, &QTimer::timeout, reply,
                         [expire] { expire(RequestFailureKind::receiveTimeout); });
        QObject::connect(overall.get(), &QTimer::timeout, reply,
                         [expire] { expire(RequestFailureKind::deadline); });
        const auto connected = [watch, receive = options_.receiveTimeout] {
            watch->connectTimer.stop();
            watch->receiveTimer.start(receive);
        };
        QObject::connect(reply, &QNetworkReply::requestSent, reply, connected);
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [watch](qint64 sent, qint64) {
            // A long upload is sending, not connecting; no send time-out applies.
            if (sent > 0)
                watch->connectTimer.stop();
        });
        const qint64 cap = options_.maxBodyBytes;
        // Anything arriving proves the connection and restarts the gap clock. A declared length over
        // the cap is refused before its body is read.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [connected, expire, reply, cap] {
            connected();
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > cap)
                expire(RequestFailureKind::tooLarge);
        });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [connected, expire, reply, watch, cap] {
            connected();
            if (watch->expired)
                return;
            watch->body += reply->read(cap + 1 - watch->body.size());
            if (watch->body.size() > cap) {
                watch->body.clear();
                expire(RequestFailureKind::tooLarge);
            }
        });
        watch->connectTimer.start(options_.connectTimeout);

        co_await ReplyFinished{reply};
        if (!self)
            throw abandoned(std::move(request)); // the reply went with the client
        watch->connectTimer.stop();
        watch->receiveTimer.stop();
        reply->deleteLater();

        if (watch->expired) {
            switch (*watch->expired) {
            case RequestFailureKind::connectionTimeout:
                throw RequestFailure(*watch->expired, std::move(request), std::nullopt,
                                     QString::fromUtf8("Koneksi ke server melewati batas waktu."));
            case RequestFailureKind::tooLarge:
                throw RequestFailure(*watch->expired, std::move(request), std::nullopt,
                                     QString::fromUtf8("Jawaban server terlalu besar (lebih dari %1 MB); "
                                                       "pengunduhan dihentikan.")
                                         .arg(megabytesText(cap)));
            default:
                throw RequestFailure(*watch->expired, std::move(request), std::nullopt,
                                     QString::fromUtf8("Server tidak mengirim jawaban dalam batas waktu."));
            }
        }
        if (reply->error() == QNetworkReply::OperationCanceledError)
            throw abandoned(std::move(request)); // aborted by abortAll()

        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray location = reply->rawHeader("Location");
        const bool redirect = (code == 301 || code == 302 || code == 303 || code == 307 || code == 308);
        if (!redirect || location.isEmpty())
            break;
        if (hop == maxRedirects) {
            throw RequestFailure(RequestFailureKind::other, std::move(request), std::nullopt,
                                 QString::fromUtf8("Pengalihan alamat oleh server gagal: terlalu banyak "
                                                   "pengalihan."));
        }
        const QUrl next = url.resolved(QUrl::fromEncoded(location));
        const bool downgrade =
            origin.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https");
        if (!next.isValid() || downgrade) {
            throw RequestFailure(RequestFailureKind::other, std::move(request), std::nullopt,
                                 QString::fromUtf8("Server mengalihkan permintaan ke alamat lain yang tidak "
                                                   "aman; pengalihan ditolak."));
        }
        if (carriesCredentials && !sameOrigin(origin, next)) {
            throw RequestFailure(RequestFailureKind::other, std::move(request), std::nullopt,
                                 QString::fromUtf8("Server mengalihkan permintaan ke server lain. Agar kata "
                                                   "sandi dan token sesi tidak ikut terkirim ke sana, "
                                                   "pengalihan ditolak."));
        }
        // As browsers do: 303 always, and 301/302 after a POST, continue as a GET without body.
        if (code == 303 || ((code == 301 || code == 302) && method == "POST")) {
            method = "GET";
            withBody = false;
        }
        url = next;
    }

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isRedirectError(error)) {
        throw RequestFailure(
            RequestFailureKind::other, std::move(request), std::nullopt,
            QString::fromUtf8("Pengalihan alamat oleh server gagal: %1").arg(reply->errorString()));
    }
    // A status line outside 200-299 is the service's refusal, whatever Qt calls it: it reports a 407
    // as a proxy error and a 401 with a challenge as an authentication error, but the status and
    // the body that says why are the answer's own.
    const bool refused = status.isValid() && (status.toInt() < 200 || status.toInt() > 299);
    if (isTransportError(error) && !refused) {
        throw RequestFailure(RequestFailureKind::connectionError, std::move(request), std::nullopt,
                             QString::fromUtf8("Koneksi ke server gagal: %1").arg(reply->errorString()));
    }
    if (error != QNetworkReply::NoError && !status.isValid()) {
        throw RequestFailure(RequestFailureKind::other, std::move(request), std::nullopt,
                             QString::fromUtf8("Permintaan ke server gagal: %1").arg(reply->errorString()));
    }
    // A successful status whose body could not be read to its end: say so rather than calling the
    // part that did arrive malformed JSON. Qt stops a compressed body that unpacks to far more than
    // it weighs (a "zip bomb") with UnknownContentError.
    if (error != QNetworkReply::NoError && !refused) {
        throw RequestFailure(RequestFailureKind::other, std::move(request), std::nullopt,
                             error == QNetworkReply::UnknownContentError
                                 ? QString::fromUtf8("Jawaban server terkompresi dan terlalu besar setelah "
                                                     "dibuka; pengunduhan dihentikan.")
                                 : QString::fromUtf8("Jawaban server tidak dapat dibaca sampai selesai: %1")
                                       .arg(reply->errorString()));
    }

    QByteArray bytes = std::move(watch->body);
    bytes += reply->read(options_.maxBodyBytes + 1 - bytes.size());
    if (bytes.size() > options_.maxBodyBytes) {
        throw RequestFailure(RequestFailureKind::tooLarge, std::move(request), std::nullopt,
                             QString::fromUtf8("Jawaban server terlalu besar (lebih dari %1 MB); "
                                               "pengunduhan dihentikan.")
                                 .arg(megabytesText(options_.maxBodyBytes)));
    }
    const int statusCode = status.toInt();
    if (statusCode < 200 || statusCode > 299) {
        // The body of a refusal may carry the service's "message"; an unreadable one is dropped.
        ApiResponse response{statusCode, parseBodyLeniently(bytes)};
        throw RequestFailure(
            RequestFailureKind::badResponse, std::move(request), std::move(response),
            QString::fromUtf8("Server menolak permintaan dengan status %1.").arg(statusCode));
    }
    const QString unreadable =
        QString::fromUtf8("Jawaban server bukan JSON yang valid (status %1).").arg(statusCode);
    if (request.readerChecksBody) {
        if (bytes.trimmed().isEmpty())
            co_return ApiResponse{statusCode, std::nullopt};
        // Thrown by the reader (or the first call for the tree) that finds the text is no JSON.
        auto refuse = [request, statusCode, unreadable] {
            throw RequestFailure(RequestFailureKind::other, request, ApiResponse{statusCode, std::nullopt},
                                 unreadable);
        };
        co_return ApiResponse{statusCode, JsonDocument::unchecked(std::move(bytes), std::move(refuse))};
    }
    std::optional<JsonDocument> body;
    try {
        if (bytes.size() >= offThreadParseBytes) {
            auto parsing =
                offThread([bytes = std::move(bytes)]() mutable { return parseBody(std::move(bytes)); });
            body = co_await parsing;
        } else {
            body = parseBody(std::move(bytes));
        }
    } catch (const std::exception&) {
        throw RequestFailure(RequestFailureKind::other, std::move(request),
                             ApiResponse{statusCode, std::nullopt}, unreadable);
    }
    co_return ApiResponse{statusCode, std::move(body)};
}

QCoro::Task<ApiResponse> HttpClient::resend(ApiRequest request) {
    co_return co_await transfer(std::move(request));
}

QCoro::Task<ApiResponse> HttpClient::fetch(ApiRequest request) {
    const QPointer<HttpClient> self(this);
    std::optional<RequestFailure> failure;
    try {
        co_return co_await transfer(request);
    } catch (const RequestFailure& caught) {
        if (!self || !errorHandler_)
            throw;
        failure = caught;
    }

    // Failures take turns in the handler, in the order they happened. A client destroyed meanwhile
    // hands nothing more to its handler.
    co_await errorTurn_.acquire();
    if (!self)
        throw std::move(*failure);
    ErrorDecision decision;
    std::exception_ptr handlerError;
    try {
        decision = co_await errorHandler_(*failure);
    } catch (...) {
        handlerError = std::current_exception();
    }
    if (self)
        errorTurn_.release();

    if (handlerError)
        std::rethrow_exception(handlerError);
    switch (decision.action) {
    case ErrorDecision::Action::resolve:
        co_return std::move(*decision.answer);
    case ErrorDecision::Action::reject:
        throw std::move(*decision.failure);
    case ErrorDecision::Action::passOn:
        break;
    }
    throw std::move(*failure);
}

} // namespace lumora

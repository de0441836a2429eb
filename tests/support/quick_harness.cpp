/*
 * Scripts the service a console under test talks to and gives the test a fresh gate to drive. Each
 * request reaches replyTo(), which picks a reply from the state the test has set and tells
 * served() about it. The calls that begin a new session go through startOver(), which clears that
 * state, marks where the server's request log stands and builds the gate. The request counters
 * then read the log from that mark. Replies are sent from the event loop, so a test has to let it
 * run before it looks at results.
 */
#include "quick_harness.h"

#include "services/session_service.h"

#include <QAccessible>
#include <QBuffer>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <chrono>

namespace lumora::test {

namespace {

// Lies outside the service's base path, so the server leaves such a route whole: it keeps its
// leading slash, while a data route has none.
const QLatin1String mediaPath("/media/");

bool isMedia(const RecordedRequest& request) {
    return request.route.startsWith(mediaPath);
}

// Adds a node's name before those of its children, so the list follows the tree from the top down.
// A hidden node ends its branch, and the depth limit ends the walk should a tree lead back into
// itself.
void collectShown(QAccessibleInterface* node, QStringList& names, int depth) {
    if (!node || !node->isValid() || depth > 64)
        return;
    const QAccessible::State state = node->state();
    if (state.invisible || state.offscreen)
        return;
    const QString name = node->text(QAccessible::Name);
    if (!name.isEmpty())
        names.append(name);
    for (int i = 0; i < node->childCount(); ++i)
        collectShown(node->child(i), names, depth + 1);
}

} // namespace

// The server listens before the members declared after it exist. That works because the handler
// runs from the event loop, by which time the harness is complete. The desktop handler is found by
// the name "opened", so that method must remain a slot.
ConsoleHarness::ConsoleHarness(QObject* parent)
    : QObject(parent), server_([this](const RecordedRequest& request) { return replyTo(request); }) {
    // No test hands the user's own desktop a file: the addresses are kept for the test to read.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "opened");
}

ConsoleHarness::~ConsoleHarness() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The gate is a child of this object, but ~QObject would delete it only after the server and
    // the store pointer had gone. Deleting it here lets it end while both still exist.
    delete gate_;
}

SessionGate* ConsoleHarness::newGate(const QString& role) {
    // The role is pasted into the JSON as it is, so it must not need escaping.
    return signIn(
        QStringLiteral(R"({"id":7,"name":"Sari","email":"sari@lumora.test","role":"%1"})").arg(role));
}

SessionGate* ConsoleHarness::signIn(const QString& userJson) {
    return startOver(signedInStore(userJson));
}

SessionGate* ConsoleHarness::signedOutGate() {
    return startOver(std::make_shared<MemoryStore>());
}

SessionGate* ConsoleHarness::restart() {
    // Nothing is cleared here, so delays, failures and set answers stay, and the request counts
    // run on from before the restart.
    return startGate();
}

QString ConsoleHarness::storedUser() const {
    return store_ ? store_->value(SessionService::userKey).value_or(QString()) : QString();
}

void ConsoleHarness::answer(const QString& route, int status, const QString& body, int delayMs) {
    ScriptedReply reply = ScriptedReply::json(status, body.toUtf8());
    reply.delayMs = delayMs;
    answers_.insert(route, reply);
}

void ConsoleHarness::answerWith(int status, const QString& body, int delayMs) {
    ScriptedReply reply = ScriptedReply::json(status, body.toUtf8());
    reply.delayMs = delayMs;
    everyAnswer_ = reply;
}

int ConsoleHarness::requestCount(const QString& route) const {
    int count = 0;
    // Routes carry no query, so requests for "users?page=1" and "users?page=2" both count for
    // "users".
    for (const auto& request : sinceGate())
        count += request.route == route ? 1 : 0;
    return count;
}

QString ConsoleHarness::lastBody(const QString& route) const {
    const auto requests = sinceGate();
    // Walks back from the newest request. An empty result can mean no request or one with an empty
    // body; requestCount() tells them apart.
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->route == route)
            return QString::fromUtf8(it->body);
    }
    return {};
}

int ConsoleHarness::mediaRequests() const {
    int count = 0;
    for (const auto& request : sinceGate())
        count += isMedia(request) ? 1 : 0;
    return count;
}

bool ConsoleHarness::tokenSentToMedia() const {
    // Reads the whole log and not sinceGate(), so a header sent under an earlier gate still shows.
    for (const auto& request : server_.requests()) {
        if (isMedia(request) && !request.header("Authorization").isNull())
            return true;
    }
    return false;
}

QString ConsoleHarness::mediaUrl(const QString& name) const {
    return QStringLiteral("http://127.0.0.1:%1%2%3").arg(server_.port()).arg(mediaPath, name);
}

QString ConsoleHarness::pathFor(const QString& name) const {
    return dir_.filePath(name);
}

QString ConsoleHarness::urlFor(const QString& path) const {
    return QUrl::fromLocalFile(path).toString();
}

QString ConsoleHarness::readFile(const QString& path) const {
    QFile file(path);
    // A file that can't be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool ConsoleHarness::writeFile(const QString& path, const QString& text) const {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

bool ConsoleHarness::removeFile(const QString& path) const {
    return QFile::remove(path);
}

QString ConsoleHarness::firstBytes(const QString& path, int count) const {
    QFile file(path);
    // Two digits for each byte: a file that starts with the UTF-8 mark gives "efbbbf". A shorter
    // file gives fewer digits.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.read(count).toHex()) : QString();
}

QStringList ConsoleHarness::shownAccessibleNames(QQuickItem* item) const {
    QStringList names;
    if (item && item->window())
        collectShown(QAccessible::queryAccessibleInterface(item->window()), names, 0);
    return names;
}

QByteArray ConsoleHarness::png(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x2E, 0x7D, 0x32));
    // The painter is a temporary that ends with this statement, so drawing is finished before the
    // image is saved.
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height() / 2, QColor(0xF9, 0xA8, 0x25));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ScriptedReply ConsoleHarness::fixtureAnswer(const RecordedRequest&) {
    return ScriptedReply::json(200, R"({"success":true,"data":{}})");
}

void ConsoleHarness::served(const RecordedRequest&, const ScriptedReply&) {}

void ConsoleHarness::serveMedia(const QString& name, QByteArray bytes, QByteArray contentType) {
    // Files survive startOver(), so one served once stays for later gates. The same name again
    // replaces it.
    media_.insert(name, Media{std::move(bytes), std::move(contentType)});
}

ApiOptions ConsoleHarness::serviceOptions() const {
    using namespace std::chrono_literals;
    return ApiOptions{server_.baseUrl(), 2000ms, 2000ms};
}

std::shared_ptr<MemoryStore> ConsoleHarness::signedInStore(const QString& userJson) {
    auto store = std::make_shared<MemoryStore>();
    store->setValue(SessionService::userKey, userJson);
    store->setValue(SessionService::tokenKey, QStringLiteral("token-1"));
    store->setValue(SessionService::refreshTokenKey, QStringLiteral("refresh-1"));
    // Local time with milliseconds and no zone mark.
    store->setValue(SessionService::expiresAtKey, QDateTime::currentDateTime().addSecs(3600).toString(
                                                      QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    return store;
}

// An answer set by the test comes first, then the files, then the failure, then the fixture; only
// those the test did not set itself wait for setDelay().
ScriptedReply ConsoleHarness::replyTo(const RecordedRequest& request) {
    ScriptedReply reply;
    if (const auto set = answers_.constFind(request.route); set != answers_.constEnd()) {
        reply = *set;
    } else if (everyAnswer_) {
        reply = *everyAnswer_;
    } else {
        if (isMedia(request)) {
            // Cuts the prefix: "/media/a.png" is looked up as "a.png". Files are not touched by
            // setFailing().
            const auto file = media_.constFind(request.route.mid(mediaPath.size()));
            if (file == media_.constEnd()) {
                reply = ScriptedReply::json(404, R"({"message":"Tidak ditemukan."})");
            } else {
                reply.body = file->bytes;
                reply.contentType = file->contentType;
            }
        } else if (failing_) {
            reply = ScriptedReply::json(500, R"({"message":"Layanan sedang bermasalah."})");
        } else {
            reply = fixtureAnswer(request);
        }
        // Added to any wait the fixture gave its own reply: 100 ms there and setDelay(300) make
        // 400 ms.
        reply.delayMs += delayMs_;
    }
    // Runs as the request arrives, before the reply's delay, so what it changes already holds for
    // a request that comes in during that wait.
    served(request, reply);
    return reply;
}

SessionGate* ConsoleHarness::startOver(std::shared_ptr<MemoryStore> store) {
    store_ = std::move(store);
    answers_.clear();
    everyAnswer_.reset();
    delayMs_ = 0;
    failing_ = false;
    counted_ = server_.requests().size();
    // Comes after the clearing, so answers set in an override are kept, and before the gate is
    // built, so its first request already meets them.
    resetFixture();
    return startGate();
}

SessionGate* ConsoleHarness::startGate() {
    // The old gate goes first, so pointers a test still holds to it are dead from here. The new
    // one has a parent, which keeps the QML engine from taking ownership of it.
    delete gate_;
    gate_ = new SessionGate(store_, serviceOptions(), this);
    return gate_;
}

QList<RecordedRequest> ConsoleHarness::sinceGate() const {
    // The log only grows, so a position is enough as a mark: with 5 requests at the start and 8
    // now, the last 3 are returned.
    return server_.requests().mid(counted_);
}

} // namespace lumora::test

#pragma once

// The harness of the Qt Quick tests that run the console against a scripted service: what their QML
// sees as `harness`. It owns a scripted server on 127.0.0.1, the gate of the current test and its
// store, the files the service hands out under /media/, a folder of the run's own and a catcher for
// the addresses the console gives the desktop. A test derives from it for its own data: the answers
// of the routes it reads (fixtureAnswer), what a request changes on the service (served) and what a
// new gate starts from (resetFixture).
#include "scripted_server.h"
#include "services/api_service.h"
#include "services/memory_store.h"
#include "session/session_gate.h"

#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>

class QQuickItem;

namespace lumora::test {

class ConsoleHarness : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList openedUrls READ openedUrls)

public:
    explicit ConsoleHarness(QObject* parent = nullptr);
    ~ConsoleHarness() override;

    // A new gate whose store holds a fresh session of a user of `role`; the previous gate goes and
    // the service answers again as the fixture does (see startOver).
    Q_INVOKABLE lumora::SessionGate* newGate(const QString& role = QStringLiteral("mentor"));
    // The same with the user as the store keeps it (its JSON).
    Q_INVOKABLE lumora::SessionGate* signIn(const QString& userJson);
    // A new gate on an empty store: nobody is signed in.
    Q_INVOKABLE lumora::SessionGate* signedOutGate();
    // The next start of the console: a new gate on the same store, the service's answers as they are.
    Q_INVOKABLE lumora::SessionGate* restart();
    // The user the store holds now, as JSON; empty without one.
    Q_INVOKABLE QString storedUser() const;

    // How the service answers `route` (relative to the base path) from now on, whatever the fixture
    // says; `delayMs` is this answer's own wait, setDelay() does not add to it.
    Q_INVOKABLE void answer(const QString& route, int status, const QString& body, int delayMs = 0);
    // The same for every route that has no answer of its own, files under /media/ included.
    Q_INVOKABLE void answerWith(int status, const QString& body, int delayMs = 0);
    // Delays every answer not set by answer() or answerWith() from now on.
    Q_INVOKABLE void setDelay(int ms) { delayMs_ = ms; }
    // Answers every request for data with a server error from now on, or again as usual.
    Q_INVOKABLE void setFailing(bool failing) { failing_ = failing; }

    // Requests to `route` since the last new gate, and the body of the last of them.
    Q_INVOKABLE int requestCount(const QString& route) const;
    Q_INVOKABLE QString lastBody(const QString& route) const;
    // Requests for files under /media/ since the last new gate.
    Q_INVOKABLE int mediaRequests() const;
    // Whether any request for a file carried an Authorization header, even an empty one, in this run.
    Q_INVOKABLE bool tokenSentToMedia() const;
    // The address of a file the service hands out: those served with serveMedia(), any other a 404.
    Q_INVOKABLE QString mediaUrl(const QString& name) const;

    // A path in the folder of this run, and the address of a local path as a file dialog gives it
    // and the desktop receives it (on Windows "file://" + "C:/..." would name a host).
    Q_INVOKABLE QString pathFor(const QString& name) const;
    Q_INVOKABLE QString urlFor(const QString& path) const;
    Q_INVOKABLE QString readFile(const QString& path) const;
    Q_INVOKABLE bool writeFile(const QString& path, const QString& text) const;
    Q_INVOKABLE bool removeFile(const QString& path) const;
    // The first bytes of a file in hexadecimal: a byte-order mark, which readFile() drops.
    Q_INVOKABLE QString firstBytes(const QString& path, int count = 3) const;

    // The names a screen reader finds walking the window's accessibility tree from its top, as the
    // platform bridge does: every node but those reported invisible or off the screen, and what lies
    // under them.
    Q_INVOKABLE QStringList shownAccessibleNames(QQuickItem* item) const;

    // The file addresses the console handed to the desktop, oldest first.
    QStringList openedUrls() const { return opened_; }

    // A PNG of `size`: green, its top-left quarter amber.
    static QByteArray png(QSize size);

public Q_SLOTS:
    void opened(const QUrl& url) { opened_ << url.toString(); }

protected:
    // The answer of a request for data that no answer() covers; the default is an empty success.
    virtual ScriptedReply fixtureAnswer(const RecordedRequest& request);
    // Called with each request and the answer chosen for it, before the answer goes.
    virtual void served(const RecordedRequest& request, const ScriptedReply& reply);
    // Called for each new gate but restart(), after the shared state is cleared.
    virtual void resetFixture() {}

    // The file `name` under /media/ from now on.
    void serveMedia(const QString& name, QByteArray bytes, QByteArray contentType);

    const ScriptedServer& server() const { return server_; }
    ApiOptions serviceOptions() const;
    // The folder of this run (pathFor() names files in it).
    QString folder() const { return dir_.path(); }
    // A store holding a session of the user (its JSON) that stays valid for an hour.
    static std::shared_ptr<MemoryStore> signedInStore(const QString& userJson);

private:
    struct Media {
        QByteArray bytes;
        QByteArray contentType;
    };

    ScriptedReply replyTo(const RecordedRequest& request);
    SessionGate* startOver(std::shared_ptr<MemoryStore> store);
    SessionGate* startGate();
    QList<RecordedRequest> sinceGate() const;

    QTemporaryDir dir_;
    ScriptedServer server_;
    QHash<QString, Media> media_;
    QHash<QString, ScriptedReply> answers_;
    std::optional<ScriptedReply> everyAnswer_;
    int delayMs_ = 0;
    bool failing_ = false;
    qsizetype counted_ = 0;
    std::shared_ptr<MemoryStore> store_;
    SessionGate* gate_ = nullptr;
    QStringList opened_;
};

} // namespace lumora::test

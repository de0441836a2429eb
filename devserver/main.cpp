/*
 * Runs a local HTTP service on top of a database file that it creates and seeds when needed.
 * Startup goes from options to signal handling, then database, Api, listening socket and server,
 * and the port is printed once the socket listens. From then on the event loop serves requests,
 * while a one-minute timer tops up attendance on the same database. A DatabaseError during setup
 * ends the process with exit code 1; one raised by the timer is logged and the service carries on.
 */
#include "api.h"
#include "database.h"
#include "demo_data.h"
#include "dev_server.h"
#include "options.h"
#include "request_guard.h"
#include "schema.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QTimer>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <unistd.h>
#endif

using namespace lumora::devserver;

namespace {

#ifdef Q_OS_UNIX
// Index 0 is the read end watched by the event loop, index 1 the write end used by onSignal. It
// sits at file scope because a signal handler receives nothing but the signal number.
int signalPipe[2] = {-1, -1};

// Does nothing but write a byte, because few functions may be called inside a signal handler and
// write is one of them. Quitting itself happens later, in the event loop.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the event loop, so the database closes cleanly.
void quitOnSignals(QCoreApplication& app) {
    // Without a pipe no handler is installed, so both signals keep their default action and end
    // the process at once.
    if (::pipe(signalPipe) != 0)
        return;
    // The byte is left unread in the pipe, as the first activation already quits the application.
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
#else
void quitOnSignals(QCoreApplication&) {}
#endif

// The side files must go with the main file: SQLite could otherwise apply a leftover journal to
// the new database. Files that don't exist are skipped. Call this before the database is opened.
void removeDatabase(const QString& path) {
    for (const QString& suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile file(path + suffix);
        if (file.exists() && !file.remove())
            throw DatabaseError(QStringLiteral("Cannot delete %1: %2")
                                    .arg(file.fileName(), file.errorString())
                                    .toStdString());
    }
}

// Seeds an empty file; checks that an existing one is ours and brings its attendance up to date.
void prepareDatabase(const Database& db, const Options& options) {
    if (!db.hasTable(QStringLiteral("meta"))) {
        // A newly created file has no rows here. A file without a meta table but with other
        // content is refused, so seeding never mixes with foreign tables.
        QSqlQuery tables = db.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        Database::run(tables);
        if (tables.next() && tables.value(0).toInt() > 0)
            throw DatabaseError(
                "The file holds another application's database; choose another --database or use --reset");
        QElapsedTimer timer;
        timer.start();
        seedDatabase(db,
                     SeedOptions{options.demoPassword, options.participants, QDateTime::currentDateTime()});
        std::fprintf(stderr, "Seeded %s with %d participants in %lld ms\n", qPrintable(options.database),
                     options.participants, static_cast<long long>(timer.elapsed()));
        return;
    }
    const std::optional<QByteArray> version = db.meta(QStringLiteral("schema_version"));
    if (!version || version->toInt() != schemaVersion)
        throw DatabaseError("The database was made by another version of lumora-devserver; use --reset");
    if (options.participantsGiven)
        std::fprintf(stderr, "The database already exists: --participants applies only with --reset\n");
    topUpAttendance(db, QDateTime::currentDateTime());
}

} // namespace

int main(int argc, char** argv) {
    // Portraits and evidence pictures are drawn with fonts; the service never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the environment variable has to be set
    // before it. The option parsing below needs the application's arguments.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumora-devserver"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMORA_VERSION));
    const Options options = parseOptions(QCoreApplication::arguments());
    // Before anything is announced: a client may stop the service as soon as it has read the port.
    quitOnSignals(app);

    try {
        if (options.reset)
            removeDatabase(options.database);
        Database db(options.database);
        prepareDatabase(db, options);
        Api api(db, TokenLifetimes{options.accessTtl, options.refreshTtl});

        auto* tcp = new GuardedTcpServer(BodyLimits{});
        // Until bind hands the socket over, this function owns it, which is why the failure path
        // deletes it by hand.
        if (!tcp->listen(QHostAddress::LocalHost, options.port)) {
            std::fprintf(stderr, "lumora-devserver: cannot listen on 127.0.0.1:%u: %s\n",
                         unsigned(options.port), qPrintable(tcp->errorString()));
            delete tcp;
            return 1;
        }
        DevServer server(api);
        server.bind(tcp); // takes ownership
        // Asks the socket instead of the options: with port 0 the system picks a free port, and
        // the origin and the printed line need the real one.
        const quint16 port = tcp->serverPort();
        api.setOrigin(QStringLiteral("http://127.0.0.1:%1").arg(port));
        std::printf("listening on 127.0.0.1:%u\n", unsigned(port));
        // Output to a pipe is buffered in blocks, so without the flush a parent process waiting
        // for the port might not see it.
        std::fflush(stdout);

        // Participants keep checking in and out while the service runs.
        QDateTime lastTopUp = QDateTime::currentDateTime();
        QTimer attendanceClock;
        QObject::connect(&attendanceClock, &QTimer::timeout, &app, [&db, &lastTopUp] {
            const QDateTime now = QDateTime::currentDateTime();
            try {
                topUpAttendance(db, now, lastTopUp);
                // Moves on only after success. If the 10:01 run fails, the 10:02 run still passes
                // 10:00 as the previous time.
                lastTopUp = now;
            } catch (const DatabaseError& error) {
                std::fprintf(stderr, "attendance update failed: %s\n", error.what());
            }
        });
        attendanceClock.start(60 * 1000);

        // On return the locals are destroyed in reverse order, timer first and database last, so
        // neither the timer's lambda nor the server outlives what it refers to.
        return app.exec();
    } catch (const DatabaseError& error) {
        std::fprintf(stderr, "lumora-devserver: %s\n", error.what());
        return 1;
    }
}

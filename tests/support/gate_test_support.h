#pragma once

// Shared pieces of the gate and login tests: users and answers of the scripted service, a stored
// session arranged directly in the in-memory store, and a port where nothing listens.
#include "scripted_server.h"
#include "services/api_service.h"
#include "services/memory_store.h"
#include "services/session_service.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTcpServer>
#include <chrono>

namespace lumora::test {

inline QByteArray userJson(const QByteArray& role, const QByteArray& name = "Sari") {
    return R"({"id":7,"name":")" + name + R"(","email":"sari@lumora.test","role":")" + role + R"("})";
}

// A sign-in answer; `data` is the inside of the "data" object.
inline QByteArray loginAnswer(const QByteArray& data) {
    return R"({"success":true,"data":{)" + data + "}}";
}

inline ApiOptions optionsFor(const QUrl& baseUrl) {
    using namespace std::chrono_literals;
    return ApiOptions{baseUrl, 1000ms, 1000ms};
}

// A base address on 127.0.0.1 whose port refuses connections.
inline QUrl unreachableBaseUrl() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(
        QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(ScriptedServer::basePath)));
}

// Writes a session straight into the store, as an earlier run would have left it.
inline void storeSession(MemoryStore& store, const QByteArray& role, const QString& token,
                         qint64 expiresInSeconds, const QString& refreshToken = QStringLiteral("refresh-1")) {
    store.setValue(SessionService::userKey,
                   QStringLiteral(R"({"id":7,"name":"Sari","email":"sari@lumora.test","role":"%1"})")
                       .arg(QString::fromLatin1(role)));
    store.setValue(SessionService::tokenKey, token);
    store.setValue(SessionService::refreshTokenKey, refreshToken);
    store.setValue(SessionService::expiresAtKey, QDateTime::currentDateTime()
                                                     .addSecs(expiresInSeconds)
                                                     .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
}

// Lets queued store announcements and store operations run.
inline void drainEvents() {
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

} // namespace lumora::test

#pragma once

#include "records/windows_models.h"
#include "services/user_session.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The installed version, fixed when the console is built: the number compared with the published
// release, and the text both version dialogs show. Never read from the executable or the service.
QString installedVersionNumber();
QString installedVersionText();

// Negative, 0 or positive as `latest` is older than, equal to or newer than `installed`. Each side
// loses one leading "v"/"V", everything from the first "+" and then from the first "-", and is split
// at "."; a piece that is not a number counts 0, and so does a missing one (1.0.6 equals 1.0.6.0).
int compareVersionNumbers(QStringView latest, QStringView installed);
inline int compareVersionNumbers(QStringView latest) {
    return compareVersionNumbers(latest, installedVersionNumber());
}

// What the result dialog of a check shows: title, installed, latest ("Tidak tersedia" when none), and
// the optional publishedAt, releaseNotes and downloadUrl (empty ones are left out of the dialog).
struct ReleaseResult {
    Q_GADGET
    QML_VALUE_TYPE(releaseResult)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString installed MEMBER installed CONSTANT)
    Q_PROPERTY(QString latest MEMBER latest CONSTANT)
    Q_PROPERTY(QString publishedAt MEMBER publishedAt CONSTANT)
    Q_PROPERTY(QString releaseNotes MEMBER releaseNotes CONSTANT)
    Q_PROPERTY(QString downloadUrl MEMBER downloadUrl CONSTANT)
public:
    QString title;
    QString installed;
    QString latest;
    QString publishedAt;
    QString releaseNotes;
    QString downloadUrl;
};

// The latest published release as the service describes it: the four members of "data", each as text
// and trimmed, empty when missing (also when "data" is not an object).
struct ReleaseInfo {
    QString latestVersion;
    QString releaseNotes;
    QString publishedAt;
    QString downloadUrl;

    static ReleaseInfo fromAnswer(const JsonBody& body);
    bool isNewer() const { return !latestVersion.isEmpty() && compareVersionNumbers(latestVersion) > 0; }
    ReleaseResult resultDialog() const;
};

// The installed version for the about dialog.
class AppVersion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString number READ number CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
public:
    using QObject::QObject;
    static QString number() { return installedVersionNumber(); }
    static QString text() { return installedVersionText(); }
};

// "Cek versi terbaru": asks the service for the latest release and reports the result or the failure.
// Checks started one after the other run side by side and each reports on its own; a check that ends
// after this object has gone (the shell was closed) reports nothing.
class VersionCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The session the check runs in: it ends with it.
    Q_PROPERTY(lumora::UserSession* session READ session WRITE setSession NOTIFY sessionChanged)

public:
    explicit VersionCheck(QObject* parent = nullptr) : QObject(parent) {}
    explicit VersionCheck(UserSession* session, QObject* parent = nullptr)
        : QObject(parent), session_(session) {}

    UserSession* session() const { return session_; }
    void setSession(UserSession* session);

    // Never raises: ends in checked() or failed().
    QCoro::Task<> runAsync();
    Q_INVOKABLE void start() { runAsync(); }

Q_SIGNALS:
    void sessionChanged();
    // ReleaseInfo::resultDialog() of the answer.
    void checked(const lumora::ReleaseResult& result);
    // The message of "Pemeriksaan versi gagal".
    void failed(const QString& message);

private:
    QPointer<UserSession> session_;
};

} // namespace lumora

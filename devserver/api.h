#pragma once

#include "credentials.h"
#include "database.h"
#include "http_types.h"
#include "media.h"

#include <QDate>
#include <QString>
#include <initializer_list>
#include <optional>

namespace lumora::devserver {

struct TokenLifetimes {
    qint64 accessSeconds = 3600;
    qint64 refreshSeconds = 30 * 24 * 3600;
};

// A stored account, as the handlers need it.
struct User {
    qint64 id = 0;
    QString email;
    QString name;
    QString role; // text code: admin, peserta, mentor, guru_pendamping, verifikator
    std::optional<QString> phone, nip, bidang, posisiJabatan, schoolOrigin, major;
    std::optional<QString> internshipStartDate, internshipEndDate;
    bool hasPhoto = false;
};

// The service's endpoints under /_/mng/api/v1/ and the files under /media/. Every handler answers
// with a Reply or throws HttpError; database failures surface as DatabaseError.
class Api {
public:
    static constexpr QLatin1StringView basePath{"/_/mng/api/v1/"};

    Api(const Database& db, TokenLifetimes lifetimes);

    // "http://127.0.0.1:PORT": addresses of photos and files in the answers start with it.
    void setOrigin(const QString& origin) { origin_ = origin; }

    Reply handle(const Request& request);

private:
    using Handler = Reply (Api::*)(const Request&);
    struct Route {
        const char* method;
        const char* path; // relative to basePath
        Handler handler;
    };
    static std::initializer_list<Route> routes();

    // Sign-in, renewal, sign-out (api_auth.cpp).
    Reply login(const Request& request);
    Reply refresh(const Request& request);
    Reply logout(const Request& request);
    Json sessionData(const User& user);
    User authenticate(const Request& request, std::initializer_list<const char*> roles);

    // Reading (api_reading.cpp).
    Reply adminSummary(const Request& request);
    Reply companionParticipants(const Request& request);
    Reply mentorParticipants(const Request& request);
    Reply assignedLogbooks(const Request& request);
    Reply activeMentors(const Request& request);
    Reply windowsVersion(const Request& request);
    enum class Scope { all, mentor, companion };
    Json participantsData(Scope scope, qint64 userId);
    Json attendanceTrend(Scope scope, qint64 userId);
    Json logbooks(const QString& where, qint64 key);

    // Writing (api_writing.cpp).
    Reply gradeLogbook(const Request& request);
    Reply updateProfile(const Request& request);

    // Files (api_media.cpp).
    Reply media(const Request& request);

    // Accounts.
    std::optional<User> findUser(qint64 id) const;
    Json userJson(const User& user) const;
    QString userPhotoUrl(const User& user) const;
    QString participantPhotoUrl(qint64 participantId) const;
    QString evidenceUrl(qint64 fileId, const QString& mimeType) const;

    static QDate today();
    static qint64 nowSeconds();

    const Database& db_;
    TokenLifetimes lifetimes_;
    AccessTokens accessTokens_;
    PortraitCache portraits_;
    QString origin_;
};

// Request-body helpers shared by the handlers.
Json jsonBody(const Request& request);
std::optional<QString> optionalString(const Json& body, const char* key);
QString requireString(const Json& body, const char* key, const QString& missingMessage);
qint64 requireInteger(const Json& body, const char* key, const QString& missingMessage);

} // namespace lumora::devserver

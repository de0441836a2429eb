/*
 * Compares version texts, reads release data from an answer and runs the version check as a
 * coroutine. runAsync() requests the release through the session, fromAnswer() picks out its
 * texts, and resultDialog() compares the latest version with the installed one to choose the
 * title. The outcome is kept in locals until the end, where one signal reports either the result
 * or the message.
 */
#include "account/version_check.h"

#include "account/installed_version.h"
#include "forms/failure_text.h"

#include "json/json_value.h"
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace lumora {

namespace {

// "v1.0.7-rc+5" loses the "v", is cut to "1.0.7-rc" and then to "1.0.7", and gives 1, 0, 7.
QList<qint64> versionPieces(QStringView version) {
    if (version.startsWith(QLatin1Char('v')) || version.startsWith(QLatin1Char('V')))
        version = version.mid(1);
    // Build metadata first, then a pre-release tag: "1.0.7-rc+5" and "1.0.7+5-x" both read 1.0.7.
    if (const qsizetype plus = version.indexOf(QLatin1Char('+')); plus >= 0)
        version = version.left(plus);
    if (const qsizetype minus = version.indexOf(QLatin1Char('-')); minus >= 0)
        version = version.left(minus);
    QList<qint64> pieces;
    for (QStringView piece : version.split(QLatin1Char('.')))
        pieces.append(parseIntText(piece).value_or(0));
    return pieces;
}

QString memberText(simdjson::dom::object data, std::string_view key) {
    const JsonValue value = member(data, key);
    return value ? textForm(*value).trimmed() : QString();
}

} // namespace

QString installedVersionNumber() {
    return QStringLiteral(LUMORA_VERSION_NUMBER);
}

QString installedVersionText() {
    return QStringLiteral(LUMORA_VERSION_TEXT);
}

int compareVersionNumbers(QStringView latest, QStringView installed) {
    const QList<qint64> left = versionPieces(latest);
    const QList<qint64> right = versionPieces(installed);
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qint64 a = left.value(i, 0);
        const qint64 b = right.value(i, 0);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

ReleaseInfo ReleaseInfo::fromAnswer(const JsonBody& body) {
    const simdjson::dom::object data = dataMap(body);
    return {memberText(data, "latest_version"), memberText(data, "release_notes"),
            memberText(data, "published_at"), memberText(data, "download_url")};
}

ReleaseResult ReleaseInfo::resultDialog() const {
    return {isNewer() ? QStringLiteral("Versi baru tersedia") : QStringLiteral("Lumora sudah terbaru"),
            installedVersionText(),
            latestVersion.isEmpty() ? QStringLiteral("Tidak tersedia") : latestVersion,
            publishedAt,
            releaseNotes,
            downloadUrl};
}

void VersionCheck::setSession(UserSession* session) {
    if (session_ == session)
        return;
    // A check already running keeps the session it started with, as runAsync() copies the pointer
    // first.
    session_ = session;
    Q_EMIT sessionChanged();
}

QCoro::Task<> VersionCheck::runAsync() {
    // This object can be destroyed while the coroutine is suspended, so members may be used after
    // the wait only once `self` is found set.
    QPointer<VersionCheck> self(this);
    QPointer<UserSession> session = session_;
    std::optional<ReleaseResult> result;
    QString message;
    try {
        // Thrown inside the try so that a missing session ends in failed() like a request that
        // fails.
        if (!session)
            throw std::logic_error("layanan belum terhubung");
        const ApiResponse answer = co_await session->windowsVersion();
        if (!self)
            co_return;
        result = ReleaseInfo::fromAnswer(answer.body).resultDialog();
    } catch (const OwnerGone&) {
        co_return; // the session ended: the check's outcome is nobody's
    } catch (const std::exception& failure) {
        message = failureMessage(failure, QStringLiteral("Metadata rilis tidak dapat dibaca: "));
    }
    // An exception from the wait skips the check inside the try, so `self` is tested again before
    // a signal is emitted.
    if (!self)
        co_return;
    if (result)
        Q_EMIT checked(*result);
    else
        Q_EMIT failed(message);
}

} // namespace lumora

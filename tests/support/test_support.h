#pragma once

#include "services/request_failure.h"

#include "json/format_exception.h"
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <exception>
#include <optional>

namespace lumora::test {

// How an awaited operation ended. Failures are caught inside the coroutine: QCoro::waitFor never
// returns when the awaited coroutine throws.
template <typename T> struct Settled {
    std::optional<T> value;
    std::optional<RequestFailure> failure;
    std::optional<QString> error; // any other exception, as text

    bool succeeded() const { return value.has_value(); }
};

template <typename T> QCoro::Task<Settled<T>> settle(QCoro::Task<T> task) {
    Settled<T> outcome;
    try {
        outcome.value = co_await task;
    } catch (const RequestFailure& failure) {
        outcome.failure = failure;
    } catch (const FormatException& error) {
        outcome.error = error.toString();
    } catch (const std::exception& error) {
        outcome.error = QString::fromUtf8(error.what());
    }
    co_return outcome;
}

inline QCoro::Task<bool> completion(QCoro::Task<> task) {
    co_await task;
    co_return true;
}

// An operation without a result settles with the value true.
inline QCoro::Task<Settled<bool>> settle(QCoro::Task<> task) {
    return settle(completion(std::move(task)));
}

template <typename T> auto finish(QCoro::Task<T> task) {
    return QCoro::waitFor(settle(std::move(task)));
}
inline auto finish(QCoro::Task<> task) {
    return QCoro::waitFor(settle(std::move(task)));
}

// An unsigned JWT whose "exp" claim lies `seconds` from now.
inline QString jwtExpiringIn(qint64 seconds, const QString& subject = QStringLiteral("7")) {
    const auto encode = [](const QByteArray& bytes) {
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    const QByteArray payload = QStringLiteral(R"({"sub":"%1","exp":%2})")
                                   .arg(subject)
                                   .arg(QDateTime::currentSecsSinceEpoch() + seconds)
                                   .toUtf8();
    return QString::fromLatin1(encode(R"({"alg":"HS256","typ":"JWT"})") + '.' + encode(payload) + ".c2ln");
}

} // namespace lumora::test

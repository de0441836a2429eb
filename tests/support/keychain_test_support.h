#pragma once

#include "services/protected_store.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <functional>

namespace lumora::test {

// Runs an operation to completion and gives the text of its failure, or an empty text on success.
// Failures are caught inside the coroutine: QCoro::waitFor would hang on one that escapes.
inline QString failureOf(std::function<QCoro::Task<>()> operation) {
    auto guarded = [](std::function<QCoro::Task<>()> op) -> QCoro::Task<QString> {
        try {
            co_await op();
        } catch (const StorageException& e) {
            co_return QStringLiteral("StorageException: ") + e.message();
        } catch (const std::exception& e) {
            co_return QStringLiteral("error: ") + QString::fromUtf8(e.what());
        }
        co_return QString();
    };
    return QCoro::waitFor(guarded(std::move(operation)));
}

} // namespace lumora::test

/*
 * Serves reads, writes and removals from a map while completing them asynchronously. Each
 * operation passes its map access to apply as a callback, which either runs before the first
 * suspension or is skipped for an arranged failure. The coroutine then awaits NextTurn and only
 * afterwards returns or rethrows, so a caller needs a QCoreApplication with a running event loop
 * to get its result.
 */
#include "services/memory_store.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <coroutine>

namespace lumora {

namespace {

// Resumes the awaiting coroutine from the event loop, after the caller has moved on. Posted calls
// run in the order posted, so completions keep the order of issue.
struct NextTurn {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

QString operationName(MemoryStore::Operation operation) {
    switch (operation) {
    case MemoryStore::Operation::read:
        return QStringLiteral("read");
    case MemoryStore::Operation::write:
        return QStringLiteral("write");
    case MemoryStore::Operation::remove:
        return QStringLiteral("remove");
    }
    return {};
}

} // namespace

// The log entry comes before the failure check, so refused operations are logged too. The earliest
// match wins: with failures arranged for write on any key and then for write on "a", a write on
// "a" uses up the first and leaves the second.
std::exception_ptr MemoryStore::apply(Operation operation, const QString& key,
                                      const std::function<void()>& change) {
    log_.append(operationName(operation) + QLatin1Char(' ') + key);
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        if (it->operation == operation && (it->key.isEmpty() || it->key == key)) {
            auto failure = std::make_exception_ptr(StorageException(it->message));
            // Erasing destroys the message and invalidates the iterator, so the exception is built
            // first and the loop ends here.
            failures_.erase(it);
            return failure;
        }
    }
    change();
    return nullptr;
}

QCoro::Task<std::optional<QString>> MemoryStore::read(QString key) {
    std::optional<QString> result;
    // The value is taken at issue, so a write issued while this read is suspended does not alter
    // its result.
    const auto failure = apply(Operation::read, key, [&] { result = value(key); });
    co_await NextTurn{};
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

QCoro::Task<> MemoryStore::write(QString key, QString value) {
    const auto failure = apply(Operation::write, key, [&] { entries_[key] = value; });
    co_await NextTurn{};
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> MemoryStore::remove(QString key) {
    const auto failure = apply(Operation::remove, key, [&] { entries_.erase(key); });
    co_await NextTurn{};
    if (failure)
        std::rethrow_exception(failure);
}

void MemoryStore::failNext(Operation operation, QString key, QString message) {
    failures_.push_back({operation, std::move(key), std::move(message)});
}

std::optional<QString> MemoryStore::value(const QString& key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end())
        return std::nullopt;
    return it->second;
}

void MemoryStore::setValue(const QString& key, const QString& value) {
    entries_[key] = value;
}

} // namespace lumora

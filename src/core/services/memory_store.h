#pragma once

#include "services/protected_store.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>

namespace lumora {

// An in-memory ProtectedStore for logic tests. Each operation takes effect when it is issued (so
// operations are carried out in the order issued) and completes on a later turn of the event loop,
// as the platform stores do. Failures can be arranged ahead to exercise the callers' error paths.
class MemoryStore : public ProtectedStore {
public:
    enum class Operation { read, write, remove };

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    // The next `operation` on `key` (on any key when `key` is empty) raises StorageException with
    // `message` and changes nothing. Several arranged failures are used up in the order given.
    void failNext(Operation operation, QString key = {},
                  QString message = QStringLiteral("Penyimpanan tidak dapat dijangkau."));

    // Direct access for arranging and checking a test's stored state; not logged.
    std::optional<QString> value(const QString& key) const;
    void setValue(const QString& key, const QString& value);
    const std::map<QString, QString>& entries() const { return entries_; }

    // Every operation issued so far, as "read <key>", "write <key>" or "remove <key>".
    const QStringList& log() const { return log_; }

private:
    struct Failure {
        Operation operation;
        QString key;
        QString message;
    };
    // Logs the operation, then either uses up an arranged failure that matches it (returned) or
    // makes the change.
    std::exception_ptr apply(Operation operation, const QString& key, const std::function<void()>& change);

    std::map<QString, QString> entries_;
    std::deque<Failure> failures_;
    QStringList log_;
};

} // namespace lumora

#pragma once

#include "services/protected_store.h"

#include <QObject>
#include <QPointer>
#include <deque>

namespace QKeychain {
class Job;
}

namespace lumora {

// ProtectedStore on the platform keychain through QtKeychain (the Secret Service on Linux, the
// Keychain on macOS): one item per entry under one service name. Jobs run one at a time in the
// order issued. Never falls back to plain text: an unreachable keyring is a StorageException.
class KeychainStore : public ProtectedStore {
public:
    explicit KeychainStore(QString service = QStringLiteral("Lumora"));
    ~KeychainStore() override;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    // Queues the job, starts it when the ones before it are done and completes when it has finished.
    QCoro::Task<> run(QKeychain::Job* job);
    void startNext();

    QString service_;
    QObject owner_; // parent of the jobs; they die with the store
    std::deque<QPointer<QKeychain::Job>> queue_;
};

} // namespace lumora

#include <QtGlobal>

// QtKeychain serves Linux and macOS; Windows keeps the session in a DPAPI-protected file instead.
#ifndef Q_OS_WIN

#include "services/keychain_store.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

namespace lumora {

namespace {

// The keyring's own explanation follows the fixed part so that the cause (no session bus, a
// locked collection, a refusal) can be told apart; it never contains the stored values.
StorageException unreachable(const QKeychain::Job& job) {
    QString detail = job.errorString().trimmed();
    if (detail.isEmpty())
        detail = QStringLiteral("kode galat %1").arg(int(job.error()));
    return StorageException(
        QStringLiteral("Keyring sistem tidak dapat dijangkau, sehingga sesi tidak dapat disimpan atau "
                       "dibaca dengan aman (%1).")
            .arg(detail));
}

template <typename J> J* prepare(const QString& service, const QString& key, QObject* owner) {
    auto* job = new J(service, owner);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Deletes the finished job once the awaiting coroutine is done with it.
struct JobReleaser {
    QPointer<QKeychain::Job> job;
    ~JobReleaser() {
        if (job)
            job->deleteLater();
    }
};

} // namespace

KeychainStore::KeychainStore(QString service) : service_(std::move(service)) {}

KeychainStore::~KeychainStore() = default;

void KeychainStore::startNext() {
    while (!queue_.empty() && !queue_.front())
        queue_.pop_front();
    if (!queue_.empty())
        queue_.front()->start();
}

QCoro::Task<> KeychainStore::run(QKeychain::Job* job) {
    QObject::connect(job, &QKeychain::Job::finished, &owner_, [this] {
        queue_.pop_front();
        startNext();
    });
    queue_.emplace_back(job);
    if (queue_.size() == 1)
        job->start(); // the job reports finished from the event loop, never inside start()
    co_await qCoro(job, &QKeychain::Job::finished);
}

QCoro::Task<std::optional<QString>> KeychainStore::read(QString key) {
    auto* job = prepare<QKeychain::ReadPasswordJob>(service_, key, &owner_);
    const JobReleaser releaser{job};
    co_await run(job);
    switch (job->error()) {
    case QKeychain::NoError:
        co_return job->textData();
    case QKeychain::EntryNotFound:
        co_return std::nullopt;
    default:
        throw unreachable(*job);
    }
}

QCoro::Task<> KeychainStore::write(QString key, QString value) {
    auto* job = prepare<QKeychain::WritePasswordJob>(service_, key, &owner_);
    const JobReleaser releaser{job};
    job->setTextData(value);
    co_await run(job);
    if (job->error() != QKeychain::NoError)
        throw unreachable(*job);
}

QCoro::Task<> KeychainStore::remove(QString key) {
    auto* job = prepare<QKeychain::DeletePasswordJob>(service_, key, &owner_);
    const JobReleaser releaser{job};
    co_await run(job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw unreachable(*job);
}

std::shared_ptr<ProtectedStore> createPlatformStore(const QUrl& service) {
    return std::make_shared<KeychainStore>(QStringLiteral("Lumora ") + serviceOrigin(service));
}

} // namespace lumora

#endif // Q_OS_WIN

#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <stdexcept>

namespace lumora {

// The platform's protected per-user storage failed (no keyring reachable, locked collection,
// access denied, a damaged file). The message is shown to the user as it stands.
class StorageException : public std::runtime_error {
public:
    explicit StorageException(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// Per-user encrypted key-value storage of texts. Operations are carried out one at a time, each
// completely, in the order issued. Never a plain-text fall-back.
class ProtectedStore {
public:
    virtual ~ProtectedStore() = default;
    // The stored text, or none when the key is missing.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Replaces any earlier value.
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    // Deleting a missing key is no error.
    virtual QCoro::Task<> remove(QString key) = 0;
};

// The origin a stored session belongs to: scheme, host and port of the service's address
// ("https://api.example.id:443"). Tokens of one service are never sent to another.
QString serviceOrigin(const QUrl& service);

// The platform's store for the sessions of `service`: QtKeychain (service "Lumora <origin>") on Linux
// and macOS, one DPAPI-encrypted file per origin in the per-user app-data folder on Windows. Builds
// for two services (a development build beside the deployment's) keep two sessions, and neither
// reads or deletes the other's.
std::shared_ptr<ProtectedStore> createPlatformStore(const QUrl& service);

} // namespace lumora

#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

#include <QCoro/QCoroTask>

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

// The platform's store: QtKeychain (service "Lumora") on Linux and macOS, one DPAPI-encrypted file
// in the per-user app-data folder on Windows.
std::shared_ptr<ProtectedStore> createPlatformStore();

} // namespace lumora

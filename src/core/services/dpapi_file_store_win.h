#pragma once

#include "services/protected_store.h"

#include <QString>
#include <map>

namespace lumora {

// ProtectedStore for Windows: all entries in one file in the per-user local app-data folder,
// encrypted with DPAPI for the current user. Every write replaces the file atomically. The
// operations are synchronous, so they are carried out in the order issued.
class DpapiFileStore : public ProtectedStore {
public:
    // %LOCALAPPDATA%/Lumora/session.dat
    static QString defaultFilePath();
    // %LOCALAPPDATA%/Lumora/session-<16 hex digits of the origin's SHA-256>.dat: one file per service.
    static QString filePathFor(const QString& origin);

    explicit DpapiFileStore(QString filePath = defaultFilePath());

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    using Entries = std::map<QString, QString>;
    // The stored entries (none when the file does not exist), or nothing when the file cannot be
    // decrypted or parsed. Raises StorageException when the file cannot be read at all.
    std::optional<Entries> loadEntries() const;
    void saveEntries(const Entries& entries) const;

    QString filePath_;
};

} // namespace lumora

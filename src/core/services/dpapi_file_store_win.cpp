/*
 * Keeps a small key-value map in one file encrypted with DPAPI. Reading goes from file to
 * decrypted bytes to map, and saving takes the same path backwards. The file is the only state: no
 * entries are cached, so each operation loads the whole map, and a change writes the whole map
 * back. Failures come in two kinds that callers treat differently: a file that cannot be accessed
 * raises an error, while content that cannot be decrypted or parsed comes back as an empty
 * optional.
 */
#include "services/dpapi_file_store_win.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QStandardPaths>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// Needs windows.h first; defines the DATA_BLOB that dpapi.h uses.
#include <wincrypt.h>
// CryptProtectData, CryptUnprotectData.
#include <dpapi.h>

namespace lumora {

namespace {

// Marks the plain form of the file and its layout version.
constexpr quint32 fileMagic = 0x4C4D5331; // "LMS1"

// Only builds the exception; the caller has to throw it.
StorageException storageFailure(const QString& detail) {
    return StorageException(
        QStringLiteral("Penyimpanan sesi terlindungi tidak dapat digunakan (%1).").arg(detail));
}

// Encrypts for the current Windows user. With UI forbidden, the call fails instead of showing a
// prompt.
QByteArray protect(const QByteArray& plain) {
    DATA_BLOB input{static_cast<DWORD>(plain.size()),
                    reinterpret_cast<BYTE*>(const_cast<char*>(plain.constData()))};
    DATA_BLOB output{0, nullptr};
    if (!CryptProtectData(&input, L"Lumora", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output))
        throw storageFailure(QStringLiteral("enkripsi gagal, kode %1").arg(GetLastError()));
    // DPAPI allocates the output itself, so it is copied first and then released with LocalFree.
    QByteArray encrypted(reinterpret_cast<const char*>(output.pbData), static_cast<qsizetype>(output.cbData));
    LocalFree(output.pbData);
    return encrypted;
}

// The decrypted bytes, or none when the data is not ours to decrypt (damaged, another user).
std::optional<QByteArray> unprotect(const QByteArray& encrypted) {
    DATA_BLOB input{static_cast<DWORD>(encrypted.size()),
                    reinterpret_cast<BYTE*>(const_cast<char*>(encrypted.constData()))};
    DATA_BLOB output{0, nullptr};
    if (!CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &output))
        return std::nullopt;
    QByteArray plain(reinterpret_cast<const char*>(output.pbData), static_cast<qsizetype>(output.cbData));
    // The buffer holds the plain session data, so it is wiped before its memory goes back to the
    // heap.
    SecureZeroMemory(output.pbData, output.cbData);
    LocalFree(output.pbData);
    return plain;
}

// Layout: magic, number of entries, then key and value in turn. An empty map is thus 8 bytes, two
// quint32.
QByteArray serialize(const std::map<QString, QString>& entries) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version is pinned so that the format stays the same when Qt is upgraded;
    // deserialize must use the same one.
    out.setVersion(QDataStream::Qt_6_0);
    out << fileMagic << quint32(entries.size());
    for (const auto& [key, value] : entries)
        out << key << value;
    return bytes;
}

std::optional<std::map<QString, QString>> deserialize(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 count = 0;
    in >> magic >> count;
    if (in.status() != QDataStream::Ok || magic != fileMagic)
        return std::nullopt;
    std::map<QString, QString> entries;
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        QString value;
        in >> key >> value;
        // A stream keeps its first error, so one check covers both reads. It also ends the loop
        // early when the count is larger than the data.
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        entries[key] = value;
    }
    // Bytes left over mean the count and the content disagree, so the whole file is rejected
    // rather than partly used.
    if (!in.atEnd())
        return std::nullopt;
    return entries;
}

} // namespace

QString DpapiFileStore::defaultFilePath() {
    // GenericDataLocation is %LOCALAPPDATA% on Windows: per user, never shared with other accounts.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Lumora/session.dat");
}

// Hashing turns the origin into a name without characters a file name cannot hold, such as ":" and
// "/". The 16 hex digits are the first 8 bytes of the digest.
QString DpapiFileStore::filePathFor(const QString& origin) {
    const QByteArray digest = QCryptographicHash::hash(origin.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Lumora/session-%1.dat").arg(QString::fromLatin1(digest.left(16)));
}

DpapiFileStore::DpapiFileStore(QString filePath) : filePath_(std::move(filePath)) {}

std::optional<DpapiFileStore::Entries> DpapiFileStore::loadEntries() const {
    QFile file(filePath_);
    // A missing file is a normal first start: an empty map, not the empty optional that stands for
    // unreadable content.
    if (!file.exists())
        return Entries{};
    if (!file.open(QIODevice::ReadOnly))
        throw storageFailure(file.errorString());
    const QByteArray encrypted = file.readAll();
    // readAll reports no failure of its own, so a partial read has to be caught here, before it is
    // taken for damaged data.
    if (file.error() != QFileDevice::NoError)
        throw storageFailure(file.errorString());
    if (const std::optional<QByteArray> plain = unprotect(encrypted))
        return deserialize(*plain);
    return std::nullopt;
}

void DpapiFileStore::saveEntries(const Entries& entries) const {
    if (!QDir().mkpath(QFileInfo(filePath_).absolutePath()))
        throw storageFailure(
            QStringLiteral("folder %1 tidak dapat dibuat").arg(QFileInfo(filePath_).absolutePath()));
    // Encrypted before the file is opened, so a DPAPI failure leaves the stored session as it was.
    const QByteArray encrypted = protect(serialize(entries));
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly))
        throw storageFailure(file.errorString());
    if (file.write(encrypted) != encrypted.size()) {
        file.cancelWriting();
        throw storageFailure(file.errorString());
    }
    // The data goes to a temporary file that only commit puts in place of the old one; until then
    // the old content stays.
    if (!file.commit())
        throw storageFailure(file.errorString());
}

QCoro::Task<std::optional<QString>> DpapiFileStore::read(QString key) {
    const std::optional<Entries> entries = loadEntries();
    // Unreadable content raises here, so that it is not mistaken for a key that was never stored,
    // which gives none.
    if (!entries)
        throw storageFailure(QStringLiteral("berkas sesi rusak atau milik pengguna lain"));
    const auto it = entries->find(key);
    if (it == entries->end())
        co_return std::nullopt;
    co_return it->second;
}

// The file holds nothing but this console's session. Once it cannot be read that session is lost
// either way, so writing and deleting start over from no entries rather than locking the user out.
QCoro::Task<> DpapiFileStore::write(QString key, QString value) {
    // Only undecodable content is replaced by an empty map; a file that cannot be opened or read
    // still raises and is not overwritten.
    Entries entries = loadEntries().value_or(Entries{});
    entries[key] = value;
    saveEntries(entries);
    co_return;
}

// A key that is absent, or a file that does not exist, leaves the disk untouched. Unreadable
// content is overwritten with an empty map, and removing the last key also leaves a file with no
// entries.
QCoro::Task<> DpapiFileStore::remove(QString key) {
    std::optional<Entries> entries = loadEntries();
    if (entries && entries->erase(key) == 0)
        co_return;
    saveEntries(entries.value_or(Entries{}));
}

std::shared_ptr<ProtectedStore> createPlatformStore(const QUrl& service) {
    return std::make_shared<DpapiFileStore>(DpapiFileStore::filePathFor(serviceOrigin(service)));
}

} // namespace lumora

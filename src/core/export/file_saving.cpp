#include "export/file_saving.h"

#include <QFileInfo>
#include <QSaveFile>

namespace lumora {

namespace {

QString failure(const QString& reason) {
    return QStringLiteral("Berkas tidak dapat disimpan: ") + reason;
}

// The reason in the console's words. The system's own text (errorString) is English and names the
// C library's error, so the common causes are read from the file system instead.
} // namespace

QString saveOpenFailure(const QString& path) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir())
        return failure(QStringLiteral("sudah ada folder dengan nama itu."));
    if (!folder.exists())
        return failure(QStringLiteral("folder tujuan tidak ada."));
    if (!folder.isDir())
        return failure(QStringLiteral("tujuannya bukan folder."));
    if (!folder.isWritable())
        return failure(QStringLiteral("tidak ada izin menulis di folder itu."));
    if (target.exists() && !target.isWritable())
        return failure(QStringLiteral("berkas yang ada tidak boleh diubah."));
    return failure(QStringLiteral("berkas tidak dapat dibuat di folder itu."));
}

std::optional<QString> saveFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Never written in place: without a temporary file beside it (a folder that takes no new files)
    // the save fails rather than leaving half a file.
    file.setDirectWriteFallback(false);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::WriteOnly))
        return saveOpenFailure(path);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return failure(QStringLiteral("isinya tidak dapat ditulis (ruang disk mungkin penuh)."));
    }
    if (!file.commit()) {
        if (QFileInfo(path).exists() && !QFileInfo(path).isWritable())
            return failure(QStringLiteral("berkas yang ada tidak boleh diubah."));
        return failure(
            QStringLiteral("isinya tidak dapat ditulis sampai selesai (ruang disk mungkin penuh)."));
    }
    return std::nullopt;
}

} // namespace lumora

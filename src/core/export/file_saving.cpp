#include "export/file_saving.h"

#include <QSaveFile>

namespace lumora {

namespace {

QString failure(const QSaveFile& file) {
    return QStringLiteral("Berkas tidak dapat disimpan: ") + file.errorString();
}

} // namespace

std::optional<QString> saveFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Never written in place: without a temporary file beside it (a folder that takes no new files)
    // the save fails rather than leaving half a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failure(file);
    if (file.write(bytes) != bytes.size()) {
        const QString text = failure(file);
        file.cancelWriting();
        return text;
    }
    if (!file.commit())
        return failure(file);
    return std::nullopt;
}

} // namespace lumora

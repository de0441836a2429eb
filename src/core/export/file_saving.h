#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace lumora {

// Writes `bytes` to `path` as a whole or not at all: into a temporary file beside it, which replaces the
// file at `path` only once every byte is written (QSaveFile). A failure leaves no partial file and an
// existing file at `path` as it was. Returns the failure as the console shows it ("Berkas tidak dapat
// disimpan: <reason>"), none once saved.
std::optional<QString> saveFileAtomically(const QString& path, const QByteArray& bytes);

// Why a file cannot be made or replaced at `path`, in the same words ("Berkas tidak dapat disimpan:
// folder tujuan tidak ada."), for a save that writes its file piece by piece.
QString saveOpenFailure(const QString& path);

} // namespace lumora

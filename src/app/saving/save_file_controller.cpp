/*
 * Turns a folder and a typed name into one chosen file address; it writes nothing to disk.
 * `start()` resets the state and places the folder model, then `accept()` stays, asks about
 * replacing, or chooses. When it asks, the full path waits in `pendingPath_` until `replace()`,
 * `keep()` or a new `start()` clears it.
 */
#include "saving/save_file_controller.h"

#include "saving/save_path_rules.h"

#include <QDir>
#include <QFileInfo>

namespace lumora {

SaveFileController::SaveFileController(QObject* parent) : QObject(parent) {
    // An error concerns a name in the folder shown, so moving elsewhere clears it; re-reading the
    // same folder does not.
    connect(&folder_, &SaveFolderModel::folderChanged, this, [this] { setError({}); });
}

void SaveFileController::setFileName(const QString& name) {
    if (fileName_ == name)
        return;
    fileName_ = name;
    Q_EMIT fileNameChanged();
}

void SaveFileController::start(const QString& folder, const QString& fileName) {
    const QUrl url(folder);
    const QString path = url.isLocalFile() ? url.toLocalFile() : folder;
    setReplaceQuestion({});
    pendingPath_.clear();
    if (!folder_.setFolder(saving::usableFolder(path)))
        folder_.setFolder(saving::defaultFolder());
    setFileName(fileName);
    setError({});
}

SaveFileController::Outcome SaveFileController::accept() {
    const QString name = fileName_;
    // A folder's name typed or picked goes into that folder, as the system's dialogs do.
    const int row = folder_.rowOf(name);
    if (row >= 0 && folder_.isFolderAt(row)) {
        // If the folder cannot be opened, the typed name stays and the model's own `error` gives
        // the reason.
        if (folder_.enter(row))
            setFileName({});
        return Stayed;
    }
    if (const std::optional<QString> problem = saving::nameProblem(name)) {
        setError(*problem);
        return Stayed;
    }
    const QString full = saving::withSuffix(name, folder_.suffix());
    const QString path = QDir(folder_.folder()).filePath(full);
    const QFileInfo target(path);
    // Tested with the suffix added: with "csv", typing "laporan" misses a folder "laporan.csv" in
    // the lookup above but is caught here.
    if (target.isDir()) {
        setError(QStringLiteral("Sudah ada folder bernama \"%1\". Pilih nama lain.").arg(full));
        return Stayed;
    }
    setError({});
    if (target.exists()) {
        // Kept whole, so editing the name while the question stands does not change what
        // `replace()` chooses.
        pendingPath_ = path;
        setReplaceQuestion(QStringLiteral("%1 sudah ada. Ganti?").arg(full));
        return AskReplace;
    }
    choose(path);
    return Chosen;
}

void SaveFileController::replace() {
    if (pendingPath_.isEmpty())
        return;
    const QString path = pendingPath_;
    // Cleared before `choose()` signals, so a handler that calls `start()` meets no leftover
    // question.
    pendingPath_.clear();
    setReplaceQuestion({});
    choose(path);
}

void SaveFileController::keep() {
    pendingPath_.clear();
    setReplaceQuestion({});
}

void SaveFileController::choose(const QString& path) {
    chosenFile_ = QUrl::fromLocalFile(path);
    Q_EMIT chosen(chosenFile_);
}

void SaveFileController::setError(const QString& error) {
    if (error_ == error)
        return;
    error_ = error;
    Q_EMIT errorChanged();
}

void SaveFileController::setReplaceQuestion(const QString& question) {
    if (replaceQuestion_ == question)
        return;
    replaceQuestion_ = question;
    Q_EMIT replaceQuestionChanged();
}

} // namespace lumora

#pragma once

#include "saving/save_folder_model.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The console's own save dialog without its layout: the folder shown, the file name typed, and what
// "Simpan" does with them. A name that is a folder of the list goes into it; a name that cannot be a
// file name says why; the suffix is added when the name lacks it; a file that exists is replaced only
// once the user has said so.
class SaveFileController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::SaveFolderModel* folder READ folder CONSTANT)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    // Why the last "Simpan" chose nothing, or empty.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // The question asked before a file is replaced ("peserta.csv sudah ada. Ganti?"), while it is asked.
    Q_PROPERTY(QString replaceQuestion READ replaceQuestion NOTIFY replaceQuestionChanged)
    // The file chosen, once chosen.
    Q_PROPERTY(QUrl chosenFile READ chosenFile NOTIFY chosen)

public:
    enum Outcome { Stayed, AskReplace, Chosen };
    Q_ENUM(Outcome)

    explicit SaveFileController(QObject* parent = nullptr);

    SaveFolderModel* folder() { return &folder_; }
    QString fileName() const { return fileName_; }
    void setFileName(const QString& name);
    QString error() const { return error_; }
    QString replaceQuestion() const { return replaceQuestion_; }
    QUrl chosenFile() const { return chosenFile_; }

    // Opens at `folder` (a local path or file: address; one that does not exist gives the default
    // folder) with `fileName` proposed.
    Q_INVOKABLE void start(const QString& folder, const QString& fileName);
    // "Simpan".
    Q_INVOKABLE lumora::SaveFileController::Outcome accept();
    // "Ganti" in answer to replaceQuestion.
    Q_INVOKABLE void replace();
    // "Batal" in answer to replaceQuestion: back to the dialog, the name as it was.
    Q_INVOKABLE void keep();

Q_SIGNALS:
    void fileNameChanged();
    void errorChanged();
    void replaceQuestionChanged();
    void chosen(const QUrl& file);

private:
    void setError(const QString& error);
    void setReplaceQuestion(const QString& question);
    void choose(const QString& path);

    SaveFolderModel folder_;
    QString fileName_;
    QString error_;
    QString replaceQuestion_;
    QString pendingPath_;
    QUrl chosenFile_;
};

} // namespace lumora

#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What the console's own save dialog lists of one folder: its folders, then its files (only those
// ending in "." + `suffix` when a suffix is set), each group by name as a person sorts them (case
// ignored, numbers by value). Hidden entries are left out. Going up or into a folder reads it anew; a
// folder that cannot be read keeps the one shown and says so in `error`.
class SaveFolderModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    // The folder as this platform writes paths.
    Q_PROPERTY(QString folderText READ folderText NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix NOTIFY suffixChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // The places a save often goes to that exist here: [{name, folder}] ("Dokumen", "Unduhan", ...).
    Q_PROPERTY(QVariantList places READ places CONSTANT)

public:
    enum Role { NameRole = Qt::UserRole + 1, IsFolderRole, DetailRole, PathRole };
    Q_ENUM(Role)

    explicit SaveFolderModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString folder() const { return folder_; }
    QString folderText() const;
    bool canGoUp() const;
    QString suffix() const { return suffix_; }
    void setSuffix(const QString& suffix);
    QString error() const { return error_; }
    QVariantList places() const;

    // Shows `folder`; whether it could be read.
    Q_INVOKABLE bool setFolder(const QString& folder);
    Q_INVOKABLE bool goUp();
    // Goes into the folder of `row`; false for a file or a folder that cannot be read.
    Q_INVOKABLE bool enter(int row);
    Q_INVOKABLE void rescan();
    Q_INVOKABLE QString nameAt(int row) const;
    Q_INVOKABLE bool isFolderAt(int row) const;
    // The row of the entry called `name` (case as the file system has it), or -1.
    Q_INVOKABLE int rowOf(const QString& name) const;

    // The size of a file as the list shows it: "812 byte", "12 KB", "3,4 MB".
    static QString sizeText(qint64 bytes);

Q_SIGNALS:
    void folderChanged();
    void suffixChanged();
    void countChanged();
    void errorChanged();

private:
    struct Entry {
        QString name;
        bool isFolder = false;
        qint64 size = 0;
    };
    std::optional<QVector<Entry>> read(const QString& folder) const;
    void setError(const QString& error);

    QString folder_;
    QString suffix_;
    QString error_;
    QVector<Entry> entries_;
};

} // namespace lumora

/*
 * Reads one folder at a time into a sorted, filtered list and moves between folders. Every move
 * and re-read goes through `setFolder()`, which calls `read()` first and replaces the rows only
 * when that succeeds, so `folder_` and `entries_` always belong together. `read()` filters by
 * `suffix_` and sorts with `naturalCompare()`. Row numbers hold only until the next successful
 * `setFolder()`, since the whole model is reset.
 */
#include "saving/save_folder_model.h"

#include "saving/save_path_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <algorithm>

namespace lumora {

namespace {

// Names as a person orders them: case ignored, a run of digits by its value ("laporan9" before
// "laporan10"). Written out rather than left to the system's collation, which in the C locale and
// without ICU compares digits one by one.
int naturalCompare(QStringView a, QStringView b) {
    // `i` and `j` advance separately, because digit runs of equal value can differ in length, as
    // in "a01" and "a1".
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            // Without leading zeros, the longer run is the larger number; equal lengths compare by digit.
            QStringView numberA = a.mid(i, endA - i);
            QStringView numberB = b.mid(j, endB - j);
            // One digit is left standing, so "000" compares as "0" and not as an empty run.
            while (numberA.size() > 1 && numberA.front() == u'0')
                numberA = numberA.mid(1);
            while (numberB.size() > 1 && numberB.front() == u'0')
                numberB = numberB.mid(1);
            // "laporan9" against "laporan10" compares runs of one and two digits, so the 9 comes
            // first. No number is parsed, so a long run cannot overflow.
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size() ? -1 : 1;
            if (const int order = numberA.compare(numberB); order != 0)
                return order;
            i = endA;
            j = endB;
            continue;
        }
        const QChar x = a.at(i).toCaseFolded();
        const QChar y = b.at(j).toCaseFolded();
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // One name has run out here. The one with nothing left sorts first, "laporan" before
    // "laporan1"; 0 means equal apart from case and leading zeros.
    return (a.size() - i) == (b.size() - j) ? 0 : (a.size() - i) < (b.size() - j) ? -1 : 1;
}

} // namespace

SaveFolderModel::SaveFolderModel(QObject* parent) : QAbstractListModel(parent) {}

int SaveFolderModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant SaveFolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= entries_.size())
        return {};
    const Entry& entry = entries_.at(index.row());
    switch (role) {
    case NameRole:
    case Qt::DisplayRole:
        return entry.name;
    case IsFolderRole:
        return entry.isFolder;
    case DetailRole:
        return entry.isFolder ? QStringLiteral("Folder") : sizeText(entry.size);
    case PathRole:
        return QDir(folder_).filePath(entry.name);
    default:
        return {};
    }
}

QHash<int, QByteArray> SaveFolderModel::roleNames() const {
    return {{NameRole, "name"}, {IsFolderRole, "isFolder"}, {DetailRole, "detail"}, {PathRole, "path"}};
}

QString SaveFolderModel::folderText() const {
    return QDir::toNativeSeparators(folder_);
}

bool SaveFolderModel::canGoUp() const {
    // Empty until the first successful `setFolder()`; there is nowhere to go up from then.
    return !folder_.isEmpty() && saving::parentFolder(folder_).has_value();
}

void SaveFolderModel::setSuffix(const QString& suffix) {
    if (suffix_ == suffix)
        return;
    suffix_ = suffix;
    Q_EMIT suffixChanged();
    // Before a folder is shown the suffix is only stored, and the first `setFolder()` applies it.
    if (!folder_.isEmpty())
        rescan();
}

QVariantList SaveFolderModel::places() const {
    const std::pair<QStandardPaths::StandardLocation, QString> wanted[] = {
        {QStandardPaths::DocumentsLocation, QStringLiteral("Dokumen")},
        {QStandardPaths::DownloadLocation, QStringLiteral("Unduhan")},
        {QStandardPaths::DesktopLocation, QStringLiteral("Desktop")},
        {QStandardPaths::HomeLocation, QStringLiteral("Beranda")},
    };
    QVariantList list;
    QStringList seen;
    for (const auto& [location, name] : wanted) {
        const QString path = QDir::cleanPath(QStandardPaths::writableLocation(location));
        // Two locations can resolve to the same directory, for example both to the home folder;
        // the first label in `wanted` then keeps it.
        if (path.isEmpty() || !QFileInfo(path).isDir() || seen.contains(path))
            continue;
        seen << path;
        list << QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("folder"), path}};
    }
    return list;
}

std::optional<QVector<SaveFolderModel::Entry>> SaveFolderModel::read(const QString& folder) const {
    const QFileInfo info(folder);
    // Listing a directory needs read permission and reaching its entries needs execute permission
    // on Unix. `nullopt` means the folder cannot be shown, whereas an empty folder gives an empty
    // list.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return std::nullopt;
    QDir dir(folder);
    // Without `QDir::Hidden` the hidden entries are left out. The order is left open because the
    // sort below sets it.
    const QFileInfoList found =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Readable, QDir::NoSort);
    QVector<Entry> entries;
    entries.reserve(found.size());
    for (const QFileInfo& file : found) {
        // Folders skip the suffix filter, so the user can still move through them. For files only
        // the part after the last dot counts, in any case: "a.b.CSV" passes "csv".
        if (file.isDir()) {
            entries.push_back({file.fileName(), true, 0});
        } else if (suffix_.isEmpty() || file.suffix().compare(suffix_, Qt::CaseInsensitive) == 0) {
            entries.push_back({file.fileName(), false, file.size()});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.isFolder != b.isFolder)
            return a.isFolder;
        // "A.csv" and "a.csv" tie in `naturalCompare()`; the exact comparison then decides, so
        // their order does not depend on how the directory was read.
        const int order = naturalCompare(a.name, b.name);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    return entries;
}

bool SaveFolderModel::setFolder(const QString& folder) {
    // An absolute path without ".." or doubled separators, so that the comparison with `folder_`
    // below does not take another spelling for a move.
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    std::optional<QVector<Entry>> entries = read(clean);
    if (!entries) {
        // A folder that exists but cannot be read is named in the message; a missing one gets the
        // other text. Rows and `folder_` stay as they were in both cases.
        setError(QFileInfo(clean).isDir()
                     ? QStringLiteral("Folder \"%1\" tidak dapat dibuka.").arg(QFileInfo(clean).fileName())
                     : QStringLiteral("Folder itu tidak ada."));
        return false;
    }
    beginResetModel();
    entries_ = std::move(*entries);
    // Compared before `folder_` is overwritten. `folder_` changes inside the reset because
    // `PathRole` builds each path from it, and views must not see new rows with the old folder.
    const bool moved = clean != folder_;
    folder_ = clean;
    endResetModel();
    setError({});
    if (moved)
        Q_EMIT folderChanged();
    Q_EMIT countChanged();
    return true;
}

bool SaveFolderModel::goUp() {
    const std::optional<QString> parent = saving::parentFolder(folder_);
    // At the top there is no parent: the result is false and `error` is left alone.
    return parent && setFolder(*parent);
}

bool SaveFolderModel::enter(int row) {
    if (!isFolderAt(row))
        return false;
    return setFolder(QDir(folder_).filePath(entries_.at(row).name));
}

void SaveFolderModel::rescan() {
    // A folder removed meanwhile: the nearest one above it that still exists.
    QString folder = folder_;
    // With "/data/a/b" shown and "a" removed, this climbs to "/data". When no parent is left, the
    // default folder ends the loop.
    while (!QFileInfo(folder).isDir()) {
        const std::optional<QString> parent = saving::parentFolder(folder);
        if (!parent) {
            folder = saving::defaultFolder();
            break;
        }
        folder = *parent;
    }
    setFolder(folder);
}

QString SaveFolderModel::nameAt(int row) const {
    return row >= 0 && row < entries_.size() ? entries_.at(row).name : QString();
}

bool SaveFolderModel::isFolderAt(int row) const {
    return row >= 0 && row < entries_.size() && entries_.at(row).isFolder;
}

int SaveFolderModel::rowOf(const QString& name) const {
    // The comparison is exact, so "Laporan" does not find "laporan". An entry that the filter left
    // out gives -1 even though it exists on disk.
    for (qsizetype row = 0; row < entries_.size(); ++row) {
        if (entries_.at(row).name == name)
            return int(row);
    }
    return -1;
}

QString SaveFolderModel::sizeText(qint64 bytes) {
    const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    if (bytes < 1024)
        return QStringLiteral("%1 byte").arg(bytes);
    // Kilobytes round up: 1024 bytes give 1 KB and 1025 give 2 KB. Megabytes are rounded to one
    // decimal instead, with the Indonesian comma: 1572864 bytes give "1,5 MB".
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(indonesian.toString((bytes + 1023) / 1024));
    return QStringLiteral("%1 MB").arg(indonesian.toString(double(bytes) / (1024 * 1024), 'f', 1));
}

void SaveFolderModel::setError(const QString& error) {
    if (error_ == error)
        return;
    error_ = error;
    Q_EMIT errorChanged();
}

} // namespace lumora

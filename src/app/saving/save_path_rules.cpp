/*
 * Decides where a save dialog opens and which file names are accepted, by plain text checks and a
 * few looks at the file system. Folder choices fall back in steps: the wanted folder, then
 * documents, then home. Names meet one set of checks in two ways: typed names get back a message
 * for the user, while proposed names are repaired first and then put through those same checks.
 * The only shared state is the test folder.
 */
#include "saving/save_path_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace lumora::saving {

namespace {

// Characters no Windows file name may hold; the slash is also Linux's separator.
constexpr QStringView forbidden = u"<>:\"/\\|?*";

bool isForbidden(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c);
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices on Windows, with any suffix.
bool isReserved(const QString& name) {
    // Anchored at both ends, so "con" and "CON.txt" match but "console" does not. Built once, on
    // first use.
    static const QRegularExpression reserved(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

constexpr qsizetype longestStem = 120;
// Most file systems take 255 bytes of a name.
constexpr qsizetype longestNameBytes = 255;

} // namespace

namespace {
QString& documentsForTests() {
    static QString folder;
    return folder;
}
} // namespace

void setDocumentsFolderForTests(const QString& folder) {
    documentsForTests() = folder;
}

QString defaultFolder() {
    const QString documents = documentsForTests().isEmpty()
                                  ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                  : documentsForTests();
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents);
    return QDir::cleanPath(QDir::homePath());
}

QString usableFolder(const QString& wanted) {
    // A relative path is resolved against the current directory, so the result is always absolute.
    if (!wanted.isEmpty() && QFileInfo(wanted).isDir())
        return QDir::cleanPath(QFileInfo(wanted).absoluteFilePath());
    return defaultFolder();
}

std::optional<QString> nameProblem(const QString& name) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("Tulis nama berkas.");
    if (name.contains(u'/') || name.contains(u'\\'))
        return QStringLiteral("Nama berkas tidak boleh memuat / atau \\. Pilih foldernya di daftar.");
    // Both slashes are in this set too; testing them earlier gives them their own message. Control
    // characters also end here.
    if (std::any_of(name.begin(), name.end(), isForbidden))
        return QStringLiteral("Nama berkas tidak boleh memuat karakter < > : \" | ? *.");
    if (name == u"." || name == u"..")
        return QStringLiteral("Nama berkas itu tidak dapat dipakai.");
    if (name.endsWith(u'.') || name.endsWith(u' ') || name.startsWith(u' '))
        return QStringLiteral("Nama berkas tidak boleh diawali spasi atau diakhiri titik atau spasi.");
    if (isReserved(name))
        return QStringLiteral("Nama \"%1\" dicadangkan oleh sistem. Pilih nama lain.").arg(name);
    // Counted in UTF-8 bytes, not characters: 100 characters of three bytes each make 300 and are
    // refused.
    if (name.toUtf8().size() > longestNameBytes)
        return QStringLiteral("Nama berkas terlalu panjang.");
    return std::nullopt;
}

QString withSuffix(const QString& name, const QString& suffix) {
    if (suffix.isEmpty())
        return name;
    const QString ending = u'.' + suffix;
    // The size test keeps a bare ending from counting as a complete name: ".csv" with "csv"
    // becomes ".csv.csv".
    if (name.endsWith(ending, Qt::CaseInsensitive) && name.size() > ending.size())
        return name;
    return name + ending;
}

QString safeFileName(const QString& proposed, const QString& fallback) {
    QString name = proposed;
    // Cutting comes before replacing, otherwise "a/b:c.csv" would give "a_b_c.csv" instead of
    // "b_c.csv".
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    for (QChar& c : name) {
        if (isForbidden(c))
            c = u'_';
    }
    // Blanks and dots at the ends: a leading dot hides the file, a trailing one Windows drops.
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && (name.at(begin).isSpace() || name.at(begin) == u'.'))
        ++begin;
    while (end > begin && (name.at(end - 1).isSpace() || name.at(end - 1) == u'.'))
        --end;
    name = name.mid(begin, end - begin);
    const qsizetype dot = name.lastIndexOf(u'.');
    QString stem = dot > 0 ? name.left(dot) : name;
    QString suffix = dot > 0 ? name.mid(dot) : QString();
    // The 16 includes the dot. A longer tail is treated as part of the name, so the stem limit
    // applies to it as well.
    if (suffix.size() > 16) {
        stem = name;
        suffix.clear();
    }
    if (stem.size() > longestStem)
        stem = stem.left(longestStem).trimmed();
    name = stem + suffix;
    // Repair leaves device names such as "con.txt" as they are, and 120 characters can still
    // exceed 255 bytes; both end in the fallback.
    if (name.isEmpty() || nameProblem(name))
        return fallback;
    return name;
}

std::optional<QString> parentFolder(const QString& folder) {
    // Cleaned first, so "/a/b/.." counts as "/a" and its parent is "/".
    QDir dir(QDir::cleanPath(folder));
    if (dir.isRoot() || !dir.cdUp())
        return std::nullopt;
    return dir.absolutePath();
}

} // namespace lumora::saving

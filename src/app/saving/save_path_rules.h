#pragma once

#include <QString>
#include <optional>

// The rules of the console's own save dialog that need no screen: where it opens, which file names it
// takes, and the file a name stands for. File names follow the strictest platform's rules (Windows')
// everywhere, so a file saved on Linux can be copied to a Windows machine under the same name.
namespace lumora::saving {

// Where a save dialog opens: the user's documents when that folder exists, else the home folder.
QString defaultFolder();
// For the tests: a folder in place of the user's documents (on Windows the profile's Documents folder
// follows no environment variable). Empty: the user's own again.
void setDocumentsFolderForTests(const QString& folder);

// `wanted` when it is an existing folder, else defaultFolder().
QString usableFolder(const QString& wanted);

// Why `name` cannot be a file name, in the console's words; none when it can.
std::optional<QString> nameProblem(const QString& name);

// `name` ending in "." + `suffix` (no suffix, no change): "peserta" gives "peserta.csv", "Peserta.CSV"
// stays as it is.
QString withSuffix(const QString& name, const QString& suffix);

// A file name made from a name someone else chose (an evidence file's name from the service): its last
// path part only, with the characters no file name may hold replaced by "_", blanks and dots trimmed
// from its ends, at most 120 characters before the suffix. `fallback` when nothing usable is left.
QString safeFileName(const QString& proposed, const QString& fallback);

// The folder above `folder`, or none at the top of the file system.
std::optional<QString> parentFolder(const QString& folder);

} // namespace lumora::saving

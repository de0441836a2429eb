/*
 * Writes the current list as CSV to a chosen local file and keeps the result for display. An
 * attempt with a list ends in setOutcome(), which stores the result and restarts a single-shot
 * timer whose expiry calls dismiss(). Changing the timeout or the hold state restarts that same
 * timer.
 */
#include "lists/list_export.h"

#include "export/file_saving.h"
#include "saving/save_path_rules.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace lumora {

ListExport::ListExport(QObject* parent) : QObject(parent) {
    dismissal_.setSingleShot(true);
    connect(&dismissal_, &QTimer::timeout, this, &ListExport::dismiss);
}

void ListExport::setOutcomeTimeout(int ms) {
    if (outcomeTimeout_ == ms)
        return;
    outcomeTimeout_ = ms;
    Q_EMIT outcomeTimeoutChanged();
    restartDismissal();
}

void ListExport::setOutcomeHeld(bool held) {
    if (outcomeHeld_ == held)
        return;
    outcomeHeld_ = held;
    Q_EMIT outcomeHeldChanged();
    // Let go, the bar is shown its full time again: the user may just have moved away to read it.
    restartDismissal();
}

void ListExport::restartDismissal() {
    // Stopping comes first, so that no earlier countdown keeps running when there is no outcome or
    // the bar is held.
    dismissal_.stop();
    if (outcome_ == None || outcomeHeld_)
        return;
    // With the default of 8000 ms a success stays for 8 seconds and a failure for 16.
    dismissal_.start(outcome_ == Failed ? 2 * outcomeTimeout_ : outcomeTimeout_);
}

bool ListExport::openFolder() const {
    // The folder may have been removed since the save, so it is looked up again before the desktop
    // is asked.
    if (savedFolder_.isEmpty() || !QFileInfo(savedFolder_.toLocalFile()).isDir())
        return false;
    return QDesktopServices::openUrl(savedFolder_);
}

void ListExport::setList(RecordFilterModel* list) {
    if (list_ == list)
        return;
    list_ = list;
    Q_EMIT listChanged();
    // fileName notifies through this signal too, so it is emitted even when one list replaces
    // another and `available` stays true.
    Q_EMIT availableChanged();
}

QString ListExport::fileName() const {
    const RecordFilterModel* shown = list();
    return shown ? shown->csvFileName(QDate::currentDate()) : QString();
}

QUrl ListExport::folder() {
    return QUrl::fromLocalFile(saving::defaultFolder());
}

QString ListExport::outcomeTitle() const {
    switch (outcome_) {
    case Saved:
        return QStringLiteral("Ekspor selesai");
    case Failed:
        return QStringLiteral("Ekspor gagal");
    default:
        return {};
    }
}

bool ListExport::exportTo(const QUrl& file) {
    const RecordFilterModel* shown = list();
    // Without a list the previous outcome stays as it was.
    if (!shown)
        return false;
    if (!file.isLocalFile() || file.toLocalFile().isEmpty()) {
        setOutcome(Failed, QStringLiteral("Berkas tidak dapat disimpan: pilih berkas di komputer ini."));
        return false;
    }
    const QString path = file.toLocalFile();
    // A returned value is the text of the failure; none means the file was written.
    if (const std::optional<QString> failure = saveFileAtomically(path, shown->csv())) {
        setOutcome(Failed, *failure);
        return false;
    }
    setOutcome(Saved,
               QStringLiteral("%1 disimpan ke %2").arg(shown->resultText(), QDir::toNativeSeparators(path)),
               QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    return true;
}

void ListExport::setOutcome(Outcome outcome, QString text, QUrl folder) {
    // The same outcome again (a second export to the same file) is shown its full time too.
    const bool same = outcome_ == outcome && outcomeText_ == text && savedFolder_ == folder;
    outcome_ = outcome;
    outcomeText_ = std::move(text);
    savedFolder_ = std::move(folder);
    restartDismissal();
    if (!same)
        Q_EMIT outcomeChanged();
}

} // namespace lumora

/*
 * Exports the list of the shell's current page. list() maps that page to one of the shell's filter
 * models, and the availability, the proposed name and the CSV text come from that model, so the
 * file holds what is shown. exportTo() reports through setOutcome(), which holds the state that
 * the title and text are read from.
 */
#include "list_export.h"

#include "export/file_saving.h"

#include <QDir>
#include <QStandardPaths>

namespace lumora {

void ListExport::setShell(ShellController* shell) {
    if (shell_ == shell)
        return;
    // Without this, the former shell's title changes would still raise availableChanged here.
    if (shell_)
        disconnect(shell_, nullptr, this, nullptr);
    shell_ = shell;
    if (shell_)
        connect(shell_, &ShellController::currentTitleChanged, this, &ListExport::availableChanged);
    Q_EMIT shellChanged();
    Q_EMIT availableChanged();
}

RecordFilterModel* ListExport::list() const {
    if (!shell_)
        return nullptr;
    switch (shell_->currentPage()) {
    case ShellController::Participants:
        return shell_->shownParticipants();
    case ShellController::Logbooks:
        return shell_->shownLogbooks();
    case ShellController::Mentors:
        return shell_->shownMentors();
    default:
        return nullptr;
    }
}

QString ListExport::fileName() const {
    const RecordFilterModel* shown = list();
    return shown ? shown->csvFileName(QDate::currentDate()) : QString();
}

QUrl ListExport::folder() {
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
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
    // A page without a list returns false and leaves the last outcome standing.
    if (!shown)
        return false;
    // A web address or an empty path is refused before the CSV is built.
    if (!file.isLocalFile() || file.toLocalFile().isEmpty()) {
        setOutcome(Failed, QStringLiteral("Berkas tidak dapat disimpan: pilih berkas di komputer ini."));
        return false;
    }
    const QString path = file.toLocalFile();
    // A returned text is the reason for the failure; no value means the file was written.
    if (const std::optional<QString> failure = saveFileAtomically(path, shown->csv())) {
        setOutcome(Failed, *failure);
        return false;
    }
    setOutcome(Saved,
               QStringLiteral("%1 disimpan ke %2").arg(shown->resultText(), QDir::toNativeSeparators(path)));
    return true;
}

void ListExport::setOutcome(Outcome outcome, QString text) {
    if (outcome_ == outcome && outcomeText_ == text)
        return;
    outcome_ = outcome;
    outcomeText_ = std::move(text);
    Q_EMIT outcomeChanged();
}

} // namespace lumora

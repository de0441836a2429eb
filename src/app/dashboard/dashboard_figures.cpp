/*
 * Condenses the shell's participants, logbooks, mentors and summary into the dashboard's counts,
 * metric cards, row texts and greeting. The controller subscribes to the four lists and to the
 * signed-in user, and any of their signals leads to recompute, which rebuilds all of its stored
 * state in one go and then emits a single change signal. The value types do the actual work and
 * know nothing of the shell, so they depend only on the records passed to them.
 */
#include "dashboard/dashboard_figures.h"

#include "dashboard/attendance_chart.h"
#include "records/shown_text.h"
#include "shell/shell_controller.h"

namespace lumora {

namespace {

// Takes the colour by value, so the accent stored in the card keeps its own alpha.
QColor withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(float(opacity));
    return color;
}

// Callers mix colours with an alpha byte (SeriesColors) and without one (0xEAF2FF). Read with
// fromRgba, the latter would be fully transparent. The initialisers follow the order in which
// Metric declares its members.
Metric metric(const QString& label, qint64 value, const QString& suffix, const QString& icon, QRgb background,
              QRgb darkBackground, QRgb accent, QRgb darkAccent) {
    // fromRgb takes the colours as opaque whatever their alpha byte.
    return {label,
            QString::number(value) + suffix,
            icon,
            QColor::fromRgb(background),
            QColor::fromRgb(darkBackground),
            QColor::fromRgb(accent),
            QColor::fromRgb(darkAccent)};
}

} // namespace

QColor Metric::borderFor(bool dark) const {
    return withOpacity(accentFor(dark), dark ? 0.35 : 0.2);
}

QColor Metric::iconBoxFor(bool dark) const {
    return withOpacity(accentFor(dark), dark ? 0.18 : 0.12);
}

DashboardFigures DashboardFigures::of(const QList<WindowsParticipant>& participants,
                                      const QList<WindowsLogbook>& logbooks, qsizetype mentorCount,
                                      qsizetype summaryEntries) {
    DashboardFigures figures;
    figures.participantCount = participants.size();
    figures.logbookCount = logbooks.size();
    figures.mentorCount = mentorCount;
    figures.summaryEntries = summaryEntries;
    // Each logbook adds to exactly one of the two counters, so graded and pending together equal
    // logbookCount.
    for (const WindowsLogbook& logbook : logbooks)
        (logbook.isGraded() ? figures.graded : figures.pending) += 1;
    // Guards the division below. Percentages of 90 and 85 sum to 175 and give 87.
    if (!participants.isEmpty()) {
        qint64 sum = 0;
        for (const WindowsParticipant& participant : participants)
            sum += participant.attendancePercent();
        figures.average = sum / participants.size();
    }
    return figures;
}

QList<Metric> DashboardFigures::metrics() const {
    // The icons are those of the navigation entries the figures belong to.
    const bool seesNoLists = participantCount == 0 && logbookCount == 0 && mentorCount == 0;
    // Both variants share their colours, so only caption, figure and icon differ. Mentors count
    // here but not in showsDesktopInfo: an account with mentors alone gets the "Peserta" card with
    // 0, and the desktop info as well.
    const Metric first =
        seesNoLists ? metric(QStringLiteral("Data ringkasan"), summaryEntries, {}, QStringLiteral("data_pie"),
                             0xEAF2FF, 0x24344D, SeriesColors::checkIn, SeriesColors::darkCheckIn)
                    : metric(QStringLiteral("Peserta"), participantCount, {}, QStringLiteral("people"),
                             0xEAF2FF, 0x24344D, SeriesColors::checkIn, SeriesColors::darkCheckIn);
    return {first,
            metric(QStringLiteral("Menunggu review"), pending, {}, QStringLiteral("clipboard_task"), 0xFFF3E4,
                   0x49341F, 0x9D5D00, 0xFFC46B),
            metric(QStringLiteral("Rata-rata hadir"), average, QStringLiteral("%"),
                   QStringLiteral("calendar_ltr"), 0xEAF7EE, 0x243D2B, 0x0F7B0F, 0x7BD66F),
            metric(QStringLiteral("Assignment dinilai"), graded, {}, QStringLiteral("checkmark_circle"),
                   0xF2ECFF, 0x382C4D, SeriesColors::checkOut, SeriesColors::darkCheckOut)};
}

AttendanceRowText AttendanceRowText::of(const WindowsParticipant& participant) {
    const QString missingTime = QStringLiteral("--:--");
    const QString school = shownText(participant.school());
    // The school is tested after shownText, so one that comes out empty there also gets the dash.
    // The times are replaced only when absent; one that is present but empty stays empty.
    return {shownText(participant.name()), participant.profilePhoto(),
            school.isEmpty() ? QStringLiteral("-") : school, participant.checkInTime().value_or(missingTime),
            participant.checkOutTime().value_or(missingTime)};
}

LogbookRowText LogbookRowText::of(const WindowsLogbook& logbook) {
    return {shownText(logbook.title()), logbookByline(logbook), shownText(logbook.status())};
}

// The name is cut before shownText sees it. One without a space is used whole, and one that starts
// with a space leaves an empty first word.
QString greetingFor(const QString& name) {
    const qsizetype space = name.indexOf(u' ');
    return QStringLiteral("Selamat datang, ") + shownText(space < 0 ? name : name.left(space));
}

// Computing once without a shell gives QML zero figures and a greeting from the start.
DashboardController::DashboardController(QObject* parent) : QObject(parent) {
    recompute();
}

void DashboardController::setShell(ShellController* shell) {
    if (shell_ == shell)
        return;
    // All connections to the previous shell and its lists are cut, or their changes would still
    // trigger a recompute here. as_const keeps the loop from detaching the list.
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();
    shell_ = shell;
    if (shell_) {
        for (RecordListModel* list : std::initializer_list<RecordListModel*>{
                 shell_->participants(), shell_->logbooks(), shell_->mentors(), shell_->summary()})
            connections_.append(
                connect(list, &RecordListModel::recordsChanged, this, &DashboardController::recompute));
        connections_.append(
            connect(shell_, &ShellController::userChanged, this, &DashboardController::recompute));
    }
    Q_EMIT shellChanged();
    recompute();
}

// Built on each read from the current figures, unlike the row lists, which recompute stores. The
// wrapping in QVariant lets QML read the cards as a plain list.
QVariantList DashboardController::metrics() const {
    QVariantList list;
    for (const Metric& card : figures_.metrics())
        list.append(QVariant::fromValue(card));
    return list;
}

void DashboardController::recompute() {
    if (shell_) {
        figures_ = DashboardFigures::of(shell_->participants()->records(), shell_->logbooks()->records(),
                                        shell_->mentors()->count(), shell_->summary()->count());
        greeting_ = greetingFor(shell_->currentUser().name());
    } else {
        // Without a shell the figures go back to zero, so both row counts below are 0 and the
        // loops never touch the null pointer.
        figures_ = DashboardFigures();
        greeting_ = greetingFor(QString());
    }
    attendance_.clear();
    latestLogbooks_.clear();
    // The row count is the smaller of the limit and the participant count just taken from this
    // same list, so at(row) stays in range: 3 participants give 3 rows, 20 give 8. The logbook
    // loop works the same way with its limit of 5.
    for (int row = 0; row < figures_.attendanceRows(); ++row) {
        attendance_.append(
            QVariant::fromValue(AttendanceRowText::of(shell_->participants()->records().at(row))));
    }
    for (int row = 0; row < figures_.logbookRows(); ++row) {
        latestLogbooks_.append(
            QVariant::fromValue(LogbookRowText::of(shell_->logbooks()->records().at(row))));
    }
    // Emitted last, so that a handler sees figures, greeting and rows from the same pass. It is
    // sent even when the results are the same as before.
    Q_EMIT changed();
}

} // namespace lumora

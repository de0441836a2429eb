#pragma once

#include "records/internship_mentor.h"
#include "records/windows_models.h"
#include "shell/shell_controller.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <algorithm>
#include <optional>

namespace lumora {

// One metric card of the dashboard: the figure, its caption, the icon and the colours of both themes.
class Metric {
    Q_GADGET
    QML_VALUE_TYPE(metric)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor darkBackground MEMBER darkBackground CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor darkAccent MEMBER darkAccent CONSTANT)

public:
    QString label;
    QString value;
    QString icon;
    QColor background;
    QColor darkBackground;
    QColor accent;
    QColor darkAccent;

    Q_INVOKABLE QColor backgroundFor(bool dark) const { return dark ? darkBackground : background; }
    Q_INVOKABLE QColor accentFor(bool dark) const { return dark ? darkAccent : accent; }
    // The card's border: the accent, faint (stronger on the dark background, where it must still show).
    Q_INVOKABLE QColor borderFor(bool dark) const;
    // The box behind the icon: the accent, fainter than the border.
    Q_INVOKABLE QColor iconBoxFor(bool dark) const;

    bool operator==(const Metric&) const = default;
};

// The dashboard's figures, from the shell's lists after a reload.
struct DashboardFigures {
    static constexpr int attendanceRowLimit = 8;
    static constexpr int logbookRowLimit = 5;

    qsizetype participantCount = 0;
    qsizetype logbookCount = 0;
    qsizetype mentorCount = 0;
    qsizetype summaryEntries = 0;
    // Logbooks waiting for a grade (any status but "dinilai" in any case) and the graded ones.
    int pending = 0;
    int graded = 0;
    // The participants' mean attendance percentage, the remainder dropped; 0 without participants.
    qint64 average = 0;

    static DashboardFigures of(const QList<WindowsParticipant>& participants,
                               const QList<WindowsLogbook>& logbooks, qsizetype mentorCount,
                               qsizetype summaryEntries);

    // The four cards in order. An account that sees no participants, logbooks or mentors (an
    // administrator) gets the number of summary figures in the first card's place.
    QList<Metric> metrics() const;
    bool showsAttendance() const { return participantCount > 0; }
    bool showsDesktopInfo() const { return participantCount == 0 && logbookCount == 0; }
    bool showsLatestLogbooks() const { return logbookCount > 0; }
    int attendanceRows() const { return int(std::min<qsizetype>(participantCount, attendanceRowLimit)); }
    int logbookRows() const { return int(std::min<qsizetype>(logbookCount, logbookRowLimit)); }
};

// What an attendance row shows: the school or "-" under the name, "--:--" for a missing time (the
// times as the service sent them).
struct AttendanceRowText {
    Q_GADGET
    QML_VALUE_TYPE(attendanceRowText)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    // Undefined when there is none.
    Q_PROPERTY(QVariant profilePhoto READ profilePhotoValue CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString checkIn MEMBER checkIn CONSTANT)
    Q_PROPERTY(QString checkOut MEMBER checkOut CONSTANT)
public:
    QString name;
    std::optional<QString> profilePhoto;
    QString subtitle;
    QString checkIn;
    QString checkOut;
    static AttendanceRowText of(const WindowsParticipant& participant);
    QVariant profilePhotoValue() const { return optionalText(profilePhoto); }
};

// What a row of the latest logbooks shows: the title, "participant • date" and the readable status.
struct LogbookRowText {
    Q_GADGET
    QML_VALUE_TYPE(logbookRowText)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
public:
    QString title;
    QString subtitle;
    QString status;
    static LogbookRowText of(const WindowsLogbook& logbook);
};

// "Selamat datang, " and the first word of the name (the text before its first space).
QString greetingFor(const QString& name);

// The dashboard's figures for QML, following the shell: recomputed whenever a list is replaced or the
// signed-in user changes.
class DashboardController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::ShellController* shell READ shell WRITE setShell NOTIFY shellChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    Q_PROPERTY(int pending READ pending NOTIFY changed)
    Q_PROPERTY(int graded READ graded NOTIFY changed)
    Q_PROPERTY(qint64 average READ average NOTIFY changed)
    // [Metric] in order.
    Q_PROPERTY(QVariantList metrics READ metrics NOTIFY changed)
    Q_PROPERTY(bool showsAttendance READ showsAttendance NOTIFY changed)
    Q_PROPERTY(bool showsDesktopInfo READ showsDesktopInfo NOTIFY changed)
    Q_PROPERTY(bool showsLatestLogbooks READ showsLatestLogbooks NOTIFY changed)
    // The rows of the attendance section, the first participants: [AttendanceRowText].
    Q_PROPERTY(QVariantList attendance READ attendance NOTIFY changed)
    // The rows of the latest-logbook section, the first logbooks: [LogbookRowText].
    Q_PROPERTY(QVariantList latestLogbooks READ latestLogbooks NOTIFY changed)

public:
    explicit DashboardController(QObject* parent = nullptr);

    ShellController* shell() const { return shell_; }
    void setShell(ShellController* shell);

    const DashboardFigures& figures() const { return figures_; }
    QString greeting() const { return greeting_; }
    int pending() const { return figures_.pending; }
    int graded() const { return figures_.graded; }
    qint64 average() const { return figures_.average; }
    QVariantList metrics() const;
    bool showsAttendance() const { return figures_.showsAttendance(); }
    bool showsDesktopInfo() const { return figures_.showsDesktopInfo(); }
    bool showsLatestLogbooks() const { return figures_.showsLatestLogbooks(); }
    QVariantList attendance() const { return attendance_; }
    QVariantList latestLogbooks() const { return latestLogbooks_; }

Q_SIGNALS:
    void shellChanged();
    void changed();

private:
    void recompute();

    QPointer<ShellController> shell_;
    QList<QMetaObject::Connection> connections_;
    DashboardFigures figures_;
    QString greeting_;
    QVariantList attendance_;
    QVariantList latestLogbooks_;
};

} // namespace lumora

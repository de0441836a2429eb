import QtQuick
import Lumora.components
import Lumora.dashboard
import Lumora.shell
import Lumora.Controls

// The first page of every role: the greeting, four metric cards, the attendance trend, today's
// attendance of the first participants, a note for accounts without participants or logbooks, and the
// latest logbooks. Everything is drawn from the shell's lists; the figures come from the controller.
Item {
    id: page

    required property ShellController shell
    required property ShellDialogs dialogs

    implicitHeight: column.height

    DashboardController {
        id: figures
        shell: page.shell
    }

    Column {
        id: column
        width: parent.width
        spacing: 24

        Column {
            width: parent.width
            spacing: 4
            TextBlock {
                objectName: "greeting"
                width: parent.width
                textStyle: Theme.title
                text: figures.greeting
                Accessible.role: Accessible.Heading
            }
            TextBlock {
                width: parent.width
                color: Theme.secondaryText
                text: "Monitoring aktivitas peserta magang dan penilaian logbook pekerjaan."
            }
        }

        Grid {
            id: cards
            objectName: "metricGrid"
            width: parent.width
            columns: MetricGrid.columns(width)
            columnSpacing: MetricGrid.gap
            rowSpacing: MetricGrid.gap
            Repeater {
                model: figures.metrics
                MetricCard {
                    required property var modelData
                    metric: modelData
                    width: MetricGrid.cardWidth(cards.width, cards.columns)
                }
            }
        }

        AttendanceTrendPanel {
            objectName: "trendPanel"
            width: parent.width
            trend: page.shell.trend
        }

        Loader {
            objectName: "attendanceSection"
            active: figures.showsAttendance
            width: parent.width
            sourceComponent: Section {
                title: "Presensi peserta hari ini"
                Column {
                    objectName: "attendanceRows"
                    width: parent.width

                    // Where the keyboard is, for a reload that makes the page anew to bring it back to
                    // the same participant's row.
                    function keyboardPlaceOf(item) {
                        for (let i = 0; i < attendanceRepeater.count; ++i) {
                            if (attendanceRepeater.itemAt(i) === item)
                                return {row: i};
                        }
                        return undefined;
                    }
                    // True once the keyboard is there; false while the row is not made yet.
                    function returnKeyboardTo(place, reason) {
                        const row = attendanceRepeater.itemAt(Math.min(place.row, attendanceRepeater.count - 1));
                        if (!row)
                            return false;
                        row.forceActiveFocus(reason);
                        return true;
                    }

                    Repeater {
                        id: attendanceRepeater
                        model: figures.attendance
                        AttendanceRow {
                            required property int index
                            required property var modelData
                            width: parent.width
                            texts: modelData
                            onClicked: page.dialogs.showParticipantDetails(page.shell.participants.get(index))
                        }
                    }
                }
            }
        }

        Loader {
            objectName: "desktopInfoSection"
            active: figures.showsDesktopInfo
            width: parent.width
            sourceComponent: Section {
                title: "Informasi desktop"
                TextBlock {
                    width: parent.width
                    text: "Versi Windows digunakan untuk pemantauan dan administrasi. Presensi peserta tetap dilakukan melalui aplikasi Android."
                }
            }
        }

        Loader {
            objectName: "logbookSection"
            active: figures.showsLatestLogbooks
            width: parent.width
            sourceComponent: Section {
                title: "Logbook terbaru"
                Column {
                    width: parent.width
                    Repeater {
                        model: figures.latestLogbooks
                        DataRow {
                            id: logbookRow
                            required property var modelData
                            width: parent.width
                            icon: "document"
                            title: modelData.title
                            subtitle: modelData.subtitle
                            trailing: StatusBadge {
                                status: logbookRow.modelData.status
                            }
                        }
                    }
                }
            }
        }
    }
}

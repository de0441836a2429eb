import QtQuick
import Lumora.components
import Lumora.dashboard
import Lumora.lists
import Lumora.Controls

// "Rata-rata waktu presensi": how the average check-in and check-out times moved over the days the
// service reports, with a legend and the latest day's counts; a short note when there are no days.
Section {
    id: panel

    property TrendListModel trend
    readonly property bool hasData: trend !== null && trend.count > 0

    title: "Rata-rata waktu presensi"

    Loader {
        objectName: "trendEmptyNote"
        active: !panel.hasData
        width: parent.width
        sourceComponent: Item {
            height: 190
            Column {
                anchors.centerIn: parent
                width: parent.width
                FluentIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 28
                    height: 28
                    size: 28
                    name: "data_trending"
                    color: Theme.tertiaryText
                }
                Item { width: 1; height: 8 }
                TextBlock {
                    objectName: "trendEmptyText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.secondaryText
                    text: "Belum ada data presensi dalam 20 hari terakhir."
                }
            }
        }
    }

    Loader {
        objectName: "trendContent"
        active: panel.hasData
        width: parent.width
        sourceComponent: Column {
            TextBlock {
                width: parent.width
                color: Theme.secondaryText
                text: "Rerata jam datang dan pulang berdasarkan tujuh hari presensi terbaru."
            }
            Item { width: 1; height: 12 }
            // The two entries flow: side by side 20 apart, or the second 8 below the first.
            Item {
                id: legend
                readonly property bool oneRow: checkInLegend.width + 20 + checkOutLegend.width <= width
                width: parent.width
                height: oneRow ? Math.max(checkInLegend.height, checkOutLegend.height)
                               : checkInLegend.height + 8 + checkOutLegend.height
                ChartLegend {
                    id: checkInLegend
                    color: chart.checkInColor
                    label: "Jam datang"
                }
                ChartLegend {
                    id: checkOutLegend
                    x: legend.oneRow ? checkInLegend.width + 20 : 0
                    y: legend.oneRow ? 0 : checkInLegend.height + 8
                    color: chart.checkOutColor
                    label: "Jam pulang"
                }
            }
            Item { width: 1; height: 12 }
            AttendanceChart {
                id: chart
                objectName: "attendanceChart"
                width: parent.width
                height: 280
                trend: panel.trend
                checkInColor: chart.checkInColorFor(Theme.dark)
                checkOutColor: chart.checkOutColorFor(Theme.dark)
                gridColor: Theme.stroke
                labelColor: Theme.tertiaryText
                Accessible.role: Accessible.Chart
                Accessible.name: chart.semantics
            }
            Item { width: 1; height: 8 }
            TextBlock {
                objectName: "trendSample"
                width: parent.width
                textStyle: Theme.caption
                color: Theme.tertiaryText
                text: chart.sampleLine
            }
        }
    }
}

#pragma once

#include "lists/list_models.h"
#include "records/windows_models.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// "3 Mei" for an ISO date or date-time ("2024-05-03", "2024-05-03 07:30:00", "2024-05-03T07:30:00Z");
// any other text unchanged.
QString shortDate(const QString& text);
// HH:MM of minutes after midnight, clamped to the day: 1440 reads 23:59, a negative value 00:00.
QString clockFromMinutes(int minutes);
// What a screen reader says for the chart: every day with its two averages, "tidak ada data" for a
// missing one, the days joined by "; ".
QString chartSemantics(const QList<WindowsAttendanceTrend>& trend);
// "Sampel 3 Mei: 12 datang • 9 pulang" of the latest day.
QString sampleLine(const WindowsAttendanceTrend& day);

// The two series' colours by theme; the dashboard's "Peserta" and "Assignment dinilai" cards carry the
// same accents, so a series reads as the figure it belongs to.
struct SeriesColors {
    static constexpr QRgb checkIn = 0xFF1B5FEE;
    static constexpr QRgb darkCheckIn = 0xFF8FB2FF;
    static constexpr QRgb checkOut = 0xFF6B3FA0;
    static constexpr QRgb darkCheckOut = 0xFFC7A7F5;
};

// One label of the chart: its text, the left edge and width of its box, the top of the text and how it
// stands in the box.
struct ChartLabel {
    enum class Align { Left, Right, Centre };
    QString text;
    qreal boxLeft = 0;
    qreal boxWidth = 0;
    qreal top = 0;
    Align align = Align::Left;
    bool operator==(const ChartLabel&) const = default;
};

// The left edge of a label's text that is `textWidth` wide.
qreal labelLeft(const ChartLabel& label, qreal textWidth);

// One series: its points as sub-paths, split where a day has no value. A run of one point draws no
// line, only its dot; every point gets a dot.
struct ChartSeries {
    QList<QPolygonF> runs;
    bool operator==(const ChartSeries&) const = default;
};

// Everything the chart draws, in chart coordinates (origin top left, y down). Empty when there is
// nothing to draw: no days, no values, or an area of 100 or less in either direction.
struct ChartGeometry {
    static constexpr qreal leftMargin = 54;
    static constexpr qreal rightMargin = 16;
    static constexpr qreal topMargin = 12;
    static constexpr qreal bottomMargin = 36;
    static constexpr qreal minimumSide = 100;
    static constexpr qreal gridLabelWidth = 46;
    static constexpr qreal dateLabelWidth = 60;
    static constexpr int gridLineCount = 5;
    // Minutes of the day shown at least, so that close times do not fill the whole height.
    static constexpr int minimumSpan = 240;

    // The vertical range in minutes after midnight; `range` is upper - lower, at least 1.
    int lower = 0;
    int upper = 0;
    int range = 1;
    qreal step = 0;
    // Top to bottom, each with its label (upper first, lower last).
    QList<QLineF> gridLines;
    QList<ChartLabel> gridLabels;
    QList<ChartLabel> dateLabels;
    ChartSeries checkIn;
    ChartSeries checkOut;

    bool isEmpty() const { return gridLines.isEmpty(); }
};

ChartGeometry chartGeometry(const QList<WindowsAttendanceTrend>& trend, QSizeF size);

// The attendance trend as a line chart: average check-in and check-out times over the days the
// service reports, with a clock-time axis and date labels. It draws only what chartGeometry returns,
// and repaints when its list is replaced (a model reset), a colour changes or its size changes.
class AttendanceChart : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::TrendListModel* trend READ trend WRITE setTrend NOTIFY trendChanged)
    Q_PROPERTY(QColor checkInColor READ checkInColor WRITE setCheckInColor NOTIFY checkInColorChanged)
    Q_PROPERTY(QColor checkOutColor READ checkOutColor WRITE setCheckOutColor NOTIFY checkOutColorChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY gridColorChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY labelColorChanged)
    // chartSemantics of the list, for the accessible name.
    Q_PROPERTY(QString semantics READ semantics NOTIFY contentChanged)
    // sampleLine of the list's last day; empty for an empty list.
    Q_PROPERTY(QString sampleLine READ sampleLine NOTIFY contentChanged)

public:
    static constexpr qreal lineWidth = 2.5;
    static constexpr qreal dotRadius = 4;
    // The last date label is centred on the right end of the grid, so its box reaches past the chart's
    // right edge by this much: the item paints that far into the space beside it.
    static constexpr int rightOverhang = int(ChartGeometry::dateLabelWidth / 2 - ChartGeometry::rightMargin);

    explicit AttendanceChart(QQuickItem* parent = nullptr);

    TrendListModel* trend() const { return trend_; }
    void setTrend(TrendListModel* trend);
    QColor checkInColor() const { return checkInColor_; }
    void setCheckInColor(const QColor& color);
    QColor checkOutColor() const { return checkOutColor_; }
    void setCheckOutColor(const QColor& color);
    QColor gridColor() const { return gridColor_; }
    void setGridColor(const QColor& color);
    QColor labelColor() const { return labelColor_; }
    void setLabelColor(const QColor& color);
    QString semantics() const { return semantics_; }
    QString sampleLine() const { return sampleLine_; }

    // The labels' font: the caption style (12 px, the smallest text the console shows), in the Windows UI
    // faces where the platform has them, else its sans-serif.
    static QFont labelFont();
    Q_INVOKABLE static QColor checkInColorFor(bool dark) {
        return QColor::fromRgba(dark ? SeriesColors::darkCheckIn : SeriesColors::checkIn);
    }
    Q_INVOKABLE static QColor checkOutColorFor(bool dark) {
        return QColor::fromRgba(dark ? SeriesColors::darkCheckOut : SeriesColors::checkOut);
    }

    void paint(QPainter* painter) override;

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

Q_SIGNALS:
    void trendChanged();
    void checkInColorChanged();
    void checkOutColorChanged();
    void gridColorChanged();
    void labelColorChanged();
    void contentChanged();

private:
    void listReplaced();
    void paintSeries(QPainter* painter, const QColor& color, const ChartSeries& series) const;
    void paintLabel(QPainter* painter, const ChartLabel& label) const;
    bool setColor(QColor& target, const QColor& color);

    QPointer<TrendListModel> trend_;
    QMetaObject::Connection resetConnection_;
    QColor checkInColor_ = checkInColorFor(false);
    QColor checkOutColor_ = checkOutColorFor(false);
    QColor gridColor_{0xFFE0E0E0};
    QColor labelColor_{0xFF767676};
    QString semantics_;
    QString sampleLine_;
    QFont font_;
};

} // namespace lumora

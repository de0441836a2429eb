/*
 * Turns a list of days into a line chart of two average times, plus the texts that describe it.
 * The free functions do the computing: chartGeometry picks the vertical range, then lays out grid,
 * labels and both series as plain data, and the item only paints what it returns. Setting or
 * replacing the list goes through listReplaced, which rebuilds the cached texts and asks for a
 * repaint; paint reads the list again and computes the geometry afresh, so no layout is kept
 * between frames. The vertical range and the step must be in the geometry before the series are
 * built, because seriesOf reads them from there.
 */
#include "dashboard/attendance_chart.h"

#include "controls/theme.h"

#include <QDate>
#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTime>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace lumora {

namespace {

// The calendar day an ISO 8601 date or date-time names; none when the text is not one. A time with a
// zone offset names an instant, whose day is taken in UTC.
std::optional<QDate> isoDay(const QString& text) {
    // Groups 1 to 3 are the day, 4 to 6 the time, 7 the whole zone, 8 to 10 the sign, hours and
    // minutes of an offset. The dashes are optional: for "20240503" the year first takes six
    // digits, then gives two back so that month and day can match.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))"                     // the day
                       R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,]\d+)?)?)?)" // the time of day
                       R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));         // the zone
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    // Without a time there is no instant to convert, so the day stands as written.
    if (!match.hasCaptured(4))
        return date;
    // Minutes or seconds left out are empty captures, which toInt turns into 0: "07" reads as
    // 07:00:00. An hour of 24 or more makes the whole text count as no date.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!time.isValid())
        return std::nullopt;
    if (!match.hasCaptured(7))
        return date;
    int offsetSeconds = 0;
    // Group 8 is captured only for a numeric offset; "Z" leaves the offset at 0.
    if (match.hasCaptured(8)) {
        const int sign = match.captured(8) == QLatin1String("-") ? -1 : 1;
        offsetSeconds = sign * (match.captured(9).toInt() * 3600 + match.captured(10).toInt() * 60);
    }
    // The offset is subtracted to get from local time to UTC, which can change the day:
    // "2024-05-03T01:30+07:00" is 18:30 UTC on 2 May.
    return QDateTime(date, time, QTimeZone::utc()).addSecs(-offsetSeconds).date();
}

// "datang 07:30" or "datang tidak ada data".
QString averageText(const std::optional<int>& minutes) {
    return minutes ? clockFromMinutes(*minutes) : QStringLiteral("tidak ada data");
}

struct ValueRange {
    int lower;
    int upper;
};

// One hour below the earliest time and one above the latest, on whole hours; widened to four hours
// around its centre when narrower, within the day.
ValueRange verticalRange(int smallest, int largest) {
    // Integer division rounds to whole hours. For 07:30 (450), 390 / 60 * 60 gives 360, or 06:00.
    // Adding 119 (an hour plus 59 minutes) rounds the upper end up: 17:00 (1020) gives 1080, while
    // 17:01 gives 1140.
    int lower = std::max(0, (smallest - 60) / 60 * 60);
    int upper = std::min(1440, (largest + 119) / 60 * 60);
    // If the only value is 07:30, the hours give 360 to 540, just 180 minutes. Centred on 450 this
    // becomes 330 to 570, so a widened range need not start on a whole hour. The upper end is
    // taken from the clamped lower one, so times just after midnight still get 0 to 240.
    if (upper - lower < ChartGeometry::minimumSpan) {
        const int centre = (upper + lower) / 2;
        lower = std::max(0, centre - ChartGeometry::minimumSpan / 2);
        upper = std::min(1440, lower + ChartGeometry::minimumSpan);
    }
    return {lower, upper};
}

// Maps the value that pick selects from each day to a point, and starts a new run after each gap.
// The geometry must already hold lower, range and step. A run is created only together with its
// first point, so no run is empty; paintSeries relies on that when it calls first().
template <typename Pick>
ChartSeries seriesOf(const QList<WindowsAttendanceTrend>& trend, Pick pick, const ChartGeometry& geometry,
                     qreal plotHeight) {
    ChartSeries series;
    bool connected = false;
    for (qsizetype i = 0; i < trend.size(); ++i) {
        const std::optional<int>& value = pick(trend[i]);
        if (!value) {
            // The day still uses up its place on the x axis, since x comes from the index; only
            // the line is interrupted.
            connected = false;
            continue;
        }
        // The share of the range above its lower end: 450 in 360 to 1080 is 0.125. It is
        // subtracted from the bottom of the plot because y grows downwards. The clamp keeps a
        // value outside the day on the plot's edge.
        const qreal t = std::clamp(qreal(*value - geometry.lower) / geometry.range, qreal(0), qreal(1));
        const QPointF point(ChartGeometry::leftMargin + qreal(i) * geometry.step,
                            ChartGeometry::topMargin + plotHeight - t * plotHeight);
        if (!connected)
            series.runs.append(QPolygonF());
        series.runs.last().append(point);
        connected = true;
    }
    return series;
}

} // namespace

QString shortDate(const QString& text) {
    static const std::array<QString, 12> months = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("Mei"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Agu"),
        QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Des")};
    const std::optional<QDate> day = isoDay(text);
    if (!day)
        return text;
    // A valid date has a month from 1 to 12, so the index stays within the array.
    return QString::number(day->day()) + u' ' + months[std::size_t(day->month() - 1)];
}

QString clockFromMinutes(int minutes) {
    const int m = std::clamp(minutes, 0, 1439);
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

// One clause per day, such as "3 Mei, datang 07:30, pulang tidak ada data". An empty list gives an
// empty string.
QString chartSemantics(const QList<WindowsAttendanceTrend>& trend) {
    QStringList clauses;
    clauses.reserve(trend.size());
    for (const WindowsAttendanceTrend& day : trend) {
        clauses.append(shortDate(day.date()) + QStringLiteral(", datang ") +
                       averageText(day.averageCheckInMinutes()) + QStringLiteral(", pulang ") +
                       averageText(day.averageCheckOutMinutes()));
    }
    return clauses.join(QStringLiteral("; "));
}

QString sampleLine(const WindowsAttendanceTrend& day) {
    return QStringLiteral("Sampel ") + shortDate(day.date()) + QStringLiteral(": ") +
           QString::number(day.checkInCount()) + QStringLiteral(" datang \u2022 ") +
           QString::number(day.checkOutCount()) + QStringLiteral(" pulang");
}

// For a text 30 wide, a right-aligned box from 0 to 46 gives 16, and a centred box from 24 to 84
// gives 39. A text wider than its box would start left of it in both cases.
qreal labelLeft(const ChartLabel& label, qreal textWidth) {
    switch (label.align) {
    case ChartLabel::Align::Right:
        return label.boxLeft + label.boxWidth - textWidth;
    case ChartLabel::Align::Centre:
        return label.boxLeft + (label.boxWidth - textWidth) / 2;
    case ChartLabel::Align::Left:
        break;
    }
    return label.boxLeft;
}

ChartGeometry chartGeometry(const QList<WindowsAttendanceTrend>& trend, QSizeF size) {
    ChartGeometry geometry;
    // The size limit also keeps the plot's width and height positive once the margins are taken
    // off.
    if (trend.isEmpty() || size.width() <= ChartGeometry::minimumSide ||
        size.height() <= ChartGeometry::minimumSide)
        return geometry;

    std::optional<int> smallest;
    std::optional<int> largest;
    for (const WindowsAttendanceTrend& day : trend) {
        for (const std::optional<int>& value : {day.averageCheckInMinutes(), day.averageCheckOutMinutes()}) {
            if (!value)
                continue;
            // value_or makes the first value found the starting point for both ends, so no
            // sentinel is needed. The two are always set together, which is why testing smallest
            // alone is enough before both are dereferenced.
            smallest = std::min(smallest.value_or(*value), *value);
            largest = std::max(largest.value_or(*value), *value);
        }
    }
    if (!smallest)
        return geometry;

    const ValueRange range = verticalRange(*smallest, *largest);
    geometry.lower = range.lower;
    geometry.upper = range.upper;
    geometry.range = std::max(1, range.upper - range.lower);

    const qreal plotWidth = size.width() - ChartGeometry::leftMargin - ChartGeometry::rightMargin;
    const qreal plotHeight = size.height() - ChartGeometry::topMargin - ChartGeometry::bottomMargin;
    const qreal right = ChartGeometry::leftMargin + plotWidth;
    // The lines divide the plot into four equal parts, and the labels count down from the upper
    // end. A range of 360 to 1080 reads 18:00, 15:00, 12:00, 09:00, 06:00. Each label starts 8
    // above its line so that the text stands beside the line, not below it.
    for (int i = 0; i < ChartGeometry::gridLineCount; ++i) {
        const qreal y = ChartGeometry::topMargin + plotHeight * i / (ChartGeometry::gridLineCount - 1);
        geometry.gridLines.append(QLineF(ChartGeometry::leftMargin, y, right, y));
        const int minutes = geometry.upper -
                            int(std::lround(double(i) * geometry.range / (ChartGeometry::gridLineCount - 1)));
        geometry.gridLabels.append(
            {clockFromMinutes(minutes), 0, ChartGeometry::gridLabelWidth, y - 8, ChartLabel::Align::Right});
    }

    // A single day would divide by zero; with a step of 0 its point sits on the left margin.
    // Otherwise the first and last days fall on the two ends of the grid: five days over a plot
    // width of 400 are 100 apart.
    geometry.step = trend.size() == 1 ? 0 : plotWidth / qreal(trend.size() - 1);
    const qreal dateTop = ChartGeometry::topMargin + plotHeight + 10;
    for (qsizetype i = 0; i < trend.size(); ++i) {
        const qreal x = ChartGeometry::leftMargin + qreal(i) * geometry.step;
        geometry.dateLabels.append({shortDate(trend[i].date()), x - ChartGeometry::dateLabelWidth / 2,
                                    ChartGeometry::dateLabelWidth, dateTop, ChartLabel::Align::Centre});
    }

    geometry.checkIn = seriesOf(
        trend, [](const WindowsAttendanceTrend& day) -> const auto& { return day.averageCheckInMinutes(); },
        geometry, plotHeight);
    geometry.checkOut = seriesOf(
        trend, [](const WindowsAttendanceTrend& day) -> const auto& { return day.averageCheckOutMinutes(); },
        geometry, plotHeight);
    return geometry;
}

AttendanceChart::AttendanceChart(QQuickItem* parent) : QQuickPaintedItem(parent), font_(labelFont()) {
    setAntialiasing(true);
}

QFont AttendanceChart::labelFont() {
    QFont font = Theme::textStyle(Theme::Style::Caption, false).font;
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The old list's connection is dropped first, or its resets would go on refreshing this chart. The
// connection handle is kept for that purpose; disconnecting an empty one does nothing.
void AttendanceChart::setTrend(TrendListModel* trend) {
    if (trend_ == trend)
        return;
    disconnect(resetConnection_);
    trend_ = trend;
    if (trend_)
        resetConnection_ = connect(trend_, &RecordListModel::replaced, this, &AttendanceChart::listReplaced);
    Q_EMIT trendChanged();
    listReplaced();
}

void AttendanceChart::listReplaced() {
    const QList<WindowsAttendanceTrend> days = trend_ ? trend_->records() : QList<WindowsAttendanceTrend>();
    semantics_ = chartSemantics(days);
    // The qualified name is needed because the member sampleLine hides the free function here.
    sampleLine_ = days.isEmpty() ? QString() : lumora::sampleLine(days.last());
    Q_EMIT contentChanged();
    update();
}

// Returns whether the colour changed, so that each setter emits its own signal only then.
// Assigning an equal colour causes neither a repaint nor a signal.
bool AttendanceChart::setColor(QColor& target, const QColor& color) {
    if (target == color)
        return false;
    target = color;
    update();
    return true;
}

void AttendanceChart::setCheckInColor(const QColor& color) {
    if (setColor(checkInColor_, color))
        Q_EMIT checkInColorChanged();
}

void AttendanceChart::setCheckOutColor(const QColor& color) {
    if (setColor(checkOutColor_, color))
        Q_EMIT checkOutColorChanged();
}

void AttendanceChart::setGridColor(const QColor& color) {
    if (setColor(gridColor_, color))
        Q_EMIT gridColorChanged();
}

void AttendanceChart::setLabelColor(const QColor& color) {
    if (setColor(labelColor_, color))
        Q_EMIT labelColorChanged();
}

// The overhang is 60 / 2 - 16 = 14, so an item 470.5 wide gets a painted area of 485. Rounding up
// keeps a fractional last pixel from being cut off.
void AttendanceChart::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The painted area is the item's plus the overhang on the right; chartGeometry still lays the
    // chart out in the item's own size.
    setContentsSize(
        QSize(int(std::ceil(newGeometry.width())) + rightOverhang, int(std::ceil(newGeometry.height()))));
}

void AttendanceChart::paint(QPainter* painter) {
    if (!trend_)
        return;
    const ChartGeometry geometry = chartGeometry(trend_->records(), size());
    if (geometry.isEmpty())
        return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // Grid and labels are drawn before the series, so lines and dots lie on top of them.
    painter->setPen(QPen(gridColor_, 1));
    for (const QLineF& line : geometry.gridLines)
        painter->drawLine(line);
    for (const ChartLabel& label : geometry.gridLabels)
        paintLabel(painter, label);
    for (const ChartLabel& label : geometry.dateLabels)
        paintLabel(painter, label);
    // Check-out over check-in.
    paintSeries(painter, checkInColor_, geometry.checkIn);
    paintSeries(painter, checkOutColor_, geometry.checkOut);
}

void AttendanceChart::paintSeries(QPainter* painter, const QColor& color, const ChartSeries& series) const {
    QPainterPath path;
    for (const QPolygonF& run : series.runs) {
        // moveTo starts a new sub-path, so the days around a gap are not joined.
        path.moveTo(run.first());
        for (qsizetype i = 1; i < run.size(); ++i)
            path.lineTo(run[i]);
    }
    // Without this the path would be filled with whatever brush the painter last had.
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPath(path);

    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    for (const QPolygonF& run : series.runs) {
        for (const QPointF& point : run)
            painter->drawEllipse(point, dotRadius, dotRadius);
    }
}

void AttendanceChart::paintLabel(QPainter* painter, const ChartLabel& label) const {
    // One line at most, broken as if the box were a paragraph of its width; the rest is not shown.
    QTextLayout layout(label.text, font_);
    QTextOption option;
    // Breaks at a word where possible, otherwise inside it. This matters for date labels, as
    // shortDate passes on text it can't read at its full length.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    // createLine is called just once, which is what limits the label to one line. The width has to
    // be set before endLayout.
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(label.boxWidth);
    layout.endLayout();
    if (!line.isValid())
        return;
    painter->setPen(labelColor_);
    // Alignment uses the width the text really takes, not the box width given to the line.
    line.draw(painter, QPointF(labelLeft(label, line.naturalTextWidth()), label.top));
}

} // namespace lumora

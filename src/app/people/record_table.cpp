/*
 * Holds the column lists of the record tables, the sharing out of a row's width, and the
 * arithmetic for keyboard moves and scrolling. Results depend on the arguments alone; the two
 * column lists are built once and then reused. The QML-facing columns() and places() read the same
 * list for a table, so their entries match by index, hidden columns included.
 */
#include "people/record_table.h"

#include "lists/record_filters.h"

#include <algorithm>

namespace lumora {

namespace record_table {

QList<TableColumn> participantColumns() {
    using F = ParticipantFilterModel;
    // The name's cell holds the avatar too. Times are short and keep their width; at the smallest
    // window the name and the school still fit.
    return {
        {QStringLiteral("Nama"), F::NameColumn, 200, 3},
        {QStringLiteral("Sekolah"), F::SchoolColumn, 150, 2},
        {QStringLiteral("Jurusan"), F::MajorColumn, 150, 2},
        {QStringLiteral("Datang"), F::CheckInColumn, 88, 0},
        {QStringLiteral("Pulang"), F::CheckOutColumn, 88, 0},
        {QStringLiteral("Status"), F::PresenceColumn, 128, 1},
    };
}

QList<TableColumn> mentorColumns() {
    using F = MentorFilterModel;
    return {
        {QStringLiteral("Nama"), F::NameColumn, 200, 3},
        {QStringLiteral("Bidang"), F::DivisionColumn, 150, 2},
        {QStringLiteral("Jabatan"), F::PositionColumn, 150, 2},
        {QStringLiteral("Email"), F::EmailColumn, 200, 2},
    };
}

QList<ColumnPlace> places(qreal width, const QList<TableColumn>& columns) {
    QList<ColumnPlace> placed(columns.size());
    qreal used = 0;
    qreal weights = 0;
    qsizetype kept = 0;
    for (; kept < columns.size(); ++kept) {
        const TableColumn& column = columns[kept];
        // An exact fit is kept: participants at a width of 500 show the first three columns (200 +
        // 150 + 150) and hide the rest.
        if (kept > 0 && used + column.minWidth > width)
            break;
        used += column.minWidth;
        weights += column.weight;
    }
    const qreal spare = std::max<qreal>(0, width - used);
    qreal x = 0;
    for (qsizetype i = 0; i < kept; ++i) {
        const TableColumn& column = columns[i];
        // Participants at 884: the least widths add up to 804, which leaves 80, and the weights to
        // 8. The name gets 200 + 80 x 3 / 8 = 230, while the times, with weight 0, stay at 88.
        qreal w = column.minWidth + (weights > 0 ? spare * column.weight / weights : 0);
        // Alone in a row narrower than its least width, the first column takes what there is.
        if (used > width)
            w = std::max<qreal>(0, width);
        placed[i] = {x, w, true};
        x += w;
    }
    // x is now the right edge of the kept columns; the hidden ones all stand there with no width.
    for (qsizetype i = kept; i < columns.size(); ++i)
        placed[i] = {x, 0, false};
    return placed;
}

int moveFrom(int index, Move move, int pageRows, int count) {
    if (count <= 0)
        return 0;
    pageRows = std::max(1, pageRows);
    index = std::clamp(index, 0, count - 1);
    switch (move) {
    case Move::Up:
        index -= 1;
        break;
    case Move::Down:
        index += 1;
        break;
    case Move::PageUp:
        index -= pageRows;
        break;
    case Move::PageDown:
        index += pageRows;
        break;
    case Move::First:
        index = 0;
        break;
    case Move::Last:
        index = count - 1;
        break;
    }
    // The moves may have left the table, as Up from row 0 does with -1; they stop at the ends and
    // do not wrap round.
    return std::clamp(index, 0, count - 1);
}

int pageRows(qreal viewHeight) {
    // A view 360 high has room for (360 - 32) / 32 = 10.25 rows, so 10 are whole and a page moves
    // 9.
    const int whole = int((viewHeight - headerHeight) / rowHeight);
    return std::max(1, whole - 1);
}

qreal contentYToShow(int row, qreal contentY, qreal viewHeight, qreal firstRowY, qreal minContentY,
                     qreal maxContentY) {
    // std::clamp requires its lower bound not to exceed the upper one.
    maxContentY = std::max(minContentY, maxContentY);
    if (row <= 0)
        return minContentY;
    const qreal top = firstRowY + row * rowHeight;
    const qreal bottom = top + rowHeight;
    // The header covers the view's first headerHeight, so a row under it counts as hidden. For the
    // lower edge, a row with its bottom at 292 in a view 200 high at contentY 0 moves contentY to
    // 92.
    if (top < contentY + headerHeight)
        contentY = top - headerHeight;
    else if (bottom > contentY + viewHeight)
        contentY = bottom - viewHeight;
    return std::clamp(contentY, minContentY, maxContentY);
}

} // namespace record_table

namespace {

template <typename T> QVariantList variants(const QList<T>& values) {
    QVariantList list;
    list.reserve(values.size());
    for (const T& value : values)
        list.append(QVariant::fromValue(value));
    return list;
}

} // namespace

namespace {

const QList<TableColumn>& columnsOf(RecordTable::Table table) {
    static const QList<TableColumn> participants = record_table::participantColumns();
    static const QList<TableColumn> mentors = record_table::mentorColumns();
    return table == RecordTable::Mentors ? mentors : participants;
}

} // namespace

QVariantList RecordTable::columns(Table table) {
    return variants(columnsOf(table));
}

QVariantList RecordTable::places(qreal width, Table table) {
    return variants(record_table::places(width, columnsOf(table)));
}

} // namespace lumora

/*
 * Lays a flat list of records out as rows of cards: free functions do the arithmetic, and the
 * model uses it to turn its source's signals into row signals. The model answers rowCount from its
 * own copy of the record count, not from the source, so a change of that copy that alters the
 * number of rows has to stand between a begin and an end call. Resets come in two halves: one call
 * opens the reset and sourceReset closes it.
 */
#include "people/card_grid.h"

#include <algorithm>

namespace lumora {

namespace card_grid {

int columnsFor(qreal width) {
    if (width >= threeColumnsFrom)
        return 3;
    return width >= twoColumnsFrom ? 2 : 1;
}

qreal cardWidth(qreal width, int columns) {
    columns = std::max(1, columns);
    // Three columns have two gaps between them: at a width of 992 a card gets (992 - 2 x 16) / 3 =
    // 320.
    return std::max<qreal>(0, (width - (columns - 1) * gap) / columns);
}

int rowCount(int records, int columns) {
    if (records <= 0 || columns <= 0)
        return 0;
    // Rounds up, so a part-filled row counts: 7 records in 3 columns give (7 + 2) / 3 = 3 rows.
    return (records + columns - 1) / columns;
}

CardRowSpan row(int row, int columns, int records) {
    if (row < 0 || row >= rowCount(records, columns))
        return {};
    const int first = row * columns;
    // The last row may be short: row 2 of 7 records in 3 columns starts at 6 and holds min(3, 7 -
    // 6) = 1.
    return {first, std::min(columns, records - first)};
}

int moveFrom(int index, Move move, int columns, int records) {
    if (records <= 0)
        return -1;
    columns = std::max(1, columns);
    // An index outside the list is first taken as the nearest card, so the moves below can rely on
    // a valid one.
    index = std::clamp(index, 0, records - 1);
    switch (move) {
    case Move::Left:
        return std::max(0, index - 1);
    case Move::Right:
        return std::min(records - 1, index + 1);
    case Move::Up:
        return index >= columns ? index - columns : index;
    case Move::Down:
        // The last row has nothing below it. With 8 records in 3 columns, 5 goes to min(7, 8) = 7,
        // but 6 stays; without this test it would slide sideways to 7.
        if (index / columns + 1 >= rowCount(records, columns))
            return index;
        return std::min(records - 1, index + columns);
    case Move::First:
        return 0;
    case Move::Last:
        return records - 1;
    }
    return index;
}

} // namespace card_grid

CardRowModel::CardRowModel(QObject* parent) : QAbstractListModel(parent) {}

void CardRowModel::setSource(RecordListModel* source) {
    if (source_ == source)
        return;
    // Stays open until the sourceReset call near the end, so views see the change of source as a
    // single reset.
    beginResetModel();
    if (source_)
        source_->disconnect(this);
    source_ = source;
    if (source_) {
        // Rows added or dropped (a reload) change the grid in place, so the view keeps its place; a
        // reset or a new order lays the grid out anew.
        const auto begin = [this] { beginResetModel(); };
        const auto end = [this] { sourceReset(source_ ? source_->rowCount() : 0); };
        connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, begin);
        connect(source_, &QAbstractItemModel::modelReset, this, end);
        connect(source_, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first) { sourceResized(first); });
        connect(source_, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first) { sourceResized(first); });
        connect(source_, &QAbstractItemModel::rowsAboutToBeMoved, this, begin);
        connect(source_, &QAbstractItemModel::rowsMoved, this, end);
        connect(source_, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
        connect(source_, &QAbstractItemModel::layoutChanged, this, end);
        connect(source_, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    // Neighbouring records share a row: with 3 columns, a change of records 2 to 4
                    // is reported as rows 0 to 1.
                    const int last = std::min(rowOf(to.row()), rowCount() - 1);
                    if (rowOf(from.row()) <= last)
                        Q_EMIT dataChanged(index(rowOf(from.row())), index(last));
                });
        // The list's own count can no longer be asked once it is being destroyed.
        connect(source_, &QObject::destroyed, this, [this] {
            beginResetModel();
            sourceReset(0);
        });
    }
    sourceReset(source_ ? source_->rowCount() : 0);
    Q_EMIT sourceChanged();
}

// Needs an open reset. The count is stored before endResetModel because views ask for rowCount
// again as soon as the reset ends.
void CardRowModel::sourceReset(int records) {
    const int before = records_;
    records_ = records;
    endResetModel();
    if (records_ != before)
        Q_EMIT recordCountChanged();
}

void CardRowModel::sourceResized(int firstChanged) {
    const int records = source_ ? source_->rowCount() : 0;
    // records_ still holds the old count here, so this is the number of rows the views know.
    const int before = rowCount();
    const int after = card_grid::rowCount(records, columns_);
    // Whole rows come and go at the end, wherever the records changed; the shifted contents are
    // reported further down. With 3 columns, two records inserted at 0 into a list of 5 append row
    // 2, then rows 0 and 1 are reported as changed.
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        records_ = records;
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows({}, after, before - 1);
        records_ = records;
        endRemoveRows();
    } else {
        records_ = records;
    }
    // The rows from the first changed record on hold other records now, the last one kept included.
    const int from = rowOf(firstChanged);
    const int to = std::min(before, after) - 1;
    if (from <= to)
        Q_EMIT dataChanged(index(from), index(to));
    Q_EMIT recordCountChanged();
}

void CardRowModel::setColumns(int columns) {
    columns = std::max(1, columns);
    if (columns_ == columns)
        return;
    beginResetModel();
    columns_ = columns;
    endResetModel();
    Q_EMIT columnsChanged();
}

int CardRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : card_grid::rowCount(records_, columns_);
}

QVariant CardRowModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1, which gives an empty span, so the span can be worked out before
    // the checks.
    const CardRowSpan span = card_grid::row(index.row(), columns_, records_);
    if (!index.isValid() || span.count == 0 || !source_)
        return {};
    switch (role) {
    case FirstRole:
        return span.first;
    case RecordsRole: {
        QVariantList records;
        records.reserve(span.count);
        for (int i = span.first; i < span.first + span.count; ++i)
            records.append(source_->get(i));
        return records;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> CardRowModel::roleNames() const {
    return {{FirstRole, "first"}, {RecordsRole, "records"}};
}

} // namespace lumora

#pragma once

#include "controls/layout_metrics.h"
#include "lists/list_models.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The records that make up one row of a card grid: `count` records from `first` on.
struct CardRowSpan {
    int first = 0;
    int count = 0;
    bool operator==(const CardRowSpan&) const = default;
};

// The rules of the responsive card grids (participants, mentors). Cards stand in list order, left to
// right, `gap` apart both ways; every card of a grid has the same width.
namespace card_grid {
inline constexpr qreal gap = 16;
// From this width on, three columns; from `twoColumnsFrom` on, two; below that, one.
inline constexpr qreal threeColumnsFrom = layout::wideFrom;
inline constexpr qreal twoColumnsFrom = layout::mediumFrom;

int columnsFor(qreal width);
// (width - (columns - 1) x gap) / columns, never negative.
qreal cardWidth(qreal width, int columns);
int rowCount(int records, int columns);
// Row `row` of `records` laid out in `columns`; an empty span for a row that does not exist.
CardRowSpan row(int row, int columns, int records);

// Where the keyboard's current card goes from `index`. Up and down keep the column; down from the row
// above a shorter last row lands on the last card.
enum class Move { Left, Right, Up, Down, First, Last };
int moveFrom(int index, Move move, int columns, int records);
} // namespace card_grid

// The grid rules for QML.
class CardGridLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal gap READ gap CONSTANT)

public:
    enum Move { Left, Right, Up, Down, First, Last };
    Q_ENUM(Move)

    using QObject::QObject;

    static qreal gap() { return card_grid::gap; }
    Q_INVOKABLE static int columnsFor(qreal width) { return card_grid::columnsFor(width); }
    Q_INVOKABLE static qreal cardWidth(qreal width, int columns) {
        return card_grid::cardWidth(width, columns);
    }
    Q_INVOKABLE static int moveFrom(int index, lumora::CardGridLayout::Move move, int columns, int records) {
        return card_grid::moveFrom(index, card_grid::Move(move), columns, records);
    }
};

// A record list seen as the rows of a card grid, for a ListView whose delegates are rows of cards: row
// r holds the snapshots (RecordListModel::get) of the records card_grid::row gives it. Records added,
// dropped or changed change the rows they fall in; a reset of the list or a new column count resets
// the rows.
class CardRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::RecordListModel* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    // The number of records (not rows).
    Q_PROPERTY(int recordCount READ recordCount NOTIFY recordCountChanged)

public:
    enum Role { FirstRole = Qt::UserRole + 1, RecordsRole };
    Q_ENUM(Role)

    explicit CardRowModel(QObject* parent = nullptr);

    RecordListModel* source() const { return source_; }
    void setSource(RecordListModel* source);
    int columns() const { return columns_; }
    void setColumns(int columns);
    int recordCount() const { return records_; }

    // The row that holds a record.
    Q_INVOKABLE int rowOf(int recordIndex) const { return columns_ > 0 ? recordIndex / columns_ : 0; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceChanged();
    void columnsChanged();
    void recordCountChanged();

private:
    // Ends the reset begun before the list changed, with its new count.
    void sourceReset(int records);
    // Records added or dropped from `firstChanged` on.
    void sourceResized(int firstChanged);

    QPointer<RecordListModel> source_;
    int columns_ = 1;
    int records_ = 0;
};

} // namespace lumora

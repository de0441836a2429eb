#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One column of a records table: its header, the filter model's column it sorts by (-1 for none),
// the least width it is shown at and its share of the width left over.
struct TableColumn {
    Q_GADGET
    QML_VALUE_TYPE(tableColumn)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int sortColumn MEMBER sortColumn CONSTANT)
    Q_PROPERTY(qreal minWidth MEMBER minWidth CONSTANT)
    Q_PROPERTY(qreal weight MEMBER weight CONSTANT)
public:
    QString title;
    int sortColumn = -1;
    qreal minWidth = 0;
    qreal weight = 0;
};

// Where a column stands in a row of a given width: from `x`, `width` wide, or hidden.
struct ColumnPlace {
    Q_GADGET
    QML_VALUE_TYPE(columnPlace)
    Q_PROPERTY(qreal x MEMBER x CONSTANT)
    Q_PROPERTY(qreal width MEMBER width CONSTANT)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
public:
    qreal x = 0;
    qreal width = 0;
    bool shown = false;
    bool operator==(const ColumnPlace&) const = default;
};

// The rules of the dense tables of "Peserta" and "Daftar Mentor": one row per record, all rows one
// height, the columns' places worked out once per width and shared by the header and every row.
namespace record_table {
// A row: the avatar in the name's cell, the texts on one line each.
inline constexpr qreal rowHeight = 32;
inline constexpr qreal headerHeight = 32;
inline constexpr qreal avatarSize = 24;
// Between the avatar and the name.
inline constexpr qreal avatarGap = 12;
// Inside every cell, left and right.
inline constexpr qreal cellPadding = 12;

// The columns, in their order: participants (name, school, study programme, arrival, departure,
// presence) and mentors (name, field of work, position, e-mail).
QList<TableColumn> participantColumns();
QList<TableColumn> mentorColumns();

// Columns are kept from the first on while their least widths fit into `width`; the first always is,
// and a column that does not fit hides the ones after it too, so the columns go in one predictable
// order as a window narrows. The width left over goes to the kept columns by their weights; with no
// weight among them, it stays free at the end.
QList<ColumnPlace> places(qreal width, const QList<TableColumn>& columns);

// Where the keyboard's row goes from `index` among `count` rows; Page Up and Page Down move by
// `pageRows`. Always a row of the table (0 for an empty one).
enum class Move { Up, Down, PageUp, PageDown, First, Last };
int moveFrom(int index, Move move, int pageRows, int count);
// The rows Page Up and Page Down move in a view `viewHeight` high under the header: one fewer than it
// shows whole, so that the row the keyboard was on stays in sight; at least one.
int pageRows(qreal viewHeight);
// The view's new contentY that shows row `row` whole below the header, which stays at the view's top
// once the find bar has scrolled away: unchanged when the row already shows, else the least
// movement; the first row goes back to the very start (`minContentY`, the find bar shown again).
// Rows stand from content y `firstRowY` on, the header's room above them. Always within min .. max.
qreal contentYToShow(int row, qreal contentY, qreal viewHeight, qreal firstRowY, qreal minContentY,
                     qreal maxContentY);
} // namespace record_table

// The table rules for QML.
class RecordTable : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(qreal headerHeight READ headerHeight CONSTANT)
    Q_PROPERTY(qreal avatarSize READ avatarSize CONSTANT)
    Q_PROPERTY(qreal avatarGap READ avatarGap CONSTANT)
    Q_PROPERTY(qreal cellPadding READ cellPadding CONSTANT)

public:
    enum Table { Participants, Mentors };
    Q_ENUM(Table)
    enum Move { Up, Down, PageUp, PageDown, First, Last };
    Q_ENUM(Move)

    using QObject::QObject;

    static qreal rowHeight() { return record_table::rowHeight; }
    static qreal headerHeight() { return record_table::headerHeight; }
    static qreal avatarSize() { return record_table::avatarSize; }
    static qreal avatarGap() { return record_table::avatarGap; }
    static qreal cellPadding() { return record_table::cellPadding; }
    // [TableColumn] of a table.
    Q_INVOKABLE static QVariantList columns(lumora::RecordTable::Table table);
    // [ColumnPlace] of a table's columns in a row `width` wide.
    Q_INVOKABLE static QVariantList places(qreal width, lumora::RecordTable::Table table);
    Q_INVOKABLE static int moveFrom(int index, lumora::RecordTable::Move move, int pageRows, int count) {
        return record_table::moveFrom(index, record_table::Move(move), pageRows, count);
    }
    Q_INVOKABLE static int pageRows(qreal viewHeight) { return record_table::pageRows(viewHeight); }
    Q_INVOKABLE static qreal contentYToShow(int row, qreal contentY, qreal viewHeight, qreal firstRowY,
                                            qreal minContentY, qreal maxContentY) {
        return record_table::contentYToShow(row, contentY, viewHeight, firstRowY, minContentY, maxContentY);
    }
};

} // namespace lumora

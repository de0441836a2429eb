#pragma once

#include "people/record_table.h"
#include "people/record_texts.h"

#include <QAccessible>
#include <QList>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// A table row's texts, each on one line at its column's place and cut with an ellipsis: one text item
// per cell, made, placed and filled from here rather than declared with bindings for its place, font
// and colour. A table makes rows by the dozen, and those bindings cost more than the texts.
//
// While accessibility is active, the texts are cells that a screen reader reads under the table's
// column headers (TableCellReadText); without it they are plain texts (TableCellText), which Qt Quick
// itself does not give a node until a client asks. The row makes its texts anew when that changes.
class TableRowCells : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // What the row shows (RecordTexts.participantRow / mentorRow): cells in the columns' order and
    // the line a screen reader reads for the row.
    Q_PROPERTY(lumora::TableRowTexts texts READ texts WRITE setTexts NOTIFY textsChanged)
    // The first cell's text (the record's name).
    Q_PROPERTY(QString name READ name NOTIFY textsChanged)
    // [ColumnPlace] (RecordTable.places): where each column stands, or that it is hidden.
    Q_PROPERTY(QVariantList places READ places WRITE setPlaces NOTIFY placesChanged)
    // Where the first cell's room starts (its column's place and padding): the avatar stands there.
    Q_PROPERTY(qreal firstCellX READ firstCellX NOTIFY placesChanged)
    // Room kept at the first cell's start (the name's avatar).
    Q_PROPERTY(qreal firstInset READ firstInset WRITE setFirstInset NOTIFY firstInsetChanged)
    // The theme's brightness: the texts are in its body style and text colour (read here rather than
    // bound font and colour for every row).
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)

public:
    explicit TableRowCells(QQuickItem* parent = nullptr);

    TableRowTexts texts() const { return texts_; }
    void setTexts(const TableRowTexts& texts);
    QString name() const { return texts_.cells.value(0); }
    QVariantList places() const;
    void setPlaces(const QVariantList& places);
    qreal firstCellX() const;
    qreal firstInset() const { return firstInset_; }
    void setFirstInset(qreal inset);
    bool dark() const { return dark_; }
    void setDark(bool dark);

Q_SIGNALS:
    void textsChanged();
    void placesChanged();
    void firstInsetChanged();
    void darkChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // Makes the texts that are missing (all of them anew when `remake`) and brings every one in line
    // with the cells, places and theme.
    void sync(bool remake = false);

    TableRowTexts texts_;
    QList<ColumnPlace> places_;
    qreal firstInset_ = 0;
    bool dark_ = false;
    // The text items, in the columns' order; children of the row.
    QList<QQuickItem*> items_;
    // Whether the texts were made as cells for a screen reader.
    bool readable_ = false;
};

// Tells whether a screen reader (or any accessibility client) is attached, and when that changes: the
// platform turns accessibility on at a client's first request.
class AccessibilityWatch : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT
public:
    static AccessibilityWatch* instance();
    // As the platform last said (QAccessible::setActive), or as it stood when the program started.
    bool active() const { return active_; }
    void accessibilityActiveChanged(bool active) override;

Q_SIGNALS:
    void activeChanged(bool active);

private:
    AccessibilityWatch() : active_(QAccessible::isActive()) {}
    bool active_;
};

} // namespace lumora

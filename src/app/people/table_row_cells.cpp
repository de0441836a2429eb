#include "people/table_row_cells.h"

#include "controls/theme.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>

namespace lumora {

namespace {

// The cell texts' components, one of each per engine, compiled at the first row that needs them.
QQmlComponent* cellComponent(QQmlEngine* engine, bool readable) {
    const QString name = readable ? QStringLiteral("tableCellReadText") : QStringLiteral("tableCellText");
    if (auto* made = engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly))
        return made;
    const QString file =
        readable ? QStringLiteral("TableCellReadText.qml") : QStringLiteral("TableCellText.qml");
    auto* component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/qt/qml/Lumora/people/") + file),
                                        QQmlComponent::PreferSynchronous, engine);
    component->setObjectName(name);
    if (component->isError())
        qWarning("table: no cell texts: %s", qPrintable(component->errorString()));
    return component;
}

// The text items' properties, looked up once: both cell types are texts, whose own properties these
// are, at the same indexes in either.
struct TextProperties {
    QMetaProperty text, font, color;
};
const TextProperties& textProperties(const QMetaObject* meta) {
    static const TextProperties properties{meta->property(meta->indexOfProperty("text")),
                                           meta->property(meta->indexOfProperty("font")),
                                           meta->property(meta->indexOfProperty("color"))};
    return properties;
}

// Where cell `index`'s text goes in a row `height` high: its column's place less the padding (and the
// inset for the first), or an empty box for a hidden column or one the places do not have.
QRectF textBox(qsizetype index, const QList<ColumnPlace>& places, qreal firstInset, qreal height) {
    if (index < 0 || index >= places.size() || !places[index].shown)
        return {};
    const ColumnPlace& place = places[index];
    const qreal inset = index == 0 ? firstInset : 0;
    const qreal padding = record_table::cellPadding;
    return {place.x + padding + inset, 0, std::max<qreal>(0, place.width - 2 * padding - inset), height};
}

// Installed as the program starts: a client may attach before the first table is made.
[[maybe_unused]] const AccessibilityWatch* const startupWatch = AccessibilityWatch::instance();

} // namespace

AccessibilityWatch* AccessibilityWatch::instance() {
    // Never deleted: the platform keeps the observer until the process ends.
    static AccessibilityWatch* watch = [] {
        auto* made = new AccessibilityWatch;
        QAccessible::installActivationObserver(made);
        return made;
    }();
    return watch;
}

void AccessibilityWatch::accessibilityActiveChanged(bool active) {
    if (active_ == active)
        return;
    active_ = active;
    Q_EMIT activeChanged(active);
}

TableRowCells::TableRowCells(QQuickItem* parent) : QQuickItem(parent) {
    connect(AccessibilityWatch::instance(), &AccessibilityWatch::activeChanged, this,
            [this](bool active) { sync(active != readable_); });
}

void TableRowCells::setTexts(const TableRowTexts& texts) {
    if (texts_ == texts)
        return;
    texts_ = texts;
    Q_EMIT textsChanged();
    sync();
}

QVariantList TableRowCells::places() const {
    QVariantList list;
    list.reserve(places_.size());
    for (const ColumnPlace& place : places_)
        list.append(QVariant::fromValue(place));
    return list;
}

void TableRowCells::setPlaces(const QVariantList& places) {
    QList<ColumnPlace> placed;
    placed.reserve(places.size());
    for (const QVariant& place : places)
        placed.append(place.value<ColumnPlace>());
    if (placed == places_)
        return;
    places_ = std::move(placed);
    Q_EMIT placesChanged();
    sync();
}

qreal TableRowCells::firstCellX() const {
    return (places_.isEmpty() ? 0 : places_.first().x) + record_table::cellPadding;
}

void TableRowCells::setFirstInset(qreal inset) {
    if (qFuzzyCompare(firstInset_, inset))
        return;
    firstInset_ = inset;
    Q_EMIT firstInsetChanged();
    sync();
}

void TableRowCells::setDark(bool dark) {
    if (dark_ == dark)
        return;
    dark_ = dark;
    Q_EMIT darkChanged();
    sync();
}

void TableRowCells::componentComplete() {
    QQuickItem::componentComplete();
    sync();
}

void TableRowCells::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.height() != oldGeometry.height())
        sync();
}

void TableRowCells::sync(bool remake) {
    if (!isComponentComplete())
        return;
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    if (remake) {
        qDeleteAll(items_);
        items_.clear();
    }
    if (items_.isEmpty())
        readable_ = AccessibilityWatch::instance()->active();
    const QFont font = Theme::textStyle(Theme::Style::Body, dark_).font;
    const QColor color = Theme::textColor(dark_);
    QQmlComponent* component = nullptr;
    for (qsizetype i = 0; i < texts_.cells.size(); ++i) {
        if (i == items_.size()) {
            if (!component)
                component = cellComponent(engine, readable_);
            QObject* object = component->create();
            auto* made = qobject_cast<QQuickItem*>(object);
            if (!made) {
                delete object;
                return;
            }
            made->setParent(this);
            made->setParentItem(this);
            items_.append(made);
        }
        QQuickItem* text = items_[i];
        const TextProperties& properties = textProperties(text->metaObject());
        const QRectF box = textBox(i, places_, firstInset_, height());
        text->setPosition(box.topLeft());
        text->setSize(box.size());
        text->setVisible(!box.isEmpty());
        // The font before the text: a text item lays its text out again at each change of either.
        properties.font.write(text, font);
        properties.color.write(text, color);
        properties.text.write(text, texts_.cells[i]);
    }
    // Texts past the cells (a row of fewer columns) show nothing.
    for (qsizetype i = texts_.cells.size(); i < items_.size(); ++i)
        items_[i]->setVisible(false);
}

} // namespace lumora

#include "platform/accessible_controls.h"

#include <QMetaMethod>
#include <QQuickItem>

namespace lumora {

namespace {

bool inherits(const QObject* object, const char* className) {
    return object && object->inherits(className);
}

// The list of a combo box, or the menu of a menu bar entry.
QObject* popupOf(const QQuickItem* item) {
    if (inherits(item, "QQuickComboBox"))
        return item->property("popup").value<QObject*>();
    if (inherits(item, "QQuickMenuBarItem"))
        return item->property("menu").value<QObject*>();
    return nullptr;
}

bool hasMethod(const QObject* object, const char* signature) {
    return object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature)) >= 0;
}

QAccessibleInterface* controlFactory(const QString& className, QObject* object);

} // namespace

AccessibleControl::AccessibleControl(QQuickItem* item, QAccessibleInterface* inner, QAccessible::Id innerId)
    : item_(item), inner_(inner), innerId_(innerId) {}

AccessibleControl::~AccessibleControl() {
    // Qt Quick's interface sits in the cache under its own id; it goes with this one, unless the
    // cache let it go first (the cache empties itself at exit in no particular order).
    if (QAccessible::accessibleInterface(innerId_) == inner_)
        QAccessible::deleteAccessibleInterface(innerId_);
}

bool AccessibleControl::isValid() const {
    return item_ && inner_->isValid();
}

QObject* AccessibleControl::object() const {
    return item_;
}

QWindow* AccessibleControl::window() const {
    return inner_->window();
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AccessibleControl::relations(QAccessible::Relation match) const {
    return inner_->relations(match);
}

QAccessibleInterface* AccessibleControl::focusChild() const {
    return inner_->focusChild();
}

QAccessibleInterface* AccessibleControl::childAt(int x, int y) const {
    return inner_->childAt(x, y);
}

QAccessibleInterface* AccessibleControl::parent() const {
    return inner_->parent();
}

QAccessibleInterface* AccessibleControl::child(int index) const {
    return inner_->child(index);
}

int AccessibleControl::childCount() const {
    return inner_->childCount();
}

int AccessibleControl::indexOfChild(const QAccessibleInterface* child) const {
    return inner_->indexOfChild(child);
}

QString AccessibleControl::text(QAccessible::Text t) const {
    return inner_->text(t);
}

void AccessibleControl::setText(QAccessible::Text t, const QString& text) {
    inner_->setText(t, text);
}

QRect AccessibleControl::rect() const {
    return inner_->rect();
}

QAccessible::Role AccessibleControl::role() const {
    // Qt Quick Controls 6.4 put their template's role back when accessibility turns on, over the one
    // the control declared (a link read as a button): a control that differs keeps it here as well.
    if (item_) {
        const QVariant declared = item_->property("accessibleRole");
        if (declared.isValid())
            return QAccessible::Role(declared.toInt());
    }
    return inner_->role();
}

QAccessible::State AccessibleControl::state() const {
    QAccessible::State state = inner_->state();
    if (!item_)
        return state;
    // isEnabled() is the effective state: a control inside a disabled form is disabled too.
    if (!item_->isEnabled()) {
        state.disabled = true;
        state.focusable = false;
    }
    if (expandable()) {
        state.expandable = true;
        state.expanded = expanded();
        state.collapsed = !state.expanded;
    }
    if (checkableButton()) {
        state.checkable = true;
        state.checked = item_->property("checked").toBool();
    }
    return state;
}

void* AccessibleControl::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return inner_->interface_cast(type);
}

QStringList AccessibleControl::actionNames() const {
    // A disabled control offers nothing to do.
    if (!item_ || !item_->isEnabled())
        return {};
    QStringList names;
    if (auto* actions = inner_->actionInterface())
        names = actions->actionNames();
    auto add = [&names](const QString& name) {
        if (!names.contains(name))
            names.prepend(name);
    };
    if (expandable())
        add(QAccessibleActionInterface::showMenuAction());
    // A button that declares itself checkable in QML (the password's reveal) toggles by its press.
    if (checkableButton() || (inner_->state().checkable && hasMethod(item_, "accessiblePress()")))
        add(QAccessibleActionInterface::toggleAction());
    if (expandable() || inherits(item_, "QQuickAbstractButton") || hasMethod(item_, "accessiblePress()"))
        add(QAccessibleActionInterface::pressAction());
    return names;
}

void AccessibleControl::doAction(const QString& actionName) {
    if (!item_ || !actionNames().contains(actionName))
        return;
    if (actionName == QAccessibleActionInterface::pressAction() ||
        actionName == QAccessibleActionInterface::showMenuAction()) {
        press();
        return;
    }
    if (actionName == QAccessibleActionInterface::toggleAction()) {
        if (!checkableButton()) {
            press();
            return;
        }
        // toggle() reports `toggled` itself; a click follows, as with the pointer.
        QMetaObject::invokeMethod(item_, "toggle");
        QMetaObject::invokeMethod(item_, "clicked");
        return;
    }
    if (auto* actions = inner_->actionInterface())
        actions->doAction(actionName);
}

QStringList AccessibleControl::keyBindingsForAction(const QString& actionName) const {
    if (auto* actions = inner_->actionInterface())
        return actions->keyBindingsForAction(actionName);
    return {};
}

bool AccessibleControl::checkableButton() const {
    return inherits(item_, "QQuickAbstractButton") && item_->property("checkable").toBool();
}

bool AccessibleControl::expandable() const {
    return popupOf(item_) != nullptr;
}

bool AccessibleControl::expanded() const {
    const QObject* popup = popupOf(item_);
    return popup && popup->property("visible").toBool();
}

void AccessibleControl::press() {
    // A control that knows better says so in QML (a menu bar entry opens its menu there, for one).
    if (hasMethod(item_, "accessiblePress()")) {
        QMetaObject::invokeMethod(item_, "accessiblePress");
        return;
    }
    if (QObject* popup = popupOf(item_)) {
        QMetaObject::invokeMethod(popup, popup->property("visible").toBool() ? "close" : "open");
        return;
    }
    if (inherits(item_, "QQuickAbstractButton")) {
        // What a click does: a checkable button changes its check first, then reports the click.
        if (checkableButton())
            QMetaObject::invokeMethod(item_, "toggle");
        QMetaObject::invokeMethod(item_, "clicked");
    }
}

namespace {

bool installed = false;

QAccessibleInterface* controlFactory(const QString&, QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item)
        return nullptr;
    // Qt Quick's own interface, made by its factory with this one stepped aside. It registers itself
    // in the cache; the cache then maps the item to the interface returned here.
    QAccessible::removeFactory(controlFactory);
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(item);
    QAccessible::installFactory(controlFactory);
    if (!inner)
        return nullptr;
    return new AccessibleControl(item, inner, QAccessible::uniqueId(inner));
}

} // namespace

void installAccessibleControls() {
    if (installed)
        return;
    installed = true;
    // Factories are asked newest first: this one stands in front of Qt Quick's.
    QAccessible::installFactory(controlFactory);
}

} // namespace lumora

#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>

class QQuickItem;

namespace lumora {

// Screen readers drive controls through QAccessibleInterface (UI Automation and AT-SPI both call it).
// Qt Quick 6.4 answers there for every item with an Accessible role, but its answers fall short for
// controls: a disabled item reports itself enabled, "Press" on a button or a navigation entry does
// nothing, and a combo box cannot be opened. This layer puts an interface in front of Qt Quick's own
// for every such item: it asks Qt Quick for everything, then corrects the state and carries out the
// actions as a user would, and none at all while the control is disabled.
//
// The press of an item that defines `function accessiblePress()` in QML runs that function; a button
// otherwise toggles (when checkable) and emits `clicked`, and a combo box opens or closes its list.
class AccessibleControl : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // `inner` is Qt Quick's interface for `item`, registered in the accessibility cache under `innerId`.
    AccessibleControl(QQuickItem* item, QAccessibleInterface* inner, QAccessible::Id innerId);
    ~AccessibleControl() override;

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    bool checkableButton() const;
    bool expandable() const;
    bool expanded() const;
    void press();

    QPointer<QQuickItem> item_;
    QAccessibleInterface* inner_;
    QAccessible::Id innerId_;
};

// Installs the layer for the whole process (once; later calls do nothing).
void installAccessibleControls();

} // namespace lumora

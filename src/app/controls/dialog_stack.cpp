#include "controls/dialog_stack.h"

namespace lumora {

QVariantList DialogStack::dialogs() const {
    QVariantList list;
    for (const QPointer<QObject>& dialog : dialogs_) {
        if (dialog)
            list << QVariant::fromValue<QObject*>(dialog.data());
    }
    return list;
}

void DialogStack::push(QObject* dialog) {
    if (!dialog)
        return;
    dialogs_.removeAll(dialog);
    prune();
    dialogs_.append(dialog);
    // A dialog destroyed while open (its window closing) leaves the stack too.
    connect(dialog, &QObject::destroyed, this, &DialogStack::prune, Qt::UniqueConnection);
    Q_EMIT changed();
}

void DialogStack::remove(QObject* dialog) {
    if (dialogs_.removeAll(dialog) > 0)
        Q_EMIT changed();
}

bool DialogStack::covered(QObject* dialog) const {
    const qsizetype at = dialogs_.indexOf(dialog);
    if (at < 0)
        return false;
    for (qsizetype above = at + 1; above < dialogs_.size(); ++above) {
        if (dialogs_.at(above))
            return true;
    }
    return false;
}

void DialogStack::prune() {
    // Called from `destroyed`, the pointer may still be set: the sender is gone all the same.
    const QObject* gone = sender();
    if (dialogs_.removeIf([gone](const QPointer<QObject>& dialog) { return !dialog || dialog == gone; }) > 0)
        Q_EMIT changed();
}

} // namespace lumora

#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The content dialogs open in the window, bottom to top (a viewer over the review dialog, a save
// dialog over it, the question over that). Qt 6.4's overlay gives a wheel event to a popup only if no
// modal popup beneath it claims it first, so a dialog over another never scrolled or zoomed with the
// wheel. A dialog that another one covers therefore stops being modal meanwhile; the upper dialog's
// own smoke layer still blocks everything beneath it.
class DialogStack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList dialogs READ dialogs NOTIFY changed)

public:
    using QObject::QObject;

    QVariantList dialogs() const;

    // `dialog` opens: it goes on top (from wherever it was).
    Q_INVOKABLE void push(QObject* dialog);
    // `dialog` closed or went.
    Q_INVOKABLE void remove(QObject* dialog);
    // Whether an open dialog stands over `dialog`.
    Q_INVOKABLE bool covered(QObject* dialog) const;

Q_SIGNALS:
    void changed();

private:
    void prune();

    QList<QPointer<QObject>> dialogs_;
};

} // namespace lumora

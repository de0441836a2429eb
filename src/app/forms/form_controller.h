#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <optional>

namespace lumora {

// Raised by a save step that ends in a message of its own, which is shown as it is.
class FormRefusal : public std::exception {
public:
    explicit FormRefusal(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return "refused"; }

private:
    QString message_;
};

// What every form of the console has in common: the busy state while it sends, the message of its
// error bar under a fixed title, the text of the button that sends it, and whether its dialog has
// gone.
//
// A dialog may close (Escape, "Batal") while its form is being sent. The request still runs to its
// end, but its outcome belongs to nobody: no message, no busy change, no signal. runSave() checks
// after every wait that this object still exists and that the dialog is still open.
class FormController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The idle text, or the busy text while the form is being sent.
    Q_PROPERTY(QString saveText READ saveText NOTIFY busyChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(QString errorTitle READ errorTitle CONSTANT)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorChanged)

public:
    bool busy() const { return busy_; }
    QString saveText() const { return busy_ ? busyText_ : idleText_; }
    bool hasError() const { return error_.has_value(); }
    const QString& errorTitle() const { return errorTitle_; }
    QString errorText() const { return error_.value_or(QString()); }
    const std::optional<QString>& error() const { return error_; }
    bool isClosed() const { return closed_; }

    // The dialog is going: a save still running keeps its outcome to itself, and no new one starts.
    Q_INVOKABLE void dialogClosed() { closed_ = true; }
    // Whether `form` still exists and its dialog is still open: checked after every wait of a save.
    static bool isOpen(const QPointer<FormController>& form) { return form && !form->closed_; }

Q_SIGNALS:
    void busyChanged();
    void errorChanged();

protected:
    // One step of a save: raises when it fails. It is started with everything it needs copied in,
    // since the form may be gone before it ends.
    using SaveStep = std::function<QCoro::Task<>()>;

    // A failure raised by a save step is shown as "<errorTitle>: <text>", except a failed request,
    // which is shown as the service or the connection describes it, and a FormRefusal.
    FormController(QString errorTitle, QString idleText, QString busyText, QObject* parent = nullptr);

    // Whether a save may start: not while one runs (it would be sent twice), nor once the dialog went.
    bool mayStartSave() const { return !busy_ && !closed_; }

    // Runs `step` busy and without the old message. True when it succeeded while the form still
    // exists and its dialog is open: the caller then finishes the save, still busy. On a failure the
    // message is shown and the form is no longer busy; once the form or its dialog has gone nothing
    // is touched, and the caller must not touch it either.
    QCoro::Task<bool> runSave(SaveStep step);

    void setBusy(bool busy);
    void setError(std::optional<QString> error);

private:
    QString errorTitle_;
    QString idleText_;
    QString busyText_;
    bool busy_ = false;
    bool closed_ = false;
    std::optional<QString> error_;
};

} // namespace lumora

/*
 * Runs a save as a coroutine: clears the old error, turns busy on, awaits the step and turns an
 * exception into a message. The setters signal only real changes.
 */
#include "forms/form_controller.h"

#include "forms/failure_text.h"

namespace lumora {

FormController::FormController(QString errorTitle, QString idleText, QString busyText, QObject* parent)
    : QObject(parent), errorTitle_(std::move(errorTitle)), idleText_(std::move(idleText)),
      busyText_(std::move(busyText)) {}

QCoro::Task<bool> FormController::runSave(SaveStep step) {
    // The old message goes first, so the busy button never shows next to it.
    setError(std::nullopt);
    setBusy(true);

    // No member may be touched after the wait until this pointer is checked, so the prefix is also
    // copied out beforehand.
    QPointer<FormController> self(this);
    const QString prefix = errorTitle_ + QStringLiteral(": ");
    std::optional<QString> failure;
    try {
        co_await step();
    } catch (const FormRefusal& refusal) {
        // FormRefusal derives from std::exception, so its handler has to come first.
        failure = refusal.message();
    } catch (const std::exception& error) {
        failure = failureMessage(error, prefix);
    }
    if (!isOpen(self))
        co_return false;
    if (!failure)
        co_return true;
    setError(std::move(failure));
    setBusy(false);
    co_return false;
}

void FormController::setBusy(bool busy) {
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT busyChanged();
}

void FormController::setError(std::optional<QString> error) {
    if (error_ == error)
        return;
    error_ = std::move(error);
    Q_EMIT errorChanged();
}

} // namespace lumora

#pragma once

#include "lists/record_filters.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// "File > Ekspor ...": what the current page lists, with its search, chip and order, written to a
// CSV file the user picks. Pages without a list have nothing to export. The outcome is kept for the
// bar that reports it until the user dismisses it, exports again, or it has been shown for
// `outcomeTimeout` (twice as long for a failure, which takes longer to read and act on) while not held.
class ListExport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The list the current page shows (with its search, chip and order); none on a page without one.
    Q_PROPERTY(lumora::RecordFilterModel* list READ list WRITE setList NOTIFY listChanged)
    // Whether the current page lists records.
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    // The name the save dialog proposes, with today's date: "peserta-2026-12-15.csv".
    Q_PROPERTY(QString fileName READ fileName NOTIFY availableChanged)
    // Where the save dialog opens: the user's documents.
    Q_PROPERTY(QUrl folder READ folder CONSTANT)
    Q_PROPERTY(lumora::ListExport::Outcome outcome READ outcome NOTIFY outcomeChanged)
    Q_PROPERTY(QString outcomeTitle READ outcomeTitle NOTIFY outcomeChanged)
    Q_PROPERTY(QString outcomeText READ outcomeText NOTIFY outcomeChanged)
    // The folder of the file last saved, for "Buka folder"; empty unless the outcome is Saved.
    Q_PROPERTY(QUrl savedFolder READ savedFolder NOTIFY outcomeChanged)
    // How long a success stays reported, in milliseconds; tests shorten it.
    Q_PROPERTY(int outcomeTimeout READ outcomeTimeout WRITE setOutcomeTimeout NOTIFY outcomeTimeoutChanged)
    // While the user points at or works in the bar, it stays.
    Q_PROPERTY(bool outcomeHeld READ outcomeHeld WRITE setOutcomeHeld NOTIFY outcomeHeldChanged)

public:
    enum Outcome { None, Saved, Failed };
    Q_ENUM(Outcome)

    static constexpr int defaultOutcomeTimeout = 8000;

    explicit ListExport(QObject* parent = nullptr);

    RecordFilterModel* list() const { return list_; }
    void setList(RecordFilterModel* list);
    bool available() const { return list_ != nullptr; }
    QString fileName() const;
    static QUrl folder();
    Outcome outcome() const { return outcome_; }
    QString outcomeTitle() const;
    const QString& outcomeText() const { return outcomeText_; }
    QUrl savedFolder() const { return savedFolder_; }
    int outcomeTimeout() const { return outcomeTimeout_; }
    void setOutcomeTimeout(int ms);
    bool outcomeHeld() const { return outcomeHeld_; }
    void setOutcomeHeld(bool held);

    // Writes the current page's list to `file` (a local file address); whether it was saved. The file
    // is replaced whole or left as it was.
    Q_INVOKABLE bool exportTo(const QUrl& file);
    Q_INVOKABLE void dismiss() { setOutcome(None, {}); }
    // "Buka folder": the folder the file was saved in, in the desktop's file manager. The file itself
    // is never opened. Whether the desktop took the request.
    Q_INVOKABLE bool openFolder() const;

Q_SIGNALS:
    void listChanged();
    void availableChanged();
    void outcomeChanged();
    void outcomeTimeoutChanged();
    void outcomeHeldChanged();

private:
    void setOutcome(Outcome outcome, QString text, QUrl folder = {});
    void restartDismissal();

    QPointer<RecordFilterModel> list_;
    Outcome outcome_ = None;
    QString outcomeText_;
    QUrl savedFolder_;
    int outcomeTimeout_ = defaultOutcomeTimeout;
    bool outcomeHeld_ = false;
    QTimer dismissal_;
};

} // namespace lumora

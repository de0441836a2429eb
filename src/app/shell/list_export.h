#pragma once

#include "shell_controller.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// "File > Ekspor ...": what the current page lists, with its search, chip and order, written to a
// CSV file the user picks. Pages without a list have nothing to export. The outcome is kept for the
// bar that reports it until the user dismisses it or exports again.
class ListExport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::ShellController* shell READ shell WRITE setShell NOTIFY shellChanged)
    // Whether the current page lists records.
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    // The name the save dialog proposes, with today's date: "peserta-2026-12-15.csv".
    Q_PROPERTY(QString fileName READ fileName NOTIFY availableChanged)
    // Where the save dialog opens: the user's documents.
    Q_PROPERTY(QUrl folder READ folder CONSTANT)
    Q_PROPERTY(lumora::ListExport::Outcome outcome READ outcome NOTIFY outcomeChanged)
    Q_PROPERTY(QString outcomeTitle READ outcomeTitle NOTIFY outcomeChanged)
    Q_PROPERTY(QString outcomeText READ outcomeText NOTIFY outcomeChanged)

public:
    enum Outcome { None, Saved, Failed };
    Q_ENUM(Outcome)

    explicit ListExport(QObject* parent = nullptr) : QObject(parent) {}

    ShellController* shell() const { return shell_; }
    void setShell(ShellController* shell);
    bool available() const { return list() != nullptr; }
    QString fileName() const;
    static QUrl folder();
    Outcome outcome() const { return outcome_; }
    QString outcomeTitle() const;
    const QString& outcomeText() const { return outcomeText_; }

    // Writes the current page's list to `file` (a local file address); whether it was saved. The file
    // is replaced whole or left as it was.
    Q_INVOKABLE bool exportTo(const QUrl& file);
    Q_INVOKABLE void dismiss() { setOutcome(None, {}); }

Q_SIGNALS:
    void shellChanged();
    void availableChanged();
    void outcomeChanged();

private:
    RecordFilterModel* list() const;
    void setOutcome(Outcome outcome, QString text);

    QPointer<ShellController> shell_;
    Outcome outcome_ = None;
    QString outcomeText_;
};

} // namespace lumora

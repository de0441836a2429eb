#pragma once

#include "pictures/network_images.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QNetworkReply;

namespace lumora {

// "Simpan berkas" of an evidence file: its bytes downloaded from the address the service gave and
// written to the file the user chose, whatever they are. The console never opens or runs what it saved.
// The download goes like a picture's: http and https only, no Authorization header, no disk cache,
// never from https down to http, within a deadline for the whole transfer and a size cap (both larger
// than a picture's, for documents). The file is written beside its place and put there only once
// complete: a failure leaves no partial file and an existing file as it was.
class EvidenceDownload : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    // The folder of the file saved, for "Buka folder"; empty unless Saved.
    Q_PROPERTY(QUrl savedFolder READ savedFolder NOTIFY stateChanged)
    // Tests shorten these.
    Q_PROPERTY(int timeLimit READ timeLimit WRITE setTimeLimit NOTIFY limitsChanged)
    Q_PROPERTY(qint64 maximumBytes READ maximumBytes WRITE setMaximumBytes NOTIFY limitsChanged)

public:
    enum State { Idle, Downloading, Saved, Failed };
    Q_ENUM(State)

    static constexpr qint64 defaultMaximumBytes = 64 * 1024 * 1024;
    static constexpr int defaultTimeLimit = 3 * int(ImageNetworkAccessManager::defaultTimeLimit.count());

    explicit EvidenceDownload(QObject* parent = nullptr);
    ~EvidenceDownload() override;

    State state() const { return state_; }
    QString title() const;
    QString message() const { return message_; }
    QUrl savedFolder() const { return savedFolder_; }
    int timeLimit() const { return timeLimit_; }
    void setTimeLimit(int ms);
    qint64 maximumBytes() const { return maximumBytes_; }
    void setMaximumBytes(qint64 bytes);

    // The name the save dialog proposes for an evidence file: its name as the list shows it, made a
    // safe file name, with the address's suffix when the name has none ("Laporan" from
    // ".../laporan.pdf" gives "Laporan.pdf").
    Q_INVOKABLE static QString proposedName(const QString& title, const QString& address);
    // The suffix of that name ("pdf"), or empty.
    Q_INVOKABLE static QString suffixOf(const QString& fileName);

    // Downloads `address` into `file` (a local file address), dropping a download still running.
    Q_INVOKABLE void save(const QString& address, const QUrl& file);
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void dismiss();
    // "Buka folder": the folder of the saved file in the desktop's file manager, never the file.
    Q_INVOKABLE bool openFolder() const;

Q_SIGNALS:
    void stateChanged();
    void limitsChanged();

private:
    void received();
    void finished(QNetworkReply* reply);
    void fail(const QString& reason);
    void drop();
    void setState(State state, QString message, QUrl folder = {});

    State state_ = Idle;
    QString message_;
    QUrl savedFolder_;
    int timeLimit_ = defaultTimeLimit;
    qint64 maximumBytes_ = defaultMaximumBytes;
    ImageNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QSaveFile> file_;
    QString path_;
    qint64 written_ = 0;
    bool tooLarge_ = false;
    bool writeFailed_ = false;
    QElapsedTimer clock_;
};

} // namespace lumora

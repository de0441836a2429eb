/*
 * Downloads one evidence file at a time and streams it into a QSaveFile, so the chosen path
 * changes only when commit() succeeds. save() checks the address and the target, opens the file
 * and starts the request; received() writes the arriving bytes, and finished() turns the outcome
 * into Saved or Failed. Failures pass through fail(), which first calls drop() to end the request
 * and discard the unfinished file. reply_ marks the current request, while tooLarge_ and
 * writeFailed_ carry the reason for an abort to finished(), which words the message.
 */
#include "review/evidence_download.h"

#include "export/file_saving.h"
#include "saving/save_path_rules.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace lumora {

namespace {

QString downloadFailure(const QString& reason) {
    return QStringLiteral("Bukti pekerjaan tidak dapat diunduh: ") + reason;
}

QString megabytes(qint64 bytes) {
    // Rounds up to whole MiB: 64 MiB reads 64, and one byte more reads 65.
    return QString::number((bytes + (1 << 20) - 1) >> 20);
}

} // namespace

EvidenceDownload::EvidenceDownload(QObject* parent) : QObject(parent) {
    // Keeps the network's limit equal to timeLimit_, against which finished() compares the elapsed
    // time.
    network_.setTimeLimit(std::chrono::milliseconds(timeLimit_));
}

EvidenceDownload::~EvidenceDownload() {
    drop();
}

QString EvidenceDownload::title() const {
    switch (state_) {
    case Downloading:
        return QStringLiteral("Mengunduh bukti pekerjaan");
    case Saved:
        return QStringLiteral("Bukti pekerjaan disimpan");
    case Failed:
        return QStringLiteral("Bukti pekerjaan gagal disimpan");
    default:
        return {};
    }
}

void EvidenceDownload::setTimeLimit(int ms) {
    if (timeLimit_ == ms)
        return;
    timeLimit_ = ms;
    network_.setTimeLimit(std::chrono::milliseconds(ms));
    Q_EMIT limitsChanged();
}

void EvidenceDownload::setMaximumBytes(qint64 bytes) {
    if (maximumBytes_ == bytes)
        return;
    maximumBytes_ = bytes;
    Q_EMIT limitsChanged();
}

QString EvidenceDownload::proposedName(const QString& title, const QString& address) {
    const QString fromAddress = saving::safeFileName(QUrl(address).fileName(), QString());
    QString name =
        saving::safeFileName(title, fromAddress.isEmpty() ? QStringLiteral("bukti-pekerjaan") : fromAddress);
    const QString addressSuffix = suffixOf(fromAddress);
    // The title's own suffix wins; the address's is added only when suffixOf() finds none in the
    // title.
    if (suffixOf(name).isEmpty() && !addressSuffix.isEmpty())
        name = saving::withSuffix(name, addressSuffix);
    return name;
}

QString EvidenceDownload::suffixOf(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A leading dot (".profile") or a trailing one ("laporan.") marks no suffix. With several dots
    // the last counts: "a.tar.gz" gives "gz".
    if (dot <= 0 || dot == fileName.size() - 1)
        return {};
    const QString suffix = fileName.mid(dot + 1);
    // A dot inside a name ("Laporan v1.2 final") is no suffix.
    if (suffix.size() > 8 ||
        std::any_of(suffix.begin(), suffix.end(), [](QChar c) { return !c.isLetterOrNumber(); }))
        return {};
    return suffix;
}

void EvidenceDownload::save(const QString& address, const QUrl& file) {
    // Comes before the checks, so a call with a bad address or file also ends the download still
    // running.
    drop();
    if (!ImageAddress::isLoadable(address)) {
        fail(downloadFailure(QStringLiteral("alamatnya bukan alamat web (http atau https).")));
        return;
    }
    if (!file.isLocalFile() || file.toLocalFile().isEmpty()) {
        fail(QStringLiteral("Berkas tidak dapat disimpan: pilih berkas di komputer ini."));
        return;
    }
    path_ = file.toLocalFile();
    file_ = std::make_unique<QSaveFile>(path_);
    // Without this, QSaveFile could write straight into the target when it cannot create its
    // temporary file, and a broken download would then damage an existing file.
    file_->setDirectWriteFallback(false);
    if (QFileInfo(path_).isDir() || !file_->open(QIODevice::WriteOnly)) {
        const QString reason = saveOpenFailure(path_);
        file_.reset();
        fail(reason);
        return;
    }
    written_ = 0;
    tooLarge_ = false;
    writeFailed_ = false;
    clock_.start();
    QNetworkReply* reply = network_.get(QNetworkRequest(QUrl(address)));
    reply_ = reply;
    connect(reply, &QNetworkReply::readyRead, this, &EvidenceDownload::received);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64, qint64 total) {
        // The total is -1 when the service declares no length; received() then enforces the cap by
        // counting. The flag is set before abort() because abort() can run finished() before it
        // returns, and finished() would otherwise see a plain cancellation.
        if (reply == reply_ && total > maximumBytes_) {
            tooLarge_ = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
    setState(Downloading, QStringLiteral("Ke %1").arg(QDir::toNativeSeparators(path_)));
}

void EvidenceDownload::received() {
    QNetworkReply* reply = reply_;
    if (!reply || !file_)
        return;
    const QByteArray bytes = reply->readAll();
    // Counted before the status is looked at, so the cap also ends an overlong error page whose
    // bytes are thrown away.
    written_ += bytes.size();
    if (written_ > maximumBytes_) {
        tooLarge_ = true;
        reply->abort();
        return;
    }
    // Only a successful answer is the file; an error page is never written.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return;
    if (file_->write(bytes) != bytes.size()) {
        writeFailed_ = true;
        reply->abort();
    }
}

void EvidenceDownload::finished(QNetworkReply* reply) {
    reply->deleteLater();
    // A reply that is no longer the current one must not touch the state or the file of a newer
    // download.
    if (reply != reply_)
        return;
    // Takes the bytes still buffered in the reply. It must run while reply_ is set, as received()
    // does nothing without it, and before the flags are read, as this last block can set them.
    received();
    reply_ = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    // The flags come first: both aborts end as a cancelled request, which the checks below would
    // report as a timeout or a broken transfer.
    if (tooLarge_) {
        fail(downloadFailure(
            QStringLiteral("berkasnya lebih besar dari %1 MB.").arg(megabytes(maximumBytes_))));
        return;
    }
    if (writeFailed_) {
        fail(QStringLiteral(
            "Berkas tidak dapat disimpan: isinya tidak dapat ditulis (ruang disk mungkin penuh)."));
        return;
    }
    // The status is judged before the network error, because Qt also reports an error for an HTTP
    // failure status and the status gives the more exact message. Status 0 means no HTTP answer
    // came and falls through to the error checks.
    if (status == 404 || status == 410) {
        fail(downloadFailure(QStringLiteral("berkasnya tidak ada lagi di layanan.")));
        return;
    }
    if (status != 0 && (status < 200 || status > 299)) {
        fail(downloadFailure(QStringLiteral("layanan menjawab dengan status %1.").arg(status)));
        return;
    }
    // An expired time limit arrives as a cancellation, so the clock tells it from other
    // cancellations. The seconds are rounded up: 1500 ms reads 2.
    if (error == QNetworkReply::OperationCanceledError && clock_.elapsed() >= timeLimit_) {
        fail(downloadFailure(
            QStringLiteral("waktu unduhan habis (%1 detik).").arg((timeLimit_ + 999) / 1000)));
        return;
    }
    if (error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError ||
        error == QNetworkReply::TimeoutError || error == QNetworkReply::UnknownNetworkError) {
        fail(downloadFailure(QStringLiteral("server berkas tidak dapat dihubungi.")));
        return;
    }
    if (error != QNetworkReply::NoError) {
        fail(downloadFailure(QStringLiteral("unduhan terputus sebelum selesai.")));
        return;
    }
    if (!file_->commit()) {
        file_.reset();
        fail(QStringLiteral("Berkas tidak dapat disimpan: isinya tidak dapat ditulis sampai selesai."));
        return;
    }
    file_.reset();
    const QFileInfo saved(path_);
    setState(Saved,
             QStringLiteral("%1 disimpan ke %2").arg(saved.fileName(), QDir::toNativeSeparators(path_)),
             QUrl::fromLocalFile(saved.absolutePath()));
}

void EvidenceDownload::cancel() {
    if (state_ != Downloading)
        return;
    drop();
    setState(Idle, {});
}

void EvidenceDownload::dismiss() {
    if (state_ == Saved || state_ == Failed)
        setState(Idle, {});
}

bool EvidenceDownload::openFolder() const {
    // The folder may have been moved or deleted since the file was saved.
    if (savedFolder_.isEmpty() || !QFileInfo(savedFolder_.toLocalFile()).isDir())
        return false;
    return QDesktopServices::openUrl(savedFolder_);
}

void EvidenceDownload::fail(const QString& reason) {
    drop();
    setState(Failed, reason);
}

void EvidenceDownload::drop() {
    if (QNetworkReply* reply = reply_) {
        // reply_ is cleared and the signals are disconnected before abort(), since abort() emits
        // finished and would otherwise re-enter finished() and report a failure for a download
        // that was dropped on purpose.
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (file_) {
        file_->cancelWriting();
        file_.reset();
    }
}

void EvidenceDownload::setState(State state, QString message, QUrl folder) {
    state_ = state;
    message_ = std::move(message);
    // A caller that passes no folder clears the old one, so openFolder() works only after a
    // successful save. All three values are set before the one signal that announces them.
    savedFolder_ = std::move(folder);
    Q_EMIT stateChanged();
}

} // namespace lumora

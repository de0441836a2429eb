// Runs tst_saving_ui.qml with the Lumora module and a harness: a mentor's gate against a scripted
// service on 127.0.0.1 that also serves the evidence files, a home folder of its own with Documents
// in it, and a catcher for the addresses the console hands to the desktop.
#include "gate_test_support.h"
#include "quick_test_setup.h"
#include "saving/save_path_rules.h"
#include "session/session_gate.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtQuickTest>
#include <memory>

using namespace lumora;
using namespace lumora::test;

namespace {

QByteArray png() {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class SavingHarness : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString documents READ documents CONSTANT)
    Q_PROPERTY(QString pdf READ pdf CONSTANT)
    Q_PROPERTY(QStringList openedUrls READ openedUrls)

public:
    SavingHarness() : server_([this](const RecordedRequest& request) { return answer(request); }) {
        // The dialogs open in the documents folder of this home, never the user's.
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral(".config")).toLocal8Bit());
        QDir().mkpath(documents() + QStringLiteral("/Arsip"));
        saving::setDocumentsFolderForTests(documents());
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "opened");
    }
    ~SavingHarness() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    Q_INVOKABLE lumora::SessionGate* newGate() {
        delete gate_;
        store_ = std::make_shared<MemoryStore>();
        storeSession(*store_, "mentor", QStringLiteral("token-1"), 3600);
        gate_ = new SessionGate(store_, optionsFor(server_.baseUrl()), this);
        return gate_;
    }
    QString documents() const { return QDir::cleanPath(home_.filePath(QStringLiteral("Documents"))); }
    // The address the console hands the desktop for a local path.
    Q_INVOKABLE QString fileUrl(const QString& path) const { return QUrl::fromLocalFile(path).toString(); }
    QString pdf() const { return QString::fromLatin1(pdfBytes()); }
    QStringList openedUrls() const { return opened_; }
    Q_INVOKABLE QString readFile(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    Q_INVOKABLE bool writeFile(const QString& path, const QString& text) const {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
    }
    Q_INVOKABLE bool removeFile(const QString& path) const { return QFile::remove(path); }
    // Whether the session's token went to any file's address.
    Q_INVOKABLE bool tokenSentToMedia() const {
        for (const auto& request : server_.requests()) {
            if (request.route.contains(QLatin1String("media/")) && !request.header("Authorization").isNull())
                return true;
        }
        return false;
    }

public Q_SLOTS:
    void opened(const QUrl& url) { opened_ << url.toString(); }

private:
    static QByteArray pdfBytes() { return QByteArray("%PDF-1.4\nLaporan minggu pertama\n%%EOF\n"); }

    ScriptedReply answer(const RecordedRequest& request) {
        const QString base = QStringLiteral("http://127.0.0.1:%1/media/").arg(server_.port());
        ScriptedReply reply = ScriptedReply::json(200, R"({"success":true,"data":{}})");
        if (request.route.endsWith(QLatin1String("media/laporan.pdf"))) {
            reply.body = pdfBytes();
            reply.contentType = "application/pdf";
        } else if (request.route.endsWith(QLatin1String("media/foto.png"))) {
            reply.body = png();
            reply.contentType = "image/png";
        } else if (request.route.contains(QLatin1String("media/"))) {
            reply = ScriptedReply::json(404, R"({"message":"Tidak ditemukan."})");
        } else if (request.route == QLatin1String("logbook/assigned/")) {
            reply.body = QStringLiteral(R"({"data":{"logbooks":[{"id":1,"title":"Instalasi jaringan",
                "participant_name":"Andi Pratama","review_status":"PENDING","evidence_files":[
                {"name":"Laporan minggu 1","url":"%1laporan.pdf","mime_type":"application/pdf"},
                {"name":"Foto rak","url":"%1foto.png","mime_type":"image/png"},
                {"name":"Lampiran","url":"%1hilang.pdf"}]}]}})")
                             .arg(base)
                             .toUtf8();
        } else if (request.route == QLatin1String("mobile/mentor/participants/")) {
            reply.body = R"({"data":{"participants":[{"id":1,"name":"Andi Pratama","school":"SMK Negeri 1"},
                                                      {"id":2,"name":"Siti Rahmawati","school":"Unpad"}]}})";
        }
        return reply;
    }

    QTemporaryDir home_;
    ScriptedServer server_;
    std::shared_ptr<MemoryStore> store_;
    SessionGate* gate_ = nullptr;
    QStringList opened_;
};

LUMORA_QUICK_TEST_MAIN(tst_saving_ui, "harness", SavingHarness)
#include "tst_saving_ui.moc"

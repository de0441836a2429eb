// Runs tst_saving_ui.qml with the Lumora module and a harness: a mentor's gate against a scripted
// service on 127.0.0.1 that also serves the evidence files, a home folder of its own with Documents
// in it, and a catcher for the addresses the console hands to the desktop.
#include "quick_harness.h"
#include "quick_test_setup.h"
#include "saving/save_path_rules.h"

#include <QDir>
#include <QtQuickTest>

using namespace lumora::test;

class SavingHarness : public ConsoleHarness {
    Q_OBJECT
    Q_PROPERTY(QString documents READ documents CONSTANT)
    Q_PROPERTY(QString pdf READ pdf CONSTANT)

public:
    SavingHarness() {
        // The dialogs open in the documents folder of this home, never the user's.
        qputenv("HOME", folder().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", pathFor(QStringLiteral(".config")).toLocal8Bit());
        QDir().mkpath(documents() + QStringLiteral("/Arsip"));
        lumora::saving::setDocumentsFolderForTests(documents());
        serveMedia(QStringLiteral("laporan.pdf"), pdfBytes(), "application/pdf");
        serveMedia(QStringLiteral("foto.png"), png({64, 48}), "image/png");
    }

    QString documents() const { return QDir::cleanPath(pathFor(QStringLiteral("Documents"))); }
    QString pdf() const { return QString::fromLatin1(pdfBytes()); }

protected:
    ScriptedReply fixtureAnswer(const RecordedRequest& request) override {
        ScriptedReply reply = ConsoleHarness::fixtureAnswer(request);
        if (request.route == QLatin1String("logbook/assigned/")) {
            reply.body =
                QStringLiteral(R"({"data":{"logbooks":[{"id":1,"title":"Instalasi jaringan",
                "participant_name":"Andi Pratama","review_status":"PENDING","evidence_files":[
                {"name":"Laporan minggu 1","url":"%1","mime_type":"application/pdf"},
                {"name":"Foto rak","url":"%2","mime_type":"image/png"},
                {"name":"Lampiran","url":"%3"}]}]}})")
                    .arg(mediaUrl(QStringLiteral("laporan.pdf")), mediaUrl(QStringLiteral("foto.png")),
                         mediaUrl(QStringLiteral("hilang.pdf")))
                    .toUtf8();
        } else if (request.route == QLatin1String("mobile/mentor/participants/")) {
            reply.body = R"({"data":{"participants":[{"id":1,"name":"Andi Pratama","school":"SMK Negeri 1"},
                                                      {"id":2,"name":"Siti Rahmawati","school":"Unpad"}]}})";
        }
        return reply;
    }

private:
    static QByteArray pdfBytes() { return QByteArray("%PDF-1.4\nLaporan minggu pertama\n%%EOF\n"); }
};

LUMORA_QUICK_TEST_MAIN(tst_saving_ui, "harness", SavingHarness)
#include "tst_saving_ui.moc"

// Runs tst_cards.qml with the Lumora module and a harness that fills a shell's lists from JSON and
// serves pictures from a scripted server on 127.0.0.1: a PNG, an SVG under a .png name, a PDF and a 404.
#include "quick_harness.h"
#include "quick_test_setup.h"
#include "shell/shell_controller.h"

#include "json/json_document.h"
#include <QtQuickTest>

using namespace lumora;
using namespace lumora::test;

namespace {

JsonBody listBody(const char* key, const QString& entries) {
    const QByteArray body = R"({"data":{")" + QByteArray(key) + R"(":)" + entries.toUtf8() + "}}";
    return JsonDocument::parse(body.toStdString());
}

} // namespace

class CardsHarness : public ConsoleHarness {
    Q_OBJECT

public:
    CardsHarness() {
        serveMedia(QStringLiteral("photo.png"), png({400, 200}), "image/png");
        // A valid picture, but not one the console decodes.
        serveMedia(QStringLiteral("drawing.png"),
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                   R"(<rect width="40" height="20" fill="red"/></svg>)",
                   "image/png");
        serveMedia(QStringLiteral("report.pdf"),
                   "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << >>\n%%EOF\n",
                   "application/pdf");
    }

    // `entries`: the JSON array the service would send.
    Q_INVOKABLE void setParticipants(lumora::ShellController* shell, const QString& entries) {
        shell->participants()->setRecords(readWindowsParticipants(listBody("participants", entries)));
    }
    Q_INVOKABLE void setMentors(lumora::ShellController* shell, const QString& entries) {
        shell->mentors()->setRecords(readWindowsMentors(listBody("mentors", entries)));
    }
    // `count` participants named "Peserta 0", "Peserta 1", ...
    Q_INVOKABLE void setManyParticipants(lumora::ShellController* shell, int count) {
        QString entries = QStringLiteral("[");
        for (int i = 0; i < count; ++i)
            entries +=
                QStringLiteral(R"(%1{"name":"Peserta %2","school":"Sekolah %2"})").arg(i ? "," : "").arg(i);
        setParticipants(shell, entries + u']');
    }
};

LUMORA_QUICK_TEST_MAIN(tst_cards, "harness", CardsHarness)
#include "tst_cards.moc"

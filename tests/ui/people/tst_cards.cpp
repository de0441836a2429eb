// Runs tst_cards.qml and tst_table.qml with the Lumora module and a harness that fills a shell's lists
// from JSON, serves pictures from a scripted server on 127.0.0.1 (a PNG, an SVG under a .png name, a PDF
// and a 404) and, for a whole shell, answers its data requests with a fixture of its own.
#include "quick_harness.h"
#include "quick_test_setup.h"
#include "shell/shell_controller.h"

#include "json/json_document.h"
#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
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

    // What a screen reader finds under `item`, as the platform bridge walks it: each shown node as
    // "role|name" (roles by their QAccessible number), its children indented by two spaces a level.
    Q_INVOKABLE QStringList accessibleTree(QQuickItem* item, int depth = 3) const {
        QStringList lines;
        collect(QAccessible::queryAccessibleInterface(item), lines, 0, depth);
        return lines;
    }
    // The screen reader's press on the node of `item`; whether the node offers one.
    Q_INVOKABLE bool pressAccessible(QQuickItem* item) const {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
        QAccessibleActionInterface* actions = node ? node->actionInterface() : nullptr;
        if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
            return false;
        actions->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }
    // As the platform does when a screen reader attaches (or leaves).
    Q_INVOKABLE void setAccessibilityActive(bool active) const { QAccessible::setActive(active); }
    Q_INVOKABLE bool accessibleFocused(QQuickItem* item) const {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
        return node && node->state().focused;
    }

protected:
    // The service a gate of tst_table.qml reads: 40 participants (every fourth not arrived yet, the
    // arrival times in no order, some gone home), a few logbooks and 12 mentors. The page tests here
    // fill the lists themselves.
    ScriptedReply fixtureAnswer(const RecordedRequest& request) override { return answerFor(request); }

private:
    static void collect(QAccessibleInterface* node, QStringList& lines, int level, int depth) {
        if (!node || !node->isValid() || level > depth)
            return;
        const QAccessible::State state = node->state();
        if (state.invisible || state.offscreen)
            return;
        lines.append(QString(level * 2, u' ') + QString::number(int(node->role())) + u'|' +
                     node->text(QAccessible::Name));
        for (int i = 0; i < node->childCount(); ++i)
            collect(node->child(i), lines, level + 1, depth);
    }

    static ScriptedReply answerFor(const RecordedRequest& request) {
        QJsonObject data;
        if (request.route == QLatin1String("mobile/mentor/participants/")) {
            QJsonArray list;
            for (int i = 0; i < 40; ++i) {
                const QJsonValue in =
                    i % 4 == 0 ? QJsonValue() : QJsonValue(QStringLiteral("07:%1").arg((i * 13) % 50 + 10));
                const QJsonValue out =
                    i % 3 == 0 && i % 4 != 0 ? QJsonValue(QStringLiteral("16:%1").arg(i + 10)) : QJsonValue();
                list.append(QJsonObject{
                    {"name", QStringLiteral("Peserta %1").arg(i, 2, 10, QLatin1Char('0'))},
                    {"school", QStringLiteral("SMK %1").arg(i % 5)},
                    {"major", QStringLiteral("Jurusan %1").arg(i % 3)},
                    {"attendance_today", QJsonObject{{"check_in_time", in}, {"check_out_time", out}}}});
            }
            data["participants"] = list;
        } else if (request.route == QLatin1String("logbook/assigned/")) {
            QJsonArray list;
            for (int i = 0; i < 3; ++i)
                list.append(
                    QJsonObject{{"id", i + 1},
                                {"title", QStringLiteral("Logbook %1").arg(i + 1)},
                                {"participant", QStringLiteral("Peserta %1").arg(i, 2, 10, QLatin1Char('0'))},
                                {"review_status", "pending"}});
            data["logbooks"] = list;
        } else if (request.route == QLatin1String("mentors/")) {
            QJsonArray list;
            for (int i = 0; i < 12; ++i)
                list.append(QJsonObject{{"name", QStringLiteral("Mentor %1").arg(QChar(u'A' + (i * 5) % 12))},
                                        {"bidang", QStringLiteral("Bidang %1").arg(i % 4)},
                                        {"posisi_jabatan", i % 2 ? QStringLiteral("Staf") : QString()},
                                        {"email", QStringLiteral("m%1@lumora.test").arg(i)}});
            data["mentors"] = list;
        }
        return ScriptedReply::json(200,
                                   QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson());
    }
};

LUMORA_QUICK_TEST_MAIN(tst_cards, "harness", CardsHarness)
#include "tst_cards.moc"

// Runs tst_find.qml with the Lumora module and a harness: a mentor's gate against a scripted service
// on 127.0.0.1 that lists 60 participants (a third not arrived, a third still in, a third gone home),
// a few logbooks and mentors.
#include "gate_test_support.h"
#include "quick_test_setup.h"
#include "session/session_gate.h"

#include <QAccessible>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQuickTest>
#include <memory>

using namespace lumora;
using namespace lumora::test;

class FindHarness : public QObject {
    Q_OBJECT
    Q_PROPERTY(int reads READ reads)

public:
    FindHarness() : server_([this](const RecordedRequest& request) { return answer(request); }) {}

    Q_INVOKABLE lumora::SessionGate* newGate() {
        delete gate_;
        pendingLogbooks_ = 2;
        store_ = std::make_shared<MemoryStore>();
        storeSession(*store_, "mentor", QStringLiteral("token-1"), 3600);
        gate_ = new SessionGate(store_, optionsFor(server_.baseUrl()), this);
        return gate_;
    }
    // A path in a folder of this run's own, and what a file holds.
    Q_INVOKABLE QString pathFor(const QString& name) const { return dir_.filePath(name); }
    // The address a file dialog gives for a path: on Windows "file://" + "C:/..." would name a host.
    Q_INVOKABLE QUrl urlFor(const QString& path) const { return QUrl::fromLocalFile(path); }
    Q_INVOKABLE QString readFile(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The first bytes of a file in hexadecimal: the byte-order mark that the text above drops.
    Q_INVOKABLE QString firstBytes(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.read(3).toHex()) : QString();
    }
    // The names a screen reader finds walking the window's accessibility tree from its top, as the
    // platform bridge does: every node but those reported invisible or off the screen, and what lies
    // under them.
    Q_INVOKABLE QStringList shownAccessibleNames(QQuickItem* item) const {
        QStringList names;
        if (item && item->window())
            collectShown(QAccessible::queryAccessibleInterface(item->window()), names, 0);
        return names;
    }
    // How many logbooks wait for a grade in the next answers.
    Q_INVOKABLE void setPendingLogbooks(int count) { pendingLogbooks_ = count; }
    int reads() const {
        int count = 0;
        for (const auto& request : server_.requests())
            count += request.route == QLatin1String("mobile/mentor/participants/") ? 1 : 0;
        return count;
    }

private:
    static void collectShown(QAccessibleInterface* node, QStringList& names, int depth) {
        if (!node || !node->isValid() || depth > 64)
            return;
        const QAccessible::State state = node->state();
        if (state.invisible || state.offscreen)
            return;
        const QString name = node->text(QAccessible::Name);
        if (!name.isEmpty())
            names.append(name);
        for (int i = 0; i < node->childCount(); ++i)
            collectShown(node->child(i), names, depth + 1);
    }

    ScriptedReply answer(const RecordedRequest& request) {
        QJsonObject data;
        if (request.route == QLatin1String("mobile/mentor/participants/")) {
            QJsonArray list;
            for (int i = 0; i < 60; ++i) {
                const QJsonValue in =
                    i % 3 == 0 ? QJsonValue() : QJsonValue(QStringLiteral("07:%1").arg(10 + i % 50));
                const QJsonValue out = i % 3 == 2 ? QJsonValue(QStringLiteral("16:00")) : QJsonValue();
                list.append(QJsonObject{
                    {"name", i == 7 ? QStringLiteral("Élisa Ñuñez") : QStringLiteral("Peserta %1").arg(i)},
                    {"school", QStringLiteral("SMK %1").arg(i % 4)},
                    {"attendance_today", QJsonObject{{"check_in_time", in}, {"check_out_time", out}}}});
            }
            data["participants"] = list;
        } else if (request.route == QLatin1String("logbook/assigned/")) {
            QJsonArray list;
            for (int i = 0; i < 4; ++i)
                list.append(QJsonObject{{"id", i + 1},
                                        {"title", QStringLiteral("Logbook %1").arg(i + 1)},
                                        {"review_status", i < pendingLogbooks_ ? "pending" : "dinilai"}});
            data["logbooks"] = list;
        } else if (request.route == QLatin1String("mentors/")) {
            data["mentors"] = QJsonArray{QJsonObject{{"name", "Rina"}, {"bidang", "Jaringan"}},
                                         QJsonObject{{"name", "Agus"}, {"bidang", "Desain"}}};
        }
        return ScriptedReply::json(200,
                                   QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson());
    }

    QTemporaryDir dir_;
    int pendingLogbooks_ = 2;
    ScriptedServer server_;
    std::shared_ptr<MemoryStore> store_;
    SessionGate* gate_ = nullptr;
};

LUMORA_QUICK_TEST_MAIN(tst_find, "harness", FindHarness)
#include "tst_find.moc"

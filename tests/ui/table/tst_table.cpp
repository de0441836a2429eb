// Runs tst_table.qml with the Lumora module and a harness: a mentor's gate against a scripted service
// on 127.0.0.1 that lists 40 participants (every fourth not arrived yet, the arrival times in no
// order, some gone home), a few logbooks and 12 mentors.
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

// The server lives as long as the harness, while newGate() replaces the gate and the store. A test
// that wants a fresh session asks for a new gate, but the requests already recorded stay, so
// reads() is best compared with an earlier reading.
class TableHarness : public QObject {
    Q_OBJECT
    Q_PROPERTY(int reads READ reads)

public:
    TableHarness() : server_([this](const RecordedRequest& request) { return answer(request); }) {}

    // Deletes the previous gate, so a reference that a test kept to it is no longer valid. The
    // session is stored before the gate is made, so that the gate finds it there. The harness as
    // parent keeps the gate out of the QML engine's garbage collection.
    Q_INVOKABLE lumora::SessionGate* newGate() {
        delete gate_;
        store_ = std::make_shared<MemoryStore>();
        storeSession(*store_, "mentor", QStringLiteral("token-1"), 3600);
        gate_ = new SessionGate(store_, optionsFor(server_.baseUrl()), this);
        return gate_;
    }
    // Only builds the path, creating no file; the folder and what was written to it go when the
    // harness does.
    Q_INVOKABLE QString pathFor(const QString& name) const { return dir_.filePath(name); }
    Q_INVOKABLE QUrl urlFor(const QString& path) const { return QUrl::fromLocalFile(path); }
    // A file that cannot be opened and an empty one both give an empty string.
    Q_INVOKABLE QString readFile(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Counts the recorded requests for the participants on every call. The property has no change
    // signal, so a QML binding to it does not update; read it again instead.
    int reads() const {
        int count = 0;
        for (const auto& request : server_.requests())
            count += request.route == QLatin1String("mobile/mentor/participants/") ? 1 : 0;
        return count;
    }

    // What a screen reader finds under `item`, as the platform bridge walks it: each shown node as
    // "role|name" (roles by their QAccessible number), its children indented by two spaces a level.
    Q_INVOKABLE QStringList accessibleTree(QQuickItem* item, int depth = 3) const {
        QStringList lines;
        // The item itself is level 0, so the default depth of 3 gives up to four levels of lines.
        collect(QAccessible::queryAccessibleInterface(item), lines, 0, depth);
        return lines;
    }
    // The screen reader's press on the node of `item`.
    Q_INVOKABLE bool pressAccessible(QQuickItem* item) const {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
        // The press counts only if the node lists it, as a reader would offer it. True says that
        // the action was called, not that it had an effect.
        if (!node || !node->actionInterface() ||
            !node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            return false;
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }
    Q_INVOKABLE bool accessibleFocused(QQuickItem* item) const {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
        return node && node->state().focused;
    }

private:
    // Walks depth first, each parent before its children. A null or invalid node ends its branch.
    static void collect(QAccessibleInterface* node, QStringList& lines, int level, int depth) {
        if (!node || !node->isValid() || level > depth)
            return;
        const QAccessible::State state = node->state();
        // Returns before the children are visited, so a hidden or scrolled-out node takes its
        // whole subtree out of the result.
        if (state.invisible || state.offscreen)
            return;
        // A button (role 43) named Simpan at level 2 becomes four spaces and then "43|Simpan".
        lines.append(QString(level * 2, u' ') + QString::number(int(node->role())) + u'|' +
                     node->text(QAccessible::Name));
        for (int i = 0; i < node->childCount(); ++i)
            collect(node->child(i), lines, level + 1, depth);
    }

    // Builds each list from the loop index alone, so every request for a route gets the same
    // answer. A route not handled here gets success with an empty data object.
    ScriptedReply answer(const RecordedRequest& request) {
        QJsonObject data;
        if (request.route == QLatin1String("mobile/mentor/participants/")) {
            QJsonArray list;
            for (int i = 0; i < 40; ++i) {
                // A null time marks a participant who has not arrived: 0, 4, 8 and so on, 10 of
                // the 40. For the others the minutes run from 10 to 59, always two digits, and
                // jump about: 1, 2, 3 and 5 get 07:23, 07:36, 07:49 and 07:25. No two are alike,
                // so sorting by time has one right order.
                const QJsonValue in =
                    i % 4 == 0 ? QJsonValue() : QJsonValue(QStringLiteral("07:%1").arg((i * 13) % 50 + 10));
                // Only those who arrived can have left: 3, 6 and 9 get 16:13, 16:16 and 16:19,
                // while 12 has neither time.
                const QJsonValue out =
                    i % 3 == 0 && i % 4 != 0 ? QJsonValue(QStringLiteral("16:%1").arg(i + 10)) : QJsonValue();
                // The number is padded to two digits ("Peserta 07"), so sorting the names as text
                // gives the numeric order.
                list.append(QJsonObject{
                    {"name", QStringLiteral("Peserta %1").arg(i, 2, 10, QLatin1Char('0'))},
                    {"school", QStringLiteral("SMK %1").arg(i % 5)},
                    {"major", QStringLiteral("Jurusan %1").arg(i % 3)},
                    {"attendance_today", QJsonObject{{"check_in_time", in}, {"check_out_time", out}}}});
            }
            data["participants"] = list;
        } else if (request.route == QLatin1String("logbook/assigned/")) {
            QJsonArray list;
            // The names are formed as in the participants' list, so the logbooks belong to its
            // first three, "Peserta 00" to "Peserta 02".
            for (int i = 0; i < 3; ++i)
                list.append(
                    QJsonObject{{"id", i + 1},
                                {"title", QStringLiteral("Logbook %1").arg(i + 1)},
                                {"participant", QStringLiteral("Peserta %1").arg(i, 2, 10, QLatin1Char('0'))},
                                {"review_status", "pending"}});
            data["logbooks"] = list;
        } else if (request.route == QLatin1String("mentors/")) {
            QJsonArray list;
            // Stepping by 5 modulo 12 meets each letter from A to L once, out of order: A, F, K,
            // D, I, B and so on. Every second mentor, starting with the first, has an empty
            // position.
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

    QTemporaryDir dir_;
    ScriptedServer server_;
    std::shared_ptr<MemoryStore> store_;
    // Null until the first newGate(), whose delete then does nothing. Later gates are children of
    // the harness, which deletes the last one.
    SessionGate* gate_ = nullptr;
};

LUMORA_QUICK_TEST_MAIN(tst_table, "harness", TableHarness)
#include "tst_table.moc"

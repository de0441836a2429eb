// Runs tst_find.qml with the Lumora module and a harness: a mentor's gate against a scripted service
// on 127.0.0.1 that lists 60 participants (a third not arrived, a third still in, a third gone home),
// a few logbooks and mentors.
#include "quick_harness.h"
#include "quick_test_setup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtQuickTest>

using namespace lumora::test;

class FindHarness : public ConsoleHarness {
    Q_OBJECT

public:
    // How many logbooks wait for a grade in the next answers.
    Q_INVOKABLE void setPendingLogbooks(int count) { pendingLogbooks_ = count; }

protected:
    void resetFixture() override { pendingLogbooks_ = 2; }

    ScriptedReply fixtureAnswer(const RecordedRequest& request) override {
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

private:
    int pendingLogbooks_ = 2;
};

LUMORA_QUICK_TEST_MAIN(tst_find, "harness", FindHarness)
#include "tst_find.moc"

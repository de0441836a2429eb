// Runs tst_review_ui.qml with the Lumora module and a harness: a signed-in mentor's gate on the
// in-memory store whose service is a scripted server on 127.0.0.1 that keeps a list of logbooks and
// marks one graded when its review is accepted.
#include "gate_test_support.h"
#include "quick_test_setup.h"
#include "session/session_gate.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

class ReviewHarness : public QObject {
    Q_OBJECT
    Q_PROPERTY(int logbookRequests READ logbookRequests)
    Q_PROPERTY(int gradeRequests READ gradeRequests)
    Q_PROPERTY(QString lastGradeBody READ lastGradeBody)

public:
    ReviewHarness() : server_([this](const RecordedRequest& request) { return answer(request); }) {}

    // A new gate with a stored, fresh mentor session; the service starts with `logbooks` (a JSON array)
    // and accepts every review.
    Q_INVOKABLE lumora::SessionGate* newGate(const QString& logbooks) {
        delete gate_;
        logbooks_ = nlohmann::ordered_json::parse(logbooks.toStdString());
        gradeReply_ = ScriptedReply::json(200, R"({"success":true})");
        readingDelayMs_ = 0;
        auto store = std::make_shared<MemoryStore>();
        storeSession(*store, "mentor", QStringLiteral("token-1"), 3600);
        gate_ = new SessionGate(store, ApiOptions{server_.baseUrl(), 2000ms, 2000ms}, this);
        return gate_;
    }
    // How the service answers reviews from now on.
    Q_INVOKABLE void answerGradesWith(int status, const QString& body, int delayMs = 0) {
        gradeReply_ = ScriptedReply::json(status, body.toUtf8());
        gradeReply_.delayMs = delayMs;
    }
    Q_INVOKABLE void delayReadingBy(int delayMs) { readingDelayMs_ = delayMs; }

    int logbookRequests() const { return server_.count(QStringLiteral("logbook/assigned/")); }
    int gradeRequests() const { return server_.count(QStringLiteral("logbook/nilai/")); }
    QString lastGradeBody() const {
        const auto requests = server_.requestsTo(QStringLiteral("logbook/nilai/"));
        return requests.isEmpty() ? QString() : QString::fromUtf8(requests.last().body);
    }

private:
    ScriptedReply answer(const RecordedRequest& request) {
        if (request.route == QLatin1String("logbook/nilai/")) {
            if (gradeReply_.status == 200) {
                const auto id = nlohmann::json::parse(request.body.toStdString()).at("logbook_id");
                for (auto& logbook : logbooks_)
                    if (logbook.at("id") == id)
                        logbook["review_status"] = "dinilai";
            }
            return gradeReply_;
        }
        ScriptedReply reply = ScriptedReply::json(200, R"({"success":true,"data":{}})");
        if (request.route == QLatin1String("logbook/assigned/"))
            reply.body = QByteArray::fromStdString(
                nlohmann::ordered_json{{"success", true}, {"data", {{"logbooks", logbooks_}}}}.dump());
        // One of the participants of the logbooks, under the name her logbook gives (case aside).
        if (request.route == QLatin1String("mobile/mentor/participants/"))
            reply.body = R"({"success":true,"data":{"participants":[{"name":" ayu ","school":"SMK 1"}]}})";
        reply.delayMs = readingDelayMs_;
        return reply;
    }

    ScriptedServer server_;
    nlohmann::ordered_json logbooks_ = nlohmann::ordered_json::array();
    ScriptedReply gradeReply_;
    int readingDelayMs_ = 0;
    SessionGate* gate_ = nullptr;
};

LUMORA_QUICK_TEST_MAIN(tst_review_ui, "harness", ReviewHarness)
#include "tst_review_ui.moc"

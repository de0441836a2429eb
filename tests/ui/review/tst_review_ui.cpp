// Runs tst_review_ui.qml with the Lumora module and a harness: a signed-in mentor's gate on the
// in-memory store whose service is a scripted server on 127.0.0.1 that keeps a list of logbooks and
// marks one graded when its review is accepted.
#include "quick_harness.h"
#include "quick_test_setup.h"

#include <QtQuickTest>
#include <nlohmann/json.hpp>

using namespace lumora::test;

class ReviewHarness : public ConsoleHarness {
    Q_OBJECT

public:
    // The logbooks (a JSON array) the service lists from now on; it accepts every review unless told
    // otherwise.
    Q_INVOKABLE void setLogbooks(const QString& logbooks) {
        logbooks_ = nlohmann::ordered_json::parse(logbooks.toStdString());
    }

protected:
    ScriptedReply fixtureAnswer(const RecordedRequest& request) override {
        if (request.route == QLatin1String("logbook/nilai/"))
            return ScriptedReply::json(200, R"({"success":true})");
        ScriptedReply reply = ConsoleHarness::fixtureAnswer(request);
        if (request.route == QLatin1String("logbook/assigned/"))
            reply.body = QByteArray::fromStdString(
                nlohmann::ordered_json{{"success", true}, {"data", {{"logbooks", logbooks_}}}}.dump());
        // One of the participants of the logbooks, under the name her logbook gives (case aside).
        if (request.route == QLatin1String("mobile/mentor/participants/"))
            reply.body = R"({"success":true,"data":{"participants":[{"name":" ayu ","school":"SMK 1"}]}})";
        return reply;
    }

    // An accepted review grades its logbook in the lists that follow.
    void served(const RecordedRequest& request, const ScriptedReply& reply) override {
        if (request.route != QLatin1String("logbook/nilai/") || reply.status != 200)
            return;
        const auto id = nlohmann::json::parse(request.body.toStdString()).at("logbook_id");
        for (auto& logbook : logbooks_)
            if (logbook.at("id") == id)
                logbook["review_status"] = "dinilai";
    }

private:
    nlohmann::ordered_json logbooks_ = nlohmann::ordered_json::array();
};

LUMORA_QUICK_TEST_MAIN(tst_review_ui, "harness", ReviewHarness)
#include "tst_review_ui.moc"

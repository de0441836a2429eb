// Runs tst_shell.qml with the Lumora module and a harness: gates on the in-memory store holding a
// signed-in session of a role, against a scripted service on 127.0.0.1 that also serves pictures.
#include "quick_harness.h"
#include "quick_test_setup.h"

#include <QtQuickTest>

using namespace lumora::test;

class ShellHarness : public ConsoleHarness {
    Q_OBJECT

public:
    ShellHarness() {
        serveMedia(QStringLiteral("ok.png"), png({8, 8}), "image/png");
        serveMedia(QStringLiteral("broken.png"), "not a picture", "image/png");
    }

protected:
    ScriptedReply fixtureAnswer(const RecordedRequest& request) override {
        ScriptedReply reply = ConsoleHarness::fixtureAnswer(request);
        if (request.route == QLatin1String("logbook/assigned/"))
            reply.body =
                R"({"data":{"logbooks":[{"id":1,"review_status":"PENDING"},{"id":2,"review_status":"Dinilai"},
                                                  {"id":3,"review_status":"-"}]}})";
        return reply;
    }
};

LUMORA_QUICK_TEST_MAIN(tst_shell, "harness", ShellHarness)
#include "tst_shell.moc"

// Runs the tst_*.qml files here with the Lumora module and a harness: a gate signed in on the
// in-memory store, whose service is a scripted server on 127.0.0.1 with answers set per route.
#include "quick_harness.h"
#include "quick_test_setup.h"

#include <QtQuickTest>

using namespace lumora::test;

class AccountHarness : public ConsoleHarness {
    Q_OBJECT

public:
    // How many objects named `name` live under `parent` (QML's findChild finds only the first).
    Q_INVOKABLE int countNamed(QObject* parent, const QString& name) const {
        return parent ? int(parent->findChildren<QObject*>(name).size()) : 0;
    }
};

LUMORA_QUICK_TEST_MAIN(tst_ui_account, "harness", AccountHarness)
#include "tst_ui_account.moc"

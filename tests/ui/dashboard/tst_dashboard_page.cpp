// Runs tst_dashboard_page.qml with the Lumora module and a harness that hands out shells with fixed
// lists.
#include "dashboard_harness.h"
#include "quick_test_setup.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

LUMORA_QUICK_TEST_MAIN(tst_dashboard_page, "harness", lumora::test::DashboardHarness)

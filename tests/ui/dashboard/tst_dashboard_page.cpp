// Runs tst_dashboard_page.qml with the Lumora module and a harness that hands out shells with fixed
// lists.
#include "dashboard_harness.h"
#include "lumora_ui_setup.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine) {
        lumora::prepareQmlEngine(*engine);
        harness_ = std::make_unique<lumora::test::DashboardHarness>();
        engine->rootContext()->setContextProperty(QStringLiteral("harness"), harness_.get());
    }
    void cleanupTestCase() { harness_.reset(); }

private:
    std::unique_ptr<lumora::test::DashboardHarness> harness_;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_dashboard_page, Setup)
#include "tst_dashboard_page.moc"

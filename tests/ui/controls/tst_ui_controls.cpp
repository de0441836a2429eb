#include "lumora_ui_setup.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine* engine) { lumora::prepareQmlEngine(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(ui_controls, Setup)
#include "tst_ui_controls.moc"

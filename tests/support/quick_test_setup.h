#pragma once

#include "qml_engine/qml_engine_setup.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <functional>
#include <memory>

namespace lumora::test {

// The set-up of every Qt Quick Test main: the Lumora modules in the engine and, where the test has one,
// a harness object as a context property. The harness is made with the engine, once the application
// exists (a harness may open a listening socket), and goes before the application does.
class QuickTestSetup : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<QObject>()>;
    explicit QuickTestSetup(QString name = {}, Factory factory = {})
        : name_(std::move(name)), factory_(std::move(factory)) {}

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine) {
        prepareQmlEngine(*engine);
        if (!factory_)
            return;
        harness_ = factory_();
        engine->rootContext()->setContextProperty(name_, harness_.get());
    }
    void cleanupTestCase() { harness_.reset(); }

private:
    QString name_;
    Factory factory_;
    std::unique_ptr<QObject> harness_;
};

} // namespace lumora::test

// A Qt Quick Test main whose QML sees a `Harness` as the context property `name`.
#define LUMORA_QUICK_TEST_MAIN(testName, name, Harness)                                                      \
    class Setup : public lumora::test::QuickTestSetup {                                                      \
    public:                                                                                                  \
        Setup() : QuickTestSetup(QStringLiteral(name), [] { return std::make_unique<Harness>(); }) {}        \
    };                                                                                                       \
    QUICK_TEST_MAIN_WITH_SETUP(testName, Setup)

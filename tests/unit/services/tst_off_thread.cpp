// offThread: the work runs on another thread while the event loop goes on, and the coroutine comes
// back on its own thread with the result or the work's exception.
#include "services/off_thread.h"

#include <QCoro/QCoroTask>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <stdexcept>
#include <thread>

using namespace lumora;
using namespace std::chrono_literals;

class TestOffThread : public QObject {
    Q_OBJECT

private slots:
    void resultComesBackOnTheAwaitingThread() {
        QThread* workThread = nullptr;
        QThread* resumedOn = nullptr;
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(5);
        const auto run = [&]() -> QCoro::Task<int> {
            auto work = offThread([&] {
                workThread = QThread::currentThread();
                std::this_thread::sleep_for(200ms);
                return 42;
            });
            const int value = co_await work;
            resumedOn = QThread::currentThread();
            co_return value;
        };
        QCOMPARE(QCoro::waitFor(run()), 42);
        QVERIFY(workThread && workThread != QThread::currentThread());
        QCOMPARE(resumedOn, QThread::currentThread());
        // The interface thread kept turning its event loop while the work slept.
        QCOMPARE_GT(ticks, 5);
    }

    void theWorksExceptionReachesTheAwaiter() {
        const auto run = []() -> QCoro::Task<QString> {
            try {
                auto work = offThread([]() -> int { throw std::runtime_error("tidak terbaca"); });
                co_await work;
            } catch (const std::runtime_error& error) {
                co_return QString::fromUtf8(error.what());
            }
            co_return QString();
        };
        QCOMPARE(QCoro::waitFor(run()), QStringLiteral("tidak terbaca"));
    }
};

QTEST_GUILESS_MAIN(TestOffThread)
#include "tst_off_thread.moc"

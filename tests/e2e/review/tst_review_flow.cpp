// The mentor's daily work end to end: sign in, open an ungraded logbook in the review dialog's logic,
// save, and see the shell's reload show the new status, button label and navigation badge; then
// re-grade the same logbook. Against lumora-devserver with its demo data on 127.0.0.1.
#include "devserver_fixture.h"
#include "review/review_dialog_controller.h"
#include "services/memory_store.h"
#include "session/login_controller.h"
#include "session/session_gate.h"
#include "shell/shell_controller.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <memory>

using namespace lumora;
using namespace lumora::test;
using namespace std::chrono_literals;

namespace {

// The row of the logbook with `id` in the shell's list, or -1.
int rowOf(const LogbookListModel& logbooks, qint64 id) {
    for (int row = 0; row < logbooks.count(); ++row)
        if (logbooks.records()[row].id() == id)
            return row;
    return -1;
}

} // namespace

class ReviewFlowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<devtest::DevServer> server_;

    // Saves a review of `row` through the dialog's logic and waits for the reload the shell runs after it.
    static bool review(ShellController& shell, int row, int gradeIndex, int rating, const QString& note) {
        ReviewDialogController dialog;
        dialog.setShell(&shell);
        dialog.setLogbook(shell.logbooks()->get(row).value<LogbookView>());
        dialog.setGradeIndex(gradeIndex);
        dialog.setRating(rating);
        dialog.setNote(note);
        QSignalSpy saved(&dialog, &ReviewDialogController::saved);
        if (!finish(dialog.saveAsync()).succeeded() || saved.count() != 1) {
            qWarning("review not saved: %s", qPrintable(dialog.errorText()));
            return false;
        }
        if (!shell.reloading()) {
            qWarning("a saved review started no reload");
            return false;
        }
        return QTest::qWaitFor([&] { return !shell.reloading(); }, 20000) && !shell.hasError();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<devtest::DevServer>(dir_.filePath(QStringLiteral("review.sqlite")));
        QVERIFY2(server_->start(), qPrintable(server_->error()));
    }

    void mentorGradesAndRegradesALogbook() {
        SessionGate gate(std::make_shared<MemoryStore>(),
                         ApiOptions{QUrl(server_->api(QString())), 5000ms, 10000ms});
        QTRY_COMPARE(gate.view(), SessionGate::Login);
        LoginController login;
        login.setGate(&gate);
        login.setEmail(QStringLiteral("mentor@lumora.test"));
        login.setPassword(QString::fromLatin1(devtest::demoPassword));
        QVERIFY(finish(login.submitAsync()).succeeded());
        QVERIFY2(!login.hasError(), qPrintable(login.errorText()));
        QTRY_COMPARE(gate.view(), SessionGate::Shell);

        ShellController shell(&gate, 3600s);
        QTRY_VERIFY_WITH_TIMEOUT(!shell.reloading(), 10000);
        QVERIFY2(!shell.hasError(), qPrintable(shell.errorText()));
        LogbookListModel& logbooks = *shell.logbooks();
        const int pendingBefore = logbooks.pendingCount();
        QVERIFY(pendingBefore > 0);
        int row = 0;
        while (logbooks.records()[row].isGraded())
            ++row;
        const qint64 id = logbooks.records()[row].id();
        const int count = logbooks.count();

        QVERIFY(review(shell, row, 0, 5, QStringLiteral("  Rapi dan lengkap.  ")));
        row = rowOf(logbooks, id);
        QVERIFY(row >= 0);
        QCOMPARE(logbooks.count(), count);
        const LogbookView graded = logbooks.get(row).value<LogbookView>();
        QCOMPARE(graded.status(), QStringLiteral("Dinilai"));
        QCOMPARE(graded.isGraded(), true); // the list's button reads "Nilai ulang"
        QCOMPARE(logbooks.pendingCount(), pendingBefore - 1);
        QCOMPARE(shell.reviewBadge(), badgeText(pendingBefore - 1));

        // Opened again, the dialog starts from what was saved; a new grade replaces it.
        ReviewDialogController reopened;
        reopened.setLogbook(graded);
        QCOMPARE(reopened.grade(), QStringLiteral("A"));
        QCOMPARE(reopened.rating(), 5.0);
        QCOMPARE(reopened.note(), QStringLiteral("Rapi dan lengkap."));
        QVERIFY(review(shell, row, 1, 3, QStringLiteral("Perlu foto hasil akhir.")));
        const WindowsLogbook regraded = logbooks.records()[rowOf(logbooks, id)];
        QCOMPARE(regraded.grade(), QStringLiteral("B"));
        QCOMPARE(regraded.fieldRating(), 3);
        QCOMPARE(regraded.note(), QStringLiteral("Perlu foto hasil akhir."));
        QCOMPARE(logbooks.pendingCount(), pendingBefore - 1);
    }

    void cleanupTestCase() { server_.reset(); }
};

QTEST_GUILESS_MAIN(ReviewFlowTest)
#include "tst_review_flow.moc"

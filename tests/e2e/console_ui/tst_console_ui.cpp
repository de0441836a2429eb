// The real console (its root QML, its gate on the keyring of a private D-Bus session) against the real
// development service, driven only as a user drives it: controls found by their accessible role and
// name, clicked at their centre or pressed through their accessible action, keys typed to whatever has
// the focus. The service's own answers are the expected values.
#include "devserver_fixture.h"
#include "qml_engine/main_window.h"
#include "records/windows_models.h"
#include "services/memory_store.h"
#include "services/protected_store.h"
#include "services/session_service.h"
#include "session/login_controller.h"
#include "session/session_gate.h"
#include "test_support.h"

#include <QAccessible>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTime>
#include <QtTest>
#include <chrono>
#include <functional>
#include <memory>

using namespace lumora;
using namespace std::chrono_literals;

namespace {

using Match = std::function<bool(QAccessibleInterface*)>;

// The first shown interface below `root` (depth first, reading order of the tree) that matches.
QAccessibleInterface* findShown(QAccessibleInterface* root, const Match& match) {
    if (!root || root->state().invisible)
        return nullptr;
    if (match(root))
        return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface* found = findShown(root->child(i), match))
            return found;
    }
    return nullptr;
}

[[maybe_unused]] void dump(QAccessibleInterface* iface, int depth = 0) {
    if (!iface || depth > 40)
        return;
    qDebug().noquote() << QString(depth, u' ') << iface->role() << iface->text(QAccessible::Name)
                       << (iface->state().invisible ? "invisible" : "") << iface->object();
    for (int i = 0; i < iface->childCount(); ++i)
        dump(iface->child(i), depth + 1);
}

Match named(QAccessible::Role role, const QString& name) {
    return [role, name](QAccessibleInterface* iface) {
        return iface->role() == role && iface->text(QAccessible::Name) == name;
    };
}

// Any control of that name, whatever its role.
Match named(const QString& name) {
    return [name](QAccessibleInterface* iface) { return iface->text(QAccessible::Name) == name; };
}

Match namedFrom(QAccessible::Role role, const QString& prefix) {
    return [role, prefix](QAccessibleInterface* iface) {
        return iface->role() == role && iface->text(QAccessible::Name).startsWith(prefix);
    };
}

} // namespace

class TestConsoleUi : public QObject {
    Q_OBJECT

private:
    // A start of the console as main() makes it.
    void startConsole() {
        engine_ = std::make_unique<QQmlApplicationEngine>();
        window_ = loadMainWindow(*engine_);
        QVERIFY(window_);
        QVERIFY(!gateFailedToLoad(*window_));
        // The window is shown once the event loop runs, as at a real start.
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        window_->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window_));
    }
    void stopConsole() {
        window_ = nullptr;
        engine_.reset();
    }

    // QTest types into widgets only: one key press per character, to whatever has the focus.
    void typeText(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(window_, c.toLatin1());
    }

    QAccessibleInterface* find(const Match& match) const {
        return findShown(QAccessible::queryAccessibleInterface(window_), match);
    }
    // Waits for a shown control; fails the test after `timeout`.
    QAccessibleInterface* waitFor(const Match& match, const char* what,
                                  std::chrono::milliseconds timeout = 20s) {
        QAccessibleInterface* found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = find(match)) != nullptr; }, int(timeout.count()));
        if (!found) {
            qWarning("not shown: %s", what);
            dump(QAccessible::queryAccessibleInterface(window_));
        }
        return found;
    }
    void click(QAccessibleInterface* iface) {
        const QPoint centre = window_->mapFromGlobal(iface->rect().center());
        QTest::mouseClick(window_, Qt::LeftButton, {}, centre);
    }
    // The names the Tab key reaches from the current focus, in order, once round. Fails on a stop
    // that a screen reader could not name, or that shows no sign of having the focus: a control must
    // look different while it has the focus than once the focus has moved on. A control that moved
    // meanwhile (a list scrolled to follow the focus, a delegate reused) is not compared.
    QStringList tabStops(int limit = 80) {
        struct Stop {
            QString name;
            QPointer<QQuickItem> control;
            QRect area;
            QImage focused;
        };
        auto areaOf = [this](QQuickItem* control) {
            return control->mapRectToScene(QRectF(0, 0, control->width(), control->height()))
                .toAlignedRect()
                .adjusted(-4, -4, 4, 4)
                .intersected(QRect(QPoint(0, 0), window_->size()));
        };
        auto showedFocus = [&](const Stop& stop, const QImage& now) {
            if (!stop.control || areaOf(stop.control) != stop.area || stop.area.isEmpty())
                return true;
            return stop.focused.copy(stop.area) != now.copy(stop.area);
        };
        QList<Stop> stops;
        QQuickItem* first = nullptr;
        for (int i = 0; i < limit; ++i) {
            QTest::keyClick(window_, Qt::Key_Tab);
            // Let a focus ring's fade and a scroll to the focus finish before the picture.
            QTest::qWait(50);
            const QImage picture = window_->grabWindow();
            if (!stops.isEmpty() && !showedFocus(stops.constLast(), picture)) {
                qWarning() << "no visible focus on tab stop:" << stops.constLast().name;
                return {};
            }
            QQuickItem* item = window_->activeFocusItem();
            if (!item || item == first)
                break;
            if (!first)
                first = item;
            // The focus may sit in a part of a control (the text input of a box): name the control.
            QAccessibleInterface* iface = nullptr;
            for (QQuickItem* at = item; at && !iface; at = at->parentItem())
                iface = QAccessible::queryAccessibleInterface(at);
            const QString name = iface ? iface->text(QAccessible::Name) : QString();
            if (name.trimmed().isEmpty()) {
                qWarning() << "unnamed tab stop:" << item << (iface ? iface->role() : QAccessible::NoRole);
                return {};
            }
            auto* control = qobject_cast<QQuickItem*>(iface->object());
            stops.append({name, control, areaOf(control), picture});
        }
        QStringList names;
        for (const Stop& stop : stops)
            names.append(stop.name);
        return names;
    }

    int pendingOnTheService() {
        auto store = std::make_shared<MemoryStore>();
        SessionService sessions(store);
        ApiService api(&sessions, options_);
        LoginController login(&api, &sessions, [](const AppSession&) {});
        login.setEmail(QStringLiteral("mentor@lumora.test"));
        login.setPassword(QString::fromLatin1(devtest::demoPassword));
        test::finish(login.submitAsync());
        const auto stored = test::finish(sessions.load());
        if (!stored.value || !*stored.value)
            return -1;
        const auto answer = test::finish(api.openSession(**stored.value)->assignedLogbooks());
        if (!answer.succeeded())
            return -1;
        int pending = 0;
        for (const WindowsLogbook& logbook : readWindowsLogbooks(answer.value->body))
            pending += logbook.isGraded() ? 0 : 1;
        return pending;
    }

    void signIn(const QString& email) {
        QVERIFY(waitFor(named(QAccessible::EditableText, QStringLiteral("Email")), "the email box"));
        // The screen opens with the caret in the email box: no Tab first.
        typeText(email);
        QTest::keyClick(window_, Qt::Key_Tab);
        typeText(QString::fromLatin1(devtest::demoPassword));
        QTest::keyClick(window_, Qt::Key_Return);
        QVERIFY(waitFor(named(QAccessible::PageTab, QStringLiteral("Dashboard")), "the shell"));
    }

    void signOut() {
        QAccessibleInterface* keluar =
            waitFor(named(QAccessible::Button, QStringLiteral("Keluar")), "Keluar");
        QVERIFY(keluar);
        keluar->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(waitFor(named(QAccessible::EditableText, QStringLiteral("Email")), "the login screen"));
    }

    // Opens a dialog with `open`, goes round it with Tab on named stops only, and closes it with
    // Escape.
    void walkDialog(const std::function<void()>& open, const QString& what) {
        open();
        QAccessibleInterface* dialog = waitFor(
            [](QAccessibleInterface* iface) { return iface->role() == QAccessible::Dialog; }, "a dialog");
        QVERIFY2(dialog, qPrintable(what));
        const QString title = dialog->text(QAccessible::Name);
        const QStringList stops = tabStops();
        QVERIFY2(!stops.isEmpty(), qPrintable(what + ": a tab stop without a name, or none at all"));
        QVERIFY2(stops.contains(QStringLiteral("Tutup")) || stops.contains(QStringLiteral("Batal")),
                 qPrintable(what + ": Tab never reaches the closing button: " + stops.join(u'|')));
        QTest::keyClick(window_, Qt::Key_Escape);
        QTRY_VERIFY2(!find([](QAccessibleInterface* iface) { return iface->role() == QAccessible::Dialog; }),
                     qPrintable(what + " (" + title + ") stays open after Escape"));
    }

    // Presses a shown control once it is enabled (a disabled one offers no action).
    void press(const Match& match, const char* what) {
        QAccessibleInterface* control = waitFor(
            [&match](QAccessibleInterface* iface) { return match(iface) && !iface->state().disabled; }, what);
        QVERIFY2(control, what);
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    void visitPage(const QString& entryPrefix, const QString& title) {
        QAccessibleInterface* entry =
            waitFor(namedFrom(QAccessible::PageTab, entryPrefix), "a navigation entry");
        QVERIFY2(entry, qPrintable(entryPrefix));
        click(entry);
        QVERIFY2(waitFor(named(QAccessible::Heading, title), "the page heading"), qPrintable(title));
        QTRY_VERIFY(entry->state().selected);
        // The page slides in for 250 ms and takes the focus once it stands.
        QTest::qWait(300);
        QTRY_VERIFY_WITH_TIMEOUT(window_->activeFocusItem() &&
                                     window_->activeFocusItem()->objectName() != QLatin1String("shellPage"),
                                 10000);
    }

    // On "Peserta": Ctrl+F, part of the last participant's name typed in capitals finds them; Escape
    // brings everyone back, and one click on "Belum datang" lists those the service has no check-in for.
    void findParticipants(const devtest::Json& participants) {
        const QString name = QString::fromStdString(participants.back().value("name", std::string()));
        int notArrived = 0;
        for (const auto& participant : participants) {
            const devtest::Json today = participant.value("attendance_today", devtest::Json());
            notArrived +=
                today.is_object() && today.value("check_in_time", devtest::Json()).is_string() ? 0 : 1;
        }
        const auto isGrid = [](QAccessibleInterface* iface) {
            return iface->role() == QAccessible::List &&
                   iface->text(QAccessible::Name) == QLatin1String("Daftar peserta");
        };
        QAccessibleInterface* grid = waitFor(isGrid, "the participants grid");
        QVERIFY(grid);
        QTest::keyClick(window_, Qt::Key_F, Qt::ControlModifier);
        typeText(name.left(6).toUpper());
        QTRY_VERIFY2(grid->text(QAccessible::Description).contains(QStringLiteral(" dari ")),
                     qPrintable(grid->text(QAccessible::Description)));
        QVERIFY2(waitFor(named(name), "the participant found"), qPrintable(name));
        QTest::keyClick(window_, Qt::Key_Escape);
        const QString everyone = QStringLiteral("%1 peserta").arg(participants.size());
        QTRY_COMPARE(grid->text(QAccessible::Description), everyone);
        press(named(QAccessible::Button, QStringLiteral("Belum datang, %1").arg(notArrived)), "Belum datang");
        QTRY_COMPARE(grid->text(QAccessible::Description),
                     notArrived == int(participants.size())
                         ? everyone
                         : QStringLiteral("%1 dari %2 peserta").arg(notArrived).arg(participants.size()));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        server_ = std::make_unique<devtest::DevServer>(dir_.filePath(QStringLiteral("ui.sqlite")));
        QVERIFY2(server_->start(), qPrintable(server_->error()));
        options_ = ApiOptions{QUrl(server_->api(QString())), 10000ms, 30000ms};
        SessionGate::setProcessOptions(options_);
        // As the platform does when a screen reader attaches: what the console gives such a client
        // only once one is there (a table's cells) is read too.
        QAccessible::setActive(true);
    }

    // A test that failed midway may leave a session behind: the next one starts signed out.
    void cleanup() {
        if (window_) {
            for (int i = 0; i < 3; ++i) {
                if (find([](QAccessibleInterface* iface) { return iface->role() == QAccessible::Dialog; }))
                    QTest::keyClick(window_, Qt::Key_Escape);
            }
            if (QAccessibleInterface* keluar = find(named(QAccessible::Button, QStringLiteral("Keluar")))) {
                keluar->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                waitFor(named(QAccessible::EditableText, QStringLiteral("Email")), "the login screen");
            }
        }
        stopConsole();
    }

    void roleSeesItsPages_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("participantsPath");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("mentor") << QStringLiteral("mentor@lumora.test")
                                << QStringLiteral("mobile/mentor/participants/")
                                << QStringList{"Dashboard", "Peserta", "Review Logbook", "Daftar Mentor",
                                               "Profil"};
        QTest::newRow("guru") << QStringLiteral("guru@lumora.test")
                              << QStringLiteral("mobile/guru/participants/")
                              << QStringList{"Dashboard", "Peserta", "Daftar Mentor", "Profil"};
        QTest::newRow("admin") << QStringLiteral("admin@lumora.test")
                               << QStringLiteral("mobile/admin/summary/")
                               << QStringList{"Dashboard", "Ringkasan Sistem", "Profil"};
    }

    // Every entry of the role opens its page and shows what the service holds for the account (the
    // dashboard's figures, the first participant and mentor, the user's own name on the profile),
    // and Tab goes round each page on named stops only.
    void roleSeesItsPages() {
        QFETCH(QString, email);
        QFETCH(QString, participantsPath);
        QFETCH(QStringList, pages);

        // What the service says, read as plain JSON.
        devtest::Http http;
        const std::optional<devtest::Session> raw = devtest::signIn(http, *server_, email);
        QVERIFY(raw);
        const bool admin = email.startsWith(QLatin1String("admin"));
        const devtest::Json data = devtest::dataOf(http, *server_, raw->token, participantsPath);
        const devtest::Json participants = data.value("participants", devtest::Json::array());
        const devtest::Json mentors =
            admin ? devtest::Json::array()
                  : devtest::dataOf(http, *server_, raw->token, "mentors/")["mentors"];
        qint64 percentSum = 0;
        for (const auto& participant : participants)
            percentSum += participant.value("attendance_percent", 0);
        int graded = 0;
        int pending = 0;
        if (email.startsWith(QLatin1String("mentor"))) {
            const devtest::Json logbooks =
                devtest::dataOf(http, *server_, raw->token, "logbook/assigned/")["logbooks"];
            for (const auto& logbook : logbooks) {
                const QString status = QString::fromStdString(logbook.value("review_status", std::string()));
                (status.toLower() == QLatin1String("dinilai") ? graded : pending) += 1;
            }
        }
        const QString first = admin && participants.empty() && mentors.empty()
                                  ? QStringLiteral("Data ringkasan: %1").arg(data.size())
                                  : QStringLiteral("Peserta: %1").arg(participants.size());
        const qint64 average = participants.empty() ? 0 : percentSum / qint64(participants.size());
        const QStringList figures{first, QStringLiteral("Menunggu review: %1").arg(pending),
                                  QStringLiteral("Rata-rata hadir: %1%").arg(average),
                                  QStringLiteral("Assignment dinilai: %1").arg(graded)};
        auto nameOf = [](const devtest::Json& records) {
            return records.empty() ? QString()
                                   : QString::fromStdString(records[0].value("name", std::string()));
        };
        const QString userName = QString::fromStdString(raw->user.value("name", std::string()));

        startConsole();
        signIn(email);
        for (const QString& title : pages) {
            visitPage(title, title);
            QStringList shown;
            if (title == QLatin1String("Dashboard"))
                shown = figures;
            else if (title == QLatin1String("Peserta"))
                shown = {nameOf(participants)};
            else if (title == QLatin1String("Daftar Mentor"))
                shown = {nameOf(mentors)};
            else if (title == QLatin1String("Profil"))
                shown = {QStringLiteral("Nama: ") + userName};
            for (const QString& text : shown) {
                QVERIFY2(!text.isEmpty() && waitFor(named(text), "a record of the service"),
                         qPrintable(title + ": not shown: " + text));
            }
            if (title == QLatin1String("Peserta") && !participants.empty())
                findParticipants(participants);
            const QStringList stops = tabStops();
            QVERIFY2(!stops.isEmpty(), qPrintable(title + ": a tab stop without a name, or none at all"));
            QVERIFY2(
                stops.contains(title) || stops.join(u' ').contains(title),
                qPrintable(title + ": Tab never reaches the page's navigation entry: " + stops.join(u'|')));
        }
        signOut();
    }

    // The mentor's day: the badge agrees with the service, a logbook is graded through the review
    // dialog, and the badge then shows one less.
    void mentorGradesALogbook() {
        const int pending = pendingOnTheService();
        QVERIFY(pending > 0);
        startConsole();
        signIn(QStringLiteral("mentor@lumora.test"));
        const QString badgeName = QStringLiteral("Review Logbook (%1)").arg(pending);
        QVERIFY2(waitFor(named(QAccessible::PageTab, badgeName), "the badge"), qPrintable(badgeName));
        visitPage(QStringLiteral("Review Logbook"), QStringLiteral("Review Logbook"));

        QAccessibleInterface* grade =
            waitFor(named(QAccessible::Button, QStringLiteral("Beri nilai")), "Beri nilai");
        QVERIFY(grade);
        grade->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QAccessibleInterface* feedback =
            waitFor(named(QAccessible::EditableText, QStringLiteral("Feedback mentor")), "the feedback box");
        QVERIFY(feedback);
        feedback->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        QTRY_VERIFY(feedback->state().focused);
        typeText(QStringLiteral("Rapi dan lengkap."));
        QAccessibleInterface* save =
            waitFor(named(QAccessible::Button, QStringLiteral("Simpan penilaian")), "Simpan penilaian");
        QVERIFY(save);
        save->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

        const QString after = pending > 1 ? QStringLiteral("Review Logbook (%1)").arg(pending - 1)
                                          : QStringLiteral("Review Logbook");
        QVERIFY2(waitFor(named(QAccessible::PageTab, after), "the badge after grading"), qPrintable(after));
        QVERIFY(!find(named(QAccessible::Button, QStringLiteral("Simpan penilaian"))));
        QCOMPARE(pendingOnTheService(), pending - 1);
        signOut();
    }

    // The mentor's table: "Tabel" shows the participants as rows, a click on "Datang" sorts them by
    // arrival (the order drop-down says so); a participant found and opened from their row lists
    // their logbooks, one of them waiting opens for review from there, and its grade reaches the
    // service.
    void mentorGradesFromTheTable() {
        // A waiting logbook, among the first few its participant's details list (the mentor's list
        // order, matched by name), with a title of its own among them.
        devtest::Http http;
        const std::optional<devtest::Session> raw = devtest::signIn(http, *server_, "mentor@lumora.test");
        QVERIFY(raw);
        const devtest::Json logbooks =
            devtest::dataOf(http, *server_, raw->token, "logbook/assigned/")["logbooks"];
        QString participant;
        QString title;
        for (const auto& candidate : logbooks) {
            const QString status = QString::fromStdString(candidate.value("review_status", std::string()));
            if (status.toLower() == QLatin1String("dinilai"))
                continue;
            const QString name = QString::fromStdString(candidate.value("participant", std::string()));
            QStringList listed;
            for (const auto& logbook : logbooks) {
                const QString other = QString::fromStdString(logbook.value("participant", std::string()));
                if (listed.size() < 5 && other.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                    listed.append(QString::fromStdString(logbook.value("title", std::string())));
            }
            const QString candidateTitle = QString::fromStdString(candidate.value("title", std::string()));
            if (listed.count(candidateTitle) == 1) {
                participant = name;
                title = candidateTitle;
                break;
            }
        }
        QVERIFY2(!participant.isEmpty(), "the demo data has no waiting logbook to open from a participant");
        const int pending = pendingOnTheService();

        startConsole();
        signIn(QStringLiteral("mentor@lumora.test"));
        visitPage(QStringLiteral("Peserta"), QStringLiteral("Peserta"));
        press(named(QAccessible::Button, QStringLiteral("Tabel")), "Tabel");
        QAccessibleInterface* table =
            waitFor(named(QAccessible::Table, QStringLiteral("Daftar peserta")), "the table");
        QVERIFY(table);
        QAccessibleInterface* datang =
            waitFor(named(QAccessible::ColumnHeader, QStringLiteral("Datang")), "Datang");
        QVERIFY(datang);
        click(datang);
        QVERIFY(
            waitFor(named(QAccessible::ComboBox, QStringLiteral("Urutkan: Jam datang")), "the order shown"));
        // The rows in view, earliest arrival first, those without one last.
        int last = -1;
        bool noneYet = false;
        int rows = 0;
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface* row = table->child(i);
            if (row->role() != QAccessible::Row || row->state().invisible || row->childCount() < 4)
                continue;
            ++rows;
            const QString time = row->child(3)->text(QAccessible::Name);
            const QTime clock = QTime::fromString(time, QStringLiteral("HH:mm"));
            if (!clock.isValid()) {
                noneYet = true;
                continue;
            }
            QVERIFY2(!noneYet && clock.msecsSinceStartOfDay() >= last, qPrintable(time));
            last = clock.msecsSinceStartOfDay();
        }
        QVERIFY2(rows >= 5, "too few rows read");

        QTest::keyClick(window_, Qt::Key_F, Qt::ControlModifier);
        typeText(participant);
        QAccessibleInterface* row =
            waitFor(namedFrom(QAccessible::Row, participant + QStringLiteral(", ")), "the participant's row");
        QVERIFY(row);
        click(row);
        QAccessibleInterface* details =
            waitFor(named(QAccessible::Dialog, participant), "the participant's details");
        QVERIFY(details);
        press(named(QAccessible::Link, title), "the waiting logbook");
        QAccessibleInterface* feedback =
            waitFor(named(QAccessible::EditableText, QStringLiteral("Feedback mentor")), "the feedback box");
        QVERIFY(feedback);
        feedback->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        QTRY_VERIFY(feedback->state().focused);
        typeText(QStringLiteral("Dinilai dari tabel."));
        press(named(QAccessible::Button, QStringLiteral("Simpan penilaian")), "Simpan penilaian");
        QTRY_VERIFY_WITH_TIMEOUT(
            !find([](QAccessibleInterface* iface) { return iface->role() == QAccessible::Dialog; }), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(pendingOnTheService(), pending - 1, 20000);
        // Back on the table, as it was left.
        QVERIFY(waitFor(named(QAccessible::Table, QStringLiteral("Daftar peserta")), "the table again"));
        signOut();
    }

    // A queue in one go: the waiting logbooks one chip away, then three graded with "Simpan &
    // berikutnya" (the last by Ctrl+Enter from the feedback box), each showing the next logbook
    // with its own empty feedback; the service holds the three grades.
    void mentorGradesAQueueWithSaveAndNext() {
        const int pending = pendingOnTheService();
        QVERIFY2(pending >= 3, "the demo data has too few waiting logbooks");
        startConsole();
        signIn(QStringLiteral("mentor@lumora.test"));
        visitPage(QStringLiteral("Review Logbook"), QStringLiteral("Review Logbook"));
        press(named(QAccessible::Button, QStringLiteral("Menunggu review, %1").arg(pending)),
              "the waiting chip");
        QAccessibleInterface* list = waitFor(
            [](QAccessibleInterface* iface) {
                return iface->role() == QAccessible::List &&
                       iface->text(QAccessible::Name) == QLatin1String("Review Logbook");
            },
            "the logbook list");
        QVERIFY(list);
        QTRY_VERIFY2(list->text(QAccessible::Description).startsWith(QStringLiteral("%1 dari ").arg(pending)),
                     qPrintable(list->text(QAccessible::Description)));
        press(named(QAccessible::Button, QStringLiteral("Beri nilai")), "Beri nilai");
        const auto isDialog = [](QAccessibleInterface* iface) {
            return iface->role() == QAccessible::Dialog;
        };
        for (int saved = 0; saved < 3; ++saved) {
            QAccessibleInterface* dialog = waitFor(isDialog, "the review dialog");
            QVERIFY(dialog);
            const QString title = dialog->text(QAccessible::Name);
            QAccessibleInterface* feedback = waitFor(
                named(QAccessible::EditableText, QStringLiteral("Feedback mentor")), "the feedback box");
            QVERIFY(feedback);
            QCOMPARE(feedback->text(QAccessible::Value), QString());
            feedback->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
            QTRY_VERIFY(feedback->state().focused);
            typeText(QStringLiteral("Bagus sekali."));
            if (saved < 2)
                press(named(QAccessible::Button, QStringLiteral("Simpan & berikutnya")),
                      "Simpan & berikutnya");
            else
                QTest::keyClick(window_, Qt::Key_Return, Qt::ControlModifier);
            // The next logbook may share the title: it is known by its empty feedback box.
            const bool last = saved == 2 && pending == 3;
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             if (last)
                                 return find(isDialog) == nullptr;
                             QAccessibleInterface* box =
                                 find(named(QAccessible::EditableText, QStringLiteral("Feedback mentor")));
                             return box && box->text(QAccessible::Value).isEmpty();
                         },
                         20000),
                     qPrintable(QStringLiteral("no next logbook after %1 (%2)").arg(title).arg(saved + 1)));
        }
        QCOMPARE(pendingOnTheService(), pending - 3);
        if (find(isDialog))
            QTest::keyClick(window_, Qt::Key_Escape);
        signOut();
    }

    // Every kind of dialog a mentor opens: Tab goes round it on named stops and Escape closes it.
    void dialogsTabRoundNamedStops() {
        startConsole();
        signIn(QStringLiteral("mentor@lumora.test"));
        visitPage(QStringLiteral("Peserta"), QStringLiteral("Peserta"));
        walkDialog(
            [this] { press(named(QAccessible::Button, QStringLiteral("Lihat detail")), "Lihat detail"); },
            QStringLiteral("participant details"));
        visitPage(QStringLiteral("Daftar Mentor"), QStringLiteral("Daftar Mentor"));
        walkDialog(
            [this] { press(named(QAccessible::Button, QStringLiteral("Lihat detail")), "Lihat detail"); },
            QStringLiteral("mentor details"));
        visitPage(QStringLiteral("Review Logbook"), QStringLiteral("Review Logbook"));
        walkDialog(
            [this] {
                // Earlier tests may have graded the logbooks in view: either button opens the dialog.
                press(
                    [](QAccessibleInterface* iface) {
                        const QString name = iface->text(QAccessible::Name);
                        return iface->role() == QAccessible::Button &&
                               (name == QLatin1String("Beri nilai") || name == QLatin1String("Nilai ulang"));
                    },
                    "Beri nilai");
            },
            QStringLiteral("review"));
        visitPage(QStringLiteral("Profil"), QStringLiteral("Profil"));
        walkDialog(
            [this] { press(named(QAccessible::Button, QStringLiteral("Edit profil")), "Edit profil"); },
            QStringLiteral("edit profile"));
        walkDialog(
            [this] {
                press(named(QAccessible::MenuItem, QStringLiteral("Bantuan")), "the Bantuan menu");
                press(named(QAccessible::MenuItem, QStringLiteral("Tentang Lumora")), "Tentang Lumora");
            },
            QStringLiteral("about"));
        signOut();
    }

    // The service goes away mid-session: the page says so; once it is back, a reload shows the data.
    void serviceStoppedMidSession() {
        startConsole();
        signIn(QStringLiteral("mentor@lumora.test"));
        const quint16 port = server_->port();
        server_->stop();
        press(named(QAccessible::Button, QStringLiteral("Muat data terbaru")), "the reload button");
        QVERIFY(waitFor(named(QAccessible::AlertMessage, QStringLiteral("Data gagal dimuat")),
                        "the load error", 45s));
        QVERIFY2(server_->start({QStringLiteral("--port"), QString::number(port)}),
                 qPrintable(server_->error()));
        QCOMPARE(server_->port(), port);
        press(named(QAccessible::Button, QStringLiteral("Muat data terbaru")), "the reload button");
        QTRY_VERIFY_WITH_TIMEOUT(!find(named(QAccessible::AlertMessage, QStringLiteral("Data gagal dimuat"))),
                                 20000);
        QVERIFY(waitFor(named(QAccessible::Heading, QStringLiteral("Dashboard")), "the dashboard again"));
        signOut();
    }

    // Access tokens of 2 seconds while the shell reloads every 700 ms: the console renews each
    // expired token with exactly one refresh request, and the user never sees a failure.
    void shortTokensRenewedOncePerExpiry() {
        devtest::DevServer shortLived(dir_.filePath(QStringLiteral("short.sqlite")));
        QVERIFY2(shortLived.start({QStringLiteral("--access-ttl"), QStringLiteral("2")}),
                 qPrintable(shortLived.error()));
        SessionGate::setProcessOptions(ApiOptions{QUrl(shortLived.api(QString())), 10000ms, 30000ms});
        auto restore = qScopeGuard([this] { SessionGate::setProcessOptions(options_); });
        startConsole();
        signIn(QStringLiteral("mentor@lumora.test"));
        // The shell's reload period is its own property: the one thing set here that a user cannot.
        std::function<QQuickItem*(QQuickItem*)> findShell = [&findShell](QQuickItem* item) -> QQuickItem* {
            if (item->property("reloadInterval").isValid())
                return item;
            for (QQuickItem* child : item->childItems()) {
                if (QQuickItem* found = findShell(child))
                    return found;
            }
            return nullptr;
        };
        QQuickItem* shell = findShell(window_->contentItem());
        QVERIFY(shell);
        shortLived.takeRequestLog();
        shell->setProperty("reloadInterval", 700);
        // At least 7.5 s and three renewals: a slow machine reloads less often, and so renews less.
        QElapsedTimer clock;
        clock.start();
        QStringList log;
        auto renewals = [&log] {
            return log.filter(QRegularExpression(QStringLiteral("^POST .*/auth/refresh/ "))).size();
        };
        while (clock.elapsed() < 7500 || (renewals() < 3 && clock.elapsed() < 60000)) {
            QTest::qWait(250);
            log += shortLived.takeRequestLog();
        }
        const qint64 seconds = clock.elapsed() / 1000;
        shell->setProperty("reloadInterval", 60000);
        log += shortLived.takeRequestLog();
        const QString whole = log.join(u'\n');

        int refreshes = 0;
        bool servedSinceRefresh = true;
        // The log was emptied just before the window began: the refusal that the first renewal in it
        // answers may have been logged, and emptied, while that renewal was on its way.
        bool refusedSinceRefresh = true;
        for (const QString& line : log) {
            if (line.startsWith(QLatin1String("POST ")) && line.contains(QLatin1String("/auth/refresh/"))) {
                QVERIFY2(line.endsWith(QLatin1String(" 200")), qPrintable(line));
                // A second renewal with no request served in between is one renewal too many, and a
                // renewal is owed to a token the service refused.
                QVERIFY2(servedSinceRefresh && refusedSinceRefresh, qPrintable(whole));
                servedSinceRefresh = false;
                refusedSinceRefresh = false;
                ++refreshes;
            } else if (line.endsWith(QLatin1String(" 200"))) {
                servedSinceRefresh = true;
            } else if (line.endsWith(QLatin1String(" 401"))) {
                refusedSinceRefresh = true;
            }
        }
        // Never more than one renewal per lifetime of 2 seconds, give or take the one at either end.
        QVERIFY2(refreshes >= 3 && refreshes <= seconds / 2 + 1,
                 qPrintable(QStringLiteral("%1 renewals in %2 s").arg(refreshes).arg(seconds)));
        QVERIFY(!find(named(QAccessible::AlertMessage, QStringLiteral("Data gagal dimuat"))));
        QVERIFY(find(named(QAccessible::PageTab, QStringLiteral("Dashboard"))));
        signOut();
    }

    // Closing the console keeps the session in the keyring: the next start opens the shell at once;
    // signing out there empties the store, and the start after that asks for a sign-in.
    void sessionOutlivesTheWindow() {
        startConsole();
        signIn(QStringLiteral("guru@lumora.test"));
        stopConsole();
        startConsole();
        QVERIFY(waitFor(named(QAccessible::PageTab, QStringLiteral("Dashboard")), "the restored shell"));
        QVERIFY(!find(named(QAccessible::EditableText, QStringLiteral("Email"))));
        signOut();
        stopConsole();
        startConsole();
        QVERIFY(waitFor(named(QAccessible::EditableText, QStringLiteral("Email")), "the login screen"));
    }

    // The mentor edits the profile through its dialog; the console closed and started again on the
    // same keyring opens signed in and shows the edited profile. Signing out leaves the keyring empty.
    void editedProfileOutlivesARestart() {
        const QString position = QStringLiteral("Koordinator Lapangan");
        startConsole();
        signIn(QStringLiteral("mentor@lumora.test"));
        visitPage(QStringLiteral("Profil"), QStringLiteral("Profil"));
        press(named(QAccessible::Button, QStringLiteral("Edit profil")), "Edit profil");
        QAccessibleInterface* field =
            waitFor(named(QAccessible::EditableText, QStringLiteral("Jabatan")), "the Jabatan box");
        QVERIFY(field);
        click(field);
        QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);
        typeText(position);
        press(named(QAccessible::Button, QStringLiteral("Simpan")), "Simpan");
        QTRY_VERIFY_WITH_TIMEOUT(
            !find([](QAccessibleInterface* iface) { return iface->role() == QAccessible::Dialog; }), 20000);
        const QString shown = QStringLiteral("Jabatan: ") + position;
        QVERIFY(waitFor(namedFrom(QAccessible::StaticText, shown), "the edited profile"));

        stopConsole();
        startConsole();
        QVERIFY(waitFor(named(QAccessible::PageTab, QStringLiteral("Dashboard")), "the restored shell"));
        QVERIFY(!find(named(QAccessible::EditableText, QStringLiteral("Email"))));
        visitPage(QStringLiteral("Profil"), QStringLiteral("Profil"));
        QVERIFY(waitFor(namedFrom(QAccessible::StaticText, shown), "the edited profile after a restart"));

        signOut();
        const std::shared_ptr<ProtectedStore> keyring =
            createPlatformStore(SessionGate::processOptions().baseUrl);
        for (const QString& key : {SessionService::tokenKey, SessionService::refreshTokenKey,
                                   SessionService::expiresAtKey, SessionService::userKey}) {
            const auto stored = test::finish(keyring->read(key));
            QVERIFY2(stored.succeeded(), qPrintable(key));
            QVERIFY2(!stored.value->has_value(), qPrintable(key));
        }
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<devtest::DevServer> server_;
    ApiOptions options_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

QTEST_MAIN(TestConsoleUi)
#include "tst_console_ui.moc"

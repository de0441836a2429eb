// Renders a Lumora screen offscreen to PNG, in the light and dark theme, at the start size and at the
// minimum size. The root ("root") shows whatever the session gate shows: with an empty keyring that is
// the login screen. "shell" shows the signed-in shell of a role with fixed data from a local fixture
// service. Any other screen is a file of the module, e.g. session/WindowsLogin.qml; the gallery of the
// controls is a file of this tool.
//
// Usage: lumora-screenshot [--screen root|gallery|shell|<feature/File.qml>] [--out DIR] [--name NAME]
//                          [--settle MS] [--set property=value ...] [--sizes 1280x820,500x400]
//                          [--role mentor|guru|admin|all] [--page TITLE|all] [--open SCRIPT]
//                          [--dialog FUNCTION] [--offline]
// Writes DIR/NAME-light-1280x820.png, DIR/NAME-dark-1280x820.png, ...; the shell writes
// DIR/shell-<role>-<page>[-<dialog>]-<light|dark>-<size>.png. --dialog opens one of the shell's
// dialogs (a function of ShellDialogs, e.g. showMentorDetails) over the page, for the first record of
// its list where it takes one.
#include "controls/theme.h"
#include "qml_engine/qml_engine_setup.h"
#include "services/memory_store.h"
#include "services/session_service.h"
#include "session/session_gate.h"
#include "shell/shell_controller.h"
#include "tools/fixture_service.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// Waits by running a nested event loop instead of sleeping. The fixture service lives in this same
// thread, so a blocking sleep would stop it from answering the very requests being waited for, and
// would freeze timers and animations too.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The shell inside the window frame, on the page with the given title.
const char* const shellScreen = R"(
import QtQuick
import Lumora
import Lumora.Controls
WindowFrame {
    id: frame
    required property SessionGate gate
    required property string page
    // Script run once the data is loaded, with `dialogs`, `controller` and `shell` in scope.
    property string open
    property string dialog
    WindowsShell {
        id: shell
        gate: frame.gate
        Component.onCompleted: {
            const entries = shell.controller.destinations;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].title === frame.page)
                    shell.controller.selectedIndex = i;
            }
        }
        // Inside the shell: the frame's content takes items only.
        Connections {
            target: shell.controller
            function onStateChanged() {
                if (frame.open.length === 0 || shell.controller.loading)
                    return;
                const script = frame.open;
                frame.open = "";
                new Function("dialogs", "controller", "shell", script)(shell.dialogs, shell.controller, shell);
            }
        }
    }
    // Once the data is in: the dialog, with the first record its function takes.
    property Timer dialogOpener: Timer {
        running: frame.dialog.length > 0 && !shell.controller.loading
        interval: 300
        onTriggered: {
            const c = shell.controller;
            const records = {
                showParticipantDetails: () => c.participants.get(0),
                showMentorDetails: () => c.mentors.get(0),
                showNetworkPhoto: () => c.mentors.get(0).profilePhoto,
                reviewLogbook: () => c.logbooks.get(0)
            };
            const record = records[frame.dialog];
            shell.dialogs[frame.dialog](record ? record() : undefined);
        }
    }
}
)";

// A gate whose store holds a signed-in session of `role`, against the fixture service.
std::unique_ptr<lumora::SessionGate> fixtureGate(const lumora::tools::FixtureService& service,
                                                 lumora::UserRole role, bool offline) {
    using namespace lumora;
    // A path with a leading slash replaces the whole API path when resolved, so the photo address
    // sits at the service's root, where /media/ is answered.
    const QString photo = service.baseUrl().resolved(QUrl(QStringLiteral("/media/person-2.png"))).toString();
    // Keyed by the role converted to int. The records differ in which optional fields they fill:
    // one has a photo, a phone number and the mentor fields, one only a phone number, and one none
    // of them.
    const QHash<int, AppUser> users = {
        {UserRole::mentor,
         AppUser(2, QStringLiteral("Hendra Wijaya"), QStringLiteral("mentor@lumora.test"), UserRole::mentor,
                 photo, QStringLiteral("0813-2201-4455"), QStringLiteral("198704122010011002"),
                 QStringLiteral("Teknologi Informasi"), QStringLiteral("Kepala Seksi Infrastruktur"))},
        {UserRole::guruPendamping,
         AppUser(4, QStringLiteral("Sri Wahyuni, S.Pd."), QStringLiteral("guru@lumora.test"),
                 UserRole::guruPendamping, std::nullopt, QStringLiteral("0812-7788-9900"))},
        {UserRole::admin,
         AppUser(1, QStringLiteral("Admin Lumora"), QStringLiteral("admin@lumora.test"), UserRole::admin)}};
    // The session is written under the same keys SessionService uses, so the gate restores it from
    // the store and no login request is made here.
    auto store = std::make_shared<MemoryStore>();
    store->setValue(SessionService::tokenKey, QStringLiteral("fixture-access"));
    store->setValue(SessionService::refreshTokenKey, QStringLiteral("fixture-refresh"));
    // Expiry lies 24 hours ahead of the current time, so the session stays valid for the run. The
    // cast is needed because the system clock may count in finer units than microseconds, and
    // chrono does not narrow implicitly.
    store->setValue(SessionService::expiresAtKey,
                    sessionExpiryText(std::chrono::time_point_cast<std::chrono::microseconds>(
                        std::chrono::system_clock::now() + std::chrono::hours(24))));
    store->setValue(SessionService::userKey, QString::fromStdString(users.value(role).toJson().dump()));
    // Only the gate's API address is changed for offline pictures; the photo address above was
    // already built from the real port.
    QUrl baseUrl = service.baseUrl();
    if (offline)
        baseUrl.setPort(1); // nothing listens there: every request fails to connect
    auto gate = std::make_unique<SessionGate>(store, ApiOptions{baseUrl});
    // Restoring needs the event loop, so it is polled in 20 ms steps, up to 100 times. After about
    // two seconds the gate is returned in whatever view it has reached.
    for (int i = 0; i < 100 && gate->view() == SessionGate::Restoring; ++i)
        settle(20);
    return gate;
}

// Draws one screen to one image file and reports success. The screen comes from url, or from
// source when that is given; url then serves only as the base for resolving relative names. Each
// call builds its own engine, so theme and QML state do not carry over from one picture to the
// next.
bool render(const QUrl& url, lumora::Theme::Mode mode, QSize size, int settleMs,
            const QVariantMap& properties, const QString& path, const QByteArray& source = {}) {
    // Declared first so that it is destroyed last, after the component and the objects created
    // from it.
    QQmlEngine engine;
    lumora::prepareQmlEngine(engine);
    // The theme singleton belongs to this engine and is set before the screen is created, so the
    // first bindings already see the wanted mode. If the type is not found, the pointer is null
    // and the mode is left alone.
    const int themeId = qmlTypeId("Lumora.Controls", 1, 0, "Theme");
    if (auto* theme = engine.singletonInstance<lumora::Theme*>(themeId))
        theme->setMode(mode);

    QQmlComponent component(&engine);
    if (source.isEmpty())
        component.loadUrl(url);
    else
        component.setData(source, url);
    // Creating from a component that is not ready crashes in Qt 6.4.
    if (!component.isReady()) {
        std::fprintf(stderr, "lumora-screenshot: %s\n", qPrintable(component.errorString()));
        return false;
    }
    // Initial properties are in place before Component.onCompleted runs, which the shell screen
    // relies on when it picks its page. Its required properties, gate and page, must be in this
    // map or creation fails. The caller owns the returned object.
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    if (!object) {
        std::fprintf(stderr, "lumora-screenshot: %s\n", qPrintable(component.errorString()));
        return false;
    }
    // Used only when the screen's root is an item. It is declared after object, so automatic
    // destruction would take the window first; that is why object is reset by hand at the end.
    std::unique_ptr<QQuickWindow> ownWindow;
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    if (!window) {
        auto* item = qobject_cast<QQuickItem*>(object.get());
        if (!item) {
            std::fputs("lumora-screenshot: the screen is neither a window nor an item\n", stderr);
            return false;
        }
        ownWindow = std::make_unique<QQuickWindow>();
        window = ownWindow.get();
        // This sets the visual parent only; object still owns the item.
        item->setParentItem(window->contentItem());
        // The item follows the window's size. Passing it as the context object drops both
        // connections when it is destroyed.
        QObject::connect(window, &QQuickWindow::widthChanged, item,
                         [item, window] { item->setWidth(window->width()); });
        QObject::connect(window, &QQuickWindow::heightChanged, item,
                         [item, window] { item->setHeight(window->height()); });
    }
    // Lifts any minimum the screen declares for itself, so that a smaller requested size is not
    // refused.
    window->setMinimumSize({1, 1});
    window->resize(size);
    window->show();
    // Sizes the first visual child directly as well, without waiting for a resize event. value(0)
    // gives null for a window with no children.
    if (auto* item = window->contentItem()->childItems().value(0))
        item->setSize(size);
    // This wait has to cover loading, animations and, for a shell dialog, the 300 ms timer that
    // starts once loading ends. A --settle of 200 would take the picture before the dialog opens.
    settle(settleMs);
    const QImage image = window->grabWindow();
    // The image format follows from the suffix of path, so callers must pass a name ending in
    // .png.
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "lumora-screenshot: cannot write %s\n", qPrintable(path));
        return false;
    }
    // Written paths go to stdout and errors to stderr, so a script can collect the list of
    // pictures.
    std::printf("%s\n", qPrintable(path));
    // The screen goes before its window.
    object.reset();
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    // Pictures are made from fixture data only: the root's gate keeps its session in memory, so a
    // session signed in on this machine is never read, shown or sent anywhere.
    lumora::SessionGate::setProcessStore(std::make_shared<lumora::MemoryStore>());
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(
        {"screen", "root, gallery or a module file such as session/WindowsLogin.qml", "screen", "root"});
    parser.addOption({"out", "output folder", "dir", "."});
    parser.addOption({"name", "file name prefix (default: the screen's name)", "name"});
    parser.addOption({"settle", "milliseconds to let the screen settle", "ms", "1500"});
    parser.addOption({"set", "an initial property of the screen, name=value (repeatable)", "property"});
    parser.addOption({"sizes", "window sizes, e.g. 1280x820,500x400 (the shell: 1280x820,600x700)", "sizes"});
    parser.addOption({"role", "the shell's role: mentor, guru, admin or all", "role", "all"});
    parser.addOption({"page", "the shell's page title, or all", "title", "Dashboard"});
    parser.addOption({"offline", "the shell's service does not answer (shows the load error)"});
    parser.addOption(
        {"open",
         "the shell: a script run once its data is loaded, with `dialogs`, `controller` and `shell`, "
         "e.g. \"dialogs.reviewLogbook(controller.logbooks.get(0))\"",
         "script"});
    parser.addOption({"dialog", "a ShellDialogs function to open over the shell's page", "function"});
    // Prints a message and ends the process itself on --help or an unknown option, so the code
    // below sees only options declared above.
    parser.process(app);

    const QString screen = parser.value("screen");
    QUrl url;
    if (screen == QLatin1String("root"))
        url = lumora::rootComponentUrl();
    else if (screen == QLatin1String("gallery"))
        url = QUrl(QStringLiteral("qrc:/lumora/tools/ControlsGallery.qml"));
    else
        url = lumora::moduleFileUrl(screen);
    // baseName() drops the folder and the suffix: session/WindowsLogin.qml becomes WindowsLogin.
    const QString name = parser.isSet("name") ? parser.value("name") : QFileInfo(screen).baseName();
    const QDir out(parser.value("out"));
    if (!QDir().mkpath(out.path())) {
        std::fputs("lumora-screenshot: cannot create the output folder\n", stderr);
        return 1;
    }
    // Text that is not a number gives 0, which takes the picture after barely one turn of the
    // event loop.
    const int settleMs = parser.value("settle").toInt();
    QVariantMap properties;
    for (const QString& assignment : parser.values("set")) {
        // Splits at the first equals sign, so title=a=b sets title to "a=b". Only the exact words
        // true and false become booleans; a value such as 3 is passed as a string.
        const qsizetype eq = assignment.indexOf('=');
        const QString value = assignment.mid(eq + 1);
        properties.insert(assignment.left(eq), value == QLatin1String("true")    ? QVariant(true)
                                               : value == QLatin1String("false") ? QVariant(false)
                                                                                 : QVariant(value));
    }

    const bool shell = screen == QLatin1String("shell");
    QList<QSize> sizes;
    // An explicit --sizes wins over both defaults. Each size is drawn in two themes, so two sizes
    // make four pictures per screen or shell page.
    const QString sizeList = parser.isSet("sizes") ? parser.value("sizes")
                             : shell               ? QStringLiteral("1280x820,600x700")
                                                   : QStringLiteral("1280x820,500x400");
    for (const QString& entry : sizeList.split(',')) {
        const QStringList parts = entry.split('x');
        sizes.append(QSize(parts.value(0).toInt(), parts.value(1).toInt()));
    }

    bool ok = true;
    if (shell) {
        // Lives for the whole branch because every gate below sends its requests to this port.
        lumora::tools::FixtureService service;
        const QList<std::pair<QString, lumora::UserRole>> roles = {
            {QStringLiteral("mentor"), lumora::UserRole::mentor},
            {QStringLiteral("guru"), lumora::UserRole::guruPendamping},
            {QStringLiteral("admin"), lumora::UserRole::admin}};
        for (const auto& [roleName, role] : roles) {
            if (parser.value("role") != QLatin1String("all") && parser.value("role") != roleName)
                continue;
            QStringList pages;
            // Destinations depend on the role, so one title may give a picture for some roles and
            // none for others. The same title is compared again inside shellScreen to select the
            // page, so it must be passed on unchanged.
            for (const lumora::Destination& entry : lumora::destinationsFor(role)) {
                if (parser.value("page") == QLatin1String("all") || parser.value("page") == entry.title)
                    pages.append(entry.title);
            }
            for (const QString& page : pages) {
                // Only the file name uses this form: Dashboard becomes "dashboard", and with
                // --dialog showMentorDetails it becomes "dashboard-showMentorDetails".
                QString pageName = page.toLower().replace(' ', '-');
                if (parser.isSet("dialog"))
                    pageName += u'-' + parser.value("dialog");
                for (const QSize size : sizes) {
                    for (const auto mode : {lumora::Theme::Light, lumora::Theme::Dark}) {
                        // A fresh gate for each picture keeps a script or dialog from affecting
                        // the next one. It must outlive render(), since the properties below carry
                        // only a raw pointer to it.
                        auto gate = fixtureGate(service, role, parser.isSet("offline"));
                        // An empty open or dialog means there is nothing to run. The screen clears
                        // open just before running the script, so state changes the script causes
                        // do not start it again.
                        const QVariantMap shellProperties = {
                            {QStringLiteral("gate"), QVariant::fromValue(gate.get())},
                            {QStringLiteral("page"), page},
                            {QStringLiteral("open"), parser.value("open")},
                            {QStringLiteral("dialog"), parser.value("dialog")}};
                        // The mentor's Dashboard in light mode gives
                        // shell-mentor-dashboard-light-1280x820.png; with --offline the page part
                        // becomes "dashboard-offline", so both sets can share a folder.
                        const QString file =
                            QStringLiteral("shell-%1-%2-%3-%4x%5.png")
                                .arg(roleName, parser.isSet("offline") ? pageName + "-offline" : pageName,
                                     mode == lumora::Theme::Light ? "light" : "dark")
                                .arg(size.width())
                                .arg(size.height());
                        // The URL only gives shellScreen a place in the module from which to
                        // resolve names; the QML text itself comes from the last argument.
                        // render() stands left of && so that it still runs after an earlier
                        // failure.
                        ok = render(lumora::moduleFileUrl(QStringLiteral("window/ShellScreenshot.qml")), mode,
                                    size, settleMs, shellProperties, out.filePath(file), shellScreen) &&
                             ok;
                    }
                }
            }
        }
        // One failed picture is enough for exit code 1, even though the others were still
        // attempted.
        return ok ? 0 : 1;
    }
    for (const QSize size : sizes) {
        for (const auto mode : {lumora::Theme::Light, lumora::Theme::Dark}) {
            const QString file = QStringLiteral("%1-%2-%3x%4.png")
                                     .arg(name, mode == lumora::Theme::Light ? "light" : "dark")
                                     .arg(size.width())
                                     .arg(size.height());
            // As in the shell branch, the call comes first so that a failure does not skip the
            // remaining sizes and themes.
            ok = render(url, mode, size, settleMs, properties, out.filePath(file)) && ok;
        }
    }
    return ok ? 0 : 1;
}

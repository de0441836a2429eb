// Renders a Lumora screen offscreen to PNG, in the light and dark theme, at the start size and at the
// minimum size. The root ("root") shows whatever the session gate shows: with an empty keyring that is
// the login screen. Any other screen is a file of the module, e.g. qml/ControlsGallery.qml.
//
// Usage: lumora-screenshot [--screen root|gallery|<qml/File.qml>] [--out DIR] [--name NAME] [--settle MS]
//                          [--set property=value ...]
// Writes DIR/NAME-light-1280x820.png, DIR/NAME-dark-1280x820.png, ...-500x400.png.
#include "lumora_ui_setup.h"
#include "theme.h"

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

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool render(const QUrl& url, lumora::Theme::Mode mode, QSize size, int settleMs,
            const QVariantMap& properties, const QString& path) {
    QQmlEngine engine;
    lumora::prepareQmlEngine(engine);
    const int themeId = qmlTypeId("Lumora", 1, 0, "Theme");
    if (auto* theme = engine.singletonInstance<lumora::Theme*>(themeId))
        theme->setMode(mode);

    QQmlComponent component(&engine, url);
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    if (!object) {
        std::fprintf(stderr, "lumora-screenshot: %s\n", qPrintable(component.errorString()));
        return false;
    }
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
        item->setParentItem(window->contentItem());
        QObject::connect(window, &QQuickWindow::widthChanged, item,
                         [item, window] { item->setWidth(window->width()); });
        QObject::connect(window, &QQuickWindow::heightChanged, item,
                         [item, window] { item->setHeight(window->height()); });
    }
    window->setMinimumSize({1, 1});
    window->resize(size);
    window->show();
    if (auto* item = window->contentItem()->childItems().value(0))
        item->setSize(size);
    settle(settleMs);
    const QImage image = window->grabWindow();
    if (image.isNull() || !image.save(path)) {
        std::fprintf(stderr, "lumora-screenshot: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    // The screen goes before its window.
    object.reset();
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(
        {"screen", "root, gallery or a module file such as qml/WindowsLogin.qml", "screen", "root"});
    parser.addOption({"out", "output folder", "dir", "."});
    parser.addOption({"name", "file name prefix (default: the screen's name)", "name"});
    parser.addOption({"settle", "milliseconds to let the screen settle", "ms", "1500"});
    parser.addOption({"set", "an initial property of the screen, name=value (repeatable)", "property"});
    parser.process(app);

    const QString screen = parser.value("screen");
    QUrl url;
    if (screen == QLatin1String("root"))
        url = lumora::rootComponentUrl();
    else if (screen == QLatin1String("gallery"))
        url = lumora::moduleFileUrl(QStringLiteral("qml/ControlsGallery.qml"));
    else
        url = lumora::moduleFileUrl(screen);
    const QString name = parser.isSet("name") ? parser.value("name") : QFileInfo(screen).baseName();
    const QDir out(parser.value("out"));
    if (!QDir().mkpath(out.path())) {
        std::fputs("lumora-screenshot: cannot create the output folder\n", stderr);
        return 1;
    }
    const int settleMs = parser.value("settle").toInt();
    QVariantMap properties;
    for (const QString& assignment : parser.values("set")) {
        const qsizetype eq = assignment.indexOf('=');
        const QString value = assignment.mid(eq + 1);
        properties.insert(assignment.left(eq), value == QLatin1String("true")    ? QVariant(true)
                                               : value == QLatin1String("false") ? QVariant(false)
                                                                                 : QVariant(value));
    }

    bool ok = true;
    for (const QSize size : {QSize(1280, 820), QSize(500, 400)}) {
        for (const auto mode : {lumora::Theme::Light, lumora::Theme::Dark}) {
            const QString file = QStringLiteral("%1-%2-%3x%4.png")
                                     .arg(name, mode == lumora::Theme::Light ? "light" : "dark")
                                     .arg(size.width())
                                     .arg(size.height());
            ok = render(url, mode, size, settleMs, properties, out.filePath(file)) && ok;
        }
    }
    return ok ? 0 : 1;
}

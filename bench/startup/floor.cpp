// The start-up benchmark's floor: the least a Qt Quick window costs. One QQuickView showing one
// Rectangle, nothing else linked. Exits on its first frame, printing "frame <peak RSS in KiB>".
#include "../peak_memory.h"

#include <QGuiApplication>
#include <QQuickView>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setSource(QUrl(QStringLiteral("qrc:/floor.qml")));
    if (view.status() != QQuickView::Ready) {
        std::fputs("floor: the rectangle could not be built\n", stderr);
        return 1;
    }
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &app,
        [] {
            std::printf("frame %ld\n", lumora::bench::peakResidentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(2); });
    view.show();
    return app.exec();
}

#pragma once

#include "qml_engine/qml_engine_setup.h"
#include "shell/shell_controller.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <cstdio>
#include <memory>

namespace lumora::bench {

// The participants page as the shell lays it out, over a controller of its own.
inline constexpr const char* participantPageScreen = R"(
import QtQuick
import Lumora
import Lumora.Controls
Item {
    property alias shell: controller
    ShellController { id: controller }
    ShellDialogs { id: dialogs; shell: controller }
    ParticipantPage {
        anchors { fill: parent; leftMargin: 24; rightMargin: 24; bottomMargin: 24 }
        shell: controller
        dialogs: dialogs
    }
}
)";

// A probe's screen: QML whose root Item has a `shell` alias of its ShellController, in a 1280x820
// window that is not shown yet.
class ProbeScreen {
public:
    ProbeScreen(const char* qml, const QString& fileName) {
        prepareQmlEngine(engine_);
        QQmlComponent component(&engine_);
        component.setData(qml, QUrl(QStringLiteral("qrc:/bench/") + fileName));
        object_.reset(component.create());
        root_ = qobject_cast<QQuickItem*>(object_.get());
        if (!root_) {
            std::fprintf(stderr, "probe: %s\n", qPrintable(component.errorString()));
            return;
        }
        window_.resize(1280, 820);
        root_->setParentItem(window_.contentItem());
        root_->setSize(QSizeF(1280, 820));
    }

    // Null when the QML did not load; the reason went to stderr.
    QQuickItem* root() const { return root_; }
    ShellController* shell() const { return root_->property("shell").value<ShellController*>(); }
    QQuickWindow& window() { return window_; }

private:
    QQmlEngine engine_;
    QQuickWindow window_;
    // Declared last so that it goes first, while the window it is shown in still stands.
    std::unique_ptr<QObject> object_;
    QQuickItem* root_ = nullptr;
};

// The first item at or below `item`, depth first, for which `wanted` holds; null for none.
template <typename Wanted> QQuickItem* findItem(QQuickItem* item, const Wanted& wanted) {
    if (wanted(item))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, wanted))
            return found;
    return nullptr;
}

} // namespace lumora::bench

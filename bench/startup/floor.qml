import QtQuick

Rectangle {
    width: 1280
    height: 820
    color: "#F3F3F3"
}

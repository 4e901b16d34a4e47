import QtQuick
import Velarin

// What a route name outside the route table shows.
Item {
    required property string routeName

    Text {
        objectName: "message"
        anchors.centerIn: parent
        text: "No route defined for " + parent.routeName
        color: Theme.textColor
        font.pixelSize: Theme.bodyMedium.pixelSize
    }
}

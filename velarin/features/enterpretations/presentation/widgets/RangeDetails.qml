import QtQuick
import Velarin

// The card of one range.
Item {
    property var range
    implicitHeight: 100
}

import QtQuick
import Velarin

// The go-to-verse input of a chapter.
Item {
    property var chapter
    implicitHeight: 40
}

import QtQuick
import Velarin

// The introduction box at the top of a chapter.
Item {
    property var introduction
}

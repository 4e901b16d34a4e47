import QtQuick
import Velarin

// One titled block of a range's texts.
Item {
    property string title
    property string content
}

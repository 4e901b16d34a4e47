import QtQuick
import Velarin

// The Arabic verses of one range with the recitation button.
Item {
    property int rangeId
}

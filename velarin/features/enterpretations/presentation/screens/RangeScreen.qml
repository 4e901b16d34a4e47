import QtQuick
import Velarin

// The range shown by the range page.
Item {
    property int rangeId
}

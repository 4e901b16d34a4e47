import QtQuick
import Velarin

// The correction-note dialog of a range.
Item {
    property int rangeId
}

import QtQuick
import Velarin

// One range on its own page, stepping through its neighbours.
Item {
    required property int rangeId
}

import QtQuick
import Velarin

// One of the window buttons.
Item {
}

import QtQuick
import Velarin

// The fixed left panel: window strip, parts and chapters.
Rectangle {
    color: Theme.drawerColor
}

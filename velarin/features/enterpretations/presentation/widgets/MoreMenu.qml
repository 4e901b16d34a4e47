import QtQuick
import Velarin

// The menu at the end of the application bar.
IconButton {
    iconName: "more_vert"
    color: "white"
    tooltip: AppProviders.localization.text("More")
}

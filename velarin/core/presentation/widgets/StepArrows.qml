import QtQuick
import Velarin

// The arrows to the previous and the next item of a sequence, side by side. Each use names,
// describes and enables the two buttons.
Row {
    id: arrows

    property alias previousButton: previous
    property alias nextButton: next

    signal previousClicked()
    signal nextClicked()

    spacing: 50

    IconButton {
        id: previous
        iconName: "arrow_back"
        onClicked: arrows.previousClicked()
    }
    IconButton {
        id: next
        iconName: "arrow_forward"
        onClicked: arrows.nextClicked()
    }
}

import QtQuick
import QtQuick.Controls

// A button the keyboard reaches with Tab and Shift+Tab and presses with Space, Return or Enter;
// screen readers announce it as a button. Its background shows `visualFocus`.
AbstractButton {
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}

import QtQuick
import QtQuick.Controls

// A button the keyboard reaches with Tab and Shift+Tab and presses with Space, Return or Enter;
// screen readers announce it as a button and press it as a click does. Its background shows
// `visualFocus`.
AbstractButton {
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    // The control only advertises the action; a disabled button ignores it as it ignores clicks.
    Accessible.onPressAction: {
        if (enabled)
            clicked();
    }

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velarin

// The recitation's controls at the bottom of the content, on every page, while a recitation is
// loaded: previous, play or pause, stop and next; what plays, which opens its range; and how it
// plays (each verse and the range again, speed, the silence for reciting each verse back, playing
// on). Space on the bar plays or pauses.
FocusScope {
    id: bar
    objectName: "playerBar"

    readonly property var player: AppProviders.audioPlayer
    readonly property var options: AppProviders.recitationOptions
    readonly property var state: player.state
    readonly property alias playButton: playButton
    readonly property alias stopButton: stopButton
    readonly property alias previousButton: previousButton
    readonly property alias nextButton: nextButton
    readonly property alias label: label
    readonly property alias playOnSwitch: playOnSwitch
    readonly property alias verseRepeatButton: verseRepeatButton
    readonly property alias rangeRepeatButton: rangeRepeatButton
    readonly property alias speedButton: speedButton
    readonly property alias repeatPauseButton: repeatPauseButton

    function text(key) {
        return AppProviders.localization.text(key);
    }

    function openPlayingRange() {
        const navigator = AppProviders.navigation.contentNavigator;
        const top = navigator ? navigator.currentItem : null;
        if (top && top.route && top.route.name === "/range" && top.route.rangeId === state.rangeId)
            return;
        AppProviders.navigation.pushNamed("/range", state.rangeId);
    }

    visible: state.active
    implicitHeight: visible ? 56 : 0
    activeFocusOnTab: true
    Accessible.role: Accessible.ToolBar
    Accessible.name: text("Recitation_player")
    Keys.onSpacePressed: event => {
        player.togglePlay();
        event.accepted = true;
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.surface
        // Only when the bar itself has the focus, not one of its controls.
        border.width: bar.activeFocus && bar.Window.activeFocusItem === bar ? 2 : 0
        border.color: Theme.accent

        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 1
            color: Theme.divider
        }
    }

    RowLayout {
        anchors { fill: parent; leftMargin: 8; rightMargin: 12 }
        spacing: 2

        IconButton {
            id: previousButton
            objectName: "previousVerseButton"
            iconName: "skip_previous"
            tooltip: bar.text("Previous_verse")
            enabled: bar.player.canGoPrevious
            onClicked: bar.player.previousVerse()
        }

        IconButton {
            id: playButton
            objectName: "playPauseButton"
            iconName: bar.state.isPlaying ? "pause" : "play_arrow"
            iconSize: 30
            tooltip: bar.text(bar.state.isPlaying ? "Pause" : "Play")
            onClicked: bar.player.togglePlay()
        }

        IconButton {
            id: stopButton
            objectName: "stopButton"
            iconName: "stop"
            tooltip: bar.text("Stop")
            onClicked: bar.player.stopRecitation()
        }

        IconButton {
            id: nextButton
            objectName: "nextVerseButton"
            iconName: "skip_next"
            tooltip: bar.text("Next_verse")
            enabled: bar.player.canGoNext
            onClicked: bar.player.nextVerse()
        }

        PlayerBarChoice {
            id: repeatPauseButton
            objectName: "repeatPauseButton"
            symbol: "record_voice_over"
            title: bar.text("Repeat_pause")
            choices: bar.options.repeatPauseChoices
            current: bar.options.repeatPause
            textOf: times => bar.options.repeatPauseText(times)
            onChosen: value => bar.options.repeatPause = value
        }

        FocusableButton {
            id: label
            objectName: "playingLabel"
            Layout.fillWidth: true
            Layout.leftMargin: 8
            Accessible.name: bar.state.active
                             ? bar.state.verseLabel + " " + bar.state.arabicChapterName
                             : bar.text("Open_playing_range")
            Accessible.description: bar.text("Open_playing_range")
            onClicked: bar.openPlayingRange()

            background: Rectangle {
                radius: 6
                color: label.hovered ? Qt.rgba(Theme.readingTextColor.r, Theme.readingTextColor.g, Theme.readingTextColor.b, 0.08) : "transparent"
                border.width: label.visualFocus ? 2 : 0
                border.color: Theme.accent
            }

            contentItem: Row {
                spacing: 10
                clip: true

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: bar.state.verseLabel
                    color: Theme.readingTextColor
                    font.pixelSize: 15
                    elide: Text.ElideRight
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: bar.state.arabicChapterName
                    color: Theme.readingTextColor
                    font.family: Theme.quranFamily
                    font.pixelSize: 18
                }

                // The silence after the verse counting down, in whole seconds.
                Text {
                    objectName: "repeatPauseLeft"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: bar.player.inRepeatPause
                    text: bar.text("Repeat_pause_left").arg(Math.ceil(bar.player.repeatPauseLeft / 1000))
                    color: Theme.accent
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !visible
                }

                MaterialIcon {
                    objectName: "offlineMark"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: bar.player.chapterOffline
                    name: "offline_pin"
                    size: 18
                    color: Theme.accent
                }
            }
        }

        PlayerBarChoice {
            id: verseRepeatButton
            objectName: "verseRepeatButton"
            symbol: "repeat_one"
            title: bar.text("Repeat_each_verse")
            choices: bar.options.verseRepeatChoices
            current: bar.options.verseRepeat
            textOf: times => bar.options.repeatText(times)
            onChosen: value => bar.options.verseRepeat = value
        }

        PlayerBarChoice {
            id: rangeRepeatButton
            objectName: "rangeRepeatButton"
            symbol: "repeat"
            title: bar.text("Repeat_range")
            choices: bar.options.rangeRepeatChoices
            current: bar.options.rangeRepeat
            textOf: times => bar.options.repeatText(times)
            onChosen: value => bar.options.rangeRepeat = value
        }

        PlayerBarChoice {
            id: speedButton
            objectName: "speedButton"
            symbol: "speed"
            title: bar.text("Recitation_speed")
            choices: bar.options.speedChoices
            current: bar.options.speed
            textOf: speed => bar.options.speedText(speed)
            onChosen: value => bar.options.speed = value
        }

        Switch {
            id: playOnSwitch
            objectName: "playOnSwitch"
            text: bar.text("Play_on")
            checked: bar.options.continuous
            font.pixelSize: 14
            Accessible.name: text
            onToggled: bar.options.continuous = checked
        }
    }
}

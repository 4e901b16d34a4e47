import QtQuick
import QtQuick.Controls
import Velarin

// Fetches the recitation of the whole chapter ahead, so that it plays with no network: a small
// link-like button at the right, then the progress with a cancel button while it runs, then a
// line saying the chapter is kept. One caption line high.
Item {
    id: row
    objectName: "chapterAudioDownload"

    property int chapterNumber
    readonly property alias download: download
    readonly property alias startButton: startButton
    readonly property alias cancelButton: cancelButton
    readonly property alias progressBar: progressBar

    function text(key) {
        return AppProviders.localization.text(key);
    }

    implicitHeight: 20

    ChapterAudioDownload {
        id: download
        providers: AppProviders.providers
        chapterNumber: row.chapterNumber
    }

    FocusableButton {
        id: startButton
        objectName: "downloadChapterAudioButton"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        height: 20
        visible: !download.running && !download.complete
        text: row.text("Download_chapter_audio")
        padding: 0
        leftPadding: 6
        rightPadding: 6
        Accessible.name: text
        onClicked: download.start()

        background: Rectangle {
            radius: 4
            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b,
                           startButton.down ? 0.3 : startButton.hovered ? 0.15 : 0)
            border.width: startButton.visualFocus ? 2 : 0
            border.color: Theme.accent
        }

        contentItem: Row {
            spacing: 4

            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "download"
                size: 16
                color: Theme.accent
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: startButton.text
                color: Theme.readingTextColor
                font.pixelSize: 13
            }
        }
    }

    Row {
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 8
        visible: download.running

        ProgressBar {
            id: progressBar
            objectName: "chapterAudioProgress"
            anchors.verticalCenter: parent.verticalCenter
            width: 160
            value: download.progress
            Accessible.name: progressText.text
        }

        Text {
            id: progressText
            anchors.verticalCenter: parent.verticalCenter
            text: row.text("Chapter_audio_progress").arg(download.fetchedCount).arg(download.verseCount)
            color: Theme.readingTextColor
            font.pixelSize: 13
        }

        IconButton {
            id: cancelButton
            objectName: "cancelChapterAudioButton"
            anchors.verticalCenter: parent.verticalCenter
            splashRadius: 10
            iconSize: 16
            iconName: "close"
            tooltip: row.text("Cancel_download")
            onClicked: download.cancel()
        }
    }

    Row {
        anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
        spacing: 4
        visible: download.complete

        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "offline_pin"
            size: 16
            color: Theme.accent
        }

        Text {
            objectName: "chapterAudioKept"
            anchors.verticalCenter: parent.verticalCenter
            text: row.text("Chapter_audio_kept")
            color: Theme.readingTextColor
            font.pixelSize: 13
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}

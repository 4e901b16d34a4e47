import QtQuick
import QtQuick.Controls
import Velarin

// The Arabic verses of one range with the recitation button: the opening formula above the first
// verse of most chapters, the verses as one right-to-left paragraph, the verse being recited on
// yellow.
Column {
    id: panel

    property int rangeId

    spacing: 10

    VersesWatch {
        id: versesWatch
        rangeId: panel.rangeId
    }

    RangeRecitation {
        id: recitation
        rangeId: panel.rangeId
    }

    VerseParagraph {
        id: paragraph
        verses: versesWatch
        highlightedVerse: recitation.highlightedVerse
        verseStyle: Theme.headlineLarge
        multiplier: AppProviders.fontSize.multiplier
    }

    Rectangle {
        id: box
        width: panel.width
        height: verses.height + 2 * verses.padding
        radius: 10
        color: "#FBF5E6"

        Column {
            id: verses

            readonly property real padding: 10

            x: padding
            y: padding
            width: box.width - 2 * padding

            Text {
                objectName: "openingFormula"
                width: parent.width
                visible: paragraph.showsOpeningFormula
                text: "بِسْمِ اللَّهِ الرَّحْمَنِ الرَّحِيمِ"
                horizontalAlignment: Text.AlignHCenter
                color: Theme.readingTextColor
                font.family: Theme.quranFamily
                font.pixelSize: paragraph.pixelSize
                font.weight: Font.Black
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }

            Text {
                objectName: "paragraph"
                width: parent.width
                // Qt leaves part of the last fixed-height line out of a rich text's implicit height.
                height: contentHeight
                text: paragraph.html
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignJustify
                lineHeightMode: Text.FixedHeight
                lineHeight: paragraph.lineHeight
                color: Theme.readingTextColor
                font.family: Theme.quranFamily
                font.pixelSize: Theme.titleLarge.pixelSize
                Accessible.role: Accessible.Paragraph
                Accessible.name: paragraph.text
            }
        }
    }

    FocusableButton {
        id: reciteButton
        objectName: "reciteButton"

        readonly property string iconName: recitation.reciting ? "stop" : "play_arrow"

        width: 80
        height: 30
        padding: 0
        topInset: 0
        bottomInset: 0
        Accessible.name: AppProviders.localization.text(recitation.reciting ? "Pause" : "Play")
        ToolTip.visible: hovered
        ToolTip.delay: 500
        ToolTip.text: Accessible.name

        background: Rectangle {
            radius: height / 2
            color: reciteButton.down ? Qt.darker(Theme.accent, 1.15) : Theme.accent
            border.width: reciteButton.visualFocus ? 2 : 0
            border.color: Theme.readingTextColor
        }

        contentItem: Text {
            text: reciteButton.iconName
            font.family: Theme.iconFamily
            Accessible.ignored: true
            font.pixelSize: 22
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        onClicked: recitation.toggle()
    }
}

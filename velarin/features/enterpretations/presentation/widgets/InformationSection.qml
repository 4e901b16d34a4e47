import QtQuick
import Velarin

// One bordered block of a range's texts: an optional title in a pill, then the stored HTML,
// justified, at the reader's font size.
Rectangle {
    id: section

    property string title
    property string content
    // The reading size the text is laid out for.
    property real multiplier: AppProviders.fontSize.multiplier
    // The forms of a search query whose matches are marked.
    property var searchTerms: []

    readonly property real padding: 8

    implicitHeight: column.height + 2 * padding
    radius: 5
    color: "transparent"
    border.width: 1
    border.color: Theme.sectionBorder

    Column {
        id: column
        x: section.padding
        y: section.padding
        width: section.width - 2 * section.padding

        Item {
            width: 1
            height: 10
            visible: section.title !== ""
        }

        Rectangle {
            objectName: "titlePill"
            visible: section.title !== ""
            width: titleText.implicitWidth + 20
            height: 28
            radius: height / 2
            color: Theme.pageBackground

            Text {
                id: titleText
                objectName: "title"
                anchors.centerIn: parent
                text: section.title
                color: Theme.textColor
                font.family: Theme.arabicUiFamily
                font.pixelSize: RangeText.sectionTitlePixelSize
                lineHeightMode: Text.FixedHeight
                lineHeight: parent.height
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.Heading
                Accessible.name: text
                Accessible.ignored: !visible // untitled
            }
        }

        Item {
            width: 1
            height: 20
            visible: section.title !== ""
        }

        Text {
            objectName: "content"

            readonly property int pixelSize: Theme.bodyLarge.scaled(section.multiplier)

            width: parent.width
            // Qt leaves part of the last fixed-height line out of a rich text's implicit height.
            height: contentHeight
            text: RangeText.sectionHtml(section.content, section.searchTerms, Theme.searchMark)
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignJustify
            lineHeightMode: Text.FixedHeight
            lineHeight: 1.8 * pixelSize
            color: Theme.textColor
            font.pixelSize: pixelSize
            Accessible.role: Accessible.Paragraph
            Accessible.name: RangeText.sectionText(section.content)
        }
    }
}

import QtQuick
import Velarin

// The introduction box at the top of a chapter: the introduction as plain text inside a thin
// rounded border, its title in a pill that straddles the border's top edge.
Item {
    id: information

    // A ChapterIntroduction, or an object with its title and content.
    property var introduction
    // The reading size the text is laid out for.
    property real multiplier: AppProviders.fontSize.multiplier
    readonly property int contentPixelSize: Theme.bodyLarge.scaled(multiplier)
    readonly property int padding: 20

    implicitHeight: 16 + box.height

    Rectangle {
        id: box
        objectName: "informationBox"
        y: 16
        width: parent.width
        height: content.height + 2 * information.padding
        color: "transparent"
        radius: 10
        border { width: 1; color: Theme.textColor }

        // Centred above the text and not clipped by the box; first, as screen readers read it.
        Rectangle {
            id: pill
            objectName: "introductionTitlePill"
            anchors.horizontalCenter: parent.horizontalCenter
            y: content.y - 38
            width: Math.min(title.implicitWidth + 2 * 20, parent.width)
            height: 40
            radius: height / 2
            color: Theme.pageBackground
            border { width: 1; color: Theme.textColor }

            Text {
                id: title
                objectName: "introductionTitle"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 2 * 20)
                // With how many of the chapter's ranges are learnt, once any is.
                readonly property string learnt: information.introduction
                                                 && AppProviders.learntRanges.revision >= 0
                                                 ? AppProviders.learntRanges.chapterCount(
                                                       information.introduction.chapterNumber)
                                                 : ""
                text: (information.introduction ? information.introduction.title : "")
                      + (learnt ? "　" + AppProviders.localization.text("Learnt") + " " + learnt : "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.textColor
                font.family: Theme.arabicUiFamily
                font.pixelSize: Theme.titleLarge.pixelSize
                font.weight: Font.Medium
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        Text {
            id: content
            objectName: "introductionContent"
            x: information.padding
            y: information.padding
            width: parent.width - 2 * information.padding
            text: information.introduction ? information.introduction.content : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textColor
            font.family: Theme.arabicUiFamily
            font.pixelSize: information.contentPixelSize
            lineHeightMode: Text.FixedHeight
            lineHeight: 1.8 * information.contentPixelSize
            Accessible.role: Accessible.Paragraph
            Accessible.name: text
        }
    }
}

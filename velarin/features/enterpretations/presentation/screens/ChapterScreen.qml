import QtQuick
import Velarin

// The reading view of one chapter.
Item {
    required property int chapterNumber
}

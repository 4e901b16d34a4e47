import QtQuick
import QtTest
import Velarin

TestCase {
    id: testCase
    name: "ChapterInformation"
    width: 800
    height: 400
    when: windowShown
    visible: true

    Component {
        id: information
        ChapterInformation {
            width: 600
            introduction: ({ title: "第2章 黄牛章 简介", content: "黄牛章（البقرة，Al-Baqarah）<b>是</b>第2章。" })
        }
    }

    function cleanup() {
        AppProviders.fontSize.chooseIndex(2); // 1.0
    }

    function test_theContentIsPlainTextAtTheReadersSizeAndTheTitleKeepsItsSize() {
        const box = createTemporaryObject(information, testCase);
        const content = findChild(box, "introductionContent");
        const title = findChild(box, "introductionTitle");
        compare(content.text, "黄牛章（البقرة，Al-Baqarah）<b>是</b>第2章。", "shown as stored");
        compare(content.textFormat, Text.PlainText);
        AppProviders.fontSize.chooseIndex(2);
        compare(content.font.pixelSize, Theme.bodyLarge.pixelSize);
        compare(content.lineHeight, 1.8 * Theme.bodyLarge.pixelSize);
        const titleSize = title.font.pixelSize;
        const height = box.height;

        AppProviders.fontSize.chooseIndex(4); // 1.4
        compare(content.font.pixelSize, Theme.bodyLarge.scaled(1.4));
        compare(content.lineHeight, 1.8 * Theme.bodyLarge.scaled(1.4));
        compare(title.font.pixelSize, titleSize);
        verify(box.height > height, "the text is laid out again, taller");
    }

    function test_theTitlePillStraddlesTheTopEdge() {
        const box = createTemporaryObject(information, testCase);
        const frame = findChild(box, "informationBox");
        const pill = findChild(box, "introductionTitlePill");
        const content = findChild(box, "introductionContent");
        compare(frame.y, 16);
        compare(pill.height, 40);
        compare(content.y - pill.y, 38);
        verify(pill.y < 0 && pill.y + pill.height > 0, "across the box's top edge");
        fuzzyCompare(pill.x + pill.width / 2, frame.width / 2, 1);
    }
}

import QtQuick
import QtTest
import Velarin

// The chapter page's offer to fetch the chapter's recitation ahead. The test build's recitation
// host is a closed port, so a fetch fails at once.
TestCase {
    id: testCase
    name: "ChapterAudioDownloadRow"
    width: 700
    height: 100
    visible: true
    when: windowShown

    Component {
        id: rowComponent
        ChapterAudioDownloadRow {
            width: 700
        }
    }

    function test_aFailedFetchOffersTheButtonAgain() {
        const row = createTemporaryObject(rowComponent, testCase, { chapterNumber: 1 });
        tryCompare(row.download, "verseCount", 7);
        verify(row.startButton.visible);
        compare(row.startButton.Accessible.name, "下载本章音频");
        verify(!row.progressBar.visible);

        mouseClick(row.startButton);
        tryVerify(() => row.download.failed, 10000);
        verify(!row.download.running);
        verify(row.startButton.visible);
        verify(!row.cancelButton.visible);
        compare(row.cancelButton.Accessible.name, "取消下载");
    }
}

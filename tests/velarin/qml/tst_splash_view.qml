import QtQuick
import QtQuick.Controls
import QtTest
import Velarin

// While a content download runs at start, the splash offers to skip it: a button named for
// screen readers that the keyboard reaches, which stops the download.
TestCase {
    id: testCase
    name: "SplashView"
    width: 1024
    height: 768
    visible: true
    when: windowShown

    Component {
        id: splashView
        SplashView {
            width: 1024
            height: 768
        }
    }

    function test_skippingAContentDownload() {
        const splash = createTemporaryObject(splashView, testCase);
        const skip = findChild(splash, "skipDownloadButton");
        verify(skip !== null);
        verify(!skip.visible, "no skip button without a download");

        testApp.startCrawlingContentUpdate();
        tryVerify(() => skip.visible, 10000, "the skip button while the download runs");
        compare(skip.text, "跳过");
        compare(skip.Accessible.role, Accessible.Button);
        verify(skip.Accessible.name.includes("跳过"));
        verify(skip.Accessible.name.length > skip.text.length, "the name says what is skipped");

        keyClick(Qt.Key_Tab);
        verify(skip.activeFocus, "Tab reaches the skip button");
        verify(skip.visualFocus, "the focus shows");
        keyClick(Qt.Key_Space);
        tryVerify(() => !testApp.contentUpdateRunning, 3000, "the download stopped");
    }
}

import QtQuick
import QtTest
import Velarin

// The recitation's bar inside the real master page, over the shipped content and the scripted
// player.
TestCase {
    id: testCase
    name: "PlayerBar"
    width: 1024
    height: 768
    visible: true
    when: windowShown

    Component {
        id: masterPage
        DesktopMasterPage {
            width: 1024
            height: 768
        }
    }

    property var page: null
    property var bar: null

    function initTestCase() {
        Theme.screenSize = Qt.size(1024, 768);
    }

    function init() {
        AppProviders.recitationOptions.continuous = false;
        AppProviders.recitationOptions.verseRepeat = 1;
        AppProviders.recitationOptions.rangeRepeat = 1;
        AppProviders.recitationOptions.speed = 1;
        page = createTemporaryObject(masterPage, testCase);
        bar = findChild(page, "playerBar");
        verify(bar);
        tryVerify(() => AppProviders.navigation.contentNavigator !== null);
    }

    function cleanup() {
        AppProviders.audioPlayer.stopRecitation();
        tryVerify(() => !bar.visible);
    }

    function navigator() {
        return AppProviders.navigation.contentNavigator;
    }

    function lastPlayerCall() {
        return testApp.playerCalls[testApp.playerCalls.length - 1];
    }

    // Range 4 is 2:21-29.
    function startRange4() {
        AppProviders.audioPlayer.playRange(4);
        tryVerify(() => bar.visible && bar.height === 56);
        tryCompare(bar.state, "currentVerseNumber", 21);
        testApp.reportPlaying(true);
    }

    function test_theBarShowsWhilePlayingBelowTheContent() {
        verify(!bar.visible);
        compare(bar.height, 0);
        startRange4();
        const content = navigator();
        compare(bar.y + bar.height, page.height);
        compare(bar.x, 308);
        compare(bar.width, page.width - 308);
        const contentBottom = content.mapToItem(page, 0, content.height).y;
        compare(contentBottom, bar.y);
        compare(bar.state.verseLabel, "第2章 黄牛章 第21节");
        compare(bar.state.arabicChapterName, "البقرة");
        compare(bar.label.Accessible.name, "第2章 黄牛章 第21节 البقرة");
        compare(bar.playButton.Accessible.name, "暂停");
        compare(bar.stopButton.Accessible.name, "停止");
        compare(bar.previousButton.Accessible.name, "上一节");
        compare(bar.nextButton.Accessible.name, "下一节");
        compare(bar.playOnSwitch.Accessible.name, "连续播放");
        compare(bar.verseRepeatButton.Accessible.name, "每节播放次数 ×1");
        compare(bar.speedButton.Accessible.name, "播放速度 1×");

        testApp.finishCurrentVerse();
        tryCompare(bar.state, "currentVerseNumber", 22);
        compare(bar.state.verseLabel, "第2章 黄牛章 第22节");
    }

    function test_buttonsPlayPauseStepAndStop() {
        startRange4();
        verify(!bar.previousButton.enabled);
        verify(bar.nextButton.enabled);

        mouseClick(bar.playButton);
        compare(lastPlayerCall(), "pause");
        testApp.reportPlaying(false);
        compare(bar.playButton.Accessible.name, "播放");
        mouseClick(bar.playButton);
        compare(lastPlayerCall(), "resume");
        testApp.reportPlaying(true);

        mouseClick(bar.nextButton);
        tryCompare(bar.state, "currentVerseNumber", 22);
        compare(lastPlayerCall(), "play 002022.mp3");
        verify(bar.previousButton.enabled);
        mouseClick(bar.previousButton);
        tryCompare(bar.state, "currentVerseNumber", 21);

        mouseClick(bar.stopButton);
        tryVerify(() => !bar.visible);
        compare(lastPlayerCall(), "release");
        compare(navigator().height, page.height);
    }

    function test_spaceOnTheBarPlaysAndPauses() {
        startRange4();
        bar.forceActiveFocus(Qt.TabFocusReason);
        keyClick(Qt.Key_Space);
        compare(lastPlayerCall(), "pause");
        testApp.reportPlaying(false);
        keyClick(Qt.Key_Space);
        compare(lastPlayerCall(), "resume");
    }

    // The recitation goes on while the reader reads elsewhere, and its bar with it.
    function test_theBarStaysOnOtherPagesAndItsLabelOpensThePlayingRange() {
        startRange4();
        AppProviders.navigation.pushNamedAndRemoveAll("/chapter", 5);
        tryCompare(navigator(), "busy", false);
        verify(bar.visible);

        mouseClick(bar.label);
        tryCompare(navigator(), "busy", false);
        compare(navigator().currentItem.route.name, "/range");
        compare(navigator().currentItem.route.rangeId, 4);
        const depth = navigator().depth;
        mouseClick(bar.label);
        wait(50);
        compare(navigator().depth, depth);
    }

    function test_choicesAreTakenFromTheirMenus_data() {
        return [
            { tag: "each verse without end", button: "verseRepeatButton", index: 4,
              option: "verseRepeat", value: 0, name: "每节播放次数 ∞" },
            { tag: "the range three times", button: "rangeRepeatButton", index: 2,
              option: "rangeRepeat", value: 3, name: "本段播放遍数 ×3" },
            { tag: "one and a half times as fast", button: "speedButton", index: 3,
              option: "speed", value: 1.5, name: "播放速度 1.5×" },
        ];
    }

    function test_choicesAreTakenFromTheirMenus(data) {
        startRange4();
        const button = bar[data.button];
        mouseClick(button);
        tryCompare(button.menu, "opened", true);
        const item = button.menu.itemAt(data.index);
        mouseClick(item);
        tryCompare(button.menu, "visible", false);
        compare(AppProviders.recitationOptions[data.option], data.value);
        compare(button.Accessible.name, data.name);
    }

    function test_playingOnIsSwitchedOnTheBar() {
        startRange4();
        mouseClick(bar.playOnSwitch);
        verify(AppProviders.recitationOptions.continuous);
        mouseClick(bar.playOnSwitch);
        verify(!AppProviders.recitationOptions.continuous);
    }
}

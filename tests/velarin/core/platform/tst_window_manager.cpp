/*
 * Checks how WindowManager prepares, shows, raises and places a QQuickWindow. Each data-driven
 * test first puts the window into a state a reader might have left it in. It then calls the
 * manager and compares the window's states, visibility, sizes and focus. prepareAndShow runs as a
 * task, and awaitTask waits on it before any check. bringToFront is checked as soon as it returns,
 * except for focus, which is polled. The centring test calls the static centredIn directly, with
 * no window at all.
 */
#include "core/platform/window_manager.h"
#include "support/await_task.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>

using namespace velarin;
using velarin::testing::awaitTask;

class TestWindowManager : public QObject {
    Q_OBJECT

private slots:
    // Each row is the state the window is in before the manager sees it; minimised and maximised
    // together is how a window looks when it was minimised from maximised.
    void windowOpensNormalAtItsSizeCentred_data() {
        QTest::addColumn<Qt::WindowStates>("leftBehind");
        QTest::newRow("normal") << Qt::WindowStates(Qt::WindowNoState);
        QTest::newRow("full screen") << Qt::WindowStates(Qt::WindowFullScreen);
        QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized);
        QTest::newRow("minimised") << Qt::WindowStates(Qt::WindowMinimized);
        QTest::newRow("minimised and maximised") << (Qt::WindowMinimized | Qt::WindowMaximized);
    }
    void windowOpensNormalAtItsSizeCentred() {
        QFETCH(Qt::WindowStates, leftBehind);
        QQuickWindow window;
        // The 300 by 200 size differs from the expected size, so the size check below shows that
        // the manager resized the window rather than keeping what it found.
        window.resize(300, 200);
        window.setWindowStates(leftBehind);
        WindowManager manager(window);
        awaitTask(manager.prepareAndShow());

        QCOMPARE(window.windowStates(), Qt::WindowStates(Qt::WindowNoState));
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), QSize(1024, 768));
        QCOMPARE(window.minimumSize(), QSize(1024, 768));
        QCOMPARE(window.color(), QColor(Qt::transparent));
        // The expected centre comes from the screen under the pointer, so the manager must place
        // the window on that screen too.
        const QRect available = WindowManager::screenUnderPointer()->availableGeometry();
        // The offscreen platform may shift the window by its frame margin.
        const QPoint offset = window.geometry().center() - available.center();
        // The allowance of 4 is the summed x and y distance, so a shift of 3 across and 1 down
        // still passes.
        QVERIFY2(offset.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
    }

    // Asked for by a later start of the application, whatever the reader left the window as.
    void bringingToFrontUndoesOnlyMinimising_data() {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<Qt::WindowStates>("before");
        QTest::addColumn<Qt::WindowStates>("after");
        const Qt::WindowStates normal(Qt::WindowNoState);
        QTest::newRow("normal") << true << normal << normal;
        QTest::newRow("hidden") << false << normal << normal;
        QTest::newRow("minimised") << true << Qt::WindowStates(Qt::WindowMinimized) << normal;
        QTest::newRow("maximised") << true << Qt::WindowStates(Qt::WindowMaximized)
                                   << Qt::WindowStates(Qt::WindowMaximized);
        QTest::newRow("minimised from maximised")
            << true << (Qt::WindowMinimized | Qt::WindowMaximized)
            << Qt::WindowStates(Qt::WindowMaximized);
        QTest::newRow("full screen") << true << Qt::WindowStates(Qt::WindowFullScreen)
                                     << Qt::WindowStates(Qt::WindowFullScreen);
    }
    void bringingToFrontUndoesOnlyMinimising() {
        QFETCH(bool, shown);
        QFETCH(Qt::WindowStates, before);
        QFETCH(Qt::WindowStates, after);
        QQuickWindow window;
        QQuickWindow other;
        // Another window takes focus first; without it the focus check below could pass on a
        // window that already had focus.
        other.show();
        other.requestActivate();
        QTRY_COMPARE(QGuiApplication::focusWindow(), &other);
        window.setWindowStates(before);
        window.setVisible(shown);

        // The manager is a temporary destroyed at the end of this statement, so the states checked
        // next must already be set when bringToFront returns.
        WindowManager(window).bringToFront();
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowStates(), after);
        // Activation reaches the platform asynchronously, so focus is polled until it arrives or
        // the timeout ends.
        QTRY_COMPARE(QGuiApplication::focusWindow(), &window);
    }

    // The rectangles are available areas: one at the origin, one offset to the right like a second
    // monitor, and one pushed down by a 32 pixel panel.
    void centringKeepsTheSizeOnAnyScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::newRow("large screen") << QRect(0, 0, 1920, 1080);
        QTest::newRow("second screen to the right") << QRect(1920, 0, 2560, 1440);
        QTest::newRow("screen with a top panel") << QRect(0, 32, 1600, 868);
    }
    void centringKeepsTheSizeOnAnyScreen() {
        QFETCH(QRect, available);
        // centredIn is static and takes the area and the size as arguments, so no screen or window
        // is needed here.
        const QRect geometry = WindowManager::centredIn(available, WindowManager::windowSize);
        QCOMPARE(geometry.size(), WindowManager::windowSize);
        QCOMPARE(geometry.center(), available.center());
    }
};

QTEST_MAIN(TestWindowManager)
#include "tst_window_manager.moc"

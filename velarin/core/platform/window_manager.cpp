/*
 * Brings the host window back to a normal state, sizes and centres it on the pointer's screen,
 * then shows and focuses it. prepareAndShow has no suspension point and finishes within its first
 * call.
 */
#include "window_manager.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QWindow>

namespace velarin {

QCoro::Task<> WindowManager::prepareAndShow() {
    restoreNormalState();
    applyStartupGeometry();
    m_window.show();
    m_window.requestActivate();
    co_return;
}

void WindowManager::restoreNormalState() {
    Qt::WindowStates states = m_window.windowStates();
    if (states.testFlag(Qt::WindowFullScreen))
        states.setFlag(Qt::WindowFullScreen, false);
    if (states.testFlag(Qt::WindowMaximized))
        states.setFlag(Qt::WindowMaximized, false);
    if (states.testFlag(Qt::WindowMinimized))
        states.setFlag(Qt::WindowMinimized, false);
    m_window.setWindowStates(states);
}

void WindowManager::applyStartupGeometry() {
    QScreen *screen = screenUnderPointer();
    if (screen)
        m_window.setScreen(screen);
    // The minimum size equals the startup size, so the window cannot be shrunk below it.
    m_window.setMinimumSize(windowSize);
    // With no screen the window is placed at the origin. Example: an available area of 1920×1080
    // at 0,0 centres a 1024×768 window with its top-left corner at 448,156.
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), windowSize);
    m_window.setGeometry(centredIn(available, windowSize));
    // Only a QQuickWindow gets a transparent clear colour.
    if (auto *quickWindow = qobject_cast<QQuickWindow *>(&m_window))
        quickWindow->setColor(Qt::transparent);
    m_window.setFlag(Qt::Tool, false); // shown in the task bar
}

void WindowManager::bringToFront() {
    m_window.setWindowStates(m_window.windowStates() & ~Qt::WindowMinimized);
    // Not show(): on the desktop it is showNormal(), which would leave maximised and full screen.
    m_window.setVisible(true);
    m_window.raise();
    m_window.requestActivate();
}

QScreen *WindowManager::screenUnderPointer() {
    if (QScreen *screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

QRect WindowManager::centredIn(const QRect &available, QSize size) {
    QRect geometry(QPoint(), size);
    geometry.moveCenter(available.center());
    return geometry;
}

} // namespace velarin

#pragma once

#include <QCoro/QCoroTask>
#include <QRect>
#include <QSize>

class QScreen;
class QWindow;

namespace velarin {

// Prepares the frameless host window: brings it back to a normal window, sizes and centres it,
// then shows and focuses it.
class WindowManager {
public:
    static constexpr QSize windowSize{1024, 768};

    explicit WindowManager(QWindow &window) : m_window(window) {}

    // The whole handshake; resumes once the window is shown and focused.
    QCoro::Task<> prepareAndShow();

    // Leaves full screen, maximised and minimised states, in that order.
    void restoreNormalState();
    void applyStartupGeometry();
    // Shows the window in front and focused, out of the task bar if minimised; a maximised or
    // full-screen window stays so.
    void bringToFront();

    // The screen whose area holds the pointer, the primary screen when none does.
    static QScreen *screenUnderPointer();
    static QRect centredIn(const QRect &available, QSize size);

private:
    QWindow &m_window;
};

} // namespace velarin

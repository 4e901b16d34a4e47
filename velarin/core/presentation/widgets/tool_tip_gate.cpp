#include "tool_tip_gate.h"

#include <QCoreApplication>
#include <QEvent>

namespace velarin {

void ToolTipGate::close() {
    if (!m_open)
        return;
    setOpen(false);
    QCoreApplication::instance()->installEventFilter(this);
}

bool ToolTipGate::eventFilter(QObject *watched, QEvent *event) {
    // A synthetic hover sent after a frame is not a move; only the pointer's own events count.
    if (event->type() == QEvent::MouseMove) {
        QCoreApplication::instance()->removeEventFilter(this);
        setOpen(true);
    }
    return QObject::eventFilter(watched, event);
}

void ToolTipGate::setOpen(bool open) {
    m_open = open;
    emit openChanged();
}

} // namespace velarin

#include "navigator_handle.h"

namespace velarin {

void NavigatorHandle::setView(QQuickItem *view) {
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
}

} // namespace velarin

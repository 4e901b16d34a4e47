/*
 * Creates the fixed-palette theme singleton and decides which signals its screen-size setter
 * emits.
 */
#include "light_theme.h"

#include <QQmlEngine>

namespace velarin {

LightTheme *LightTheme::create(QQmlEngine *, QJSEngine *) {
    // Built once with CppOwnership, so no QML engine deletes it; the engine arguments are unused.
    static LightTheme *theme = [] {
        auto *created = new LightTheme;
        QQmlEngine::setObjectOwnership(created, QQmlEngine::CppOwnership);
        return created;
    }();
    return theme;
}

void LightTheme::setScreenSize(QSizeF size) {
    if (size == m_config.screenSize())
        return;
    const ScreenConfig before = m_config;
    m_config = ScreenConfig(size);
    emit screenSizeChanged();
    // changed fires only when the metrics differ from before the resize.
    if (!m_config.hasSameMetrics(before))
        emit changed();
}

} // namespace velarin

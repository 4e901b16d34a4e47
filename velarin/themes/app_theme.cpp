/*
 * Creates the theme singleton and decides which change signals each setter emits.
 */
#include "app_theme.h"

#include <QQmlEngine>

namespace velarin {

AppTheme *AppTheme::create(QQmlEngine *, QJSEngine *) {
    return instance();
}

AppTheme *AppTheme::instance() {
    // Built once, on the first call, with no parent; CppOwnership stops any QML engine from
    // deleting it.
    static AppTheme *theme = [] {
        auto *created = new AppTheme(nullptr);
        QQmlEngine::setObjectOwnership(created, QQmlEngine::CppOwnership);
        return created;
    }();
    return theme;
}

void AppTheme::setScreenSize(QSizeF size) {
    if (size == m_config.screenSize())
        return;
    const ScreenConfig before = m_config;
    m_config = ScreenConfig(size);
    emit screenSizeChanged();
    // changed fires only when hasSameMetrics reports a difference, so a resize within one step
    // emits screenSizeChanged alone.
    if (!m_config.hasSameMetrics(before))
        emit changed();
}

void AppTheme::setDark(bool dark) {
    const Palette *palette = dark ? &Palette::dark() : &Palette::light();
    // Palettes are compared by address, so choosing the scheme already in use emits nothing.
    if (palette == m_palette)
        return;
    m_palette = palette;
    emit paletteChanged();
}

MarkColors AppTheme::marks() const {
    return MarkColors::of(*m_palette);
}

} // namespace velarin

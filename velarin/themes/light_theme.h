/*
 * Exposes to QML a theme with fixed colours and a ScreenConfig built from the window size. The
 * colours and font families are CONSTANT members. Only two signals exist: screenSizeChanged for
 * the size itself, and changed for the text styles and control sizes, which all derive from
 * m_config. Size getters choose fixed numbers by the config's mobile or tablet flag, and text
 * styles multiply a base size by the config's font scale.
 */
#pragma once

#include "core/presentation/widgets/responsive_builder.h"
#include "text_style.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace velarin {

// The application's one theme: palette, font families, and a text scale and control sizes that
// follow the window's width. The window sets `screenSize`; every view reads the rest, which
// changes only at the widths and heights where a scale or size steps, not on every pixel of a
// resize.
class LightTheme : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY screenSizeChanged)
    Q_PROPERTY(velarin::ScreenConfig config READ config NOTIFY changed)

    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor barColor MEMBER barColor CONSTANT)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground CONSTANT)
    Q_PROPERTY(QColor textColor MEMBER textColor CONSTANT)
    Q_PROPERTY(QColor drawerColor MEMBER drawerColor CONSTANT)
    Q_PROPERTY(QColor readingTextColor MEMBER readingTextColor CONSTANT)

    Q_PROPERTY(QString defaultFamily MEMBER defaultFamily CONSTANT)
    Q_PROPERTY(QString quranFamily MEMBER quranFamily CONSTANT)
    Q_PROPERTY(QString arabicUiFamily MEMBER arabicUiFamily CONSTANT)
    Q_PROPERTY(QString labelFamily MEMBER labelFamily CONSTANT)
    Q_PROPERTY(QString iconFamily MEMBER iconFamily CONSTANT)

    Q_PROPERTY(velarin::TextStyle headlineLarge READ headlineLarge NOTIFY changed)
    Q_PROPERTY(velarin::TextStyle headlineMedium READ headlineMedium NOTIFY changed)
    Q_PROPERTY(velarin::TextStyle headlineSmall READ headlineSmall NOTIFY changed)
    Q_PROPERTY(velarin::TextStyle titleLarge READ titleLarge NOTIFY changed)
    Q_PROPERTY(velarin::TextStyle titleMedium READ titleMedium NOTIFY changed)
    Q_PROPERTY(velarin::TextStyle titleSmall READ titleSmall NOTIFY changed)
    Q_PROPERTY(velarin::TextStyle bodyLarge READ bodyLarge NOTIFY changed)
    Q_PROPERTY(velarin::TextStyle bodyMedium READ bodyMedium NOTIFY changed)
    Q_PROPERTY(velarin::TextStyle bodySmall READ bodySmall NOTIFY changed)

    Q_PROPERTY(double iconSize READ iconSize NOTIFY changed)
    Q_PROPERTY(double toolbarHeight READ toolbarHeight NOTIFY changed)
    Q_PROPERTY(double appBarToolbarHeight READ appBarToolbarHeight NOTIFY changed)
    Q_PROPERTY(double appBarActionSpacing READ appBarActionSpacing NOTIFY changed)
    Q_PROPERTY(double buttonMinHeight READ buttonMinHeight NOTIFY changed)
    Q_PROPERTY(double inputHorizontalPadding READ inputHorizontalPadding NOTIFY changed)
    Q_PROPERTY(double inputVerticalPadding READ inputVerticalPadding NOTIFY changed)
    Q_PROPERTY(double listTileVerticalPadding READ listTileVerticalPadding NOTIFY changed)
public:
    // Unlike AppTheme, default-constructible, with the parent left null; create() is still what
    // hands out the shared object.
    explicit LightTheme(QObject *parent = nullptr) : QObject(parent) {}
    static LightTheme *create(QQmlEngine *, QJSEngine *);

    // Fixed when constructed and exposed as CONSTANT, so no signal ever fires for a colour.
    const QColor accent{0xE4, 0x94, 0x23};
    const QColor barColor{0x80, 0x00, 0x00};
    const QColor pageBackground{0xEE, 0xF2, 0xF6};
    const QColor textColor{0x70, 0x72, 0x89};
    const QColor drawerColor{0x3F, 0x50, 0x60};
    // The fourth argument is alpha, so reading text is a translucent black that blends with
    // whatever lies beneath.
    const QColor readingTextColor{0, 0, 0, 0xDE};

    // Family names the application registers for its bundled fonts.
    const QString defaultFamily = QStringLiteral("times_new_roman");
    const QString quranFamily = QStringLiteral("hafs");
    const QString arabicUiFamily = QStringLiteral("dubai");
    const QString labelFamily = QStringLiteral("tahoma");
    const QString iconFamily = QStringLiteral("Material Icons");

    // Returns what setScreenSize last stored in the config.
    QSizeF screenSize() const { return m_config.screenSize(); }
    void setScreenSize(QSizeF size);
    // Returns a copy; QML sees a new value only when changed fires.
    ScreenConfig config() const { return m_config; }

    // Base sizes are scaled by the config's font scale; a factor of 0.9 makes headlineLarge 20 ×
    // 0.9 = 18.
    TextStyle headlineLarge() const { return style(20); }
    TextStyle headlineMedium() const { return style(18); }
    TextStyle headlineSmall() const { return style(17); }
    TextStyle titleLarge() const { return style(16); }
    TextStyle titleMedium() const { return style(15); }
    TextStyle titleSmall() const { return style(14); }
    // Only the body styles set a line height of 1.4; the others leave it at 0.
    TextStyle bodyLarge() const { return style(15, 1.4); }
    TextStyle bodyMedium() const { return style(14, 1.4); }
    TextStyle bodySmall() const { return style(12, 1.4); }

    // Scales a base of 23; an icon scale factor of 2 gives 46.
    double iconSize() const { return m_config.iconScaleFactor() * 23; }
    double toolbarHeight() const { return m_config.isMobile() ? 50 : 70; }
    // The application bar of every page, and the space beside its search button.
    double appBarToolbarHeight() const { return m_config.isMobile() ? 60 : 80; }
    // Follows the tablet flag, while the other sizes follow the mobile one.
    double appBarActionSpacing() const { return m_config.isTablet() ? 8 : 1; }
    double buttonMinHeight() const { return m_config.isMobile() ? 50 : 65; }
    double inputHorizontalPadding() const { return m_config.isMobile() ? 12 : 20; }
    double inputVerticalPadding() const { return m_config.isMobile() ? 8 : 20; }
    // Mobile list tiles get no vertical padding.
    double listTileVerticalPadding() const { return m_config.isMobile() ? 0 : 10; }

signals:
    // Emitted on every real size change, even when changed is not.
    void screenSizeChanged();
    // The scales and sizes changed.
    void changed();

private:
    // lineHeight defaults to 0 for the headline and title styles.
    TextStyle style(double baseSize, double lineHeight = 0) const {
        return {.size = baseSize * m_config.fontScaleFactor(), .lineHeight = lineHeight};
    }

    // A default ScreenConfig until the window first sets screenSize.
    ScreenConfig m_config;
};

} // namespace velarin

/*
 * Exposes to QML one theme object that holds the current palette and a ScreenConfig built from the
 * window size. Three signals split the properties: screenSizeChanged for the size itself,
 * paletteChanged for every colour and the mark colours, and changed for the text styles and
 * control sizes, which all derive from m_config. Colour getters read through a pointer to the
 * light or dark Palette, so switching schemes only swaps that pointer. Size getters choose fixed
 * numbers by the config's mobile or tablet flag, and text styles multiply a base size by the
 * config's font scale.
 */
#pragma once

#include "core/presentation/widgets/responsive_builder.h"
#include "mark_colors.h"
#include "palette.h"
#include "text_style.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace velarin {

// The application's theme: the light or dark palette, font families, and a text scale and control
// sizes that follow the window's width. The window sets `screenSize`; every view reads the rest,
// which changes only at the widths and heights where a scale or size steps, not on every pixel of a
// resize.
class AppTheme : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(QSizeF screenSize READ screenSize WRITE setScreenSize NOTIFY screenSizeChanged)
    Q_PROPERTY(velarin::ScreenConfig config READ config NOTIFY changed)

    // The colours of the scheme in use, by role (see Palette).
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY paletteChanged)
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY paletteChanged)
    Q_PROPERTY(QColor barColor READ barColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor drawerColor READ drawerColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY paletteChanged)
    Q_PROPERTY(QColor arabicBox READ arabicBox NOTIFY paletteChanged)
    Q_PROPERTY(QColor dialogHeader READ dialogHeader NOTIFY paletteChanged)
    Q_PROPERTY(QColor previewBox READ previewBox NOTIFY paletteChanged)
    Q_PROPERTY(QColor sizeBox READ sizeBox NOTIFY paletteChanged)
    Q_PROPERTY(QColor sheetAccent READ sheetAccent NOTIFY paletteChanged)
    Q_PROPERTY(QColor noticeBox READ noticeBox NOTIFY paletteChanged)
    Q_PROPERTY(QColor toast READ toast NOTIFY paletteChanged)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY paletteChanged)
    Q_PROPERTY(QColor modalDim READ modalDim NOTIFY paletteChanged)
    Q_PROPERTY(QColor divider READ divider NOTIFY paletteChanged)
    Q_PROPERTY(QColor sectionBorder READ sectionBorder NOTIFY paletteChanged)
    Q_PROPERTY(QColor sizeBoxBorder READ sizeBoxBorder NOTIFY paletteChanged)
    Q_PROPERTY(QColor recitationHighlight READ recitationHighlight NOTIFY paletteChanged)
    Q_PROPERTY(QColor selectedVerse READ selectedVerse NOTIFY paletteChanged)
    Q_PROPERTY(QColor searchMark READ searchMark NOTIFY paletteChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY paletteChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor readingTextColor READ readingTextColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor iconColor READ iconColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor strongText READ strongText NOTIFY paletteChanged)
    Q_PROPERTY(QColor onBar READ onBar NOTIFY paletteChanged)
    Q_PROPERTY(QColor onBarMuted READ onBarMuted NOTIFY paletteChanged)
    Q_PROPERTY(QColor onDrawerMuted READ onDrawerMuted NOTIFY paletteChanged)
    Q_PROPERTY(QColor drawerArrow READ drawerArrow NOTIFY paletteChanged)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY paletteChanged)
    Q_PROPERTY(QColor selectedChapter READ selectedChapter NOTIFY paletteChanged)
    Q_PROPERTY(QColor sheetHeading READ sheetHeading NOTIFY paletteChanged)
    Q_PROPERTY(QColor sizeBoxText READ sizeBoxText NOTIFY paletteChanged)
    Q_PROPERTY(QColor noticeText READ noticeText NOTIFY paletteChanged)
    Q_PROPERTY(QColor onToast READ onToast NOTIFY paletteChanged)
    Q_PROPERTY(QColor focusedField READ focusedField NOTIFY paletteChanged)
    Q_PROPERTY(QColor fieldLine READ fieldLine NOTIFY paletteChanged)
    Q_PROPERTY(QColor link READ link NOTIFY paletteChanged)
    Q_PROPERTY(QColor splashTitle READ splashTitle NOTIFY paletteChanged)
    Q_PROPERTY(velarin::MarkColors marks READ marks NOTIFY paletteChanged)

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
    // Not default-constructible: QML would construct its own rather than call create().
    explicit AppTheme(QObject *parent) : QObject(parent) {}
    // QML's singleton factory; it ignores both engines and returns instance(), so QML and C++
    // share one object.
    static AppTheme *create(QQmlEngine *, QJSEngine *);
    // The one the views see.
    static AppTheme *instance();

    // True only while m_palette points at the dark palette; the light palette is the default.
    bool dark() const { return m_palette == &Palette::dark(); }
    void setDark(bool dark);
    // Not a QML property; gives C++ callers the whole palette in use.
    const Palette &palette() const { return *m_palette; }
    // Built anew from the current palette on each read, so it follows paletteChanged like the
    // plain colours.
    MarkColors marks() const;
    // Each colour getter reads the current palette, so all of them change together when setDark
    // swaps it.
    QColor pageBackground() const { return m_palette->pageBackground; }
    QColor barColor() const { return m_palette->barColor; }
    QColor drawerColor() const { return m_palette->drawerColor; }
    QColor surface() const { return m_palette->surface; }
    QColor arabicBox() const { return m_palette->arabicBox; }
    QColor dialogHeader() const { return m_palette->dialogHeader; }
    QColor previewBox() const { return m_palette->previewBox; }
    QColor sizeBox() const { return m_palette->sizeBox; }
    QColor sheetAccent() const { return m_palette->sheetAccent; }
    QColor noticeBox() const { return m_palette->noticeBox; }
    QColor toast() const { return m_palette->toast; }
    QColor scrim() const { return m_palette->scrim; }
    QColor modalDim() const { return m_palette->modalDim; }
    QColor divider() const { return m_palette->divider; }
    QColor sectionBorder() const { return m_palette->sectionBorder; }
    QColor sizeBoxBorder() const { return m_palette->sizeBoxBorder; }
    QColor recitationHighlight() const { return m_palette->recitationHighlight; }
    // selectedVerse, recitationHighlight and searchMark also feed marks().
    QColor selectedVerse() const { return m_palette->selectedVerse; }
    QColor searchMark() const { return m_palette->searchMark; }
    QColor accent() const { return m_palette->accent; }
    QColor textColor() const { return m_palette->textColor; }
    QColor readingTextColor() const { return m_palette->readingTextColor; }
    QColor iconColor() const { return m_palette->iconColor; }
    QColor strongText() const { return m_palette->strongText; }
    QColor onBar() const { return m_palette->onBar; }
    QColor onBarMuted() const { return m_palette->onBarMuted; }
    QColor onDrawerMuted() const { return m_palette->onDrawerMuted; }
    QColor drawerArrow() const { return m_palette->drawerArrow; }
    QColor onAccent() const { return m_palette->onAccent; }
    QColor selectedChapter() const { return m_palette->selectedChapter; }
    QColor sheetHeading() const { return m_palette->sheetHeading; }
    QColor sizeBoxText() const { return m_palette->sizeBoxText; }
    QColor noticeText() const { return m_palette->noticeText; }
    QColor onToast() const { return m_palette->onToast; }
    QColor focusedField() const { return m_palette->focusedField; }
    QColor fieldLine() const { return m_palette->fieldLine; }
    QColor link() const { return m_palette->link; }
    // splashTitle is the last palette role exposed; a new role needs a property, a getter here and
    // a field in Palette.
    QColor splashTitle() const { return m_palette->splashTitle; }

    // Family names the application registers for its bundled fonts.
    const QString defaultFamily = QStringLiteral("times_new_roman");
    // These four are aliases that registerApplicationFonts maps onto bundled families; views must
    // use them rather than the real family names.
    const QString quranFamily = QStringLiteral("hafs");
    const QString arabicUiFamily = QStringLiteral("dubai");
    const QString labelFamily = QStringLiteral("tahoma");
    // Unlike the others, this is the font's own family name and is not mapped by
    // registerApplicationFonts.
    const QString iconFamily = QStringLiteral("Material Icons");

    // The size comes back from the config, so reading it returns what setScreenSize last stored.
    QSizeF screenSize() const { return m_config.screenSize(); }
    void setScreenSize(QSizeF size);
    // Returns a copy; QML sees a new value only when changed fires.
    ScreenConfig config() const { return m_config; }

    // Base sizes are scaled by the config's font scale; with a factor of 1.2, headlineLarge is 20
    // × 1.2 = 24.
    TextStyle headlineLarge() const { return style(20); }
    TextStyle headlineMedium() const { return style(18); }
    TextStyle headlineSmall() const { return style(17); }
    TextStyle titleLarge() const { return style(16); }
    TextStyle titleMedium() const { return style(15); }
    TextStyle titleSmall() const { return style(14); }
    // The body styles set a line height of 1.4; the headline and title styles leave it at 0.
    TextStyle bodyLarge() const { return style(15, 1.4); }
    TextStyle bodyMedium() const { return style(14, 1.4); }
    TextStyle bodySmall() const { return style(12, 1.4); }

    // Scales a base of 23; an icon scale factor of 1.5 gives 34.5.
    double iconSize() const { return m_config.iconScaleFactor() * 23; }
    // The mobile flag picks the smaller value here and in the other size getters that use it.
    double toolbarHeight() const { return m_config.isMobile() ? 50 : 70; }
    // The application bar of every page, and the space beside its search button.
    double appBarToolbarHeight() const { return m_config.isMobile() ? 60 : 80; }
    // The only size that follows the tablet flag rather than the mobile one.
    double appBarActionSpacing() const { return m_config.isTablet() ? 8 : 1; }
    double buttonMinHeight() const { return m_config.isMobile() ? 50 : 65; }
    double inputHorizontalPadding() const { return m_config.isMobile() ? 12 : 20; }
    double inputVerticalPadding() const { return m_config.isMobile() ? 8 : 20; }
    // Mobile list tiles get no vertical padding at all.
    double listTileVerticalPadding() const { return m_config.isMobile() ? 0 : 10; }

signals:
    // Emitted on every real size change, even when changed is not.
    void screenSizeChanged();
    // The scheme switched between light and dark.
    void paletteChanged();
    // The scales and sizes changed.
    void changed();

private:
    // lineHeight defaults to 0, which the headline and title styles rely on.
    TextStyle style(double baseSize, double lineHeight = 0) const {
        return {.size = baseSize * m_config.fontScaleFactor(), .lineHeight = lineHeight};
    }

    // A default ScreenConfig until the window first sets screenSize; setScreenSize replaces it
    // whole.
    ScreenConfig m_config;
    // Never null: it starts at the light palette, and setDark only sets it to the light or the
    // dark one.
    const Palette *m_palette = &Palette::light();
};

} // namespace velarin

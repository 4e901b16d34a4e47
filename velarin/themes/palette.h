#pragma once

#include <QColor>
#include <QList>

namespace velarin {

// The colours of one scheme, by the role they play on screen. The light scheme keeps the
// colours the application has always drawn; the dark one is for reading at night.
struct Palette {
    // Surfaces.
    QColor pageBackground;
    QColor barColor;     // the application bar, the search results bar
    QColor drawerColor;  // the drawer and the window's title strip under it
    QColor surface;      // cards, menus, dialogs, the search field, the settings card
    QColor arabicBox;    // the box around a range's verses
    QColor dialogHeader; // the band at the top of the about sheet
    QColor previewBox;   // the settings sheet's preview
    QColor sizeBox;      // an unchosen size on the settings sheet
    QColor sheetAccent;  // the settings sheet's header, slider and chosen size
    QColor noticeBox;    // an error inside a dialog (translucent, over the surface)
    QColor toast;        // (translucent, over the page)
    QColor scrim;        // under a sheet, drawn at about half opacity
    QColor modalDim;     // under a dialog (translucent)
    QColor divider;
    QColor sectionBorder; // around a range's sections
    QColor sizeBoxBorder;
    // Marks in the text.
    QColor recitationHighlight; // the verse being recited
    QColor selectedVerse;       // the verse the reader chose
    QColor searchMark;          // what a search matched
    // Text and icons.
    QColor accent;
    QColor textColor;        // labels and translations
    QColor readingTextColor; // the verses and the reading text
    QColor iconColor;        // icon buttons on a surface
    QColor strongText;       // dialog titles, the about text, what the reader types
    QColor onBar;            // text and icons on the bar, the drawer and the sheet's header
    QColor onBarMuted;       // a hint on the bar
    QColor onDrawerMuted;    // secondary text in the drawer
    QColor drawerArrow;      // the folding arrow of a drawer section
    QColor onAccent;         // icons on an accent button
    QColor selectedChapter;  // the current chapter's row text, on the accent
    QColor sheetHeading;     // the settings card's headings
    QColor sizeBoxText;
    QColor noticeText;
    QColor onToast;
    QColor focusedField; // the underline and label of the field being typed into
    QColor fieldLine;    // the underline of the other fields
    QColor link;         // links in the about text
    QColor splashTitle;  // the product's name on the splash

    static const Palette &light();
    static const Palette &dark();
};

// A text or icon colour and the surface it is drawn on, for checking that it can be read.
struct ColorPair {
    enum class Use {
        Text,        // 4.5:1
        LargeOrIcon, // 3:1: headings, bold titles and icons
    };

    const char *name;
    QColor Palette::*foreground;
    QColor Palette::*background;
    Use use;
    // Under a translucent background: what shows through it.
    QColor Palette::*beneath = nullptr;

    // The contrast ratio of the pair in `palette`, and the least it must reach.
    double contrastIn(const Palette &palette) const;
    double minimum() const;

    // Every pair the views draw.
    static const QList<ColorPair> &all();
};

} // namespace velarin

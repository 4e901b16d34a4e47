/*
 * Two fixed colour schemes and a table of foreground/background pairs to check them against.
 * light() and dark() each build their Palette once, as a function-local static, and return it by
 * reference. Each ColorPair names its colours by pointer to a Palette member, so one table
 * measures either scheme. contrastIn() reads those members from the palette it is given and passes
 * them to Contrast. minimum() gives the threshold that the result is held to.
 */
#include "palette.h"

#include "contrast.h"

namespace velarin {
namespace {

// Takes alpha as a whole number from 0 to 255, where QColor::fromRgbF takes fractions; for example
// 0xDE is 222/255, about 0.87, and 0x99 is 153/255, exactly 0.6.
QColor rgba(int r, int g, int b, int alpha) {
    return QColor(r, g, b, alpha);
}

} // namespace

const Palette &Palette::light() {
    // The designated initializers must follow Palette's declaration order, or the code will not
    // compile. A member left out stays a default-constructed QColor, which is invalid, so a new
    // Palette field needs an entry in both schemes.
    static const Palette palette{
        .pageBackground{0xEE, 0xF2, 0xF6},
        .barColor{0x80, 0x00, 0x00},
        .drawerColor{0x3F, 0x50, 0x60},
        .surface{Qt::white},
        .arabicBox{0xFB, 0xF5, 0xE6},
        .dialogHeader{0xEB, 0xEB, 0xEB},
        .previewBox{0xFA, 0xFA, 0xFA},
        .sizeBox{0xEE, 0xEE, 0xEE},
        .sheetAccent{0x80, 0x00, 0x00},
        .noticeBox = QColor::fromRgbF(0.5, 0, 0, 0.1),
        .toast = rgba(0, 0, 0, 0xDD),
        .scrim{Qt::black},
        // The style's own dim for dialogs in the light scheme.
        .modalDim = rgba(0x30, 0x30, 0x30, 0x99),
        .divider{0xE0, 0xE0, 0xE0},
        .sectionBorder{0xDA, 0xDD, 0xE3},
        .sizeBoxBorder{0xBD, 0xBD, 0xBD},
        .recitationHighlight{0xFF, 0xFF, 0x00},
        .selectedVerse{0xD6, 0xE6, 0xF7},
        .searchMark{0xFF, 0xD5, 0x9E},
        .accent{0xE4, 0x94, 0x23},
        .textColor{0x70, 0x72, 0x89},
        .readingTextColor = rgba(0, 0, 0, 0xDE),
        .iconColor{Qt::black},
        .strongText{Qt::black},
        .onBar{Qt::white},
        .onBarMuted = QColor::fromRgbF(1, 1, 1, 0.7),
        .onDrawerMuted = QColor::fromRgbF(1, 1, 1, 0.8),
        .drawerArrow = QColor::fromRgbF(0, 0, 0, 0.54),
        .onAccent{Qt::white},
        .selectedChapter = rgba(0, 0, 0, 0xDE),
        .sheetHeading{0x80, 0x00, 0x00},
        .sizeBoxText{0x75, 0x75, 0x75},
        .noticeText{0x80, 0x00, 0x00},
        .onToast{Qt::white},
        .focusedField{0x1E, 0x88, 0xE5},
        .fieldLine = QColor::fromRgbF(0, 0, 0, 0.42),
        .link{0x00, 0x00, 0xFF},
        .splashTitle{0x80, 0x00, 0x00},
    };
    // The static is built once, on the first call, and lives until the program ends, so callers
    // may keep this reference.
    return palette;
}

const Palette &Palette::dark() {
    // Lists the same members in the same order as light(). Some roles flip between the schemes,
    // such as onAccent and onToast, which are white and a near-black in light() but the other way
    // round here.
    static const Palette palette{
        .pageBackground{0x12, 0x14, 0x17},
        .barColor{0x4A, 0x12, 0x16},
        .drawerColor{0x1F, 0x27, 0x2F},
        .surface{0x1E, 0x22, 0x27},
        .arabicBox{0x29, 0x25, 0x1C},
        .dialogHeader{0x2A, 0x2F, 0x35},
        .previewBox{0x18, 0x1B, 0x1F},
        .sizeBox{0x2A, 0x2F, 0x35},
        .sheetAccent{0x9E, 0x32, 0x32},
        .noticeBox = QColor::fromRgbF(1, 0.5, 0.5, 0.12),
        .toast = rgba(0xE4, 0xE6, 0xEA, 0xF0),
        .scrim{Qt::black},
        .modalDim = rgba(0, 0, 0, 0x99),
        .divider{0x3A, 0x40, 0x47},
        .sectionBorder{0x3A, 0x40, 0x47},
        .sizeBoxBorder{0x4F, 0x56, 0x60},
        .recitationHighlight{0x5C, 0x52, 0x00},
        .selectedVerse{0x1F, 0x3D, 0x5C},
        .searchMark{0x4F, 0x32, 0x08},
        .accent{0xE4, 0x94, 0x23},
        .textColor{0xA9, 0xAC, 0xC2},
        .readingTextColor = rgba(0xFF, 0xFF, 0xFF, 0xDE),
        .iconColor = rgba(0xFF, 0xFF, 0xFF, 0xE6),
        .strongText{0xF2, 0xF2, 0xF2},
        .onBar{Qt::white},
        .onBarMuted = QColor::fromRgbF(1, 1, 1, 0.7),
        .onDrawerMuted = QColor::fromRgbF(1, 1, 1, 0.8),
        .drawerArrow = QColor::fromRgbF(1, 1, 1, 0.7),
        .onAccent{0x1A, 0x1A, 0x1A},
        .selectedChapter = rgba(0, 0, 0, 0xDE),
        .sheetHeading{0xF2, 0xA6, 0xA6},
        .sizeBoxText{0xB9, 0xBD, 0xC4},
        .noticeText{0xF2, 0xA6, 0xA6},
        .onToast{0x1B, 0x1D, 0x21},
        .focusedField{0x64, 0xB5, 0xF6},
        .fieldLine = QColor::fromRgbF(1, 1, 1, 0.54),
        .link{0x8A, 0xB4, 0xF8},
        .splashTitle{0xF2, 0xA6, 0xA6},
    };
    return palette;
}

double ColorPair::contrastIn(const Palette &palette) const {
    // Reading through the member pointer picks the same role from whichever scheme is passed in.
    const QColor &drawnOn = palette.*background;
    // beneath stays null for opaque backgrounds, and then the background is measured as it stands.
    // Only the error-box and toast pairs set it, because their backgrounds are translucent. Their
    // measure is then taken against whatever Contrast::over returns for the background and the
    // colour under it.
    const QColor shown = beneath ? Contrast::over(drawnOn, palette.*beneath) : drawnOn;
    // The foreground is passed on unchanged, translucent ones included, such as readingTextColor
    // with alpha 0xDE.
    return Contrast::ratio(palette.*foreground, shown);
}

double ColorPair::minimum() const {
    // The threshold follows each pair's own Use, not its colour. For example, accent counts as
    // LargeOrIcon on a card but as Text in the about header.
    return use == Use::Text ? Contrast::textMinimum : Contrast::largeTextAndIconMinimum;
}

const QList<ColorPair> &ColorPair::all() {
    using P = Palette;
    using enum ColorPair::Use;
    // Each entry fills name, foreground, background and use in that order; beneath is given only
    // where the background is translucent and otherwise takes its default of nullptr.
    static const QList<ColorPair> pairs{
        {"reading text on the page", &P::readingTextColor, &P::pageBackground, Text},
        {"reading text on a card", &P::readingTextColor, &P::surface, Text},
        {"verses in their box", &P::readingTextColor, &P::arabicBox, Text},
        {"verse being recited", &P::readingTextColor, &P::recitationHighlight, Text},
        {"chosen verse", &P::readingTextColor, &P::selectedVerse, Text},
        {"verse search mark", &P::readingTextColor, &P::searchMark, Text},
        {"text on the page", &P::textColor, &P::pageBackground, Text},
        {"text on a card", &P::textColor, &P::surface, Text},
        {"translation search mark", &P::textColor, &P::searchMark, Text},
        {"text in the size preview", &P::textColor, &P::previewBox, Text},
        {"accent icon on a card", &P::accent, &P::surface, LargeOrIcon},
        {"accent icon on the page", &P::accent, &P::pageBackground, LargeOrIcon},
        {"accent title on the about header", &P::accent, &P::dialogHeader, Text},
        {"icon on a card", &P::iconColor, &P::surface, LargeOrIcon},
        {"icon in the verses' box", &P::iconColor, &P::arabicBox, LargeOrIcon},
        {"dialog text", &P::strongText, &P::surface, Text},
        {"text on the bar", &P::onBar, &P::barColor, Text},
        {"hint on the bar", &P::onBarMuted, &P::barColor, Text},
        {"text in the drawer", &P::onBar, &P::drawerColor, Text},
        {"secondary text in the drawer", &P::onDrawerMuted, &P::drawerColor, Text},
        {"drawer section arrow", &P::drawerArrow, &P::drawerColor, LargeOrIcon},
        {"icon on an accent button", &P::onAccent, &P::accent, LargeOrIcon},
        {"current chapter in the drawer", &P::selectedChapter, &P::accent, Text},
        {"settings header and chosen size", &P::onBar, &P::sheetAccent, Text},
        {"settings headings", &P::sheetHeading, &P::surface, LargeOrIcon},
        {"unchosen size", &P::sizeBoxText, &P::sizeBox, Text},
        {"error in a dialog", &P::noticeText, &P::noticeBox, Text, &P::surface},
        {"toast", &P::onToast, &P::toast, Text, &P::pageBackground},
        {"field being typed into", &P::focusedField, &P::surface, Text},
        {"field underline", &P::fieldLine, &P::surface, LargeOrIcon},
        {"link in the about text", &P::link, &P::surface, Text},
        {"product name on the splash", &P::splashTitle, &P::pageBackground, LargeOrIcon},
    };
    // Built once, like the palettes, so callers can keep this reference and iterate over it
    // repeatedly.
    return pairs;
}

} // namespace velarin

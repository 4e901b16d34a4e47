#include "text_helpers.h"

#include "core/errors/failure.h"

#include <QRegularExpression>

namespace velarin {
namespace {

constexpr char16_t asciiZero = u'0';
constexpr char16_t alefWasla = u'\u0671';
constexpr char16_t alef = u'\u0627';
constexpr char16_t arabicIndicZero = u'\u0660';

bool isTashkeel(QChar unit) {
    const char16_t code = unit.unicode();
    return (code >= u'\u0610' && code <= u'\u061A') || (code >= u'\u064B' && code <= u'\u065F') ||
           code == u'\u0670';
}

bool isQuranicSignOrTatweel(QChar unit) {
    const char16_t code = unit.unicode();
    return (code >= u'\u06D6' && code <= u'\u06ED') || code == u'\u0640';
}

bool isOpenTanween(QChar unit) {
    const char16_t code = unit.unicode();
    return code >= u'\u08F0' && code <= u'\u08F2';
}

bool isBidirectionalMark(QChar unit) {
    const char16_t code = unit.unicode();
    return code >= u'\u200B' && code <= u'\u200F';
}

// The letters written several ways, and the one spelling matching gives them.
struct LetterForm {
    char16_t written;
    char16_t folded;
};
constexpr LetterForm letterForms[] = {
    {u'\u0623', alef},                              // alef with hamza above
    {u'\u0625', alef},                              // alef with hamza below
    {u'\u0622', alef},                              // alef with madda
    {alefWasla, alef},      {u'\u0649', u'\u064A'}, // alef maksura → yeh
    {u'\u0629', u'\u0647'},                         // teh marbuta → heh
    {u'\u0624', u'\u0648'},                         // waw with hamza → waw
    {u'\u0626', u'\u064A'},                         // yeh with hamza → yeh
};

// The stored open tanween and its standard code point.
struct OpenTanween {
    char16_t stored;
    char16_t standard;
};
constexpr OpenTanween openTanweens[] = {
    {u'\u0657', u'\u08F0'}, // fathatan
    {u'\u065E', u'\u08F1'}, // dammatan
    {u'\u0656', u'\u08F2'}, // kasratan
};

// Replaces each digit of the run starting at `fromZero` by the digit of the same value in the run
// starting at `toZero`; every other unit stays.
QString replaceDigits(const QString &text, char16_t fromZero, char16_t toZero) {
    QString result = text;
    for (QChar &unit : result)
        if (unit.unicode() >= fromZero && unit.unicode() <= fromZero + 9)
            unit = QChar(char16_t(toZero + (unit.unicode() - fromZero)));
    return result;
}

qint64 parseDecimalRun(QStringView digits) {
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, 10);
    if (!ok)
        throw FormatError(QStringLiteral("Number out of range: %1").arg(digits));
    return value;
}

} // namespace

QString TextHelpers::removeTashkeel(const QString &text) {
    return QString(text).removeIf(isTashkeel);
}

QString TextHelpers::foldForSearch(const QString &text) {
    return removeTashkeel(text)
        .removeIf(isQuranicSignOrTatweel)
        .removeIf(isOpenTanween)
        .replace(alefWasla, alef);
}

QChar TextHelpers::foldUnitForMatching(QChar unit) {
    if (isTashkeel(unit) || isQuranicSignOrTatweel(unit) || isOpenTanween(unit) ||
        isBidirectionalMark(unit))
        return QChar();
    for (const LetterForm &form : letterForms)
        if (unit.unicode() == form.written)
            return QChar(form.folded);
    return unit;
}

QString TextHelpers::foldForMatching(const QString &text) {
    QString folded = foldForSearch(text);
    for (QChar &unit : folded)
        unit = foldUnitForMatching(unit);
    return folded.remove(QChar());
}

QString TextHelpers::standardArabic(const QString &text) {
    QString result = text;
    for (const OpenTanween &tanween : openTanweens)
        result.replace(QChar(tanween.stored), QChar(tanween.standard));
    return result;
}

QString TextHelpers::removeHtmlTags(const QString &text) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return QString(text).remove(tag);
}

QString TextHelpers::convertToArabicNumbers(const QString &text) {
    return replaceDigits(text, asciiZero, arabicIndicZero);
}

QString TextHelpers::convertToEnglishNumbers(const QString &text) {
    return replaceDigits(text, arabicIndicZero, asciiZero);
}

QList<qint64> TextHelpers::extractNumbersFromString(const QString &text) {
    // [0-9], not \d: only ASCII digits count.
    static const QRegularExpression digitRun(QStringLiteral("[0-9]+"));
    QList<qint64> numbers;
    for (const QRegularExpressionMatch &match : digitRun.globalMatch(text))
        numbers.append(parseDecimalRun(match.capturedView()));
    return numbers;
}

} // namespace velarin

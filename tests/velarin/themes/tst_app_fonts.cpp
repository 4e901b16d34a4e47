/*
 * Checks, against the bundled database, that the fonts the reading views ask for have a glyph for
 * every character drawn. FontChain loads a family, or its substitute list, as raw fonts and
 * reports the characters none of them covers. Findings gathers those sets, with where each was
 * seen, into one failure message. Both tests walk all chapters through the repositories, awaiting
 * each task, and pass the texts through helpers such as standardArabic and removeHtmlTags first.
 */
#include "core/utils/helpers.h"
#include "features/enterpretations/data/models/chapter_introduction.h"
#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/data/models/verse.h"
#include "features/enterpretations/domain/repositories/chapter_repository.h"
#include "features/enterpretations/domain/repositories/range_repository.h"
#include "features/enterpretations/domain/repositories/verse_repository.h"
#include "features/enterpretations/presentation/constants/chapter_chinese_names.h"
#include "features/enterpretations/presentation/constants/chapter_metadata.h"
#include "support/await_task.h"
#include "support/range_pages.h"
#include "support/temporary_app.h"
#include "themes/app_fonts.h"
#include "themes/app_theme.h"

#include <QFont>
#include <QRawFont>
#include <QSet>
#include <QTest>

using namespace velarin;
using namespace velarin::testing;

namespace {

// Chapters are walked from 1 to this count, and the constant tables are indexed with chapter - 1.
constexpr qint64 chapterCount = 114;

// The fonts Qt tries, in order, for a family the views ask for: the family itself, then its
// substitutes. A character none of them has would be drawn by whatever the system offers.
class FontChain {
public:
    explicit FontChain(const QString &family, bool withSubstitutes = true) {
        // With no substitutes, the chain holds only QFont::substitute(family); with them, the name
        // is replaced by the family's substitute list.
        QStringList families{QFont::substitute(family)};
        if (withSubstitutes)
            families = QFont::substitutes(family);
        for (const QString &name : families)
            m_fonts.append(QRawFont::fromFont(QFont(name)));
    }

    bool covers(char32_t character) const {
        // A character counts as covered when any font in the chain supports it.
        return std::any_of(m_fonts.cbegin(), m_fonts.cend(), [character](const QRawFont &font) {
            return font.supportsCharacter(character);
        });
    }

    // The characters of `text` no font of the chain has, line breaks and tabs aside.
    QSet<char32_t> missingIn(const QString &text) const {
        QSet<char32_t> missing;
        for (char32_t character : text.toUcs4())
            if (!QChar::isSpace(character) || character == U' ')
                if (!covers(character))
                    missing.insert(character);
        return missing;
    }

private:
    QList<QRawFont> m_fonts;
};

// Turns characters into sorted, zero-padded, upper-case hex names, for example U+0627, so the
// failure message is stable from run to run.
QString codePoints(const QSet<char32_t> &characters) {
    QStringList names;
    for (char32_t character : characters)
        names << QStringLiteral("U+%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
    names.sort();
    return names.join(QLatin1Char(' '));
}

// One app with the bundled database installed serves both tests as a member, so the database is
// installed only once per run.
std::unique_ptr<TemporaryApp> appWithBundledDatabase() {
    auto app = std::make_unique<TemporaryApp>();
    app->installBundledDatabase();
    return app;
}

} // namespace

// Every character the reading views draw has a glyph in the font they ask for, so no reader sees
// a mark borrowed from another font.
class TestAppFonts : public QObject {
    Q_OBJECT

    const std::unique_ptr<TemporaryApp> m_app = appWithBundledDatabase();
    // A parentless AppTheme is used here only for its family names.
    const AppTheme m_theme{nullptr};

    // Collects where each missing character was first met, for one failure message.
    struct Findings {
        QSet<char32_t> missing;
        QStringList places;

        // Empty sets add nothing. Every missing character is kept, but only the first ten places
        // are recorded to keep the message short.
        void add(const QSet<char32_t> &found, const QString &place) {
            if (found.isEmpty())
                return;
            missing += found;
            if (places.size() < 10)
                places << place + QStringLiteral(": ") + codePoints(found);
        }
        QByteArray report() const { return places.join(QLatin1Char('\n')).toUtf8(); }
    };

private slots:
    // Fonts are registered once before any test builds a FontChain; the call must return an empty
    // list.
    void initTestCase() { QCOMPARE(registerApplicationFonts(), QStringList()); }

    // The verse font alone: a substitute would draw an Arabic mark in a foreign shape.
    void everyVerseAsShownHasItsGlyphsInTheVerseFont() {
        const FontChain verseFont(m_theme.quranFamily, false);
        RangeRepository &ranges = m_app->container().read(rangeRepositoryProvider);
        VerseRepository &verses = m_app->container().read(verseRepositoryProvider);
        Findings findings;
        int verseCount = 0;
        for (qint64 chapter = 1; chapter <= chapterCount; ++chapter)
            for (const Range &range : awaitTask(ranges.getChapterRanges(chapter)))
                for (const Verse &verse : awaitTask(verses.get(range.id))) {
                    ++verseCount;
                    // Verse text is checked after standardArabic, which matches the form these
                    // checks treat as shown.
                    findings.add(verseFont.missingIn(Helpers::standardArabic(verse.content)),
                                 QStringLiteral("verse %1:%2").arg(chapter).arg(verse.order));
                }
        // Checking the total guards against a walk that skipped ranges and so passed without
        // checking anything.
        QCOMPARE(verseCount, 6236);
        // The digits are converted to Arabic numerals, with the spaces around them checked too.
        findings.add(
            verseFont.missingIn(Helpers::convertToArabicNumbers(QStringLiteral(" 0123456789 "))),
            QStringLiteral("verse numbers"));
        QVERIFY2(findings.missing.isEmpty(), findings.report().constData());
    }

    void chineseTextsHaveTheirGlyphsInTheFontsTheViewsAskFor() {
        const FontChain readingFont(m_theme.defaultFamily);
        // Introductions and Arabic chapter names are checked against the arabicUiFamily chain,
        // with its substitutes.
        const FontChain introductionFont(m_theme.arabicUiFamily);
        ChapterRepository &chapters = m_app->container().read(chapterRepositoryProvider);
        RangeRepository &ranges = m_app->container().read(rangeRepositoryProvider);
        Findings findings;
        for (qint64 chapter = 1; chapter <= chapterCount; ++chapter) {
            const QString where = QStringLiteral("chapter %1").arg(chapter);
            const ChapterIntroduction introduction = awaitTask(chapters.getIntroduction(chapter));
            findings.add(introductionFont.missingIn(introduction.title + introduction.content),
                         where + QStringLiteral(" introduction"));
            findings.add(readingFont.missingIn(chapterChineseNames[chapter - 1].toString()),
                         where + QStringLiteral(" name"));
            findings.add(
                introductionFont.missingIn(chapterMetadata[chapter - 1].arabicName.toString()),
                where + QStringLiteral(" Arabic name"));
            const QList<Range> chapterRanges =
                collectPages([&](qint64 offset) { return ranges.get(chapter, 1, offset); });
            for (const Range &range : chapterRanges) {
                const RangeTranslation &texts = range.translation();
                for (const std::optional<QString> &text :
                     {texts.subject, texts.translation, texts.explanation, texts.meaning})
                    findings.add(
                        readingFont.missingIn(Helpers::removeHtmlTags(text.value_or(QString()))),
                        QStringLiteral("range %1").arg(range.id));
            }
        }
        QVERIFY2(findings.missing.isEmpty(), findings.report().constData());
    }
};

QTEST_MAIN(TestAppFonts)
#include "tst_app_fonts.moc"

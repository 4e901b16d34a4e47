#include "range_verses.h"

#include "app_providers.h"
#include "core/providers/provider_container.h"
#include "features/enterpretations/data/search/search_query.h"
#include "features/enterpretations/data/search/simple_texts.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "features/enterpretations/presentation/providers/verses_provider.h"
#include "range_recitation.h"
#include "verse_paragraph.h"

#include <cmath>

namespace velarin {

RangeVerses::RangeVerses(QObject *parent) : RangeVerses(AppProviders::container(), parent) {}

RangeVerses::RangeVerses(ProviderContainer &container, QObject *parent)
    : QObject(parent), m_container(container), m_player(container.read(audioPlayerProvider)) {
    connect(&m_player, &AudioPlayerProvider::stateChanged, this, &RangeVerses::followPlayer);
    rebuildHtml();
}

RangeVerses::~RangeVerses() = default;

void RangeVerses::setRangeId(double rangeId) {
    const qint64 id = std::llround(rangeId);
    if (id == m_rangeId)
        return;
    m_rangeId = id;
    if (m_versesHolder)
        disconnect(m_versesHolder.get(), nullptr, this, nullptr);
    m_versesHolder = id == 0 ? nullptr : m_container.watch(versesProvider, id);
    if (m_versesHolder)
        connect(m_versesHolder.get(), &VersesProvider::stateChanged, this,
                &RangeVerses::takeVerses);
    emit rangeIdChanged();
    takeVerses();
    followPlayer();
}

void RangeVerses::setVerseStyle(const TextStyle &style) {
    if (style == m_verseStyle)
        return;
    const int before = pixelSize();
    m_verseStyle = style;
    emit verseStyleChanged();
    if (pixelSize() != before) {
        emit pixelSizeChanged();
        rebuildHtml();
    }
}

void RangeVerses::setMultiplier(double multiplier) {
    if (multiplier == m_multiplier)
        return;
    m_multiplier = multiplier;
    emit pixelSizeChanged();
    rebuildHtml();
}

void RangeVerses::setTextColor(const QColor &color) {
    if (color == m_textColor)
        return;
    m_textColor = color;
    emit textColorChanged();
    rebuildHtml();
}

void RangeVerses::setMarks(const MarkColors &marks) {
    if (marks == m_marks)
        return;
    m_marks = marks;
    emit marksChanged();
    rebuildHtml();
}

void RangeVerses::setSelectedVerse(int verse) {
    if (verse == m_selectedVerse)
        return;
    m_selectedVerse = verse;
    emit selectedVerseChanged();
    rebuildHtml();
}

void RangeVerses::setSearchQuery(const QString &query) {
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    emit searchQueryChanged();
    rebuildHtml();
}

QList<int> RangeVerses::verseNumbers() const {
    QList<int> numbers;
    numbers.reserve(m_verses.size());
    for (const Verse &verse : m_verses)
        numbers.append(int(verse.order));
    return numbers;
}

void RangeVerses::toggle() {
    if (RangeRecitation::isReciting(m_player.state(), m_rangeId))
        m_player.pauseRange();
    else
        m_player.playRange(m_rangeId, m_verses);
}

void RangeVerses::retry() {
    if (m_versesHolder)
        m_versesHolder->retry();
}

void RangeVerses::takeVerses() {
    const bool failed = m_versesHolder && m_versesHolder->state().failed;
    if (failed != m_failed) {
        m_failed = failed;
        emit failedChanged();
    }
    const QList<Verse> verses = m_versesHolder ? m_versesHolder->state().verses : QList<Verse>();
    if (verses == m_verses)
        return;
    m_verses = verses;
    m_text = VerseParagraph::paragraphText(m_verses);
    m_showsOpeningFormula = VerseParagraph::opensWithFormula(m_verses);
    emit versesChanged();
    rebuildHtml();
}

void RangeVerses::followPlayer() {
    const qint64 highlighted = RangeRecitation::highlightedVerseOf(m_player.state(), m_rangeId);
    const bool reciting = RangeRecitation::isReciting(m_player.state(), m_rangeId);
    if (highlighted != m_highlightedVerse) {
        m_highlightedVerse = highlighted;
        emit highlightedVerseChanged();
        rebuildHtml();
    }
    if (reciting != m_reciting) {
        m_reciting = reciting;
        emit recitingChanged();
    }
}

void RangeVerses::componentComplete() {
    m_complete = true;
    rebuildHtml();
}

void RangeVerses::rebuildHtml() {
    if (!m_complete)
        return;
    const QString html =
        VerseParagraph::paragraphHtml(m_verses, m_highlightedVerse, pixelSize(), m_selectedVerse,
                                      m_textColor, searchMatch(), m_marks);
    if (html == m_html)
        return;
    m_html = html;
    emit htmlChanged();
}

// Only a query with Arabic letters can match a verse; the search has read the simple texts for it
// on the database worker before any result is shown.
VerseParagraph::SearchMatch RangeVerses::searchMatch() const {
    if (!SearchQuery::containsArabicLetter(m_searchQuery))
        return {};
    VerseParagraph::SearchMatch match{m_searchQuery, {}};
    const SimpleTexts &texts = m_container.read(simpleTextSourceProvider).texts();
    for (const Verse &verse : m_verses)
        match.simpleTexts.insert(verse.order, texts.text(verse.chapterNumber, verse.order));
    return match;
}

} // namespace velarin

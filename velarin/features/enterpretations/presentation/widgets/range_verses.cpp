/*
 * Keeps one range's verses panel in step: a FamilyWatch delivers the verses, the audio player's
 * changes drive the highlight and reciting flag, and every input feeds rebuildHtml, which
 * publishes the paragraph only when it differs. Memorisation is fed the verses and each heard
 * verse, and its reveal changes rebuild the paragraph and spoken text. Building waits between
 * classBegin and componentComplete so a QML instance builds once with all properties set.
 */
#include "range_verses.h"

#include "core/services/localization_service.h"
#include "features/enterpretations/data/search/search_query.h"
#include "features/enterpretations/data/search/simple_texts.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "features/enterpretations/presentation/providers/verses_provider.h"
#include "verse_paragraph.h"

#include <cmath>

namespace velarin {

// m_complete starts true, so an object built in C++ has its still empty paragraph built here; QML
// construction turns it off again in classBegin.
RangeVerses::RangeVerses(QObject *parent) : QObject(parent) {
    m_versesWatch.setFamily(FamilyWatch::Verses);
    connect(&m_versesWatch, &FamilyWatch::stateChanged, this, &RangeVerses::takeVerses);
    connect(&m_memorisation, &RangeMemorisation::revealChanged, this, [this] {
        rebuildHtml();
        emit spokenTextChanged();
    });
    rebuildHtml();
}

RangeVerses::RangeVerses(ProviderContainer &providers, QObject *parent) : RangeVerses(parent) {
    setProviders(&providers);
}

RangeVerses::~RangeVerses() = default;

void RangeVerses::setProviders(ProviderContainer *providers) {
    if (providers == m_providers)
        return;
    // The old player is disconnected first so a replaced container no longer drives this panel.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_providers = providers;
    m_player = providers ? &providers->read(audioPlayerProvider) : nullptr;
    if (m_player)
        connect(m_player, &AudioPlayerProvider::stateChanged, this, &RangeVerses::followPlayer);
    m_versesWatch.setProviders(providers);
    emit providersChanged();
    // The new player's current state is taken at once rather than waiting for its next change.
    followPlayer();
}

void RangeVerses::setRangeId(double rangeId) {
    const qint64 id = std::llround(rangeId);
    if (id == m_rangeId)
        return;
    m_rangeId = id;
    m_versesWatch.setKey(double(id));
    emit rangeIdChanged();
    // The highlight and reciting flag depend on the range id, so they are recomputed for the new
    // one.
    followPlayer();
}

void RangeVerses::setVerseStyle(const TextStyle &style) {
    if (style == m_verseStyle)
        return;
    const int before = pixelSize();
    m_verseStyle = style;
    emit verseStyleChanged();
    // The paragraph HTML uses only the style's scaled pixel size, so a style change that keeps the
    // size rebuilds nothing.
    if (pixelSize() != before) {
        emit pixelSizeChanged();
        rebuildHtml();
    }
}

void RangeVerses::setMultiplier(double multiplier) {
    if (multiplier == m_multiplier)
        return;
    m_multiplier = multiplier;
    // pixelSizeChanged is also the multiplier property's notify signal, so it is emitted on every
    // change, even when the scaled size stays the same.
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

QString RangeVerses::spokenText() const {
    if (!m_memorisation.active())
        return m_text;
    // Without providers the placeholder stays a bare "%1" instead of the localized text.
    const QString hiddenVerse =
        m_providers
            ? m_providers->read(localizationServiceProvider).text(QStringLiteral("Hidden_verse"))
            : QStringLiteral("%1");
    return m_memorisation.spokenText(hiddenVerse);
}

void RangeVerses::toggle() {
    if (!wasHandedProviders(this, m_providers))
        return;
    if (isReciting(m_player->state(), m_rangeId))
        m_player->pauseRange();
    else
        m_player->playRange(m_rangeId, m_verses);
}

void RangeVerses::retry() {
    if (auto *holder = qobject_cast<VersesProvider *>(m_versesWatch.holder()))
        holder->retry();
}

void RangeVerses::takeVerses() {
    const VersesState state = m_versesWatch.state().value<VersesState>();
    // The failed flag is updated before the verse comparison, so a failure that leaves the verses
    // unchanged still notifies the view.
    if (state.failed != m_failed) {
        m_failed = state.failed;
        emit failedChanged();
    }
    const QList<Verse> &verses = state.verses;
    if (verses == m_verses)
        return;
    m_verses = verses;
    m_text = VerseParagraph::paragraphText(m_verses);
    m_showsOpeningFormula = VerseParagraph::opensWithFormula(m_verses);
    // Memorisation takes the new verses before the HTML is rebuilt from its reveal state.
    m_memorisation.setVerses(m_verses);
    emit versesChanged();
    emit spokenTextChanged();
    rebuildHtml();
}

void RangeVerses::followPlayer() {
    static const AudioPlayerState noPlayer;
    const AudioPlayerState &player = m_player ? m_player->state() : noPlayer;
    const qint64 highlighted = highlightedVerseOf(player, m_rangeId);
    const bool reciting = isReciting(player, m_rangeId);
    if (highlighted != m_highlightedVerse) {
        m_highlightedVerse = highlighted;
        emit highlightedVerseChanged();
        // Memorisation learns of each newly highlighted verse, including 0 when the player leaves
        // this range.
        m_memorisation.verseHeard(highlighted);
        rebuildHtml();
    }
    if (reciting != m_reciting) {
        m_reciting = reciting;
        emit recitingChanged();
    }
}

qint64 RangeVerses::highlightedVerseOf(const AudioPlayerState &player, qint64 rangeId) {
    return player.rangeId == rangeId ? player.currentVerseNumber : 0;
}

bool RangeVerses::isReciting(const AudioPlayerState &player, qint64 rangeId) {
    return player.isPlaying && player.rangeId == rangeId;
}

void RangeVerses::componentComplete() {
    m_complete = true;
    rebuildHtml();
}

void RangeVerses::rebuildHtml() {
    // Skipped between classBegin and componentComplete; componentComplete calls this again.
    if (!m_complete)
        return;
    const HiddenWords hidden{m_memorisation.reveal(), m_memorisation.hintsFirstLetters()};
    const QString html =
        VerseParagraph::paragraphHtml(m_verses, m_highlightedVerse, pixelSize(), m_selectedVerse,
                                      m_textColor, searchMatch(), m_marks, hidden);
    // An unchanged result emits nothing, so an input that changes nothing visible does not re-lay
    // out the panel.
    if (html == m_html)
        return;
    m_html = html;
    emit htmlChanged();
}

// Only a query with Arabic letters can match a verse; the search has read the simple texts for it
// on the database worker before any result is shown.
VerseParagraph::SearchMatch RangeVerses::searchMatch() const {
    if (!m_providers || !SearchQuery::containsArabicLetter(m_searchQuery))
        return {};
    // Each verse's simple text is keyed by its order and read from the shared source by chapter
    // and verse number.
    VerseParagraph::SearchMatch match{m_searchQuery, {}};
    const SimpleTexts &texts = m_providers->read(simpleTextSourceProvider).texts();
    for (const Verse &verse : m_verses)
        match.simpleTexts.insert(verse.order, texts.text(verse.chapterNumber, verse.order));
    return match;
}

} // namespace velarin

#pragma once

#include "core/providers/provider_container.h"
#include "features/enterpretations/data/models/verse.h"
#include "features/enterpretations/presentation/memorisation/range_memorisation.h"
#include "features/enterpretations/presentation/providers/family_watch.h"
#include "features/enterpretations/presentation/states/audio_player_state.h"
#include "themes/text_style.h"
#include "verse_paragraph.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class AudioPlayerProvider;

// Everything the verses panel of one range draws, kept in one place: the range's verses (read
// once, shared with any other view of the range), the verse the recitation player is on, the verse
// the reader chose, and from them the paragraph as rich text, its plain text and whether the
// opening formula stands above it. The paragraph is rebuilt here when any of them changes; the
// panel only binds to it. Its recite button plays the verses already read. Built from QML, the
// paragraph is first built once every property is set.
//
//     RangeVerses { providers: AppProviders.providers; rangeId: 12 }
class RangeVerses : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(velarin::ProviderContainer *providers READ providers WRITE setProviders NOTIFY
                   providersChanged REQUIRED)
    Q_PROPERTY(double rangeId READ rangeId WRITE setRangeId NOTIFY rangeIdChanged)
    Q_PROPERTY(
        velarin::TextStyle verseStyle READ verseStyle WRITE setVerseStyle NOTIFY verseStyleChanged)
    Q_PROPERTY(double multiplier READ multiplier WRITE setMultiplier NOTIFY pixelSizeChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(velarin::MarkColors marks READ marks WRITE setMarks NOTIFY marksChanged)
    Q_PROPERTY(
        int selectedVerse READ selectedVerse WRITE setSelectedVerse NOTIFY selectedVerseChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(int highlightedVerse READ highlightedVerse NOTIFY highlightedVerseChanged)
    Q_PROPERTY(bool reciting READ reciting NOTIFY recitingChanged)
    Q_PROPERTY(QList<int> verseNumbers READ verseNumbers NOTIFY versesChanged)
    // Reading the verses failed; `retry` reads them again.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QString html READ html NOTIFY htmlChanged)
    Q_PROPERTY(QString text READ text NOTIFY versesChanged)
    // What a screen reader reads: the text, or in memorisation mode only the words shown.
    Q_PROPERTY(QString spokenText READ spokenText NOTIFY spokenTextChanged)
    Q_PROPERTY(velarin::RangeMemorisation *memorisation READ memorisation CONSTANT)
    Q_PROPERTY(bool showsOpeningFormula READ showsOpeningFormula NOTIFY versesChanged)
    Q_PROPERTY(int pixelSize READ pixelSize NOTIFY pixelSizeChanged)
    Q_PROPERTY(int lineHeight READ lineHeight NOTIFY pixelSizeChanged)
public:
    explicit RangeVerses(QObject *parent = nullptr);
    explicit RangeVerses(ProviderContainer &providers, QObject *parent = nullptr);
    ~RangeVerses() override;

    ProviderContainer *providers() const { return m_providers; }
    void setProviders(ProviderContainer *providers);
    double rangeId() const { return double(m_rangeId); }
    void setRangeId(double rangeId);
    TextStyle verseStyle() const { return m_verseStyle; }
    void setVerseStyle(const TextStyle &style);
    double multiplier() const { return m_multiplier; }
    void setMultiplier(double multiplier);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    MarkColors marks() const { return m_marks; }
    void setMarks(const MarkColors &marks);
    int selectedVerse() const { return m_selectedVerse; }
    void setSelectedVerse(int verse);
    // The query of the search that found the range: what it matched is marked. Empty outside
    // search results.
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);

    int highlightedVerse() const { return int(m_highlightedVerse); }
    bool reciting() const { return m_reciting; }
    const QList<Verse> &verses() const { return m_verses; }
    QList<int> verseNumbers() const;
    QString html() const { return m_html; }
    QString text() const { return m_text; }
    QString spokenText() const;
    RangeMemorisation *memorisation() { return &m_memorisation; }
    bool showsOpeningFormula() const { return m_showsOpeningFormula; }
    int pixelSize() const { return m_verseStyle.scaled(m_multiplier); }
    // Lines are twice the verse size apart.
    int lineHeight() const { return 2 * pixelSize(); }

    bool failed() const { return m_failed; }
    Q_INVOKABLE void retry();

    // Pauses the range while it is being recited, else plays it (restarting its current verse,
    // or switching the player over to it) with the verses read here. Not awaited.
    Q_INVOKABLE void toggle();

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

    // The verse a panel of `rangeId` marks: the player's current verse, playing or not, while the
    // player holds that range; else 0, no verse. So each panel has its own highlighted verse,
    // which changes only when the player moves within the panel's range, and a moving highlight
    // re-lays out one panel.
    static qint64 highlightedVerseOf(const AudioPlayerState &player, qint64 rangeId);
    // Whether the panel offers to stop: the player is playing that range.
    static bool isReciting(const AudioPlayerState &player, qint64 rangeId);

signals:
    void providersChanged();
    void rangeIdChanged();
    void verseStyleChanged();
    void textColorChanged();
    void marksChanged();
    void selectedVerseChanged();
    void searchQueryChanged();
    void highlightedVerseChanged();
    void recitingChanged();
    void versesChanged();
    void failedChanged();
    void htmlChanged();
    void spokenTextChanged();
    void pixelSizeChanged();

private:
    void takeVerses();
    void followPlayer();
    void rebuildHtml();
    VerseParagraph::SearchMatch searchMatch() const;

    ProviderContainer *m_providers = nullptr;
    AudioPlayerProvider *m_player = nullptr;
    FamilyWatch m_versesWatch;
    qint64 m_rangeId = 0;
    QList<Verse> m_verses;
    TextStyle m_verseStyle;
    double m_multiplier = 1.0;
    QColor m_textColor = Qt::black;
    MarkColors m_marks = MarkColors::of(Palette::light());
    int m_selectedVerse = 0;
    QString m_searchQuery;
    qint64 m_highlightedVerse = 0;
    bool m_reciting = false;
    QString m_html;
    QString m_text;
    bool m_showsOpeningFormula = false;
    bool m_failed = false;
    bool m_complete = true;
    RangeMemorisation m_memorisation;
};

} // namespace velarin

#pragma once

#include "features/enterpretations/presentation/states/audio_player_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class AudioPlayerProvider;

// What one verses panel shows of the recitation player, and what its button does. Each panel has
// its own highlighted verse, which changes only when the player moves within the panel's range,
// so a moving highlight re-lays out one panel.
class RangeRecitation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double rangeId READ rangeId WRITE setRangeId NOTIFY rangeIdChanged)
    Q_PROPERTY(int highlightedVerse READ highlightedVerse NOTIFY highlightedVerseChanged)
    Q_PROPERTY(bool reciting READ reciting NOTIFY recitingChanged)
public:
    explicit RangeRecitation(QObject *parent = nullptr);

    // The verse a panel of `rangeId` marks: the player's current verse, playing or not, while the
    // player holds that range; else 0, no verse.
    static qint64 highlightedVerseOf(const AudioPlayerState &player, qint64 rangeId);
    // Whether the panel offers to stop: the player is playing that range.
    static bool isReciting(const AudioPlayerState &player, qint64 rangeId);

    double rangeId() const { return double(m_rangeId); }
    void setRangeId(double rangeId);
    int highlightedVerse() const { return int(m_highlightedVerse); }
    bool reciting() const { return m_reciting; }

    // Pauses the range while it is being recited, else plays it (restarting its current verse,
    // or switching the player over to it). Not awaited.
    Q_INVOKABLE void toggle();

signals:
    void rangeIdChanged();
    void highlightedVerseChanged();
    void recitingChanged();

private:
    void follow();

    AudioPlayerProvider &m_player;
    qint64 m_rangeId = 0;
    qint64 m_highlightedVerse = 0;
    bool m_reciting = false;
};

} // namespace velarin

#pragma once

#include "core/providers/provider.h"
#include "features/enterpretations/data/memorisation/learnt_range_store.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class RangeRepository;

// The ranges marked "已背会" as the views show them: whether a range is marked, marking and
// unmarking it, and how many of a chapter's ranges, and of the Quran's, are learnt ("3/40"). The
// number of ranges of each chapter is read once, in the background, as soon as any range is
// learnt; until it is there a count shows the learnt ranges alone.
class LearntRangesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    // Moves on at every change, so that bindings on the functions below are evaluated again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(int learntCount READ learntCount NOTIFY changed)
    // All ranges of the Quran; 0 until they are counted.
    Q_PROPERTY(int rangeCount READ rangeCount NOTIFY changed)
public:
    LearntRangesModel(LearntRangeStore &store, RangeRepository &ranges, QObject *parent = nullptr);

    int revision() const { return m_revision; }
    int learntCount() const { return int(m_store.marks().size()); }
    int rangeCount() const;
    LearntRangeStore &store() { return m_store; }

    Q_INVOKABLE bool isLearnt(int chapterNumber, int firstVerse) const;
    // Marks the range of these verses as learnt, or unmarks it when it is marked.
    Q_INVOKABLE void toggle(int chapterNumber, int firstVerse, int lastVerse);
    Q_INVOKABLE int learntInChapter(int chapterNumber) const;
    // "3/40": the chapter's learnt ranges of all its ranges; empty when none is learnt.
    Q_INVOKABLE QString chapterCount(int chapterNumber) const;
    // The same for the whole Quran.
    Q_INVOKABLE QString totalCount() const;

    static QString countText(int learnt, int ranges);

signals:
    void changed();

private:
    void bump();
    void countRangesOnce();
    // Reads how many ranges each chapter has; the counts arrive with `changed`.
    QCoro::Task<> countRanges();

    LearntRangeStore &m_store;
    RangeRepository &m_ranges;
    QHash<int, int> m_rangesInChapter;
    int m_revision = 0;
    bool m_counting = false;
};

extern const ServiceProvider<LearntRangesModel> learntRangesProvider;

} // namespace velarin

#pragma once

#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/data/models/verse.h"

#include "core/providers/provider_container.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// Copying from a range card: the Arabic as the panel shows it, the Chinese translation and the
// reference, for the whole range or one of its verses.
//
//     RangeCopying { providers: AppProviders.providers }
class RangeCopying : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velarin::ProviderContainer *providers MEMBER m_providers NOTIFY providersChanged REQUIRED)
public:
    using QObject::QObject;
    explicit RangeCopying(ProviderContainer &providers, QObject *parent = nullptr)
        : QObject(parent), m_providers(&providers) {}

    // "（第2章 第7节）", or "（第2章 第1至7节）" for several verses.
    static QString reference(qint64 chapterNumber, qint64 fromVerse, qint64 toVerse);
    // The verses in order, each followed by its number in Arabic-Indic digits; the translation of
    // `range` (which must carry it); the reference.
    static QString rangeText(const Range &range, const QList<Verse> &verses);
    // The verse, its line of the translation (the one that starts with its number in
    // parentheses, when there is one) and its reference.
    static QString verseText(const Range &range, const Verse &verse);

    // Puts the text of the range, or of its verse `verseNumber`, on the clipboard and says so in
    // a toast.
    static QCoro::Task<> copyFromRange(ProviderContainer &container, qint64 rangeId,
                                       qint64 verseNumber);
    // For views, without waiting; `verseNumber` 0 copies the whole range.
    Q_INVOKABLE void copy(double rangeId, int verseNumber = 0);

signals:
    void providersChanged();

private:
    ProviderContainer *m_providers = nullptr;
};

} // namespace velarin

#pragma once

#include "core/providers/provider.h"
#include "core/providers/provider_container.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velarin {

class FamilyEntry;

// A view's hold on one entry of a family: while the element exists it keeps the entry for its
// key alive; destroying the last element that holds a key disposes of the entry.
//
//     FamilyWatch { providers: AppProviders.providers; family: FamilyWatch.Chapter; key: 2 }
//
// `holder` is the entry (a ChapterProvider for FamilyWatch.Chapter, and so on) and `state` its
// state, or the family's empty state while there is no entry. Keys are numbers on the QML side
// (QML of Qt 6.4 cannot assign 64-bit integer properties; ids stay exact up to 2^53), a text for
// FamilyWatch.Search; 0 and "" hold nothing. With `fresh: true` the watch starts a new entry for
// each key rather than sharing the entry of a view that is still alive. Built from QML, the watch
// takes its entry once every property is set, whatever their order.
class FamilyWatch : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(velarin::ProviderContainer *providers READ providers WRITE setProviders NOTIFY
                   providersChanged)
    Q_PROPERTY(Family family READ family WRITE setFamily NOTIFY familyChanged)
    Q_PROPERTY(QVariant key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(bool fresh MEMBER m_fresh)
    Q_PROPERTY(QObject *holder READ holder NOTIFY holderChanged)
    Q_PROPERTY(QVariant state READ state NOTIFY stateChanged)
public:
    enum Family { Chapter, Range, Search, Verses, RangeReporter };
    Q_ENUM(Family)

    explicit FamilyWatch(QObject *parent = nullptr);
    FamilyWatch(ProviderContainer &providers, Family family, QObject *parent = nullptr);
    ~FamilyWatch() override;

    ProviderContainer *providers() const { return m_providers; }
    void setProviders(ProviderContainer *providers);
    Family family() const { return m_family; }
    void setFamily(Family family);
    QVariant key() const { return m_key; }
    void setKey(const QVariant &key);
    QObject *holder() const;
    QVariant state() const { return m_readState(m_holder.get()); }

    void classBegin() override { m_complete = false; }
    void componentComplete() override {
        m_complete = true;
        rebind();
    }

signals:
    void providersChanged();
    void familyChanged();
    void keyChanged();
    void holderChanged();
    void stateChanged();

private:
    // Holds the entry that providers, family and key name now, unless it is held already; before
    // the QML component is complete, only reads the family's empty state.
    void rebind();
    template <class Key, class Holder>
    void hold(const FamilyProvider<Key, Holder> &family, const Key &key);

    QPointer<ProviderContainer> m_providers;
    Family m_family = Chapter;
    QVariant m_key;
    bool m_fresh = false;
    bool m_complete = true;
    std::shared_ptr<FamilyEntry> m_holder;
    // What the holder was taken for; a rebind to the same is no change.
    QVariant m_heldKey;
    Family m_heldFamily = Chapter;
    ProviderContainer *m_heldProviders = nullptr;
    // The holder's state, or the family's empty state without one: set with the holder, from its
    // type.
    QVariant (*m_readState)(const FamilyEntry *holder) = nullptr;
};

} // namespace velarin

#pragma once

#include "app_providers.h"
#include "chapter_provider.h"
#include "core/providers/provider_container.h"
#include "range_provider.h"
#include "range_reporter_provider.h"
#include "search_provider.h"
#include "verses_provider.h"

#include <QObject>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velarin {

// A view's hold on one entry of a family: while the element exists it keeps the entry for its
// key alive; destroying the last element that holds a key disposes the entry.
// Keys are numbers on the QML side (QML of Qt 6.4 cannot assign 64-bit integer properties);
// ids stay exact up to 2^53.
class FamilyWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void holderChanged();
    void stateChanged();

protected:
    void hold(std::shared_ptr<QObject> holder);
    // Moves the watch to `next`: holds its entry (none for an empty key) and lets go of the
    // old one. False when the key is unchanged.
    template <class Key, class Holder>
    bool rebind(Key &current, const Key &next, const FamilyProvider<Key, Holder> &family);
    QObject *heldObject() const { return m_holder.get(); }

private:
    std::shared_ptr<QObject> m_holder;
};

template <class Key, class Holder>
bool FamilyWatch::rebind(Key &current, const Key &next, const FamilyProvider<Key, Holder> &family) {
    if (next == current)
        return false;
    current = next;
    hold(next == Key() ? nullptr : AppProviders::container().watch(family, next));
    return true;
}

// ChapterWatch { chapterNumber: 2 }. With `fresh: true` the watch starts a new entry for its
// chapter, read from the start, rather than sharing the entry of a view that is still alive.
class ChapterWatch : public FamilyWatch, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(double chapterNumber READ chapterNumber WRITE setChapterNumber NOTIFY keyChanged)
    Q_PROPERTY(bool fresh MEMBER m_fresh)
    Q_PROPERTY(velarin::ChapterProvider *holder READ holder NOTIFY holderChanged)
    Q_PROPERTY(velarin::ChapterState state READ state NOTIFY stateChanged)
public:
    using FamilyWatch::FamilyWatch;
    double chapterNumber() const { return double(m_key); }
    void setChapterNumber(double chapterNumber);
    ChapterProvider *holder() const { return static_cast<ChapterProvider *>(heldObject()); }
    ChapterState state() const { return holder() ? holder()->state() : ChapterState(); }

    // Built from QML, the watch takes its entry once every property is set, whatever their order.
    void classBegin() override { m_complete = false; }
    void componentComplete() override {
        m_complete = true;
        holdKey();
    }
signals:
    void keyChanged();

private:
    void holdKey() {
        if (m_key == 0)
            hold(nullptr);
        else if (m_fresh)
            hold(AppProviders::container().watchFresh(chapterProvider, m_key));
        else
            hold(AppProviders::container().watch(chapterProvider, m_key));
    }

    qint64 m_key = 0;
    bool m_fresh = false;
    bool m_complete = true;
};

// RangeWatch { rangeId: 12 }
class RangeWatch : public FamilyWatch {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double rangeId READ rangeId WRITE setRangeId NOTIFY keyChanged)
    Q_PROPERTY(velarin::RangeProvider *holder READ holder NOTIFY holderChanged)
    Q_PROPERTY(velarin::RangeState state READ state NOTIFY stateChanged)
public:
    using FamilyWatch::FamilyWatch;
    double rangeId() const { return double(m_key); }
    void setRangeId(double rangeId);
    RangeProvider *holder() const { return static_cast<RangeProvider *>(heldObject()); }
    RangeState state() const { return holder() ? holder()->state() : RangeState(); }
signals:
    void keyChanged();

private:
    qint64 m_key = 0;
};

// SearchWatch { query: "真主" }
class SearchWatch : public FamilyWatch {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY keyChanged)
    Q_PROPERTY(velarin::SearchProvider *holder READ holder NOTIFY holderChanged)
    Q_PROPERTY(velarin::SearchState state READ state NOTIFY stateChanged)
public:
    using FamilyWatch::FamilyWatch;
    QString query() const { return m_key; }
    void setQuery(const QString &query);
    SearchProvider *holder() const { return static_cast<SearchProvider *>(heldObject()); }
    SearchState state() const { return holder() ? holder()->state() : SearchState(); }
signals:
    void keyChanged();

private:
    QString m_key;
};

// VersesWatch { rangeId: 12 }
class VersesWatch : public FamilyWatch {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double rangeId READ rangeId WRITE setRangeId NOTIFY keyChanged)
    Q_PROPERTY(velarin::VersesProvider *holder READ holder NOTIFY holderChanged)
    Q_PROPERTY(velarin::VersesState state READ state NOTIFY stateChanged)
public:
    using FamilyWatch::FamilyWatch;
    double rangeId() const { return double(m_key); }
    void setRangeId(double rangeId);
    VersesProvider *holder() const { return static_cast<VersesProvider *>(heldObject()); }
    VersesState state() const { return holder() ? holder()->state() : VersesState(); }
signals:
    void keyChanged();

private:
    qint64 m_key = 0;
};

// RangeReporterWatch { rangeId: 12 }, held by the report dialog of a range.
class RangeReporterWatch : public FamilyWatch {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double rangeId READ rangeId WRITE setRangeId NOTIFY keyChanged)
    Q_PROPERTY(velarin::RangeReporterProvider *holder READ holder NOTIFY holderChanged)
    Q_PROPERTY(velarin::RangeReporterState state READ state NOTIFY stateChanged)
public:
    using FamilyWatch::FamilyWatch;
    double rangeId() const { return double(m_key); }
    void setRangeId(double rangeId);
    RangeReporterProvider *holder() const {
        return static_cast<RangeReporterProvider *>(heldObject());
    }
    RangeReporterState state() const { return holder() ? holder()->state() : RangeReporterState(); }
signals:
    void keyChanged();

private:
    qint64 m_key = 0;
};

} // namespace velarin

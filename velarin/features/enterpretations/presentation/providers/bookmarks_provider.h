#pragma once

#include "core/providers/provider.h"
#include "features/enterpretations/data/bookmarks/bookmark_store.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class NavigationService;
class RangeRepository;

// The reader's bookmarks as the views show them: one row per bookmark, newest first, with its
// label ("第2章 黄牛章 第21至29节") and the day it was added; whether a range is marked; marking,
// unmarking, and opening the range a bookmark names.
class BookmarksModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    Q_PROPERTY(int count READ rowCount NOTIFY changed)
    // Moves on at every change, so that a binding on isMarked is evaluated again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    enum Role { ChapterNumberRole = Qt::UserRole + 1, FirstVerseRole, LabelRole, DateRole };

    BookmarksModel(BookmarkStore &store, RangeRepository &ranges, NavigationService &navigation,
                   QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int revision() const { return m_revision; }

    Q_INVOKABLE bool isMarked(int chapterNumber, int firstVerse) const;
    // Marks the range of these verses, or unmarks it when it is marked.
    Q_INVOKABLE void toggle(int chapterNumber, int firstVerse, int lastVerse);
    Q_INVOKABLE void remove(int chapterNumber, int firstVerse);
    // Opens the page of the range that holds the bookmark's first verse: the same range unless a
    // content update has drawn the ranges anew.
    Q_INVOKABLE void open(int chapterNumber, int firstVerse);
    QCoro::Task<> openRange(int chapterNumber, int firstVerse);

    static QString label(const Bookmark &bookmark);
    BookmarkStore &store() { return m_store; }

signals:
    void changed();

private:
    void reset();

    BookmarkStore &m_store;
    RangeRepository &m_ranges;
    NavigationService &m_navigation;
    int m_revision = 0;
};

extern const ServiceProvider<BookmarksModel> bookmarksProvider;

} // namespace velarin

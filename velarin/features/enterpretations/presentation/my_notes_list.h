#pragma once

#include "features/enterpretations/data/notes/notes_search.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace velarin {

class NotesModel;
class ProviderContainer;

// The reader's notes and bookmarks in one list, newest change first, each with its reference,
// the first lines of its note and its tags; narrowed to one tag, and to the notes whose text
// holds a search text (folded as the main search folds). A row opens its verse's range with the
// verse chosen. Made by the view that shows it:
//     MyNotesList { providers: AppProviders.providers; tag: "耐心"; query: "忍耐" }
class MyNotesList : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(velarin::ProviderContainer *providers MEMBER m_providers REQUIRED)
    Q_PROPERTY(QString tag READ tag WRITE setTag NOTIFY filterChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY filterChanged)
    // Whether bookmarks are listed beside the notes (not in the main search's section of notes).
    Q_PROPERTY(bool includeBookmarks MEMBER m_includeBookmarks NOTIFY filterChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // Set while the notes' texts are folded for searching.
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
public:
    enum Role {
        KindRole = Qt::UserRole + 1, // "note" or "bookmark"
        LabelRole,
        ExcerptRole,
        TagsRole,
        DateRole,
        ChapterNumberRole,
        VerseRole,
        BeforeImportRole,
        AccessibleTextRole,
    };

    explicit MyNotesList(QObject *parent = nullptr);
    ~MyNotesList() override;

    void classBegin() override {}
    void componentComplete() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString tag() const { return m_tag; }
    void setTag(const QString &tag);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool searching() const { return m_searching; }

    // Opens the range of the row's verse with the verse chosen.
    Q_INVOKABLE void open(int row);
    QCoro::Task<> openVerse(int chapterNumber, int verse);

    // The first lines of a note as a row shows them.
    static QString excerpt(const QString &text);

signals:
    void filterChanged();
    void countChanged();
    void searchingChanged();

private:
    struct Entry;

    void rebuildIndex();
    QCoro::Task<> foldTexts(quint64 generation, QList<Note> notes);
    void refilter();
    QList<Entry> allEntries() const;

    ProviderContainer *m_providers = nullptr;
    NotesModel *m_notes = nullptr;
    QString m_tag;
    QString m_query;
    bool m_includeBookmarks = true;
    bool m_searching = false;
    quint64 m_indexGeneration = 0;
    // The notes the index was folded from, and the index.
    QList<Note> m_indexedNotes;
    std::shared_ptr<const NotesSearch> m_search;
    QList<Entry> m_rows;
};

} // namespace velarin

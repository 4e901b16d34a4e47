#pragma once

#include "features/enterpretations/data/notes/note.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class NoteStore;
class ProviderContainer;

// What a note editor edits: the note on a verse or a range, read when the editor is made. The
// text is saved shortly after the reader stops typing, and at once when the editor goes (closed,
// or the window closed mid-edit), so no text is lost.
class NoteEditor : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(velarin::ProviderContainer *providers MEMBER m_providers REQUIRED)
    Q_PROPERTY(int chapterNumber MEMBER m_chapterNumber)
    Q_PROPERTY(int firstVerse MEMBER m_firstVerse)
    // The range's last verse, for a note on a whole range.
    Q_PROPERTY(int lastVerse MEMBER m_lastVerse)
    Q_PROPERTY(bool wholeRange MEMBER m_wholeRange)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY tagsChanged)
    // "第2章 第255节" or the range's label.
    Q_PROPERTY(QString label READ label NOTIFY loaded)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)
public:
    static constexpr int defaultSaveDelayMs = 500;

    explicit NoteEditor(QObject *parent = nullptr);
    // Saves what has not been saved yet.
    ~NoteEditor() override;

    void classBegin() override {}
    void componentComplete() override;

    // For tests: the editor of the note at `place` in `store`.
    void open(NoteStore &store, const NotePlace &place, int saveDelayMs = defaultSaveDelayMs);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QStringList tags() const { return m_tags; }
    void setTags(const QStringList &tags);
    QString label() const;
    static int maxLength() { return int(Note::maxTextLength); }
    bool hasUnsavedText() const { return m_saveTimer.isActive(); }

    // Saves the text now.
    Q_INVOKABLE void save();
    // Removes the note altogether.
    Q_INVOKABLE void removeNote();

signals:
    void textChanged();
    void tagsChanged();
    void loaded();

private:
    NotePlace place() const;

    ProviderContainer *m_providers = nullptr;
    QPointer<NoteStore> m_store;
    int m_chapterNumber = 0;
    int m_firstVerse = 0;
    int m_lastVerse = 0;
    bool m_wholeRange = false;
    QString m_text;
    QStringList m_tags;
    QTimer m_saveTimer;
};

} // namespace velarin

#include "learnt_range_store.h"

#include "core/utils/json_file.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace velarin {
namespace {

const QString listKey = QStringLiteral("learnt");
const QString chapterKey = QStringLiteral("chapter");
const QString verseKey = QStringLiteral("verse");
const QString lastVerseKey = QStringLiteral("last");
const QString learntKey = QStringLiteral("learnt");

bool isComplete(const LearntRange &mark) {
    return mark.chapterNumber > 0 && mark.firstVerse > 0 && mark.learntAt.isValid();
}

} // namespace

std::optional<LearntRange> learnt_range_json::fromJson(const QJsonValue &value) {
    const QJsonObject entry = value.toObject();
    const LearntRange mark{entry.value(chapterKey).toInt(), entry.value(verseKey).toInt(),
                           std::max(0, entry.value(lastVerseKey).toInt()),
                           QDateTime::fromString(entry.value(learntKey).toString(), Qt::ISODate)};
    if (!isComplete(mark))
        return std::nullopt;
    return mark;
}

QJsonObject learnt_range_json::toJson(const LearntRange &mark) {
    return {{chapterKey, mark.chapterNumber},
            {verseKey, mark.firstVerse},
            {lastVerseKey, mark.lastVerse},
            {learntKey, mark.learntAt.toUTC().toString(Qt::ISODate)}};
}

LearntRangeStore::LearntRangeStore(QString filePath, WorkerThread &fileWorker, QObject *parent)
    : QObject(parent), m_filePath(std::move(filePath)), m_writer(m_filePath, fileWorker) {
    connect(&m_writer, &StoreFileWriter::written, this, &LearntRangeStore::onWritten);
}

LearntRangeStore::~LearntRangeStore() {
    flush();
}

void LearntRangeStore::flush() {
    m_writer.waitForWrites();
}

void LearntRangeStore::load() {
    m_marks.clear();
    m_fileHeldBack = false;
    m_writer.holdsLock();
    QJsonObject stored;
    const JsonFileState state = readJsonObject(m_filePath, stored);
    if (state == JsonFileState::Missing || state == JsonFileState::Empty)
        return;
    if (state == JsonFileState::Damaged || !stored.value(listKey).isArray()) {
        setFileAside(QStringLiteral("it does not decode"));
        return;
    }
    const QJsonArray entries = stored.value(listKey).toArray();
    bool allDecoded = true;
    for (const QJsonValue &entry : entries) {
        const std::optional<LearntRange> mark = learnt_range_json::fromJson(entry);
        allDecoded = allDecoded && mark;
        if (mark && !contains(mark->chapterNumber, mark->firstVerse))
            m_marks.append(*mark);
    }
    if (!allDecoded && setFileAside(QStringLiteral("some of its entries do not decode")))
        save();
}

bool LearntRangeStore::contains(int chapterNumber, int firstVerse) const {
    return std::ranges::any_of(
        m_marks, [&](const LearntRange &mark) { return mark.isAt(chapterNumber, firstVerse); });
}

int LearntRangeStore::countInChapter(int chapterNumber) const {
    return int(std::ranges::count_if(
        m_marks, [&](const LearntRange &mark) { return mark.chapterNumber == chapterNumber; }));
}

void LearntRangeStore::mark(int chapterNumber, int firstVerse, int lastVerse,
                            const QDateTime &learntAt) {
    if (contains(chapterNumber, firstVerse))
        return;
    m_marks.append(LearntRange{chapterNumber, firstVerse, lastVerse, learntAt});
    save();
    emit changed();
}

void LearntRangeStore::unmark(int chapterNumber, int firstVerse) {
    const qsizetype removed = m_marks.removeIf(
        [&](const LearntRange &mark) { return mark.isAt(chapterNumber, firstVerse); });
    if (removed == 0)
        return;
    save();
    emit changed();
}

void LearntRangeStore::merge(const QList<LearntRange> &marks) {
    const qsizetype before = m_marks.size();
    for (const LearntRange &mark : marks) {
        if (isComplete(mark) && !contains(mark.chapterNumber, mark.firstVerse))
            m_marks.append(mark);
    }
    if (m_marks.size() == before)
        return;
    save();
    emit changed();
}

void LearntRangeStore::save() {
    if (m_fileHeldBack) {
        emit saveFailed();
        return;
    }
    QJsonArray entries;
    for (const LearntRange &mark : std::as_const(m_marks))
        entries.append(learnt_range_json::toJson(mark));
    const QByteArray bytes = QJsonDocument(QJsonObject{{listKey, entries}}).toJson();
    if (!m_writer.write({{m_filePath, bytes}}, ++m_generation))
        onWritten(m_generation, false);
}

void LearntRangeStore::onWritten(quint64, bool saved) {
    if (saved)
        return;
    // Every save writes the whole list: the next change writes this one's too.
    qWarning() << "Cannot write the learnt ranges file" << m_filePath;
    emit saveFailed();
}

bool LearntRangeStore::setFileAside(const QString &why) {
    // A damaged file that stays where it is must not be written over: it would lose what it holds.
    m_fileHeldBack = m_writer.setFileAside(QStringLiteral("learnt ranges"), why).isEmpty();
    return !m_fileHeldBack;
}

} // namespace velarin

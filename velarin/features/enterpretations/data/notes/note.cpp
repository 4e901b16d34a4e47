/*
 * Writes notes to JSON entries and reads them back, checking on the way in that the place exists
 * in the Quran, the text is a string within the length limit, the tags are valid and both
 * timestamps parse. A failed check yields nothing and, when a fault pointer is given, the reason.
 * Place checking uses the chapter metadata table.
 */
#include "note.h"

#include "features/enterpretations/data/notes/tag_list.h"
#include "features/enterpretations/presentation/constants/chapter_metadata.h"

namespace velarin {
namespace {

const QString chapterKey = QStringLiteral("chapter");
const QString verseKey = QStringLiteral("verse");
const QString lastVerseKey = QStringLiteral("last");
const QString rangeKey = QStringLiteral("range");
const QString textKey = QStringLiteral("text");
const QString tagsKey = QStringLiteral("tags");
const QString createdKey = QStringLiteral("created");
const QString changedKey = QStringLiteral("changed");
const QString beforeImportKey = QStringLiteral("beforeImport");

// Always written in UTC with milliseconds, in a form that Qt::ISODate reads back in fromJson.
QString stamp(const QDateTime &at) {
    return at.toUTC().toString(Qt::ISODateWithMs);
}

// Lets each check report its fault and return in one statement; a null fault pointer means the
// caller wants only whether the entry is a note.
std::optional<Note> refuse(note_json::Fault *fault, note_json::Fault found) {
    if (fault)
        *fault = found;
    return std::nullopt;
}

} // namespace

bool NotePlace::isInQuran() const {
    // Chapter numbers are 1-based into chapterMetadata: chapter 2 reads entry 1, whose verseCount
    // bounds lastVerse.
    if (chapterNumber < 1 || chapterNumber > int(chapterMetadata.size()))
        return false;
    const int verseCount = chapterMetadata.at(chapterNumber - 1).verseCount;
    return firstVerse >= 1 && lastVerse >= firstVerse && lastVerse <= verseCount;
}

namespace note_json {

QJsonObject toJson(const Note &note) {
    QJsonObject entry{{chapterKey, note.place.chapterNumber},
                      {verseKey, note.place.firstVerse},
                      {lastVerseKey, note.place.lastVerse},
                      {rangeKey, note.place.wholeRange},
                      {textKey, note.text},
                      {tagsKey, tag_list::toJson(note.tags)},
                      {createdKey, stamp(note.createdAt)},
                      {changedKey, stamp(note.changedAt)}};
    if (note.beforeImport)
        entry.insert(beforeImportKey, true);
    return entry;
}

std::optional<Note> fromJson(const QJsonValue &value, Fault *fault) {
    const QJsonObject entry = value.toObject();
    Note note;
    note.place.chapterNumber = entry.value(chapterKey).toInt();
    note.place.firstVerse = entry.value(verseKey).toInt();
    note.place.wholeRange = entry.value(rangeKey).toBool();
    // A missing "last" falls back to the first verse, and a verse note ignores "last" entirely, so
    // {verse 5, last 9, range false} reads as verses 5 to 5.
    note.place.lastVerse = entry.value(lastVerseKey).toInt(note.place.firstVerse);
    if (!note.place.wholeRange)
        note.place.lastVerse = note.place.firstVerse;
    if (!note.place.isInQuran())
        return refuse(fault, Fault::PlaceOutsideQuran);
    if (!entry.value(textKey).isString() || !tag_list::isValidJson(entry.value(tagsKey)))
        return refuse(fault, Fault::Damaged);
    note.text = entry.value(textKey).toString();
    if (note.text.size() > Note::maxTextLength)
        return refuse(fault, Fault::TooLong);
    note.tags = tag_list::fromJson(entry.value(tagsKey));
    note.createdAt = QDateTime::fromString(entry.value(createdKey).toString(), Qt::ISODate);
    note.changedAt = QDateTime::fromString(entry.value(changedKey).toString(), Qt::ISODate);
    // An absent or malformed stamp parses to an invalid QDateTime and rejects the whole entry.
    if (!note.createdAt.isValid() || !note.changedAt.isValid())
        return refuse(fault, Fault::Damaged);
    note.beforeImport = entry.value(beforeImportKey).toBool();
    return note;
}

} // namespace note_json
} // namespace velarin

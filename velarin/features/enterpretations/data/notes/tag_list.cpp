/*
 * Keeps the tag words of a note or bookmark as a plain string list with no blank words and no
 * repeats, and moves them to and from a JSON array of strings. fromJson cleans whatever it reads,
 * so a stored list that holds junk still loads.
 */
#include "tag_list.h"

namespace velarin::tag_list {

QStringList cleaned(const QStringList &tags) {
    QStringList kept;
    for (const QString &tag : tags) {
        const QString word = tag.trimmed();
        if (!word.isEmpty() && !kept.contains(word))
            kept.append(word);
    }
    return kept;
}

bool rename(QStringList &tags, const QString &from, const QString &to) {
    const qsizetype at = tags.indexOf(from);
    // This is checked before `to` is trimmed, so renaming a tag to itself reports no change, and
    // `from` must match a tag exactly.
    if (at < 0 || from == to)
        return false;
    // A blank `to`, or one already among the tags, drops the old tag instead of duplicating it.
    // For example, [a, b] with a renamed to b gives [b].
    if (to.trimmed().isEmpty() || tags.contains(to))
        tags.removeAt(at);
    else
        tags[at] = to.trimmed();
    return true;
}

bool unite(QStringList &tags, const QStringList &more) {
    bool changed = false;
    for (const QString &tag : more) {
        // Tags are compared as given, without trimming and without dropping empty words.
        if (!tags.contains(tag)) {
            tags.append(tag);
            changed = true;
        }
    }
    return changed;
}

QJsonArray toJson(const QStringList &tags) {
    return QJsonArray::fromStringList(tags);
}

QStringList fromJson(const QJsonValue &value) {
    QStringList tags;
    // Elements that are not strings become empty strings, and a value that is not an array gives
    // an empty array. cleaned() then drops both.
    for (const QJsonValue &tag : value.toArray())
        tags.append(tag.toString());
    return cleaned(tags);
}

bool isValidJson(const QJsonValue &value) {
    // An absent key counts as valid, while null or any other value that is not an array does not.
    // Each element must be a string that is not blank.
    if (value.isUndefined())
        return true;
    if (!value.isArray())
        return false;
    const QJsonArray tags = value.toArray();
    return std::all_of(tags.begin(), tags.end(), [](const QJsonValue &tag) {
        return tag.isString() && !tag.toString().trimmed().isEmpty();
    });
}

} // namespace velarin::tag_list

/*
 * Writes a ReadingPlan to a JSON object and reads it back. Verses are stored as chapter:verse text
 * and dates as ISO strings, and optional dates are left out when null. Read verses are stored as
 * same-day runs. fromJson refuses the whole plan when the id is missing, the span or start date is
 * bad, the unit name is unknown, any day or run is malformed, or there are no days.
 */
#include "reading_plan.h"

#include <QJsonArray>

namespace velarin {
namespace {

const QString idKey = QStringLiteral("id");
const QString nameKey = QStringLiteral("name");
const QString fromKey = QStringLiteral("from");
const QString toKey = QStringLiteral("to");
const QString startedKey = QStringLiteral("started");
const QString dayCountKey = QStringLiteral("day_count");
const QString unitKey = QStringLiteral("unit");
const QString countKey = QStringLiteral("count");
const QString pausedKey = QStringLiteral("paused");
const QString finishedKey = QStringLiteral("finished");
const QString daysKey = QStringLiteral("days");
const QString dateKey = QStringLiteral("date");
const QString readKey = QStringLiteral("read");
const QString readVersesKey = QStringLiteral("read_verses");
const QString onKey = QStringLiteral("on");

// Indexed by DailyAmount::Unit and used as the stored form, so the names must follow the enum's
// order.
const QStringList unitNames{QStringLiteral("part"), QStringLiteral("half_part"),
                            QStringLiteral("hizb_quarter"), QStringLiteral("page"),
                            QStringLiteral("range")};

QString verseText(int index) {
    const VersePosition position = PlanText::positionOf(index);
    // Index 0 is written as 1:1.
    return QStringLiteral("%1:%2").arg(position.chapter).arg(position.verse);
}

// -1 for a text that is not "chapter:verse" of a verse of the text.
int verseFrom(const QJsonValue &value) {
    // A value that is not a string gives one part and is refused. A part that is not a number
    // becomes 0, which indexOf rejects.
    const QStringList parts = value.toString().split(u':');
    if (parts.size() != 2)
        return -1;
    return PlanText::indexOf({parts[0].toInt(), parts[1].toInt()});
}

QString dateText(QDate date) {
    // A null date is written as an empty string.
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate dateFrom(const QJsonValue &value) {
    // An empty or malformed string gives an invalid date, which callers treat as absent.
    return QDate::fromString(value.toString(), Qt::ISODate);
}

void putSpan(QJsonObject &object, VerseSpan span) {
    object.insert(fromKey, verseText(span.first));
    object.insert(toKey, verseText(span.last));
}

std::optional<VerseSpan> spanFrom(const QJsonObject &object) {
    const VerseSpan span{verseFrom(object.value(fromKey)), verseFrom(object.value(toKey))};
    // A span with an unknown first verse is refused, and so is a reversed one, which also covers
    // an unknown last verse.
    if (span.first < 0 || span.last < span.first)
        return std::nullopt;
    return span;
}

void putDate(QJsonObject &object, const QString &key, QDate date) {
    // Null dates are left out of the object, and reading them back gives an invalid date again.
    if (date.isValid())
        object.insert(key, dateText(date));
}

QJsonObject dayToJson(const PlanDay &day) {
    QJsonObject object{{dateKey, dateText(day.date)}};
    putSpan(object, day.portion);
    putDate(object, readKey, day.readOn);
    return object;
}

std::optional<PlanDay> dayFrom(const QJsonValue &value) {
    const QJsonObject object = value.toObject();
    const std::optional<VerseSpan> portion = spanFrom(object);
    const QDate date = dateFrom(object.value(dateKey));
    // A day needs both a portion and a date, but its read date may be absent.
    if (!portion || !date.isValid())
        return std::nullopt;
    return PlanDay{date, *portion, dateFrom(object.value(readKey))};
}

QJsonArray readToJson(const ReadVerses &read) {
    QJsonArray runs;
    // Runs split at each change of day, so a span read over several days is stored as several
    // runs.
    for (const ReadVerses::Run &run : read.runs()) {
        QJsonObject object{{onKey, dateText(run.on)}};
        putSpan(object, run.verses);
        runs.append(object);
    }
    return runs;
}

bool readFrom(const QJsonArray &runs, ReadVerses &read) {
    for (const QJsonValue &value : runs) {
        const std::optional<VerseSpan> verses = spanFrom(value.toObject());
        const QDate on = dateFrom(value.toObject().value(onKey));
        // One bad run refuses them all. add() keeps the earliest date when runs overlap.
        if (!verses || !on.isValid())
            return false;
        read.add(*verses, on);
    }
    return true;
}

} // namespace

QJsonObject ReadingPlan::toJson() const {
    // The unit is stored by the name at its enum position.
    QJsonObject object{{idKey, id},
                       {nameKey, name},
                       {startedKey, dateText(startedOn)},
                       {dayCountKey, dayCount},
                       {unitKey, unitNames[int(amount.unit)]},
                       {countKey, amount.count}};
    putSpan(object, verses);
    putDate(object, pausedKey, pausedOn);
    putDate(object, finishedKey, finishedOn);
    QJsonArray dayList;
    for (const PlanDay &day : days)
        dayList.append(dayToJson(day));
    object.insert(daysKey, dayList);
    object.insert(readVersesKey, readToJson(read));
    return object;
}

std::optional<ReadingPlan> ReadingPlan::fromJson(const QJsonObject &object) {
    ReadingPlan plan;
    plan.id = object.value(idKey).toString();
    plan.name = object.value(nameKey).toString();
    const std::optional<VerseSpan> verses = spanFrom(object);
    plan.startedOn = dateFrom(object.value(startedKey));
    const qsizetype unit = unitNames.indexOf(object.value(unitKey).toString());
    // Only these four are required. The paused and finished dates may be absent.
    if (plan.id.isEmpty() || !verses || !plan.startedOn.isValid() || unit < 0)
        return std::nullopt;
    plan.verses = *verses;
    // A missing or negative day_count becomes 0, and a count that is missing or not positive
    // becomes 1.
    plan.dayCount = std::max(0, object.value(dayCountKey).toInt());
    plan.amount = {DailyAmount::Unit(unit), std::max(1, object.value(countKey).toInt())};
    plan.pausedOn = dateFrom(object.value(pausedKey));
    plan.finishedOn = dateFrom(object.value(finishedKey));
    const QJsonArray dayList = object.value(daysKey).toArray();
    for (const QJsonValue &value : dayList) {
        const std::optional<PlanDay> day = dayFrom(value);
        if (!day)
            return std::nullopt;
        plan.days.append(*day);
    }
    // A plan with no days is refused. A missing read_verses key turns into an empty array through
    // toArray, which means no verses read.
    if (plan.days.isEmpty() || !readFrom(object.value(readVersesKey).toArray(), plan.read))
        return std::nullopt;
    return plan;
}

} // namespace velarin

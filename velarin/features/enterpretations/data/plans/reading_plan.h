#pragma once

#include "portion_splitter.h"
#include "read_verses.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace velarin {

// One day of a plan: the verses it gives the day, and the day they were all read.
struct PlanDay {
    QDate date;
    VerseSpan portion;
    // Null until every verse of the portion has been read; kept when the plan changes.
    QDate readOn;

    friend bool operator==(const PlanDay &, const PlanDay &) = default;
};

// A reading plan: the verses to read, their days, and what the reader has read of them. Stored
// by chapter and verse, so that it outlives a content update that draws the ranges anew.
struct ReadingPlan {
    QString id;
    QString name;
    VerseSpan verses;
    QDate startedOn;
    // The days the plan was made for; 0 when it was made by an amount a day.
    int dayCount = 0;
    DailyAmount amount;
    // Null unless the plan is paused.
    QDate pausedOn;
    // Null until every day is read.
    QDate finishedOn;
    QList<PlanDay> days;
    ReadVerses read;

    bool isPaused() const { return pausedOn.isValid(); }
    bool isFinished() const { return finishedOn.isValid(); }
    QDate endDate() const { return days.isEmpty() ? startedOn : days.back().date; }

    QJsonObject toJson() const;
    // Nothing for an object that is not a stored plan.
    static std::optional<ReadingPlan> fromJson(const QJsonObject &object);
};

} // namespace velarin

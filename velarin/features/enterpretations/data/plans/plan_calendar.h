#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace velarin {

// The reader's calendar: a plan's day changes at local midnight, daylight saving or not.
struct PlanCalendar {
    QTimeZone zone = QTimeZone::systemTimeZone();

    QDate dayOf(const QDateTime &instant) const { return instant.toTimeZone(zone).date(); }
    // The instant the next local day begins: its midnight, or, on a day whose midnight the clocks
    // skip, the first moment it has.
    QDateTime nextDayChange(const QDateTime &instant) const {
        return dayOf(instant).addDays(1).startOfDay(zone);
    }
};

} // namespace velarin

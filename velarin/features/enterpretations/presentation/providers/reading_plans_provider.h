#pragma once

#include "core/providers/provider.h"
#include "features/enterpretations/data/models/reading_place.h"
#include "features/enterpretations/data/plans/plan_calendar.h"
#include "features/enterpretations/data/plans/plan_schedule.h"
#include "features/enterpretations/data/plans/reading_plan_store.h"

#include <QDate>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace velarin {

// The time now and the reader's calendar, as the reading plans see them.
struct PlanClock {
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    PlanCalendar calendar;
};

// The reading plans as the views show them: today's portion of the current plan and how far the
// day and the plan are read, the plans to choose from, and making, changing, pausing and
// deleting them. The reading place tells it what the reader has had on screen; the day follows
// the reader's local calendar and changes at midnight.
class ReadingPlans : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    // The text is measured and the plans can be shown.
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    // A current plan runs (or has finished): the today line shows.
    Q_PROPERTY(bool todayShown READ todayShown NOTIFY changed)
    Q_PROPERTY(QString currentName READ currentName NOTIFY changed)
    // "今日：第2章 第142节 至 第2章 第202节", or "完成：2026年12月18日".
    Q_PROPERTY(QString todayLabel READ todayLabel NOTIFY changed)
    Q_PROPERTY(double dayProgress READ dayProgress NOTIFY changed)
    Q_PROPERTY(double planProgress READ planProgress NOTIFY changed)
    // "落后 2 天", "领先 1 天" or empty.
    Q_PROPERTY(QString paceLabel READ paceLabel NOTIFY changed)
    Q_PROPERTY(bool behind READ behind NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
    // One map per plan: id, name, summary, state, current, paused, finished, progress.
    Q_PROPERTY(QVariantList plans READ plans NOTIFY changed)
public:
    // Opens the chapter at the verse.
    using VerseOpener = std::function<void(VersePosition)>;

    ReadingPlans(std::unique_ptr<ReadingPlanStore> store, VerseOpener open, PlanClock clock = {},
                 QObject *parent = nullptr);
    ~ReadingPlans() override;

    // Plans are shown once the text they are cut from is known.
    void setText(PlanText text);
    ReadingPlanStore &store() { return *m_store; }

    bool ready() const { return !m_text.isEmpty(); }
    bool todayShown() const;
    QString currentName() const;
    QString todayLabel() const;
    double dayProgress() const { return m_progress.dayRead; }
    double planProgress() const { return m_progress.planRead; }
    QString paceLabel() const;
    bool behind() const { return m_progress.daysAhead < 0; }
    bool finished() const;
    QVariantList plans() const;

    // A plan from one verse to another over a length: "days" (count days), "end_date" (to
    // endDate), or "part", "half_part", "hizb_quarter", "pages" or "ranges" (count of them a
    // day). It becomes the current plan. The new plan's id; empty when the verses are not in
    // order or the length is not known.
    Q_INVOKABLE QString create(const QString &name, int fromChapter, int fromVerse, int toChapter,
                               int toVerse, const QString &length, int count,
                               const QDate &endDate = {});
    // What is left of the plan is cut anew, from today, by the length; the days read stay.
    Q_INVOKABLE bool change(const QString &id, const QString &name, const QString &length,
                            int count, const QDate &endDate = {});
    Q_INVOKABLE void setCurrent(const QString &id);
    Q_INVOKABLE void setPaused(const QString &id, bool paused);
    Q_INVOKABLE void remove(const QString &id);
    // The chapter of today's portion, at the first verse of it not read yet.
    Q_INVOKABLE void openToday();
    // Today's portion counts as read.
    Q_INVOKABLE void markTodayRead();
    // Missed days: the verses left are spread again over the days left, or keep their amount
    // and the end moves.
    Q_INVOKABLE void keepEndDate();
    Q_INVOKABLE void keepDailyAmount();
    // The verses a chapter has, for the sheet's choice of a verse.
    Q_INVOKABLE static int verseCount(int chapter);

    // The reader has had the place on screen for a moment: its verses count as read for every
    // plan that runs.
    void notePlaceRead(const ReadingPlace &place);
    // Looks at the clock again: called at the day change.
    void refreshDay();

signals:
    void changed();

private:
    QDate today() const { return m_clock.calendar.dayOf(m_clock.now()); }
    const ReadingPlan *current() const;
    // Changes a copy of the plan and stores it.
    void update(const QString &id, const std::function<void(ReadingPlan &)> &change);
    std::optional<PlanLength> lengthOf(const QString &length, int count,
                                       const QDate &endDate) const;
    QVariantMap rowOf(const ReadingPlan &plan) const;
    void recompute();
    void scheduleDayChange();

    std::unique_ptr<ReadingPlanStore> m_store;
    VerseOpener m_open;
    PlanClock m_clock;
    PlanText m_text;
    PlanSchedule m_schedule{m_text};
    PlanProgress m_progress;
    QDate m_day;
    QTimer m_dayTimer;
};

extern const ServiceProvider<ReadingPlans> readingPlansProvider;

} // namespace velarin

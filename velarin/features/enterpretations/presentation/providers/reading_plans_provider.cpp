/*
 * Builds the reading-plans object the views use and keeps it in step with the plan store and the
 * calendar day. The provider loads the plan store, shows a toast when the store sets its file
 * aside, sends each place the place keeper keeps to notePlaceRead, and measures the text in the
 * background. Until setText runs, ready() is false and the getters built on current() and plans()
 * give empty results. Every edit copies a plan, lets the schedule change the copy, and puts it
 * back. When the store signals changed, recompute refreshes today's progress and emits changed. A
 * single-shot timer that refreshDay restarts itself moves m_day on.
 */
#include "reading_plans_provider.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "core/services/path_service.h"
#include "core/services/unsaved_settings_notice.h"
#include "features/enterpretations/presentation/constants/plan_labels.h"
#include "plan_text_loader.h"
#include "reading_place_keeper.h"

#include <QPointer>
#include <QUuid>

#include <algorithm>

namespace velarin {
namespace {

// The day timer looks at the clock at least this often, so that a clock set on or a machine
// woken from sleep finds the right day soon.
constexpr qint64 longestDayTimerMs = 60 * 60 * 1000;

// Maps the per-day length names that lengthOf accepts, other than "days" and "end_date", to daily
// amount units; a name missing here makes lengthOf give no length.
const QHash<QString, DailyAmount::Unit> amountUnits{
    {QStringLiteral("part"), DailyAmount::Unit::Part},
    {QStringLiteral("half_part"), DailyAmount::Unit::HalfPart},
    {QStringLiteral("hizb_quarter"), DailyAmount::Unit::HizbQuarter},
    {QStringLiteral("pages"), DailyAmount::Unit::Page},
    {QStringLiteral("ranges"), DailyAmount::Unit::Range}};

// The QPointer lets the load outlive the plans object: if the plans are destroyed while the text
// loads, plans is null after the await and the text is dropped. An empty result from the loader
// likewise leaves the plans not ready.
QCoro::Task<> loadTextInto(QPointer<ReadingPlans> plans, ProviderContainer &container) {
    std::optional<PlanText> text = co_await loadPlanText(container, plans.get());
    if (text && plans)
        plans->setText(std::move(*text));
}

} // namespace

const ServiceProvider<ReadingPlans> readingPlansProvider{
    "readingPlansProvider", [](ProviderContainer &container) {
        auto store = std::make_unique<ReadingPlanStore>(
            container.read(pathServiceProvider).documentPath(QStringLiteral("reading_plans.json")),
            container.read(storeFileWorkerProvider));
        container.read(unsavedSettingsNoticeProvider).follow(*store);
        ContextService &context = container.read(contextServiceProvider);
        // The toast text is looked up once, when the provider builds, and copied into the lambda.
        const QString setAside = container.read(localizationServiceProvider)
                                     .text(QStringLiteral("Reading_plans_set_aside"));
        QObject::connect(store.get(), &ReadingPlanStore::fileSetAside, &context,
                         [&context, setAside] { context.showToast(setAside); });
        store->load();
        ReadingPlaceKeeper &keeper = container.read(readingPlaceProvider);
        // Today's portion opens through the place keeper as a chapter page whose first and last
        // verse are both the verse to resume at.
        auto plans = std::make_unique<ReadingPlans>(std::move(store), [&keeper](VersePosition at) {
            startDetached(
                keeper.open({ReadingPlace::Page::Chapter, at.chapter, at.verse, at.verse}),
                QStringLiteral("Opening today's portion"));
        });
        // Every place the keeper stores counts as read in the plans.
        QObject::connect(&keeper, &ReadingPlaceKeeper::placeKept, plans.get(),
                         &ReadingPlans::notePlaceRead);
        // Measuring runs detached; ready() stays false until it finishes and calls setText.
        startDetached(loadTextInto(plans.get(), container),
                      QStringLiteral("Measuring the text for the reading plans"));
        return plans;
    }};

ReadingPlans::ReadingPlans(std::unique_ptr<ReadingPlanStore> store, VerseOpener open,
                           PlanClock clock, QObject *parent)
    : QObject(parent), m_store(std::move(store)), m_open(std::move(open)),
      m_clock(std::move(clock)) {
    // Single shot: scheduleDayChange starts it again after each refreshDay, with a delay worked
    // out afresh from the clock.
    m_dayTimer.setSingleShot(true);
    connect(&m_dayTimer, &QTimer::timeout, this, &ReadingPlans::refreshDay);
    // Any change in the store, whether from these methods or from elsewhere, recomputes today's
    // progress and notifies the views.
    connect(m_store.get(), &ReadingPlanStore::changed, this, &ReadingPlans::recompute);
}

ReadingPlans::~ReadingPlans() = default;

// Makes the plans ready and starts the day cycle: refreshDay sets m_day, recomputes the progress
// and arms the day timer for the first time.
void ReadingPlans::setText(PlanText text) {
    m_text = std::move(text);
    refreshDay();
}

// Null until the text is measured, so each getter built on it shows nothing before then.
const ReadingPlan *ReadingPlans::current() const {
    return ready() ? m_store->plan(m_store->currentId()) : nullptr;
}

bool ReadingPlans::todayShown() const {
    const ReadingPlan *plan = current();
    return plan && !plan->isPaused();
}

bool ReadingPlans::finished() const {
    const ReadingPlan *plan = current();
    return plan && plan->isFinished();
}

QString ReadingPlans::currentName() const {
    const ReadingPlan *plan = current();
    return plan ? plan->name : QString();
}

QString ReadingPlans::todayLabel() const {
    const ReadingPlan *plan = current();
    if (!plan)
        return {};
    // A negative day from the schedule is shown as the finish line with the plan's finishedOn date
    // instead of a portion.
    if (m_progress.day < 0)
        return QStringLiteral("完成：%1").arg(planDateLabel(plan->finishedOn));
    return QStringLiteral("今日：%1").arg(portionLabel(m_progress.portion));
}

QString ReadingPlans::paceLabel() const {
    // Empty without a current plan or when the schedule gives a negative day.
    return current() && m_progress.day >= 0 ? velarin::paceLabel(m_progress.daysAhead) : QString();
}

QVariantList ReadingPlans::plans() const {
    QVariantList rows;
    if (!ready())
        return rows;
    for (const ReadingPlan &plan : m_store->plans())
        rows.append(rowOf(plan));
    return rows;
}

// Progress is worked out for every plan against m_day, not only for the current one. daysRead
// counts the days with a valid readOn date, so a 30-day plan with 12 of them read shows "已读 12 /
// 30 天". Finished is tested before paused.
QVariantMap ReadingPlans::rowOf(const ReadingPlan &plan) const {
    const PlanProgress progress = m_schedule.progress(plan, m_day);
    const qsizetype daysRead =
        std::ranges::count_if(plan.days, [](const PlanDay &day) { return day.readOn.isValid(); });
    QString state;
    if (plan.isFinished())
        state = QStringLiteral("完成：%1").arg(planDateLabel(plan.finishedOn));
    else if (plan.isPaused())
        state = QStringLiteral("已暂停");
    else
        state = QStringLiteral("已读 %1 / %2 天").arg(daysRead).arg(plan.days.size());
    const QString summary = QStringLiteral("%1，%2 至 %3")
                                .arg(portionLabel(plan.verses), planDateLabel(plan.startedOn),
                                     planDateLabel(plan.endDate()));
    return {{QStringLiteral("id"), plan.id},
            {QStringLiteral("name"), plan.name},
            {QStringLiteral("summary"), summary},
            {QStringLiteral("state"), state},
            {QStringLiteral("current"), plan.id == m_store->currentId()},
            {QStringLiteral("paused"), plan.isPaused()},
            {QStringLiteral("finished"), plan.isFinished()},
            {QStringLiteral("progress"), progress.planRead}};
}

// Accepts only a known name with a usable value: days and per-day amounts need a positive count,
// and an end date must be valid and not before m_day. For example ("pages", 2) gives two pages a
// day, while ("days", 0) or an unknown name gives nothing.
std::optional<PlanLength> ReadingPlans::lengthOf(const QString &length, int count,
                                                 const QDate &endDate) const {
    if (length == QStringLiteral("days") && count > 0)
        return PlanLength(count);
    if (length == QStringLiteral("end_date") && endDate.isValid() && endDate >= m_day)
        return PlanLength(endDate);
    if (amountUnits.contains(length) && count > 0)
        return PlanLength(DailyAmount{amountUnits.value(length), count});
    return std::nullopt;
}

QString ReadingPlans::create(const QString &name, int fromChapter, int fromVerse, int toChapter,
                             int toVerse, const QString &length, int count, const QDate &endDate) {
    // A negative index means the verse was not found. Only first is checked against zero, because
    // a negative last is also below first.
    const VerseSpan verses{PlanText::indexOf({fromChapter, fromVerse}),
                           PlanText::indexOf({toChapter, toVerse})};
    const std::optional<PlanLength> planLength = lengthOf(length, count, endDate);
    m_day = today();
    if (!ready() || verses.first < 0 || verses.last < verses.first || !planLength)
        return {};
    // The UUID without braces becomes the plan's id, which the views pass back to change,
    // setCurrent, setPaused and remove.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A blank or whitespace-only name falls back to "阅读计划".
    const QString shownName =
        name.trimmed().isEmpty() ? QStringLiteral("阅读计划") : name.trimmed();
    // The plan starts today and becomes the current plan at once.
    m_store->put(m_schedule.make(id, shownName, verses, m_day, *planLength));
    m_store->setCurrent(id);
    return id;
}

// Returns false and leaves the plan untouched when the text isn't ready, the id is unknown or the
// length doesn't parse. A blank name keeps the old one. The schedule recuts the rest of the plan
// from m_day, which update has just set to today.
bool ReadingPlans::change(const QString &id, const QString &name, const QString &length, int count,
                          const QDate &endDate) {
    const std::optional<PlanLength> planLength = lengthOf(length, count, endDate);
    if (!ready() || !m_store->plan(id) || !planLength)
        return false;
    update(id, [&](ReadingPlan &plan) {
        if (!name.trimmed().isEmpty())
            plan.name = name.trimmed();
        m_schedule.changeLength(plan, *planLength, m_day);
    });
    return true;
}

void ReadingPlans::setCurrent(const QString &id) {
    m_store->setCurrent(id);
}

void ReadingPlans::setPaused(const QString &id, bool paused) {
    // update sets m_day to today before the lambda runs, so pausing or resuming is dated today.
    update(id, [&](ReadingPlan &plan) {
        if (paused)
            m_schedule.pause(plan, m_day);
        else
            m_schedule.resume(plan, m_day);
    });
}

void ReadingPlans::remove(const QString &id) {
    m_store->remove(id);
}

void ReadingPlans::openToday() {
    // Does nothing without a current plan, on a negative day or without an opener. resumeVerse is
    // a text index that positionOf turns back into a chapter and verse.
    if (current() && m_progress.day >= 0 && m_open)
        m_open(PlanText::positionOf(m_progress.resumeVerse));
}

// Records today's whole portion, taken from m_progress, as read on today's date. Without a current
// plan or on a negative day nothing changes.
void ReadingPlans::markTodayRead() {
    const ReadingPlan *plan = current();
    if (!plan || m_progress.day < 0)
        return;
    const VerseSpan portion = m_progress.portion;
    update(plan->id, [&](ReadingPlan &changed) { m_schedule.record(changed, portion, m_day); });
}

// The current plan's remaining verses are spread over the days left up to its end date.
void ReadingPlans::keepEndDate() {
    if (const ReadingPlan *plan = current())
        update(plan->id, [&](ReadingPlan &changed) { m_schedule.spreadAgain(changed, m_day); });
}

// The current plan keeps its daily amount, and the schedule moves its end instead.
void ReadingPlans::keepDailyAmount() {
    if (const ReadingPlan *plan = current())
        update(plan->id, [&](ReadingPlan &changed) { m_schedule.moveEnd(changed, m_day); });
}

// Chapters count from 1, so chapter 1 reads entry 0 of chapterMetadata. Zero, negative numbers and
// numbers past the table give 0.
int ReadingPlans::verseCount(int chapter) {
    if (chapter < 1 || chapter > int(chapterMetadata.size()))
        return 0;
    return chapterMetadata[chapter - 1].verseCount;
}

// A place lies within one chapter, so both ends use place.chapterNumber, and a span the text
// doesn't know is dropped. Each running plan gets a copy to record into. The copy is stored only
// when record returns true, so plans the place doesn't touch are not written.
void ReadingPlans::notePlaceRead(const ReadingPlace &place) {
    if (!ready())
        return;
    const VerseSpan verses{PlanText::indexOf({place.chapterNumber, place.firstVerse}),
                           PlanText::indexOf({place.chapterNumber, place.lastVerse})};
    if (verses.first < 0 || verses.last < verses.first)
        return;
    m_day = today();
    for (const ReadingPlan &plan : m_store->plans()) {
        if (plan.isPaused() || plan.isFinished())
            continue;
        ReadingPlan changed = plan;
        if (m_schedule.record(changed, verses, m_day))
            m_store->put(changed);
    }
}

// An unknown id changes nothing. The plan is copied, changed and put back whole, so the change
// function never edits the store's own plan.
void ReadingPlans::update(const QString &id, const std::function<void(ReadingPlan &)> &change) {
    m_day = today();
    const ReadingPlan *plan = m_store->plan(id);
    if (!plan)
        return;
    ReadingPlan changed = *plan;
    change(changed);
    m_store->put(changed);
}

void ReadingPlans::refreshDay() {
    m_day = today();
    recompute();
    scheduleDayChange();
}

void ReadingPlans::recompute() {
    const ReadingPlan *plan = current();
    // Without a current plan the progress goes back to its defaults, and the getters built on
    // m_progress show those defaults.
    m_progress = plan ? m_schedule.progress(*plan, m_day) : PlanProgress{};
    emit changed();
}

// The delay is the time until the calendar's next day change, held between one second and one
// hour. Five milliseconds before midnight it waits 1000 ms, so the refresh lands after the change.
// Three hours before, it waits an hour and then looks again. The clamp also keeps the value within
// int range for QTimer.
void ReadingPlans::scheduleDayChange() {
    const QDateTime now = m_clock.now();
    const qint64 untilChange = now.msecsTo(m_clock.calendar.nextDayChange(now));
    m_dayTimer.start(int(std::clamp<qint64>(untilChange, 1000, longestDayTimerMs)));
}

} // namespace velarin

#include "reading_plan_store.h"

#include "core/utils/json_file.h"

#include <QDebug>
#include <QJsonDocument>

#include <algorithm>

namespace velarin {
namespace {

const QString listKey = QStringLiteral("plans");
const QString currentKey = QStringLiteral("current");

} // namespace

ReadingPlanStore::ReadingPlanStore(QString filePath, WorkerThread &fileWorker, QObject *parent)
    : QObject(parent), m_filePath(std::move(filePath)), m_writer(m_filePath, fileWorker) {
    connect(&m_writer, &StoreFileWriter::written, this, &ReadingPlanStore::onWritten);
}

ReadingPlanStore::~ReadingPlanStore() {
    flush();
}

void ReadingPlanStore::flush() {
    m_writer.waitForWrites();
}

void ReadingPlanStore::load() {
    m_plans.clear();
    m_currentId.clear();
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
    for (const QJsonValue &entry : entries) {
        std::optional<ReadingPlan> plan = ReadingPlan::fromJson(entry.toObject());
        if (plan && !this->plan(plan->id))
            m_plans.append(std::move(*plan));
    }
    m_currentId = stored.value(currentKey).toString();
    if (!plan(m_currentId))
        m_currentId = m_plans.isEmpty() ? QString() : m_plans.first().id;
    if (m_plans.size() < entries.size() &&
        setFileAside(QStringLiteral("some of its plans do not decode")))
        save();
}

const ReadingPlan *ReadingPlanStore::plan(const QString &id) const {
    const auto found = std::ranges::find(m_plans, id, &ReadingPlan::id);
    return found == m_plans.end() ? nullptr : &*found;
}

void ReadingPlanStore::setCurrent(const QString &id) {
    if (id == m_currentId || !plan(id))
        return;
    m_currentId = id;
    save();
    emit changed();
}

void ReadingPlanStore::put(const ReadingPlan &plan) {
    const auto found = std::ranges::find(m_plans, plan.id, &ReadingPlan::id);
    if (found == m_plans.end())
        m_plans.append(plan);
    else
        *found = plan;
    if (m_currentId.isEmpty())
        m_currentId = plan.id;
    save();
    emit changed();
}

void ReadingPlanStore::remove(const QString &id) {
    const auto found = std::ranges::find(m_plans, id, &ReadingPlan::id);
    if (found == m_plans.end())
        return;
    const qsizetype index = found - m_plans.begin();
    m_plans.removeAt(index);
    if (m_currentId == id)
        m_currentId =
            m_plans.isEmpty() ? QString() : m_plans.at(std::min(index, m_plans.size() - 1)).id;
    save();
    emit changed();
}

QJsonArray ReadingPlanStore::plansAsJson() const {
    QJsonArray entries;
    for (const ReadingPlan &plan : m_plans)
        entries.append(plan.toJson());
    return entries;
}

int ReadingPlanStore::merge(const QJsonArray &plans) {
    int merged = 0;
    for (const QJsonValue &entry : plans) {
        const std::optional<ReadingPlan> incoming = ReadingPlan::fromJson(entry.toObject());
        if (!incoming)
            continue;
        const auto found = std::ranges::find(m_plans, incoming->id, &ReadingPlan::id);
        if (found == m_plans.end()) {
            m_plans.append(*incoming);
            ++merged;
        } else if (mergeRead(*found, *incoming)) {
            ++merged;
        }
    }
    if (merged == 0)
        return 0;
    if (m_currentId.isEmpty())
        m_currentId = m_plans.first().id;
    save();
    emit changed();
    return merged;
}

bool ReadingPlanStore::mergeRead(ReadingPlan &into, const ReadingPlan &from) {
    bool added = false;
    for (const ReadVerses::Run &run : from.read.runs())
        added = into.read.add(run.verses, run.on) || added;
    // A day already read here keeps its day.
    bool allRead = true;
    for (PlanDay &day : into.days) {
        if (!day.readOn.isValid())
            day.readOn = into.read.completedOn(day.portion);
        allRead = allRead && day.readOn.isValid();
    }
    if (allRead && !into.finishedOn.isValid())
        into.finishedOn = std::ranges::max(into.days, {}, &PlanDay::readOn).readOn;
    return added;
}

void ReadingPlanStore::save() {
    if (m_fileHeldBack) {
        emit saveFailed();
        return;
    }
    const QJsonObject stored{{currentKey, m_currentId}, {listKey, plansAsJson()}};
    const QByteArray bytes = QJsonDocument(stored).toJson(QJsonDocument::Compact);
    if (!m_writer.write({{m_filePath, bytes}}, ++m_generation))
        onWritten(m_generation, false);
}

void ReadingPlanStore::onWritten(quint64, bool saved) {
    if (saved)
        return;
    qWarning() << "Cannot write the reading plans file" << m_filePath;
    emit saveFailed();
}

bool ReadingPlanStore::setFileAside(const QString &why) {
    const QString aside = m_writer.setFileAside(QStringLiteral("reading plans"), why);
    // A damaged file that stays where it is must not be written over: it would lose what it holds.
    m_fileHeldBack = aside.isEmpty();
    if (!m_fileHeldBack)
        emit fileSetAside(aside);
    return !m_fileHeldBack;
}

} // namespace velarin

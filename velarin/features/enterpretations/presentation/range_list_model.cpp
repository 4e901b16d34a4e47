#include "range_list_model.h"

#include "core/providers/family_entry.h"
#include "features/enterpretations/presentation/providers/range_list_source.h"

#include <QDebug>

namespace velarin {

void RangeListModel::setSource(QObject *source) {
    if (source == m_source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    auto *entry = qobject_cast<FamilyEntry *>(source);
    m_ranges = entry ? dynamic_cast<const RangeListSource *>(entry) : nullptr;
    if (source && !m_ranges)
        qWarning() << "RangeListModel: the source holds no list of ranges:" << source;
    if (m_ranges) {
        connect(entry, &FamilyEntry::stateChanged, this, &RangeListModel::takeArrivals);
        connect(entry, &QObject::destroyed, this, &RangeListModel::forgetSource);
    }
    resetRows();
    emit sourceChanged();
}

int RangeListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RangeListModel::data(const QModelIndex &index, int role) const {
    if (role != RangeRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return QVariant::fromValue(m_rows.at(index.row()));
}

QHash<int, QByteArray> RangeListModel::roleNames() const {
    return {{RangeRole, QByteArrayLiteral("range")}};
}

// The rows already shown stay; ranges that arrived before or after them are inserted there.
void RangeListModel::takeArrivals() {
    const QList<Range> &ranges = m_ranges->loadedRanges();
    if (ranges.size() == m_rows.size())
        return;
    const qsizetype front = m_rows.isEmpty() ? 0 : ranges.indexOf(m_rows.first());
    if (ranges.size() < m_rows.size() || front < 0 || ranges.mid(front, m_rows.size()) != m_rows) {
        resetRows(); // not the list these rows came from
        return;
    }
    if (front > 0) {
        beginInsertRows(QModelIndex(), 0, int(front) - 1);
        m_rows = ranges.first(front) + m_rows;
        endInsertRows();
    }
    if (m_rows.size() < ranges.size()) {
        beginInsertRows(QModelIndex(), int(m_rows.size()), int(ranges.size()) - 1);
        m_rows.append(ranges.mid(m_rows.size()));
        endInsertRows();
    }
    emit countChanged();
}

void RangeListModel::forgetSource() {
    m_ranges = nullptr;
    resetRows();
}

void RangeListModel::resetRows() {
    beginResetModel();
    m_rows = m_ranges && m_source ? m_ranges->loadedRanges() : QList<Range>();
    endResetModel();
    emit countChanged();
}

} // namespace velarin

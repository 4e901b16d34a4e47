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
        connect(entry, &FamilyEntry::stateChanged, this, &RangeListModel::appendArrivals);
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

void RangeListModel::appendArrivals() {
    const QList<Range> &ranges = m_ranges->loadedRanges();
    if (ranges.size() < m_rows.size()) {
        resetRows(); // not the list these rows came from
        return;
    }
    if (ranges.size() == m_rows.size())
        return;
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(ranges.size()) - 1);
    m_rows.append(ranges.mid(m_rows.size()));
    endInsertRows();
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

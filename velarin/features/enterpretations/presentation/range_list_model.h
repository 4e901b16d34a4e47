#pragma once

#include "features/enterpretations/data/models/range.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class RangeListSource;

// The growing list of a holder's ranges as rows for a Repeater: one row is added per range that
// arrives, after the others or before them, and rows already shown are never rebuilt, so a view
// creates one card per arrival.
// Each row's `range` is the range itself, with its chapter and translation. Changing the source
// starts the rows afresh.
//
//     RangeListModel { source: watch.holder }
class RangeListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // A family entry that is a RangeListSource (ChapterProvider, SearchProvider), or none.
    Q_PROPERTY(QObject *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { RangeRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    QObject *source() const { return m_source; }
    void setSource(QObject *source);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void sourceChanged();
    void countChanged();

private:
    void takeArrivals();
    void forgetSource();
    void resetRows();

    QPointer<QObject> m_source;
    const RangeListSource *m_ranges = nullptr;
    QList<Range> m_rows;
};

} // namespace velarin

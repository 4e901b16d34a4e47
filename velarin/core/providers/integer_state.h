#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// A single application-wide integer that views watch and set.
class IntegerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    Q_PROPERTY(qint64 value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit IntegerState(qint64 initial, QObject *parent = nullptr)
        : QObject(parent), m_value(initial) {}

    qint64 value() const { return m_value; }
    void setValue(qint64 value) {
        if (value == m_value)
            return;
        m_value = value;
        emit valueChanged();
    }

signals:
    void valueChanged();

private:
    qint64 m_value;
};

} // namespace velarin

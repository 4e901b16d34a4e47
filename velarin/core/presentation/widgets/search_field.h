#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The rules of the application bar's search field.
class SearchField : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Whether `text` searches nothing: it is empty, or empty once what search folds away (Arabic
    // marks, Quranic signs, tatweel, bidirectional marks) is gone; searched, such a text would
    // find every range. Spaces are searched.
    Q_INVOKABLE static bool isBlank(const QString &text);
};

} // namespace velarin

#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace velarin {

// The chapters' names in Latin letters: position k holds chapter k + 1.
extern const std::array<QStringView, 114> chapterLatinNames;

// The label of the range page's chapter button: the number, "- " and the Latin name in capitals
// ("2- SURATUL BAƘARA"). A number outside 1 to 114 has no name.
QString chapterButtonText(qint64 chapterNumber);

// The same for views: ChapterLatinNames.buttonText(2).
class ChapterLatinNames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Chapter numbers are numbers on the QML side.
    Q_INVOKABLE QString buttonText(double chapterNumber) const;
};

} // namespace velarin

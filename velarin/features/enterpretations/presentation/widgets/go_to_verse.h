#pragma once

#include "core/providers/provider_container.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

class NavigationService;
class RangeRepository;

// The verse number typed into a go-to-verse field: the first run of digits, Arabic-Indic digits
// counting as digits. None when the text holds no digit or a run too long for 64 bits.
std::optional<qint64> verseNumberFromInput(const QString &text);

// Opens the range that holds the typed verse of the chapter as a new page. Without a verse
// number it does nothing; a verse the chapter does not have fails the lookup, and nothing opens.
// Nothing opens either when the reader has moved to another page, or asked again, before the
// answer arrived.
QCoro::Task<> goToVerseRange(RangeRepository &ranges, NavigationService &navigation,
                             qint64 chapterNumber, QString text);

// The go-to-verse input's action for views:
// GoToVerse { providers: AppProviders.providers; chapterNumber: 2 }, then goToRange(text).
class GoToVerse : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velarin::ProviderContainer *providers MEMBER m_providers NOTIFY providersChanged REQUIRED)
    // A number on the QML side, as every key there.
    Q_PROPERTY(
        double chapterNumber READ chapterNumber WRITE setChapterNumber NOTIFY chapterNumberChanged)
public:
    using QObject::QObject;
    explicit GoToVerse(ProviderContainer &providers, QObject *parent = nullptr)
        : QObject(parent), m_providers(&providers) {}

    double chapterNumber() const { return double(m_chapterNumber); }
    void setChapterNumber(double chapterNumber);

    // Starts the jump without waiting for it; a failed lookup is logged and goes no further.
    Q_INVOKABLE void goToRange(const QString &text);

signals:
    void providersChanged();
    void chapterNumberChanged();

private:
    ProviderContainer *m_providers = nullptr;
    qint64 m_chapterNumber = 0;
};

} // namespace velarin

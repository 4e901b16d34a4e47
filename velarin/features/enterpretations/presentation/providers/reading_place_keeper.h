#pragma once

#include "core/providers/provider.h"
#include "features/enterpretations/data/models/reading_place.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velarin {

class NavigationService;
class RangeRepository;
class StorageService;

// Remembers where the reader is, so that the next start can take them back: the views tell it
// the range at the top of a chapter or the range of a range page; it stores the place shortly
// after it last changed and when the application quits. At start it offers the place from the
// last run until the reader navigates, or, when the reader chose so, opens it at once.
class ReadingPlaceKeeper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    Q_PROPERTY(bool offered READ offered NOTIFY offerChanged)
    // The offered place as "第2章 黄牛章 第21至29节".
    Q_PROPERTY(QString offerLabel READ offerLabel NOTIFY offerChanged)
    Q_PROPERTY(bool openAtStart READ openAtStart WRITE setOpenAtStart NOTIFY openAtStartChanged)
public:
    static constexpr int defaultSaveDelayMs = 1000;

    ReadingPlaceKeeper(StorageService &storage, RangeRepository &ranges,
                       NavigationService &navigation, int saveDelayMs = defaultSaveDelayMs,
                       QObject *parent = nullptr);
    ~ReadingPlaceKeeper() override;

    bool offered() const { return m_offer.has_value(); }
    QString offerLabel() const;
    bool openAtStart() const { return m_openAtStart; }
    void setOpenAtStart(bool open);

    std::optional<ReadingPlace> storedPlace() const { return m_stored; }

    Q_INVOKABLE void noteChapterPlace(int chapterNumber, int firstVerse, int lastVerse);
    Q_INVOKABLE void noteRangePage(int chapterNumber, int firstVerse, int lastVerse);
    // Offers the place until the reader navigates or takes it.
    void offer(const ReadingPlace &place);
    // Opens the offered place.
    Q_INVOKABLE void takeOffer();
    // Opens the place of the last run when the reader chose to start there; called once the
    // start-up has finished.
    void openLastPlaceIfChosen();
    // Stores a place noted since the last store now.
    void saveNow();

    // The chapter, opened at the place's first verse, and for a range page the page on top.
    QCoro::Task<> open(ReadingPlace place);

signals:
    void offerChanged();
    // The place has been on screen for a moment: stored, shortly after it last changed.
    void placeKept(const velarin::ReadingPlace &place);
    void openAtStartChanged();

private:
    void note(const ReadingPlace &place);
    void withdrawOffer();

    StorageService &m_storage;
    RangeRepository &m_ranges;
    NavigationService &m_navigation;
    QTimer m_saveTimer;
    std::optional<ReadingPlace> m_stored;
    std::optional<ReadingPlace> m_noted;
    std::optional<ReadingPlace> m_offer;
    bool m_openAtStart = false;
};

extern const ServiceProvider<ReadingPlaceKeeper> readingPlaceProvider;

} // namespace velarin

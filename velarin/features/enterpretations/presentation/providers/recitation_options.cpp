/*
 * Holds the recitation options in memory, reads them once from storage at construction, and writes
 * each accepted change back without waiting. Each setter accepts only a value from its choice
 * list, stores it and emits its signal. Speed and repeat pause go through percentOf, so the store
 * keeps them as whole hundredths.
 */
#include "recitation_options.h"

#include "core/async/detached_task.h"
#include "core/providers/provider_container.h"
#include "core/services/storage_service.h"

#include <cmath>

namespace velarin {
namespace {
const QString continuousKey = QStringLiteral("recitation_continuous");
const QString verseRepeatKey = QStringLiteral("recitation_verse_repeat");
const QString rangeRepeatKey = QStringLiteral("recitation_range_repeat");
// In hundredths, as the settings store keeps whole numbers and texts.
const QString speedKey = QStringLiteral("recitation_speed_percent");
const QString repeatPauseKey = QStringLiteral("recitation_repeat_pause_percent");

// Rounds to the nearest whole hundredth: 1.25 gives 125 and 0.7499 gives 75, so a value close to a
// choice matches it.
qint64 percentOf(double speed) {
    return std::llround(speed * 100);
}
} // namespace

const ServiceProvider<RecitationOptions> recitationOptionsProvider{
    "recitationOptionsProvider", [](ProviderContainer &container) {
        return std::make_unique<RecitationOptions>(container.read(storageServiceProvider));
    }};

RecitationOptions::RecitationOptions(StorageService &storage, QObject *parent)
    : QObject(parent), m_storage(storage) {
    load();
}

// A missing key, or a stored value that is not among the choices, leaves the member's default.
// Continuous is true for any nonzero value. Comparing an empty optional with a number is false, so
// a missing speed or pause matches no choice.
void RecitationOptions::load() {
    m_continuous = m_storage.tryRead<qint64>(continuousKey).value_or(0) != 0;
    const auto verseRepeat = m_storage.tryRead<qint64>(verseRepeatKey);
    if (verseRepeat && verseRepeatChoices().contains(*verseRepeat))
        m_verseRepeat = int(*verseRepeat);
    const auto rangeRepeat = m_storage.tryRead<qint64>(rangeRepeatKey);
    if (rangeRepeat && rangeRepeatChoices().contains(*rangeRepeat))
        m_rangeRepeat = int(*rangeRepeat);
    const auto percent = m_storage.tryRead<qint64>(speedKey);
    for (double speed : speedChoices()) {
        if (percent == percentOf(speed))
            m_speed = speed;
    }
    const auto pausePercent = m_storage.tryRead<qint64>(repeatPauseKey);
    for (double times : repeatPauseChoices()) {
        if (pausePercent == percentOf(times))
            m_repeatPause = times;
    }
}

// The write runs detached. The setter has already changed the member and emits its signal without
// waiting for the write.
void RecitationOptions::store(const QString &key, qint64 value) {
    startDetached(m_storage.write(key, value), QStringLiteral("Storing %1").arg(key));
}

// withoutEnd shows as "∞"; any other count, such as 3, shows as "×3".
QString RecitationOptions::repeatText(int times) {
    return times == withoutEnd ? QStringLiteral("∞") : QStringLiteral("×%1").arg(times);
}

QString RecitationOptions::repeatPauseText(double times) {
    return times == 0 ? QStringLiteral("关") : QStringLiteral("×") + QString::number(times);
}

QString RecitationOptions::speedText(double speed) {
    return QString::number(speed) + QStringLiteral("×");
}

void RecitationOptions::setContinuous(bool continuous) {
    if (continuous == m_continuous)
        return;
    m_continuous = continuous;
    store(continuousKey, continuous ? 1 : 0);
    emit continuousChanged();
}

void RecitationOptions::setVerseRepeat(int times) {
    if (times == m_verseRepeat || !verseRepeatChoices().contains(times))
        return;
    m_verseRepeat = times;
    store(verseRepeatKey, times);
    emit verseRepeatChanged();
}

void RecitationOptions::setRangeRepeat(int times) {
    if (times == m_rangeRepeat || !rangeRepeatChoices().contains(times))
        return;
    m_rangeRepeat = times;
    store(rangeRepeatKey, times);
    emit rangeRepeatChanged();
}

// Matches by hundredths, so 1.249 selects 1.25. A value that matches no choice, or that equals the
// current speed, changes nothing.
void RecitationOptions::setSpeed(double speed) {
    for (double choice : speedChoices()) {
        if (percentOf(choice) == percentOf(speed) && choice != m_speed) {
            m_speed = choice;
            store(speedKey, percentOf(choice));
            emit speedChanged();
        }
    }
}

// Matches by hundredths like setSpeed. Zero is a valid choice and turns the pause off.
void RecitationOptions::setRepeatPause(double times) {
    for (double choice : repeatPauseChoices()) {
        if (percentOf(choice) == percentOf(times) && choice != m_repeatPause) {
            m_repeatPause = choice;
            store(repeatPauseKey, percentOf(choice));
            emit repeatPauseChanged();
        }
    }
}

} // namespace velarin

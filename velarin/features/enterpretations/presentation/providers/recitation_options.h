#pragma once

#include "core/providers/provider.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class StorageService;

// How the listener wants the recitation played, remembered from one run to the next: on past the
// range into the following ones, how often each verse and each range is heard (0: without end),
// how fast, and how long a silence follows each verse for the listener to recite it back (as a
// multiple of the verse's own length, 0 for none). A stored value that is not one of the choices
// reads as the default.
class RecitationOptions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    Q_PROPERTY(bool continuous READ continuous WRITE setContinuous NOTIFY continuousChanged)
    Q_PROPERTY(int verseRepeat READ verseRepeat WRITE setVerseRepeat NOTIFY verseRepeatChanged)
    Q_PROPERTY(int rangeRepeat READ rangeRepeat WRITE setRangeRepeat NOTIFY rangeRepeatChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(double repeatPause READ repeatPause WRITE setRepeatPause NOTIFY repeatPauseChanged)
    Q_PROPERTY(QList<double> repeatPauseChoices READ repeatPauseChoices CONSTANT)
    Q_PROPERTY(QList<int> verseRepeatChoices READ verseRepeatChoices CONSTANT)
    Q_PROPERTY(QList<int> rangeRepeatChoices READ rangeRepeatChoices CONSTANT)
    Q_PROPERTY(QList<double> speedChoices READ speedChoices CONSTANT)
public:
    static constexpr int withoutEnd = 0;

    explicit RecitationOptions(StorageService &storage, QObject *parent = nullptr);

    bool continuous() const { return m_continuous; }
    void setContinuous(bool continuous);
    int verseRepeat() const { return m_verseRepeat; }
    void setVerseRepeat(int times);
    int rangeRepeat() const { return m_rangeRepeat; }
    void setRangeRepeat(int times);
    double speed() const { return m_speed; }
    void setSpeed(double speed);
    double repeatPause() const { return m_repeatPause; }
    void setRepeatPause(double times);

    static QList<int> verseRepeatChoices() { return {1, 2, 3, 5, withoutEnd}; }
    static QList<int> rangeRepeatChoices() { return {1, 2, 3, withoutEnd}; }
    static QList<double> speedChoices() { return {0.75, 1.0, 1.25, 1.5}; }
    static QList<double> repeatPauseChoices() { return {0.0, 1.0, 1.5, 2.0}; }
    // How the choices are written: "×2", "∞" (without end), "1.25×".
    Q_INVOKABLE static QString repeatText(int times);
    Q_INVOKABLE static QString speedText(double speed);
    // "×1.5", or "关" for none.
    Q_INVOKABLE static QString repeatPauseText(double times);

signals:
    void continuousChanged();
    void verseRepeatChanged();
    void rangeRepeatChanged();
    void speedChanged();
    void repeatPauseChanged();

private:
    void load();
    void store(const QString &key, qint64 value);

    StorageService &m_storage;
    bool m_continuous = false;
    int m_verseRepeat = 1;
    int m_rangeRepeat = 1;
    double m_speed = 1.0;
    double m_repeatPause = 0.0;
};

extern const ServiceProvider<RecitationOptions> recitationOptionsProvider;

} // namespace velarin

#pragma once

#include "core/providers/provider.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class StorageService;

// The reading font-size multiplier for the whole application, remembered across runs.
class FontSizeNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read from the provider container")
    Q_PROPERTY(double multiplier READ multiplier NOTIFY multiplierChanged)
    Q_PROPERTY(int index READ index NOTIFY multiplierChanged)
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
public:
    explicit FontSizeNotifier(StorageService &storage, QObject *parent = nullptr);

    double multiplier() const { return m_multiplier; }
    int index() const;
    static QStringList labels();

    // Shows `multiplier` at once, then stores it; completes once stored.
    QCoro::Task<> setFontSize(double multiplier);
    // The choice at `index`; the default size for a position outside the list.
    QCoro::Task<> setFontSizeByIndex(int index);
    Q_INVOKABLE void chooseIndex(int index);
    // The choice `steps` away from where the settings slider stands, kept within the choices.
    QCoro::Task<> stepFontSize(int steps);
    Q_INVOKABLE void step(int steps);
    Q_INVOKABLE void chooseDefault();

    // Shortest decimal text with at least one digit after the point: "0.7", "1.0".
    static QString storedText(double multiplier);

signals:
    void multiplierChanged();

private:
    void loadFontSize();
    void assign(double multiplier);

    StorageService &m_storage;
    double m_multiplier;
};

extern const ServiceProvider<FontSizeNotifier> fontSizeProvider;

} // namespace velarin

/*
 * FontSizeNotifier reads the multiplier from storage when it is built and keeps it within the
 * choices. Each setter shows the new size at once, emits multiplierChanged, then writes the size's
 * text to storage. The invokable methods start these tasks through QCoro::connect and ignore their
 * completion. Stepping starts from the settings slider's position, which looks the multiplier up
 * in the same choice list as index().
 */
#include "font_size_provider.h"

#include "core/providers/provider_container.h"
#include "core/services/storage_service.h"
#include "features/settings/data/models/font_size_settings.h"
#include "features/settings/presentation/screens/settings_screen.h"

#include <QLocale>

#include <algorithm>

namespace velarin {
namespace {
const QString fontSizeKey = QStringLiteral("font_size_multiplier");
}

const ServiceProvider<FontSizeNotifier> fontSizeProvider{
    "fontSizeProvider", [](ProviderContainer &container) {
        return std::make_unique<FontSizeNotifier>(container.read(storageServiceProvider));
    }};

FontSizeNotifier::FontSizeNotifier(StorageService &storage, QObject *parent)
    : QObject(parent), m_storage(storage), m_multiplier(FontSizeSettings::defaultMultiplier) {
    loadFontSize();
}

void FontSizeNotifier::loadFontSize() {
    try {
        const std::optional<QString> stored = m_storage.read<QString>(fontSizeKey);
        bool ok = false;
        // A missing entry or text that is not a number, such as "abc", leaves ok false, so the
        // default stays.
        const double multiplier = stored ? stored->toDouble(&ok) : 0.0;
        if (ok)
            m_multiplier = FontSizeSettings::withinChoices(multiplier);
    } catch (const StorageTypeError &) {
        // A stored entry that is not a text keeps the default size.
    }
}

int FontSizeNotifier::index() const {
    // -1 unless the multiplier is exactly one of the choices.
    return FontSizeSettings::getIndexFromMultiplier(m_multiplier);
}

QStringList FontSizeNotifier::labels() {
    QStringList all;
    for (const FontSizeSettings &choice : FontSizeSettings::choices())
        all << choice.label;
    return all;
}

void FontSizeNotifier::assign(double multiplier) {
    // An equal value emits nothing; setFontSize still writes it.
    if (multiplier == m_multiplier)
        return;
    m_multiplier = multiplier;
    emit multiplierChanged();
}

QCoro::Task<> FontSizeNotifier::setFontSize(double multiplier) {
    // The size is shown before the write is awaited, so the view does not wait for storage.
    assign(multiplier);
    const QString text = storedText(multiplier);
    co_await m_storage.write(fontSizeKey, text);
}

QCoro::Task<> FontSizeNotifier::setFontSizeByIndex(int index) {
    const auto &choices = FontSizeSettings::choices();
    const double multiplier = index < 0 || index >= choices.size()
                                  ? FontSizeSettings::defaultMultiplier
                                  : choices[index].multiplier;
    co_await setFontSize(multiplier);
}

void FontSizeNotifier::chooseIndex(int index) {
    // The empty continuation only runs the task with this object as its context.
    QCoro::connect(setFontSizeByIndex(index), this, [] {});
}

QCoro::Task<> FontSizeNotifier::stepFontSize(int steps) {
    // An unknown multiplier starts from position 3. From 1.0 (position 2), +5 steps clamps to 4,
    // giving 1.4.
    const int from = SettingsScreen::sliderPosition(m_multiplier);
    co_await setFontSizeByIndex(std::clamp(from + steps, 0, SettingsScreen::lastPosition()));
}

void FontSizeNotifier::step(int steps) {
    QCoro::connect(stepFontSize(steps), this, [] {});
}

void FontSizeNotifier::chooseDefault() {
    QCoro::connect(setFontSize(FontSizeSettings::defaultMultiplier), this, [] {});
}

QString FontSizeNotifier::storedText(double multiplier) {
    QString text = QString::number(multiplier, 'g', QLocale::FloatingPointShortest);
    // 1.0 prints as "1" and becomes "1.0"; 0.7 stays "0.7"; exponent forms are left as they are.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace velarin

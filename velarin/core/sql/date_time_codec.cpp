#include "date_time_codec.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace velarin {
namespace {

const QRegularExpression &storedDateTimePattern() {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2}))"                                // date
        R"((?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?)" // time, seconds, fraction
        R"((?:(Z)|\s?([+-])(\d{2})(?::?(\d{2}))?)?$)"));             // Z or numeric offset
    return pattern;
}

int captureInt(const QRegularExpressionMatch &match, int group) {
    return match.capturedView(group).isEmpty() ? 0 : match.capturedView(group).toInt();
}

int fractionToMilliseconds(QStringView digits) {
    if (digits.isEmpty())
        return 0;
    // Keep millisecond precision, rounding towards the earlier instant.
    return digits.left(3).toString().leftJustified(3, QLatin1Char('0')).toInt();
}

int digitsAt(QStringView text, qsizetype from, qsizetype count) {
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The form every row of the content file uses, "2023-05-01 12:34:56", read without the
// general pattern: rows are mapped by the thousand.
std::optional<QDateTime> parsePlainUtc(QStringView text) {
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' ||
        text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

std::optional<QDateTime> parseStoredDateTime(QStringView text) {
    if (auto plain = parsePlainUtc(text))
        return plain;
    const auto match = storedDateTimePattern().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(captureInt(match, 1), captureInt(match, 2), captureInt(match, 3));
    const QTime time(captureInt(match, 4), captureInt(match, 5), captureInt(match, 6),
                     fractionToMilliseconds(match.capturedView(7)));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime utc(date, time, Qt::UTC);
    if (match.capturedView(9).isEmpty())
        return utc;
    const int sign = match.capturedView(9) == QLatin1String("-") ? -1 : 1;
    const int offsetSeconds = sign * (captureInt(match, 10) * 3600 + captureInt(match, 11) * 60);
    return utc.addSecs(-offsetSeconds).toLocalTime();
}

std::optional<QDateTime> parseStoredDateTime(QUtf8StringView text) {
    // The stored forms are short and ASCII: widen such a text on the stack.
    constexpr qsizetype longestForm = 40;
    std::array<char16_t, longestForm> wide;
    const bool shortAscii =
        text.size() <= longestForm && std::all_of(text.begin(), text.end(), [](auto unit) {
            return static_cast<unsigned char>(unit) < 0x80;
        });
    if (!shortAscii)
        return parseStoredDateTime(QString::fromUtf8(text.data(), text.size()));
    std::copy(text.begin(), text.end(), wide.begin());
    return parseStoredDateTime(QStringView(wide.data(), text.size()));
}

QString formatDateTime(const QDateTime &value) {
    const QString text = value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return value.timeSpec() == Qt::UTC ? text + QLatin1Char('Z') : text;
}

qint64 dateTimeToEpochMilliseconds(const QDateTime &value) {
    return value.toMSecsSinceEpoch();
}

} // namespace velarin

#include "chinese_converter.h"

#include <QDebug>

#include <opencc.h>

#include <mutex>

namespace velarin {
namespace {

const opencc_t notOpened = reinterpret_cast<opencc_t>(-1);

// The one converter of the process, opened on first use and never closed.
class SharedConverter {
public:
    QString convert(const QString &text) {
        const std::lock_guard lock(m_mutex);
        if (!m_tried)
            open();
        if (m_converter == notOpened)
            return text;
        const QByteArray utf8 = text.toUtf8();
        char *converted = opencc_convert_utf8(m_converter, utf8.constData(), size_t(utf8.size()));
        if (!converted)
            return text;
        const QString result = QString::fromUtf8(converted);
        opencc_convert_utf8_free(converted);
        return result;
    }

private:
    void open() {
        m_tried = true;
        m_converter = opencc_open("t2s.json");
        if (m_converter == notOpened)
            qWarning() << "Traditional Chinese stays as typed: OpenCC's t2s conversion is missing:"
                       << opencc_error();
    }

    std::mutex m_mutex;
    bool m_tried = false;
    opencc_t m_converter = notOpened;
};

} // namespace

QString ChineseConverter::toSimplified(const QString &text) {
    static SharedConverter converter;
    return text.isEmpty() ? text : converter.convert(text);
}

} // namespace velarin

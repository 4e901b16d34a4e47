#include "form_fields.h"

#include <QUrl>

namespace velarin {

QByteArray encodeFormFields(const FormFields &fields) {
    QByteArrayList pairs;
    pairs.reserve(fields.size());
    for (const auto &[name, value] : fields)
        pairs << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return pairs.join('&');
}

} // namespace velarin

#include "sanitized_html.h"

#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace velarin {
namespace {

const QSet<QString> &allowedTags() {
    static const QSet<QString> tags{
        QStringLiteral("b"),  QStringLiteral("strong"), QStringLiteral("i"),
        QStringLiteral("em"), QStringLiteral("u"),      QStringLiteral("br"),
        QStringLiteral("p"),  QStringLiteral("sub"),    QStringLiteral("sup")};
    return tags;
}

// Elements whose content is not reading text: dropped with it.
const QSet<QString> &droppedWithContent() {
    static const QSet<QString> tags{
        QStringLiteral("script"), QStringLiteral("style"),    QStringLiteral("head"),
        QStringLiteral("title"),  QStringLiteral("template"), QStringLiteral("iframe"),
        QStringLiteral("object"), QStringLiteral("noscript"), QStringLiteral("textarea"),
        QStringLiteral("svg"),    QStringLiteral("math")};
    return tags;
}

struct Tag {
    QString name; // lower case
    bool closing = false;
    qsizetype end = 0; // just past its ">"
};

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiLetterOrDigit(QChar c) {
    return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Just past the ">" that ends the markup opened at `from`, quoted attribute values skipped; -1
// when the text ends first.
qsizetype markupEnd(const QString &html, qsizetype from) {
    QChar quote;
    for (qsizetype i = from; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i + 1;
        }
    }
    return -1;
}

// The tag that starts at `at` ("<" then a letter, or "</" then a letter); none when it is not
// one or has no end.
std::optional<Tag> tagAt(const QString &html, qsizetype at) {
    Tag tag;
    qsizetype nameStart = at + 1;
    if (nameStart < html.size() && html[nameStart] == QLatin1Char('/')) {
        tag.closing = true;
        ++nameStart;
    }
    if (nameStart >= html.size() || !isAsciiLetter(html[nameStart]))
        return std::nullopt;
    qsizetype nameEnd = nameStart;
    while (nameEnd < html.size() && isAsciiLetterOrDigit(html[nameEnd]))
        ++nameEnd;
    tag.end = markupEnd(html, nameEnd);
    if (tag.end < 0)
        return std::nullopt;
    tag.name = html.mid(nameStart, nameEnd - nameStart).toLower();
    return tag;
}

// Just past the closing tag of `name` from `from` on, or the end of the text.
qsizetype pastClosingTag(const QString &html, const QString &name, qsizetype from) {
    const QRegularExpression closing(QStringLiteral("</%1\\b[^>]*>").arg(name),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = closing.match(html, from);
    return match.hasMatch() ? match.capturedEnd() : html.size();
}

// Comments ("<!-- … -->"), declarations ("<!…>") and processing instructions ("<?…>"): just past
// their end, or -1 when "<" does not open one.
qsizetype pastOtherMarkup(const QString &html, qsizetype at) {
    const QStringView rest = QStringView(html).mid(at);
    if (rest.startsWith(QLatin1String("<!--"))) {
        const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
        return end < 0 ? html.size() : end + 3;
    }
    if (rest.startsWith(QLatin1String("<!")) || rest.startsWith(QLatin1String("<?"))) {
        const qsizetype end = markupEnd(html, at + 2);
        return end < 0 ? html.size() : end;
    }
    return -1;
}

// The length of the character reference at `at` ("&amp;", "&#39;", "&#x27;"), or 0.
qsizetype entityLength(const QString &html, qsizetype at) {
    static const QRegularExpression entity(
        QStringLiteral("\\G&(?:[A-Za-z][A-Za-z0-9]{1,31}|#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6});"));
    const QRegularExpressionMatch match = entity.match(html, at);
    return match.hasMatch() ? match.capturedLength() : 0;
}

QString allowedTagText(const Tag &tag) {
    if (tag.name == QLatin1String("br"))
        return tag.closing ? QString() : QStringLiteral("<br />");
    return (tag.closing ? QStringLiteral("</") : QStringLiteral("<")) + tag.name + QLatin1Char('>');
}

} // namespace

QString sanitizedHtml(const QString &html) {
    QString clean;
    clean.reserve(html.size());
    qsizetype at = 0;
    while (at < html.size()) {
        const QChar c = html[at];
        if (c == QLatin1Char('<')) {
            if (const qsizetype end = pastOtherMarkup(html, at); end >= 0) {
                at = end;
                continue;
            }
            if (const std::optional<Tag> tag = tagAt(html, at)) {
                if (allowedTags().contains(tag->name))
                    clean += allowedTagText(*tag);
                at = !tag->closing && droppedWithContent().contains(tag->name)
                         ? pastClosingTag(html, tag->name, tag->end)
                         : tag->end;
                continue;
            }
            clean += QLatin1String("&lt;");
        } else if (c == QLatin1Char('>')) {
            clean += QLatin1String("&gt;");
        } else if (c == QLatin1Char('&')) {
            const qsizetype length = entityLength(html, at);
            if (length > 0) {
                clean += QStringView(html).mid(at, length);
                at += length;
                continue;
            }
            clean += QLatin1String("&amp;");
        } else {
            clean += c;
        }
        ++at;
    }
    return clean;
}

} // namespace velarin

#include "about_document.h"

#include "app_config.h"
#include "core/async/detached_task.h"
#include "core/errors/failure.h"
#include "core/providers/provider_container.h"
#include "core/utils/helpers.h"

#include <QFile>
#include <QRegularExpression>
#include <QVariantMap>

namespace velarin {
namespace {

const QString documentPath = QStringLiteral(":/assets/html/about_zh.html");
const QString publisherSitePlaceholder = QStringLiteral("{publisher_site}");

// Qt draws h1 to h6 at these multiples of the base size.
double headingScale(QStringView tag) {
    static const double scales[] = {2.0, 1.5, 1.2, 1.0, 0.8, 0.7};
    if (tag.size() == 2 && tag[0] == QLatin1Char('h') && tag[1] >= QLatin1Char('1') &&
        tag[1] <= QLatin1Char('6'))
        return scales[tag[1].unicode() - u'1'];
    return 1.0;
}

// The value of attribute `name` in a start tag's attribute text, if present.
std::optional<QString> attribute(const QString &attributes, const QString &name) {
    const QRegularExpression pattern(
        QStringLiteral(R"re((?:^|\s)%1\s*=\s*(?:"([^"]*)"|'([^']*)'))re")
            .arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(attributes);
    if (!match.hasMatch())
        return std::nullopt;
    return match.hasCaptured(1) ? match.captured(1) : match.captured(2);
}

bool hasClass(const QString &attributes, const QString &name) {
    const std::optional<QString> classes = attribute(attributes, QStringLiteral("class"));
    return classes && classes->split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                          .contains(name);
}

bool styledJustified(const QString &attributes) {
    static const QRegularExpression justify(
        QStringLiteral(R"((?:^|;)\s*text-align\s*:\s*justify\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const std::optional<QString> style = attribute(attributes, QStringLiteral("style"));
    return style && justify.match(*style).hasMatch();
}

// The attributes Qt needs added to a start tag with `attributes`.
QString addedAttributes(const QString &attributes) {
    QString added;
    if (hasClass(attributes, QStringLiteral("dir-rtl")) &&
        !attribute(attributes, QStringLiteral("dir")))
        added += QStringLiteral(" dir=\"rtl\"");
    if (styledJustified(attributes) && !attribute(attributes, QStringLiteral("align")))
        added += QStringLiteral(" align=\"justify\"");
    return added;
}

} // namespace

QString AboutDocument::html() {
    QFile file(documentPath);
    if (!file.open(QIODevice::ReadOnly))
        throw UsageError(QStringLiteral("The introduction %1 is missing").arg(documentPath));
    return QString::fromUtf8(file.readAll())
        .replace(publisherSitePlaceholder, QString::fromUtf8(config::publisherSiteUrl));
}

QString AboutDocument::forRichText(const QString &html) {
    static const QRegularExpression startTag(
        QStringLiteral(R"(<([A-Za-z][A-Za-z0-9]*)((?:\s[^>]*?)?)(\s*/?)>)"));
    QString result;
    qsizetype copiedUpTo = 0;
    for (const QRegularExpressionMatch &tag : startTag.globalMatch(html)) {
        const QString added = addedAttributes(tag.captured(2));
        if (added.isEmpty())
            continue;
        result += QStringView(html).mid(copiedUpTo, tag.capturedEnd(2) - copiedUpTo);
        result += added;
        copiedUpTo = tag.capturedEnd(2);
    }
    result += QStringView(html).mid(copiedUpTo);
    return result;
}

QVariantList AboutDocument::splitBlocks(const QString &html) {
    static const QRegularExpression element(
        QStringLiteral(R"(<([A-Za-z][A-Za-z0-9]*)(?:\s[^>]*)?>.*?</\1\s*>)"),
        QRegularExpression::DotMatchesEverythingOption);
    QVariantList blocks;
    for (const QRegularExpressionMatch &match : element.globalMatch(html))
        blocks << QVariantMap{{QStringLiteral("html"), match.captured(0)},
                              {QStringLiteral("scale"), headingScale(match.capturedView(1))}};
    return blocks;
}

QString AboutDocument::withLinkColor(const QString &html, const QColor &color) {
    static const QRegularExpression linkTag(QStringLiteral(R"(<a(\s[^>]*)?>)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression style(QStringLiteral(R"(\sstyle\s*=\s*(["']))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString colour = QStringLiteral("color:%1;").arg(color.name());
    QString result;
    qsizetype copiedUpTo = 0;
    for (const QRegularExpressionMatch &tag : linkTag.globalMatch(html)) {
        QString rewritten = tag.captured(0);
        if (const QRegularExpressionMatch styled = style.match(rewritten); styled.hasMatch())
            rewritten.insert(styled.capturedEnd(0), colour);
        else
            rewritten.insert(2, QStringLiteral(" style=\"%1\"").arg(colour));
        result += QStringView(html).mid(copiedUpTo, tag.capturedStart(0) - copiedUpTo);
        result += rewritten;
        copiedUpTo = tag.capturedEnd(0);
    }
    result += QStringView(html).mid(copiedUpTo);
    return result;
}

QVariantList AboutDocument::blocks() {
    static const QVariantList ready = splitBlocks(forRichText(html()));
    return ready;
}

void AboutDocument::openLink(const QString &url) {
    if (!wasHandedProviders(this, m_providers))
        return;
    auto open = [](PlatformService &platform, QString address) -> QCoro::Task<> {
        co_await Helpers::openUrl(platform, std::move(address));
    };
    startDetached(open(m_providers->read(platformServiceProvider), url),
                  QStringLiteral("Opening %1").arg(url));
}

} // namespace velarin

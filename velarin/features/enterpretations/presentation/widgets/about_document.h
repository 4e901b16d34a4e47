#pragma once

#include "core/providers/provider_container.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The introduction to the work that the info sheet shows: the HTML file compiled into the
// application, made ready for Qt's rich text and cut into its top-level blocks, which the sheet
// lays out one under the other.
//
//     AboutDocument { providers: AppProviders.providers }
class AboutDocument : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velarin::ProviderContainer *providers MEMBER m_providers NOTIFY providersChanged REQUIRED)
    Q_PROPERTY(QVariantList blocks READ blocks CONSTANT)
public:
    using QObject::QObject;
    explicit AboutDocument(ProviderContainer &providers, QObject *parent = nullptr)
        : QObject(parent), m_providers(&providers) {}

    // The shipped document with the publisher's site filled in for "{publisher_site}".
    static QString html();
    // Qt's rich text ignores CSS classes and the CSS text-align "justify": an element of class
    // "dir-rtl" gets the attribute dir="rtl", and one styled "text-align: justify" the attribute
    // align="justify". Attributes already present win.
    static QString forRichText(const QString &html);
    // The top-level elements of `html` in order, each {html: the element, scale: its font size
    // over the base size}. An element must not hold another of its own tag.
    static QVariantList splitBlocks(const QString &html);

    // `html` with its links drawn in `color`: Qt's rich text takes the link colour of the
    // palette, not of the text, unless a link's own style names one. A style already on a link
    // keeps its other properties.
    Q_INVOKABLE static QString withLinkColor(const QString &html, const QColor &color);

    // The document's blocks, ready to draw.
    static QVariantList blocks();
    // Opens a link of the document in the system's browser.
    Q_INVOKABLE void openLink(const QString &url);

signals:
    void providersChanged();

private:
    ProviderContainer *m_providers = nullptr;
};

} // namespace velarin

#pragma once

#include "themes/palette.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The texts of a range card: its subject line, the HTML and plain text of its titled sections and
// the text that shares a link to it.
class RangeText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int sectionTitlePixelSize READ sectionTitlePixelSize CONSTANT)
public:
    using QObject::QObject;

    // Upper case, then without HTML tags.
    Q_INVOKABLE static QString subject(const QString &storedSubject);
    // The titled sections of a range's translation, each as {title, content, key}, key naming its
    // field: "【译文】" the translation, "【注释】" the explanation, then the meaning untitled; a
    // text that is absent has no section. `translation` is a RangeTranslation or an object with the
    // same texts, null or missing when absent.
    Q_INVOKABLE static QVariantList sections(const QVariant &translation);
    // The stored content with its backslash escapes as line breaks, reduced to the markup a
    // reading text may show (sanitizedHtml), in one block; the text that any of `searchTerms` (the
    // forms of a search query) matches is marked on `markColor`.
    Q_INVOKABLE static QString sectionHtml(const QString &storedContent,
                                           const QStringList &searchTerms = {},
                                           const QColor &markColor = Palette::light().searchMark);
    // What sectionHtml shows, as plain text with line breaks, for screen readers.
    Q_INVOKABLE static QString sectionText(const QString &storedContent);
    // `invitation`, a line break and the link to the range on the content site.
    static QString rangeShareText(const QString &invitation, qint64 rangeId);

    // A section title is a line of 1.5 times its size stretched to fill a pill 28 high, whatever
    // the theme's size: 28 / 1.5 pixels.
    static int sectionTitlePixelSize();
};

} // namespace velarin

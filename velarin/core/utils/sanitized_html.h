#pragma once

#include <QString>

namespace velarin {

// Stored HTML reduced to what a reading text may show: the tags of the allow-list (line breaks,
// paragraphs, bold, italic, underline, sub- and superscript) without any attribute; the text of
// every other element (links and spans included), but not that of scripts, styles and the like;
// images, comments and declarations dropped. Entities stay as written; a "<", ">" or "&" that
// is text is escaped. The result loads nothing from anywhere.
QString sanitizedHtml(const QString &html);

} // namespace velarin

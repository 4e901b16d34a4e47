#include "chapter_row_text.h"

#include "features/enterpretations/presentation/constants/chapter_chinese_names.h"
#include "features/enterpretations/presentation/constants/chapter_metadata.h"

namespace velarin {
namespace {

bool isChapter(int chapterNumber) {
    return chapterNumber >= 1 && chapterNumber <= int(chapterChineseNames.size());
}

// The number and the Chinese title, up to the Arabic name.
QString leadOf(int chapterNumber) {
    return QString::number(chapterNumber) + QStringLiteral(". ") +
           chapterChineseNames[chapterNumber - 1].toString() + QStringLiteral(" - ");
}

QString arabicNameOf(int chapterNumber) {
    return chapterMetadata[chapterNumber - 1].arabicName.toString();
}

} // namespace

QString chapterRowText(int chapterNumber, const QString &arabicFamily) {
    if (!isChapter(chapterNumber))
        return {};
    const QString title = leadOf(chapterNumber);
    const QString arabicName = arabicNameOf(chapterNumber);
    // Rich text collapses runs of spaces unless told to keep them.
    return QStringLiteral("<span style=\"white-space:pre-wrap\">%1"
                          "<span style=\"font-family:'%2'\">%3</span></span>")
        .arg(title.toHtmlEscaped(), arabicFamily.toHtmlEscaped(), arabicName.toHtmlEscaped());
}

QString chapterRowName(int chapterNumber) {
    return isChapter(chapterNumber) ? leadOf(chapterNumber) + arabicNameOf(chapterNumber)
                                    : QString();
}

} // namespace velarin

#include "chapter_row_text.h"

#include "features/enterpretations/presentation/constants/chapter_chinese_names.h"
#include "features/enterpretations/presentation/constants/chapter_metadata.h"

namespace velarin {

QString chapterRowText(int chapterNumber, const QString &arabicFamily) {
    if (chapterNumber < 1 || chapterNumber > int(chapterChineseNames.size()))
        return {};
    const qsizetype index = chapterNumber - 1;
    const QString title = QString::number(chapterNumber) + QStringLiteral(". ") +
                          chapterChineseNames[index].toString() + QStringLiteral(" - ");
    const QString arabicName = chapterMetadata[index].arabicName.toString();
    // Rich text collapses runs of spaces unless told to keep them.
    return QStringLiteral("<span style=\"white-space:pre-wrap\">%1"
                          "<span style=\"font-family:'%2'\">%3</span></span>")
        .arg(title.toHtmlEscaped(), arabicFamily.toHtmlEscaped(), arabicName.toHtmlEscaped());
}

} // namespace velarin

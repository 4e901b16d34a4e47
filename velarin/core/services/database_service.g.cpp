#include "database_service.g.h"

namespace velarin {

Chapters::Chapters()
    : TableDescriptor(QStringLiteral("suras")), id(idColumn()),
      name(column(QStringLiteral("name"), ColumnType::Text)),
      decoratedName(column(QStringLiteral("decorated_name"), ColumnType::Text)),
      versesCount(column(QStringLiteral("ayas"), ColumnType::Integer)),
      type(column(QStringLiteral("type"), ColumnType::Text)),
      start(column(QStringLiteral("start"), ColumnType::Integer)),
      rukus(column(QStringLiteral("rukus"), ColumnType::Integer)),
      createdAt(column(QStringLiteral("created_at"), ColumnType::DateTime)),
      updatedAt(column(QStringLiteral("updated_at"), ColumnType::DateTime)) {
    setColumns(
        {&id, &name, &decoratedName, &versesCount, &type, &start, &rukus, &createdAt, &updatedAt});
}

ChapterIntroductions::ChapterIntroductions()
    : TableDescriptor(QStringLiteral("introductions")), id(idColumn()),
      languageId(column(QStringLiteral("language_id"), ColumnType::Integer)),
      chapterNumber(column(QStringLiteral("sura_id"), ColumnType::Integer)),
      title(column(QStringLiteral("title"), ColumnType::Text)),
      content(column(QStringLiteral("intro"), ColumnType::Text)),
      createdAt(column(QStringLiteral("created_at"), ColumnType::DateTime)),
      updatedAt(column(QStringLiteral("updated_at"), ColumnType::DateTime)) {
    setColumns({&id, &languageId, &chapterNumber, &title, &content, &createdAt, &updatedAt});
}

Ranges::Ranges()
    : TableDescriptor(QStringLiteral("ranges")), id(idColumn()),
      chapterNumber(column(QStringLiteral("sura_id"), ColumnType::Integer)),
      fromVerseNumber(column(QStringLiteral("index_from"), ColumnType::Integer)),
      toVerseNumber(column(QStringLiteral("index_to"), ColumnType::Integer)),
      createdAt(column(QStringLiteral("created_at"), ColumnType::DateTime)),
      updatedAt(column(QStringLiteral("updated_at"), ColumnType::DateTime)) {
    setColumns({&id, &chapterNumber, &fromVerseNumber, &toVerseNumber, &createdAt, &updatedAt});
}

RangeTranslations::RangeTranslations()
    : TableDescriptor(QStringLiteral("language_range")), id(idColumn()),
      languageId(column(QStringLiteral("language_id"), ColumnType::Integer)),
      rangeId(column(QStringLiteral("range_id"), ColumnType::Integer)),
      subject(column(QStringLiteral("ayas_subject"), ColumnType::Text, true)),
      translation(column(QStringLiteral("ayas_translation"), ColumnType::Text, true)),
      meaning(column(QStringLiteral("total_ayas_meaning"), ColumnType::Text, true)),
      explanation(column(QStringLiteral("ayas_explaination"), ColumnType::Text, true)),
      createdAt(column(QStringLiteral("created_at"), ColumnType::DateTime)),
      updatedAt(column(QStringLiteral("updated_at"), ColumnType::DateTime)) {
    setColumns({&id, &languageId, &rangeId, &subject, &translation, &meaning, &explanation,
                &createdAt, &updatedAt});
}

Verses::Verses()
    : TableDescriptor(QStringLiteral("ayas")), id(idColumn()),
      order(column(QStringLiteral("index"), ColumnType::Integer)),
      content(column(QStringLiteral("text"), ColumnType::Text)),
      cleanContent(column(QStringLiteral("clean_text"), ColumnType::Text)),
      chapterNumber(column(QStringLiteral("sura_id"), ColumnType::Integer)),
      rangeId(column(QStringLiteral("range_id"), ColumnType::Integer)),
      createdAt(column(QStringLiteral("created_at"), ColumnType::DateTime)),
      updatedAt(column(QStringLiteral("updated_at"), ColumnType::DateTime)) {
    setColumns(
        {&id, &order, &content, &cleanContent, &chapterNumber, &rangeId, &createdAt, &updatedAt});
}

Languages::Languages()
    : TableDescriptor(QStringLiteral("languages")), id(idColumn()),
      name(column(QStringLiteral("name"), ColumnType::Text)),
      isoCode(column(QStringLiteral("iso_code"), ColumnType::Text)),
      createdAt(column(QStringLiteral("created_at"), ColumnType::DateTime)),
      updatedAt(column(QStringLiteral("updated_at"), ColumnType::DateTime)) {
    setColumns({&id, &name, &isoCode, &createdAt, &updatedAt});
}

} // namespace velarin

/*
 * Checks the data models: their text forms, stamps, optional texts, the chapter and translation a
 * range can take on, and reading places written as text. The shared stamps are built in UTC, so
 * the results do not depend on the machine's time zone. Each table test fills rows in its _data
 * slot and compares them in the slot of the same name.
 */
#include "core/errors/failure.h"
#include "features/enterpretations/data/models/chapter.h"
#include "features/enterpretations/data/models/chapter_introduction.h"
#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/data/models/range_translation.h"
#include "features/enterpretations/data/models/reading_place.h"
#include "features/enterpretations/data/models/verse.h"

#include <QTest>

using namespace velarin;

namespace {

const QDateTime created(QDate(2023, 5, 1), QTime(12, 34, 56), Qt::UTC);
// Built in UTC and then converted, so it holds local time while naming a fixed instant.
const QDateTime updated = QDateTime(QDate(2023, 5, 1), QTime(4, 34, 56), Qt::UTC).toLocalTime();
const QDateTime changed(QDate(2023, 6, 2), QTime(1, 2, 3, 4), Qt::UTC);

// Range 12, verses 2:1-5.
Range sampleRange(const QDateTime &updatedAt = updated) {
    Range range;
    range.id = 12;
    range.chapterNumber = 2;
    range.fromVerseNumber = 1;
    range.toVerseNumber = 5;
    range.createdAt = created;
    range.updatedAt = updatedAt;
    return range;
}

Chapter chapter() {
    return {2, "البقرة", "سورة البقرة", 286, "medinan", 8, 40, created, updated};
}

RangeTranslation translation() {
    // The meaning is absent and the explanation is a null QString, which the model keeps as empty
    // rather than absent.
    return {12, 1, 12, "subject", "text", std::nullopt, QString(), created, updated};
}

} // namespace

class TestModels : public QObject {
    Q_OBJECT

private slots:
    // Written out in the record's text form, so that a column lost, swapped, trimmed or turned
    // from absent into empty shows.
    void textFormHoldsEveryColumnUnchanged_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("expected");
        // Ends with the closing parenthesis, so each expected line is a model's columns followed
        // by these two stamps. Both print in UTC with milliseconds, as ".004Z" for the changed
        // stamp.
        const QString stamps = QStringLiteral(
            "createdAt: 2023-05-01 12:34:56.000Z, updatedAt: 2023-06-02 01:02:03.004Z)");
        QTest::newRow("verse")
            << Verse{8, 1, "الٓمٓ", "الم", 2, 12, created, changed}.toString()
            << "Verse(id: 8, order: 1, content: الٓمٓ, cleanContent: الم, chapterNumber: 2, "
               "rangeId: 12, " +
                   stamps;
        QTest::newRow("chapter")
            << Chapter{2, "البقرة", "سورة البقرة", 286, "medinan", 8, 40, created, changed}
                   .toString()
            << "Chapter(id: 2, name: البقرة, decoratedName: سورة البقرة, versesCount: 286, "
               "type: medinan, start: 8, rukus: 40, " +
                   stamps;
        // The spaces around the title are printed as they are, and a null content prints as
        // nothing.
        QTest::newRow("introduction, spaces and an empty text kept")
            << ChapterIntroduction{3, 1, 2, "  title ", QString(), created, changed}.toString()
            << "ChapterIntroduction(id: 3, languageId: 1, chapterNumber: 2, "
               "title:   title , content: , " +
                   stamps;
        // An absent meaning prints as null while an empty explanation prints as nothing, so the
        // two cases can be told apart.
        QTest::newRow("translation, absent and empty texts kept apart")
            << RangeTranslation{12, 1, 7, "subject", "text", std::nullopt, "", created, changed}
                   .toString()
            << "RangeTranslation(id: 12, languageId: 1, rangeId: 7, subject: subject, "
               "translation: text, meaning: null, explanation: , " +
                   stamps;
        QTest::newRow("range")
            << sampleRange(changed).toString()
            << "Range(id: 12, chapterNumber: 2, fromVerseNumber: 1, toVerseNumber: 5, " + stamps;
    }
    void textFormHoldsEveryColumnUnchanged() {
        QFETCH(QString, model);
        QFETCH(QString, expected);
        QCOMPARE(model, expected);
    }

    void aLocalTimeKeepsItsInstantAndZone() {
        const Verse model{8, 1, "الٓمٓ", "الم", 2, 12, created, updated};
        // The instant stays the one the stamp was built from in UTC, whatever the machine's zone,
        // while the spec reports local time.
        QCOMPARE(model.updatedAt.toMSecsSinceEpoch(), Q_INT64_C(1682915696000));
        QCOMPARE(model.updatedAt.timeSpec(), Qt::LocalTime);
    }

    void absentTextsStayAbsent() {
        const RangeTranslation model{
            1, 1, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, created, created};
        // Each of the four optional texts reads as absent when it is given as nullopt.
        QVERIFY(!model.subject && !model.translation && !model.meaning && !model.explanation);
        QCOMPARE(translation().explanation, QString()); // empty stays empty, not absent
    }

    void rangeAdditionsStartUnsetAndAreSetOnce() {
        Range range = sampleRange();
        QVERIFY(!range.hasChapter() && !range.hasTranslation());
        // Reading an addition before it is set throws UsageError instead of returning a default.
        QVERIFY_THROWS_EXCEPTION(UsageError, range.chapter());
        QVERIFY_THROWS_EXCEPTION(UsageError, range.translation());

        range.setChapter(chapter());
        range.setTranslation(translation());
        QCOMPARE(range.chapter().id, 2);
        QCOMPARE(range.translation().subject, QStringLiteral("subject"));
        // Each addition can be set only once. A second set throws, even with the same value.
        QVERIFY_THROWS_EXCEPTION(UsageError, range.setChapter(chapter()));
        QVERIFY_THROWS_EXCEPTION(UsageError, range.setTranslation(translation()));
    }

    void rangeEqualityIgnoresTheAdditions() {
        Range withTranslation = sampleRange();
        withTranslation.setChapter(chapter());
        withTranslation.setTranslation(translation());
        const Range bare = sampleRange();
        // Equality and qHash look only at the range's own columns, so a range with additions
        // equals, and hashes the same as, one without.
        QCOMPARE(withTranslation, bare);
        QCOMPARE(qHash(withTranslation), qHash(bare));

        // One second more in the update stamp makes the ranges differ, so that stamp is part of
        // equality.
        QVERIFY(sampleRange(updated.addSecs(1)) != bare);
    }

    // A stored place reads back as it was written; any other text reads as no place.
    void readingPlacesReadBack_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // The valid rows cover both page kinds and a one-verse range, written as the same verse
        // twice.
        QTest::newRow("chapter") << "chapter 2:21-29" << true;
        QTest::newRow("range page") << "range 114:1-6" << true;
        QTest::newRow("one verse") << "range 2:255-255" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("unknown page") << "search 2:21-29" << false;
        // Chapters 0 and 115 are rejected while 114 in the row above is read, which sets the
        // bounds of the chapter number.
        QTest::newRow("no chapter 0") << "chapter 0:1-7" << false;
        QTest::newRow("no chapter 115") << "chapter 115:1-7" << false;
        QTest::newRow("no verse 0") << "chapter 2:0-7" << false;
        QTest::newRow("verses reversed") << "chapter 2:29-21" << false;
        QTest::newRow("trailing text") << "chapter 2:21-29 x" << false;
        QTest::newRow("signed") << "chapter -2:21-29" << false;
    }
    void readingPlacesReadBack() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const std::optional<ReadingPlace> place = ReadingPlace::fromText(text);
        QCOMPARE(place.has_value(), valid);
        // A valid text must come back from toText exactly as it was read, not merely as an equal
        // place.
        if (valid)
            QCOMPARE(place->toText(), text);
    }
};

QTEST_GUILESS_MAIN(TestModels)
#include "tst_models.moc"

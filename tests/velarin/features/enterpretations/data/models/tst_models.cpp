#include "core/errors/app_errors.h"
#include "features/enterpretations/data/models/chapter.h"
#include "features/enterpretations/data/models/chapter_introduction.h"
#include "features/enterpretations/data/models/range.h"
#include "features/enterpretations/data/models/range_translation.h"
#include "features/enterpretations/data/models/verse.h"

#include <QTest>

using namespace velarin;

namespace {

const QDateTime created(QDate(2023, 5, 1), QTime(12, 34, 56), Qt::UTC);
const QDateTime updated = QDateTime(QDate(2023, 5, 1), QTime(4, 34, 56), Qt::UTC).toLocalTime();

RangeEntity rangeEntity() {
    return {12, 2, 1, 5, created, updated};
}

Chapter chapter() {
    return Chapter::fromEntity({2, QStringLiteral("البقرة"), QStringLiteral("سورة البقرة"), 286,
                                QStringLiteral("medinan"), 8, 40, created, updated});
}

RangeTranslation translation() {
    return RangeTranslation::fromEntity({12, 1, 12, QStringLiteral("subject"),
                                         QStringLiteral("text"), std::nullopt, QString(), created,
                                         updated});
}

} // namespace

class TestModels : public QObject {
    Q_OBJECT

private slots:
    void fromEntityCopiesEveryColumnUnchanged() {
        const VerseEntity verse{
            8, 1, QStringLiteral("الٓمٓ"), QStringLiteral("الم"), 2, 12, created, updated};
        const Verse model = Verse::fromEntity(verse);
        QCOMPARE(static_cast<const VerseEntity &>(model), verse);
        QCOMPARE(model.updatedAt.timeSpec(), Qt::LocalTime);
        QCOMPARE(model.updatedAt, updated);

        const ChapterIntroductionEntity intro{
            3, 1, 2, QStringLiteral("  title "), QString(), created, updated};
        QCOMPARE(ChapterIntroduction::fromEntity(intro).title, "  title ");
        QCOMPARE(chapter().versesCount, 286);
    }

    void absentTextsStayAbsent() {
        const RangeTranslation model = RangeTranslation::fromEntity(
            {1, 1, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, created, created});
        QVERIFY(!model.subject && !model.translation && !model.meaning && !model.explanation);
        QCOMPARE(translation().explanation, QString()); // empty stays empty, not absent
    }

    void rangeAdditionsStartUnsetAndAreSetOnce() {
        Range range = Range::fromEntity(rangeEntity());
        QVERIFY(!range.hasChapter() && !range.hasTranslation());
        QVERIFY_THROWS_EXCEPTION(UsageError, range.chapter());
        QVERIFY_THROWS_EXCEPTION(UsageError, range.translation());

        range.setChapter(chapter());
        range.setTranslation(translation());
        QCOMPARE(range.chapter().id, 2);
        QCOMPARE(range.translation().subject, QStringLiteral("subject"));
        QVERIFY_THROWS_EXCEPTION(UsageError, range.setChapter(chapter()));
        QVERIFY_THROWS_EXCEPTION(UsageError, range.setTranslation(translation()));
    }

    void rangeEqualityIgnoresTheAdditions() {
        Range withTranslation = Range::fromEntity(rangeEntity());
        withTranslation.setChapter(chapter());
        withTranslation.setTranslation(translation());
        const Range bare = Range::fromEntity(rangeEntity());
        QCOMPARE(withTranslation, bare);
        QCOMPARE(qHash(withTranslation), qHash(bare));

        RangeEntity later = rangeEntity();
        later.updatedAt = later.updatedAt.addSecs(1);
        QVERIFY(Range::fromEntity(later) != bare);
    }
};

QTEST_GUILESS_MAIN(TestModels)
#include "tst_models.moc"

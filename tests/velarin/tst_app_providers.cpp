#include "app_providers.h"
#include "core/providers/provider_container.h"

#include <QTest>

using namespace velarin;

class TestAppProviders : public QObject {
    Q_OBJECT

private slots:
    // The drawer marks chapter 1 until a chapter is shown; a number set again is not announced
    // again.
    void chapterNumberStartsAtOneAndNotifiesChanges() {
        ProviderContainer container;
        IntegerState &chapterNumber = container.read(chapterNumberProvider);
        QCOMPARE(chapterNumber.value(), 1);
        int notifications = 0;
        connect(&chapterNumber, &IntegerState::valueChanged, this, [&] { ++notifications; });
        chapterNumber.setValue(2);
        chapterNumber.setValue(2);
        QCOMPARE(container.read(chapterNumberProvider).value(), 2);
        QCOMPARE(notifications, 1);
    }
};

QTEST_GUILESS_MAIN(TestAppProviders)
#include "tst_app_providers.moc"

#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/navigation_service.h"
#include "support/log_capture.h"
#include "support/recording_navigator.h"

#include <QSignalSpy>
#include <QTest>

using namespace velarin;
using velarin::testing::logLineWith;
using velarin::testing::RecordingNavigator;

class TestNavigationService : public QObject {
    Q_OBJECT

private slots:
    void routesGoToTheContentNavigatorAndSheetsCloseOnTheRoot() {
        ProviderContainer container;
        auto &navigation = container.read(navigationServiceProvider);
        RecordingNavigator content;
        RecordingNavigator root;
        navigation.registerNavigators(&content, &root);

        navigation.pushNamed(QStringLiteral("/range"), qint64(12));
        navigation.pushNamedAndRemoveAll(QStringLiteral("/chapter"), qint64(2));
        navigation.pushNamed(QStringLiteral("/search"), QStringLiteral("真主"));
        navigation.popBottomSheet();

        QCOMPARE(content.calls,
                 QStringList({"push /range 12", "replace /chapter 2", "push /search 真主"}));
        QCOMPARE(root.calls, QStringList({"pop"}));
        QCOMPARE(container.read(contextServiceProvider).currentContext(), &content);
    }

    void withoutNavigatorsNothingHappens() {
        ProviderContainer container;
        auto &navigation = container.read(navigationServiceProvider);
        QTest::ignoreMessage(QtWarningMsg, logLineWith({"navigator", "pushNamed"}));
        navigation.pushNamed(QStringLiteral("/chapter"), qint64(1));
        {
            RecordingNavigator gone;
            navigation.registerNavigators(&gone, &gone);
        }
        QTest::ignoreMessage(QtWarningMsg, logLineWith({"navigator", "pop"}));
        navigation.popBottomSheet();
        QCOMPARE(container.read(contextServiceProvider).currentContext(), nullptr);
    }

    void toastsAreHandedToTheToastHost() {
        ProviderContainer container;
        auto &context = container.read(contextServiceProvider);
        QSignalSpy toasts(&context, &ContextService::toastRequested);
        context.showToast(QStringLiteral("first"));
        context.showToast(QStringLiteral("second"));
        QCOMPARE(toasts.count(), 2);
        QCOMPARE(toasts.last().first().toString(), "second");
    }
};

QTEST_GUILESS_MAIN(TestNavigationService)
#include "tst_navigation_service.moc"

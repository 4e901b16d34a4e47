/*
 * Tests how the navigation service routes calls between two navigators. Route pushes, history
 * replacement and Back go to the content navigator, while closing a bottom sheet pops the root
 * one. NavigationFixture builds a container and registers two RecordingNavigators, whose calls
 * lists log what they were asked. It also gives the content navigator a QQuickItem, so the
 * navigation and context services can report it as the current view. Tickets from takeTicket() are
 * checked with isValid() after various events; only events that bring a new page on the content
 * navigator end them. Without live navigators, calls only log warnings.
 */
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/navigation_service.h"
#include "support/log_capture.h"
#include "support/recording_navigator.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace velarin;
using velarin::testing::logLineWith;
using velarin::testing::RecordingNavigator;

namespace {
// A navigation service with both navigators registered.
struct NavigationFixture {
    ProviderContainer container;
    // This must be declared after container, because its initializer reads from container and
    // members are initialized in declaration order.
    NavigationService &navigation = container.read(navigationServiceProvider);
    QQuickItem contentView;
    RecordingNavigator content;
    RecordingNavigator root;

    NavigationFixture() {
        // Giving content a view is what lets contentNavigator() and the context service return
        // &contentView.
        content.setView(&contentView);
        navigation.registerNavigators(&content, &root);
    }
};

using Step = std::function<void(NavigationFixture &)>;
} // namespace

// Registers the std::function alias as a metatype so QTest data columns can carry test steps.
Q_DECLARE_METATYPE(Step)

class TestNavigationService : public QObject {
    Q_OBJECT

private slots:
    void routesGoToTheContentNavigatorAndSheetsCloseOnTheRoot() {
        NavigationFixture fixture;
        NavigationService &navigation = fixture.navigation;

        navigation.pushNamed(QStringLiteral("/range"), qint64(12));
        navigation.pushNamedAndRemoveAll(QStringLiteral("/chapter"), qint64(2));
        navigation.pushNamed(QStringLiteral("/search"), QStringLiteral("真主"));
        navigation.goBack();
        // An int argument. The expected log records this push as "push /nowhere", without its
        // argument.
        navigation.pushNamed(QStringLiteral("/nowhere"), 3);
        navigation.popBottomSheet();

        // pushNamedAndRemoveAll shows up as replace, and the sheet pop reaches only the root
        // navigator.
        QCOMPARE(fixture.content.calls,
                 QStringList({"push /range 12", "replace /chapter 2", "push /search 真主", "back",
                              "push /nowhere"}));
        QCOMPARE(fixture.root.calls, QStringList({"pop"}));
        // The service reports the view of the content navigator, not the navigator object itself.
        QCOMPARE(navigation.contentNavigator(), &fixture.contentView);
        QCOMPARE(fixture.container.read(contextServiceProvider).currentContext(),
                 &fixture.contentView);
    }

    void withoutNavigatorsNothingHappens() {
        ProviderContainer container;
        auto &navigation = container.read(navigationServiceProvider);
        // ignoreMessage both silences and requires the warning. The test fails unless a warning
        // mentioning the navigator and the method is logged.
        QTest::ignoreMessage(QtWarningMsg, logLineWith({"navigator", "pushNamed"}));
        navigation.pushNamed(QStringLiteral("/chapter"), qint64(1));
        {
            // gone is destroyed at the closing brace, so both registrations then point at an
            // object that no longer exists. The calls below are still expected only to warn.
            RecordingNavigator gone;
            navigation.registerNavigators(&gone, &gone);
        }
        QTest::ignoreMessage(QtWarningMsg, logLineWith({"navigator", "pop"}));
        navigation.popBottomSheet();
        QTest::ignoreMessage(QtWarningMsg, logLineWith({"navigator", "goBack"}));
        navigation.goBack();
        // With no live content navigator, the context service has no current context.
        QCOMPARE(container.read(contextServiceProvider).currentContext(), nullptr);
    }

    // A ticket taken for a late answer, and what happens before the answer arrives.
    void aTicketLastsUntilAnotherPageComesOnTop_data() {
        // Each row runs one Step between taking a ticket and checking it. valid is the result
        // isValid() must give.
        QTest::addColumn<Step>("meanwhile");
        QTest::addColumn<bool>("valid");
        QTest::newRow("nothing") << Step([](NavigationFixture &) {}) << true;
        QTest::newRow("a route pushed") << Step([](NavigationFixture &f) {
            f.navigation.pushNamed(QStringLiteral("/range"), 2);
        }) << false;
        QTest::newRow("the history replaced") << Step([](NavigationFixture &f) {
            f.navigation.pushNamedAndRemoveAll(QStringLiteral("/chapter"), 2);
        }) << false;
        QTest::newRow("another ticket taken")
            << Step([](NavigationFixture &f) { f.navigation.takeTicket(); }) << false;
        // A page change on the content navigator ends the ticket. A page change on the root
        // navigator, or a closed sheet, does not.
        QTest::newRow("the content navigator shows another page (Back)")
            << Step([](NavigationFixture &f) { emit f.content.pageChanged(); }) << false;
        QTest::newRow("a page change on the root navigator")
            << Step([](NavigationFixture &f) { emit f.root.pageChanged(); }) << true;
        QTest::newRow("a sheet closed")
            << Step([](NavigationFixture &f) { f.navigation.popBottomSheet(); }) << true;
    }
    void aTicketLastsUntilAnotherPageComesOnTop() {
        QFETCH(Step, meanwhile);
        QFETCH(bool, valid);
        NavigationFixture fixture;
        const quint64 ticket = fixture.navigation.takeTicket();
        meanwhile(fixture);
        QCOMPARE(fixture.navigation.isValid(ticket), valid);
    }

    void onlyTheRegisteredContentNavigatorsPagesCount() {
        NavigationFixture fixture;
        RecordingNavigator newer;
        // Re-registering replaces the content navigator. From then on only newer's page changes
        // end tickets, and the old one's are ignored.
        fixture.navigation.registerNavigators(&newer, &fixture.root);
        const quint64 ticket = fixture.navigation.takeTicket();
        emit fixture.content.pageChanged();
        QVERIFY(fixture.navigation.isValid(ticket));
        emit newer.pageChanged();
        QVERIFY(!fixture.navigation.isValid(ticket));
    }

    void toastsAreHandedToTheToastHost() {
        ProviderContainer container;
        auto &context = container.read(contextServiceProvider);
        // The spy records each toastRequested emission with its arguments. last().first() is the
        // text passed in the second call.
        QSignalSpy toasts(&context, &ContextService::toastRequested);
        context.showToast(QStringLiteral("first"));
        context.showToast(QStringLiteral("second"));
        QCOMPARE(toasts.count(), 2);
        QCOMPARE(toasts.last().first().toString(), "second");
    }
};

QTEST_MAIN(TestNavigationService)
#include "tst_navigation_service.moc"

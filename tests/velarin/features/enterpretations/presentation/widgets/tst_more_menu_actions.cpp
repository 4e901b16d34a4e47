/*
 * Checks the overflow menu. MoreMenuActions::entries gives the ordered entries, linkFor maps a
 * title to an address built from SiteAddresses, and choose carries out an entry through the
 * container's services. MenuFixture puts a recording platform service into a temporary
 * installation so opened addresses and shared texts can be read back. It also loads translations
 * first so localized strings can be compared.
 */
#include "app_config.h"
#include "core/errors/failure.h"
#include "core/providers/provider_container.h"
#include "core/services/context_service.h"
#include "core/services/localization_service.h"
#include "core/utils/platform_service.h"
#include "features/enterpretations/presentation/widgets/more_menu_actions.h"
#include "support/await_task.h"
#include "support/recording_platform_service.h"
#include "support/temporary_app.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace velarin;
using namespace velarin::testing;

namespace {

// An installation whose platform records what it was asked to open or share.
struct MenuFixture {
    TemporaryApp app;
    // Taken before ownership moves to the container, so the test can still read what was recorded.
    RecordingPlatformService *platform = nullptr;

    MenuFixture() {
        auto recording = std::make_unique<RecordingPlatformService>();
        platform = recording.get();
        app.container().overrideWith(platformServiceProvider,
                                     std::unique_ptr<PlatformService>(std::move(recording)));
        // Translations load before any test reads them through text.
        awaitTask(app.container().read(localizationServiceProvider).initialize());
    }

    // Looks a key up in the loaded translations, for comparison with what the menu produced.
    QString text(const char *key) {
        return app.container().read(localizationServiceProvider).text(QLatin1String(key));
    }
};

QStringList titles(const QVariantList &entries) {
    QStringList all;
    for (const QVariant &entry : entries)
        all << entry.toMap().value(QStringLiteral("title")).toString();
    return all;
}

} // namespace

class TestMoreMenuActions : public QObject {
    Q_OBJECT

private slots:
    void entriesInMenuOrder() {
        QCOMPARE(
            titles(MoreMenuActions::entries()),
            (QStringList{"Homepage", "settings", "Reading_plans", "about_app", "about_norvath",
                         "norvath_website", "download", "share_app", "developer", "Contact_us"}));
    }

    // Each entry must set exactly one of icon and image. An image URL is checked against Qt
    // resources by prefixing its path with a colon, so qrc:/logo.png becomes :/logo.png.
    void eachEntryShowsAnIconOrALogoThatExists() {
        for (const QVariant &value : MoreMenuActions::entries()) {
            const QVariantMap entry = value.toMap();
            const QString icon = entry.value(QStringLiteral("icon")).toString();
            const QString image = entry.value(QStringLiteral("image")).toString();
            QVERIFY2(icon.isEmpty() != image.isEmpty(),
                     qPrintable(entry.value("title").toString()));
            if (!image.isEmpty())
                QVERIFY2(QFile::exists(QUrl(image).path().prepend(QLatin1Char(':'))),
                         qPrintable(image));
        }
    }

    // Homepage and download both go to the content site, and the publisher entries append /ar or
    // /ar/page/about. Sheets, sharing and contact give an empty string, yet choosing Contact_us
    // still opens a mailto address, so linkFor is not the only source of what choose opens.
    void linkFor_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Homepage") << "Homepage"
                                  << "https://content.test";
        QTest::newRow("download, the same") << "download"
                                            << "https://content.test";
        QTest::newRow("about_norvath") << "about_norvath"
                                       << "https://publisher.test/ar/page/about";
        QTest::newRow("norvath_website") << "norvath_website"
                                         << "https://publisher.test/ar";
        QTest::newRow("developer") << "developer"
                                   << "https://developer.test";
        QTest::newRow("settings opens a sheet") << "settings"
                                                << "";
        QTest::newRow("Reading_plans opens a sheet") << "Reading_plans"
                                                     << "";
        QTest::newRow("about_app opens a sheet") << "about_app"
                                                 << "";
        QTest::newRow("share_app") << "share_app"
                                   << "";
        QTest::newRow("Contact_us") << "Contact_us"
                                    << "";
    }

    void linkFor() {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        const SiteAddresses sites{.contentSite = QStringLiteral("https://content.test"),
                                  .publisherSite = QStringLiteral("https://publisher.test"),
                                  .developerSite = QStringLiteral("https://developer.test")};
        QCOMPARE(MoreMenuActions::linkFor(title, sites), expected);
    }

    // The same mapping as linkFor, but through choose and the configured addresses rather than
    // test ones. Each choice must open exactly one address and share nothing.
    void choosingALinkOpensItsConfiguredAddress_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        const QString content = QString::fromUtf8(config::contentSiteUrl);
        const QString publisher = QString::fromUtf8(config::publisherSiteUrl);
        QTest::newRow("Homepage") << "Homepage" << content;
        QTest::newRow("download") << "download" << content;
        QTest::newRow("about_norvath") << "about_norvath" << publisher + "/ar/page/about";
        QTest::newRow("norvath_website") << "norvath_website" << publisher + "/ar";
        QTest::newRow("developer") << "developer" << QString::fromUtf8(config::developerSiteUrl);
        QTest::newRow("Contact_us")
            << "Contact_us" << QStringLiteral("mailto:") + QString::fromUtf8(config::contactEmail);
    }

    void choosingALinkOpensItsConfiguredAddress() {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        MenuFixture fixture;
        awaitTask(MoreMenuActions::choose(fixture.app.container(), title, QSize(1024, 768)));
        QCOMPARE(fixture.platform->openedUrls, QStringList{expected});
        QVERIFY(fixture.platform->sharedTexts.isEmpty());
    }

    // The share text is the given text, a full stop, CRLF, then the address.
    void applicationShareText() {
        QCOMPARE(MoreMenuActions::applicationShareText(QStringLiteral("读"),
                                                       QStringLiteral("https://content.test")),
                 QStringLiteral("读.\r\nhttps://content.test"));
    }

    // Sharing copies text built from the translated share_text and the content site. It opens no
    // address and emits exactly one toast carrying the translated Share_text_copied message.
    void sharingTheApplicationCopiesTheTextAndSaysSo() {
        MenuFixture fixture;
        QSignalSpy toasts(&fixture.app.container().read(contextServiceProvider),
                          &ContextService::toastRequested);
        awaitTask(MoreMenuActions::choose(fixture.app.container(), QStringLiteral("share_app"),
                                          QSize(1024, 768)));
        QCOMPARE(fixture.platform->sharedTexts,
                 QStringList{fixture.text("share_text") + ".\r\n" +
                             QString::fromUtf8(config::contentSiteUrl)});
        QVERIFY(fixture.platform->openedUrls.isEmpty());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(), fixture.text("Share_text_copied"));
        // Guards against the toast check passing only because the lookup handed back its key
        // unchanged.
        QVERIFY(fixture.text("Share_text_copied") != QLatin1String("Share_text_copied"));
    }

    // settings has no action of its own in choose, so the call fails with UsageError and nothing
    // is opened.
    void anEntryWithoutAnActionFailsWithoutOpeningAnything() {
        MenuFixture fixture;
        QVERIFY_THROWS_EXCEPTION(UsageError, awaitTask(MoreMenuActions::choose(
                                                 fixture.app.container(),
                                                 QStringLiteral("settings"), QSize(1024, 768))));
        QVERIFY(fixture.platform->openedUrls.isEmpty());
    }
};

QTEST_MAIN(TestMoreMenuActions)
#include "tst_more_menu_actions.moc"

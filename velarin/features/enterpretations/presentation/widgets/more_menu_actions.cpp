#include "more_menu_actions.h"

#include "app_config.h"
#include "core/async/detached_task.h"
#include "core/errors/failure.h"
#include "core/providers/provider_container.h"
#include "core/services/localization_service.h"
#include "core/utils/helpers.h"
#include "core/utils/text_sharing.h"

#include <QVariantMap>

namespace velarin {
namespace {

struct MenuEntry {
    const char *title;
    const char *icon;
    const char *image;
};

const char publisherLogo[] = "qrc:/assets/images/norvath.png";
const char developerLogo[] = "qrc:/assets/svg/tevarix_icon_black.svg";

const MenuEntry menuEntries[] = {
    {"Homepage", "home", ""},
    {"settings", "settings", ""},
    {"Reading_plans", "event_note", ""},
    {"about_app", "info", ""},
    {"about_norvath", "", publisherLogo},
    {"norvath_website", "", publisherLogo},
    {"download", "download", ""},
    {"share_app", "share", ""},
    {"developer", "", developerLogo},
    {"Contact_us", "mail", ""},
};

const QString shareTitle = QStringLiteral("share_app");
const QString contactTitle = QStringLiteral("Contact_us");

} // namespace

SiteAddresses SiteAddresses::configured() {
    return {.contentSite = QString::fromUtf8(config::contentSiteUrl),
            .publisherSite = QString::fromUtf8(config::publisherSiteUrl),
            .developerSite = QString::fromUtf8(config::developerSiteUrl)};
}

QVariantList MoreMenuActions::entries() {
    QVariantList all;
    for (const MenuEntry &entry : menuEntries)
        all << QVariantMap{{QStringLiteral("title"), QString::fromLatin1(entry.title)},
                           {QStringLiteral("icon"), QString::fromLatin1(entry.icon)},
                           {QStringLiteral("image"), QString::fromLatin1(entry.image)}};
    return all;
}

QString MoreMenuActions::linkFor(const QString &title, const SiteAddresses &sites) {
    if (title == QLatin1String("Homepage") || title == QLatin1String("download"))
        return sites.contentSite;
    if (title == QLatin1String("about_norvath"))
        return sites.publisherSite + QStringLiteral("/ar/page/about");
    if (title == QLatin1String("norvath_website"))
        return sites.publisherSite + QStringLiteral("/ar");
    if (title == QLatin1String("developer"))
        return sites.developerSite;
    return {};
}

QString MoreMenuActions::applicationShareText(const QString &invitation,
                                              const QString &contentSite) {
    return invitation + QStringLiteral(".\r\n") + contentSite;
}

QCoro::Task<> MoreMenuActions::choose(ProviderContainer &container, QString title,
                                      QSize windowSize) {
    PlatformService &platform = container.read(platformServiceProvider);
    if (title == shareTitle) {
        const LocalizationService &localization = container.read(localizationServiceProvider);
        QString text = applicationShareText(localization.text(QStringLiteral("share_text")),
                                            SiteAddresses::configured().contentSite);
        QString copied = localization.text(QStringLiteral("Share_text_copied"));
        co_await TextSharing::share(container, std::move(text), windowSize, std::move(copied));
    } else if (title == contactTitle) {
        co_await Helpers::sendEmail(platform);
    } else {
        QString link = linkFor(title, SiteAddresses::configured());
        if (link.isEmpty())
            throw UsageError(QStringLiteral("The more menu has no action \"%1\"").arg(title));
        co_await Helpers::openUrl(platform, std::move(link));
    }
}

void MoreMenuActions::run(const QString &title, QSizeF windowSize) {
    if (!wasHandedProviders(this, m_providers))
        return;
    startDetached(choose(*m_providers, title, windowSize.toSize()),
                  QStringLiteral("More menu: %1").arg(title));
}

} // namespace velarin

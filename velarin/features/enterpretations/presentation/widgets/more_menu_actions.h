#pragma once

#include "core/providers/provider_container.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The web sites the more menu links to.
struct SiteAddresses {
    QString contentSite;
    QString publisherSite;
    QString developerSite;

    // The addresses this build was configured with.
    static SiteAddresses configured();
};

// The entries of the more menu at the end of the application bar, and the choices that leave the
// application: the web links, sharing the application and writing to the publisher. The two
// sheets ("settings", "about_app") are opened by the view itself.
//
//     MoreMenuActions { providers: AppProviders.providers }
class MoreMenuActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        velarin::ProviderContainer *providers MEMBER m_providers NOTIFY providersChanged REQUIRED)
    Q_PROPERTY(QVariantList entries READ entries CONSTANT)
public:
    using QObject::QObject;
    explicit MoreMenuActions(ProviderContainer &providers, QObject *parent = nullptr)
        : QObject(parent), m_providers(&providers) {}

    // The entries in menu order, each {title: localization key, icon: Material icon name or "",
    // image: logo image URL or ""}.
    static QVariantList entries();
    // The address the entry `title` opens, or an empty text for an entry that opens none.
    static QString linkFor(const QString &title, const SiteAddresses &sites);
    // What "share_app" shares: the invitation, a full stop, CR LF and the content site's address.
    static QString applicationShareText(const QString &invitation, const QString &contentSite);

    // Runs the choice `title`; `windowSize` anchors a share picker.
    static QCoro::Task<> choose(ProviderContainer &container, QString title, QSize windowSize);
    // For views: the same without waiting.
    Q_INVOKABLE void run(const QString &title, QSizeF windowSize);

signals:
    void providersChanged();

private:
    ProviderContainer *m_providers = nullptr;
};

} // namespace velarin

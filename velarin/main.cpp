/*
 * Starts the application. It sets up the GUI application, gives way to an already running copy,
 * registers fonts and style, loads the root QML window and shows it, then runs the loader's
 * start-up sequence. The ProviderContainer lives on main's stack and is handed to AppProviders
 * before any QML loads. The loader's services-ready callback lets AppProviders build the UI. When
 * start-up ends, startUi marks the UI started, sends the activation event and creates the media
 * session with its controls.
 */
#include "app_providers.h"
#include "core/platform/mpris_service.h"
#include "core/platform/single_instance.h"
#include "core/platform/window_manager.h"
#include "core/providers/provider_container.h"
#include "features/enterpretations/presentation/providers/audio_player_provider.h"
#include "features/enterpretations/presentation/providers/recitation_media_session.h"
#include "loader.h"
#include "themes/app_fonts.h"

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QDebug>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <memory>

int main(int argc, char *argv[]) {
    using namespace velarin;
    // Set before any QQuickWindow exists, so that the root window is created with an alpha
    // channel.
    QQuickWindow::setDefaultAlphaBuffer(true);
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Norvath"));
    QGuiApplication::setApplicationName(QStringLiteral("velarin"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.norvath.velarin"));
    // A later start hands over to the running copy before it makes a window or reads a file.
    SingleInstance singleInstance(QDBusConnection::sessionBus(),
                                  SingleInstance::socketPathForUser());
    // Only Start::First carries on; HandedOver exits with 0 and any other outcome with 1.
    if (const SingleInstance::Start start = singleInstance.claim();
        start != SingleInstance::Start::First)
        return start == SingleInstance::Start::HandedOver ? 0 : 1;
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/images/velarin.svg")));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Missing fonts are only logged; start-up goes on with whatever did register.
    if (const QStringList missing = registerApplicationFonts(); !missing.isEmpty())
        qDebug() << "Fonts not registered:" << missing;
    // "times_new_roman" is an alias that registerApplicationFonts maps onto a bundled family, so
    // this must follow that call.
    QGuiApplication::setFont(QFont(QStringLiteral("times_new_roman")));

    ProviderContainer container;
    // Set before the engine loads any QML, so the providers have their container from the first
    // view on.
    AppProviders::setContainer(&container);

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Velarin/DesktopApp.qml")));
    // A root object that is missing or is not a QQuickWindow ends the program with exit code 1.
    auto *window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;

    WindowManager windowManager(*window);
    QObject::connect(&singleInstance, &SingleInstance::activationRequested, window,
                     [&windowManager] { windowManager.bringToFront(); });
    // The task runs with the application as its context, and its result is dropped.
    QCoro::connect(windowManager.prepareAndShow(), &app, [] {});

    Loader loader(container);
    AppProviders *providers = AppProviders::create(&engine, &engine);
    const auto buildUi = [providers] { providers->setServicesReady(); };
    // Declared out here so the session outlives startUi and lasts until exec returns; it stays
    // empty until startUi runs.
    std::unique_ptr<RecitationMediaSession> mediaSession;
    const auto startUi = [providers, &container, &mediaSession, window, &loader] {
        providers->setStarted();
        loader.reportActivation();
        mediaSession =
            std::make_unique<RecitationMediaSession>(container.read(audioPlayerProvider), window);
        startMediaControls(*mediaSession, mediaSession.get());
    };
    // buildUi becomes the servicesReady callback; startUi runs after initialize finishes.
    QCoro::connect(startUiAfter(loader.initialize(buildUi), startUi), &app, [] {});
    return QGuiApplication::exec();
}

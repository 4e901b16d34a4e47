#include "core/providers/app_providers.h"
#include "features/enterpretations/data/repositories/range_repository_imp.h"
#include "features/enterpretations/presentation/providers/chapter_provider.h"
#include "support/temporary_app.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(VelarinPlugin)

using namespace velarin;

namespace {

// The real range repository, with a record of the pages the chapter holders ask for.
class RecordingRanges final : public RangeRepository {
public:
    RecordingRanges(ProviderContainer &container, QVariantList &offsets)
        : m_real(container), m_offsets(offsets) {}

    QCoro::Task<QList<Range>> get(qint64 chapterNumber, qint64 limit, qint64 offset) override {
        m_offsets.append(offset);
        return m_real.get(chapterNumber, limit, offset);
    }
    QCoro::Task<Range> getSingle(qint64 id) override { return m_real.getSingle(id); }
    QCoro::Task<QList<Range>> getChapterRanges(qint64 chapterNumber) override {
        return m_real.getChapterRanges(chapterNumber);
    }
    QCoro::Task<qint64> getVerseRangeId(qint64 chapterNumber, qint64 verseNumber) override {
        return m_real.getVerseRangeId(chapterNumber, verseNumber);
    }
    QCoro::Task<QList<Range>> search(qint64 limit, qint64 offset, QString query) override {
        return m_real.search(limit, offset, std::move(query));
    }
    QCoro::Task<qint64> searchResultCount(QString query) override {
        return m_real.searchResultCount(std::move(query));
    }
    QCoro::Task<ReportResult> report(QString email, QString name, QString note,
                                     qint64 rangeId) override {
        return m_real.report(std::move(email), std::move(name), std::move(note), rangeId);
    }

private:
    RangeRepositoryImp m_real;
    QVariantList &m_offsets;
};

} // namespace

// What the QML tests can see of the installation behind the views.
class Requests : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList chapterPageOffsets READ chapterPageOffsets)
public:
    explicit Requests(ProviderContainer &container) : m_container(container) {}
    QVariantList &offsets() { return m_offsets; }
    QVariantList chapterPageOffsets() const { return m_offsets; }
    Q_INVOKABLE int liveChapterHolders() const {
        return int(m_container.liveEntries(chapterProvider));
    }

private:
    ProviderContainer &m_container;
    QVariantList m_offsets;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine) {
        m_app = std::make_unique<testing::TemporaryApp>();
        m_app->installBundledDatabase();
        ProviderContainer &container = m_app->container();
        m_requests = std::make_unique<Requests>(container);
        container.overrideWith(rangeRepositoryProvider,
                               std::unique_ptr<RangeRepository>(
                                   new RecordingRanges(container, m_requests->offsets())));
        AppProviders::setContainer(&container);
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->rootContext()->setContextProperty(QStringLiteral("requests"), m_requests.get());
    }

private:
    std::unique_ptr<testing::TemporaryApp> m_app;
    std::unique_ptr<Requests> m_requests;
};

QUICK_TEST_MAIN_WITH_SETUP(family_watch, Setup)
#include "tst_family_watch_qml.moc"

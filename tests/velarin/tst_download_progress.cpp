/*
 * Checks DownloadProgress: formatBytes turns a byte count into text using 1024-based units, and
 * DownloadProgress::of builds an active progress whose text and fraction depend on whether the
 * total is known.
 */
#include "download_progress.h"

#include <QTest>

using namespace velarin;

class TestDownloadProgress : public QObject {
    Q_OBJECT
private slots:
    void formatsBytes_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "0 B";
        QTest::newRow("bytes") << qint64(1023) << "1023 B";
        QTest::newRow("one KB") << qint64(1024) << "1.0 KB";
        // 3936256 / 1048576 ≈ 3.754 shows as 3.8 MB: one decimal from KB upward, whole numbers for
        // plain bytes, and a negative count clamps to 0 B.
        QTest::newRow("shipped database") << qint64(3936256) << "3.8 MB";
        QTest::newRow("gigabytes") << qint64(3) * 1024 * 1024 * 1024 << "3.0 GB";
        QTest::newRow("negative") << qint64(-5) << "0 B";
    }
    void formatsBytes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(DownloadProgress::formatBytes(bytes), text);
    }

    void describesTheDownload_data() {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("fraction");
        QTest::newRow("total known")
            << qint64(512 * 1024) << qint64(2048 * 1024) << "Updating 512.0 KB / 2.0 MB" << 0.25;
        QTest::newRow("total unknown") << qint64(100) << qint64(-1) << "Updating 100 B" << 0.0;
        QTest::newRow("more than announced")
            << qint64(300) << qint64(200) << "Updating 300 B / 200 B" << 1.0;
    }
    void describesTheDownload() {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QFETCH(double, fraction);
        const DownloadProgress progress = DownloadProgress::of("Updating", received, total);
        QVERIFY(progress.active);
        QCOMPARE(progress.text, text);
        QCOMPARE(progress.fraction(), fraction);
    }
};

QTEST_APPLESS_MAIN(TestDownloadProgress)
#include "tst_download_progress.moc"

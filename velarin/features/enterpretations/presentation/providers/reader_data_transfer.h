#pragma once

#include "features/enterpretations/data/exchange/reader_data_section.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velarin {

class ProviderContainer;

// Exports the reader's own data (bookmarks, notes, tags, the reading place and the settings) to
// one JSON file the reader chose, and imports such a file, merging it with what is here. The
// file is read and written off the UI thread; the outcome is told in a toast and by `finished`.
//     ReaderDataTransfer { providers: AppProviders.providers }
class ReaderDataTransfer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velarin::ProviderContainer *providers MEMBER m_providers REQUIRED)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit ReaderDataTransfer(QObject *parent = nullptr) : QObject(parent) {}

    bool busy() const { return m_busy; }

    Q_INVOKABLE void exportTo(const QUrl &file);
    Q_INVOKABLE void importFrom(const QUrl &file);
    // Both complete with the message shown.
    QCoro::Task<QString> exportFile(QString path);
    QCoro::Task<QString> importFile(QString path);

    // The message that tells the reader why a file was refused.
    static QString refusalKey(ImportRefusal refusal);

signals:
    void busyChanged();
    void finished(bool succeeded, const QString &message);

private:
    void run(QCoro::Task<QString> task, const QString &what);
    QCoro::Task<> finishWhenDone(QCoro::Task<QString> task);
    QString text(const QString &key) const;
    void tell(bool succeeded, const QString &message);

    ProviderContainer *m_providers = nullptr;
    bool m_busy = false;
};

} // namespace velarin

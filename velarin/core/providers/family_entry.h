#pragma once

#include <QObject>
#include <QPointer>

namespace velarin {

// The base of every family entry. The container marks an entry disposed of as soon as its last
// watcher lets go, and deletes it on a later turn of the event loop; answers to requests the entry
// made may still arrive in between, and must neither start new requests nor write its state.
// Every entry has a `state` property whose NOTIFY is `stateChanged`, declared here so that watchers
// connect to it without knowing the entry's type.
class FamilyEntry : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isDisposed() const { return m_disposed; }
    void markDisposed() { m_disposed = true; }

signals:
    void stateChanged();

private:
    bool m_disposed = false;
};

// Taken by an entry's work before each wait: whether the entry may still go on once the wait is
// over, that is, it is neither deleted nor disposed of.
class EntryAlive {
public:
    explicit EntryAlive(FamilyEntry *entry) : m_entry(entry) {}
    explicit operator bool() const { return m_entry && !m_entry->isDisposed(); }

private:
    QPointer<FamilyEntry> m_entry;
};

} // namespace velarin

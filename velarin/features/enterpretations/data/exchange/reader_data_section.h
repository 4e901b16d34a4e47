#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace velarin {

// Why a file of the reader's data is not imported.
enum class ImportRefusal {
    NotAnExport,       // not JSON, or JSON of something else
    NewerVersion,      // written by a later version of the format
    Damaged,           // an export, but a part of it cannot be read
    PlaceOutsideQuran, // names a chapter or verse the Quran does not have
    NoteTooLong,       // a note longer than a note may be
};

// One kind of the reader's data in an export file, under its own key: how it is written out, how
// a file's value is checked before anything is changed, and how it joins what is here. Adding a
// kind of data to the file is one more section.
class ReaderDataSection {
public:
    virtual ~ReaderDataSection() = default;

    virtual QString key() const = 0;
    virtual QJsonValue exported() const = 0;
    // Why `value` (the file's value under the key) cannot be merged, or nothing when it can.
    virtual std::optional<ImportRefusal> check(const QJsonValue &value) const = 0;
    // Joins a checked value to what is here, losing nothing here.
    virtual void merge(const QJsonValue &value) = 0;
};

} // namespace velarin

#pragma once

#include <QString>

namespace velarin {

// Writes traditional Chinese characters as simplified ones with OpenCC's "t2s" conversion; every
// other character stays. The conversion tables are read once per process, on first use (some
// milliseconds: call it off the UI thread first). Safe to call from any thread. When the tables
// cannot be read, texts come back unchanged.
class ChineseConverter {
public:
    ChineseConverter() = delete;

    static QString toSimplified(const QString &text);
};

} // namespace velarin

#pragma once

#include <QString>

namespace velarin {

class StoreFileWriter;

// Sets a store's file that cannot be read aside, under its name with ".damaged-" and the time,
// so that what it holds is never written over; `what` names the store in the log ("The
// bookmarks file"), `why` says what is wrong with it. Only the copy that holds the store's lock
// moves its file. Returns whether the file is out of the way; when it is not, the store must not
// write its file this session.
bool setDamagedFileAside(StoreFileWriter &writer, const QString &path, const QString &what,
                         const QString &why);

} // namespace velarin

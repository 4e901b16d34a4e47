#include "mpris_root_adaptor.h"

#include "media_session.h"

namespace velarin {

MprisRootAdaptor::MprisRootAdaptor(QObject *exported, MediaSession &session)
    : QDBusAbstractAdaptor(exported), m_session(session) {}

void MprisRootAdaptor::Raise() {
    m_session.raise();
}

} // namespace velarin

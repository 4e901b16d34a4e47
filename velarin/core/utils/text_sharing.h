#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace velarin {

class ProviderContainer;

// Sharing a text from a view: the platform's share sheet where there is one; elsewhere the text
// lands on the clipboard and a toast says so.
class TextSharing {
public:
    TextSharing() = delete;

    // Shares `text`, the share picker anchored along the top of `screenSize`; shows
    // `copiedMessage` when the text went to the clipboard instead.
    static QCoro::Task<> share(ProviderContainer &container, QString text, QSize screenSize,
                               QString copiedMessage);
};

} // namespace velarin

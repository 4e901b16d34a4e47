#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// Whether tooltips may show. A sheet, dialog or menu that opens or closes brings other controls
// under a pointer that has not moved; their tooltips would pop up over it unasked. So each such
// change closes the gate, which hides every tooltip, and the next real move of the pointer opens
// it again.
class ToolTipGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
public:
    using QObject::QObject;

    bool isOpen() const { return m_open; }

    // Called as a popup opens or closes.
    Q_INVOKABLE void close();

signals:
    void openChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setOpen(bool open);

    bool m_open = true;
};

} // namespace velarin

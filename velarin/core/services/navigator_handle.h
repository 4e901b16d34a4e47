#pragma once

#include "router.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// The navigation service's hold on one QML navigator. The navigator makes one, carries out the
// requests it relays and tells it when another page is on top; the service reaches the
// navigators through these signals alone, so a request it makes is checked when it is built.
class NavigatorHandle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The navigator's item: the views read its pages.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
public:
    using QObject::QObject;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view) {
        if (view == m_view)
            return;
        m_view = view;
        emit viewChanged();
    }

signals:
    // Requests to the navigator.
    void pushRequested(const velarin::Route &route);
    void replaceAllRequested(const velarin::Route &route);
    void backRequested();
    void popRequested();

    // From the navigator: another page is on top.
    void pageChanged();

    void viewChanged();

private:
    QPointer<QQuickItem> m_view;
};

} // namespace velarin

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velarin {

// What the drawer's views read: how many chapters and parts there are, the text of a chapter's
// row, the drawer's fixed heights, and where its list scrolls to show a chapter.
class DrawerValues : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int chapterCount READ chapterCount CONSTANT)
    Q_PROPERTY(int partCount READ partCount CONSTANT)
    Q_PROPERTY(double partsHeaderHeight MEMBER partsHeaderHeight CONSTANT)
    Q_PROPERTY(double chaptersHeaderHeight MEMBER chaptersHeaderHeight CONSTANT)
    Q_PROPERTY(double chapterRowMinHeight MEMBER chapterRowMinHeight CONSTANT)
public:
    using QObject::QObject;

    static constexpr double partsHeaderHeight = 48;
    static constexpr double chaptersHeaderHeight = 53;
    static constexpr double chapterRowMinHeight = 51;

    static int chapterCount();
    static int partCount();

    Q_INVOKABLE static QString chapterRowText(int chapterNumber, const QString &arabicFamily);
    Q_INVOKABLE static QString chapterRowName(int chapterNumber);

    // The offset that puts a row whose top lies at `rowTop` in the list's content at the top of
    // the list, as far as the list can scroll.
    Q_INVOKABLE static double scrollOffset(double rowTop, double contentHeight,
                                           double viewportHeight);
};

} // namespace velarin

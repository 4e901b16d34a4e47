#pragma once

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velarin {

namespace DeviceTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(DeviceType)
enum class DeviceType { Mobile, Tablet, Desktop };
Q_ENUM_NS(DeviceType)
} // namespace DeviceTypes
using DeviceTypes::DeviceType;

// The window's metrics as every responsive view reads them: the device class of its width and
// the scale factors of text and icons. Built from the whole window, never from a panel inside it.
// Views read the metrics; the size itself is the theme's.
class ScreenConfig {
    Q_GADGET
    QML_VALUE_TYPE(screenConfig)
    Q_PROPERTY(velarin::DeviceTypes::DeviceType deviceType READ deviceType)
    Q_PROPERTY(bool isMobile READ isMobile)
    Q_PROPERTY(bool isTablet READ isTablet)
    Q_PROPERTY(double fontScaleFactor READ fontScaleFactor)
    Q_PROPERTY(double iconScaleFactor READ iconScaleFactor)
    Q_PROPERTY(double appBarHeight READ appBarHeight)
public:
    ScreenConfig() : ScreenConfig(QSizeF(1024, 768)) {}
    explicit ScreenConfig(QSizeF screenSize)
        : m_screenSize(screenSize), m_deviceType(getDeviceType(screenSize.width())) {}

    static DeviceType getDeviceType(double width);

    QSizeF screenSize() const { return m_screenSize; }
    DeviceType deviceType() const { return m_deviceType; }
    bool isMobile() const { return m_deviceType == DeviceType::Mobile; }
    bool isTablet() const { return m_deviceType == DeviceType::Tablet; }
    double fontScaleFactor() const;
    double iconScaleFactor() const;
    // The height a page gives its bar: 70 on a window whose shorter side is under 600, else 56.
    double appBarHeight() const;

    bool operator==(const ScreenConfig &other) const = default;
    // Whether every metric above is the same, whatever the sizes.
    bool hasSameMetrics(const ScreenConfig &other) const;

private:
    // The phone and tablet factor: grows with the width, capped at 1100.
    double handheldFactor(double tabletRate) const;

    QSizeF m_screenSize;
    DeviceType m_deviceType;
};

} // namespace velarin

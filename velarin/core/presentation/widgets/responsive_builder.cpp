/*
 * Classifies a width as mobile (under 600), tablet (600 to under 950) or desktop, and derives
 * text, icon and app bar sizes from the class and the size.
 */
#include "responsive_builder.h"

#include <algorithm>
#include <cmath>

namespace velarin {
namespace {
constexpr double tabletMinWidth = 600;
constexpr double desktopMinWidth = 950;
constexpr double widthCap = 1100;
} // namespace

DeviceType ScreenConfig::getDeviceType(double width) {
    if (width >= desktopMinWidth)
        return DeviceType::Desktop;
    if (width >= tabletMinWidth)
        return DeviceType::Tablet;
    return DeviceType::Mobile; // narrower, or not a number
}

double ScreenConfig::handheldFactor(double tabletRate) const {
    const double width = std::min(m_screenSize.width(), widthCap);
    if (m_deviceType == DeviceType::Tablet)
        return width / 1000 * tabletRate;
    // Examples: a 400-wide phone gives 0.4 × 2.5 = 1.0, and a 250-wide one gives 0.25 × 2.6 =
    // 0.65. An 800-wide tablet at rate 1.6 gives 1.28.
    return width < 300 ? width / 1000 * 2.6 : width / 1000 * 2.5;
}

double ScreenConfig::iconScaleFactor() const {
    return m_deviceType == DeviceType::Desktop ? 1.0 : handheldFactor(1.6);
}

double ScreenConfig::fontScaleFactor() const {
    if (m_deviceType != DeviceType::Desktop)
        return handheldFactor(1.6);
    // Desktop text scales in steps: 0.95 under 1600, 0.98 under 2000, and 1.0 from 2000 up.
    const double width = m_screenSize.width();
    if (width < 1600)
        return 0.95;
    return width < 2000 ? 0.98 : 1.0;
}

bool ScreenConfig::hasSameMetrics(const ScreenConfig &other) const {
    // Compares derived values only, so two different sizes that yield the same class and factors
    // count as the same.
    return m_deviceType == other.m_deviceType && fontScaleFactor() == other.fontScaleFactor() &&
           iconScaleFactor() == other.iconScaleFactor() && appBarHeight() == other.appBarHeight();
}

double ScreenConfig::appBarHeight() const {
    return std::min(m_screenSize.width(), m_screenSize.height()) < 600 ? 70 : 56;
}

} // namespace velarin

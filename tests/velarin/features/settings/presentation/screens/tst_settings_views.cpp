/*
 * Runs the settings_views Qt Quick tests with VelarinPlugin statically imported.
 */
#include "support/view_test_setup.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(VelarinPlugin)

QUICK_TEST_MAIN_WITH_SETUP(settings_views, velarin::testing::ViewTestSetup)

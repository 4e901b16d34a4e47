/*
 * Runs the widget_views Qt Quick test suite under the shared ViewTestSetup.
 */
#include "support/view_test_setup.h"

#include <QtQuickTest>

QUICK_TEST_MAIN_WITH_SETUP(widget_views, velarin::testing::ViewTestSetup)

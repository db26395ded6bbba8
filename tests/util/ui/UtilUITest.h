// The reusable windows' tests: the framework's fixture with the utility classes
// registered as the application registers them.
#pragma once

#include "tests/support/ui/UITestSupport.h"

class UtilUITest : public UITest {
protected:
    static void SetUpTestSuite();
};

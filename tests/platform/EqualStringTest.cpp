// EqualString: names compared with or without letter case and diacritical marks.
#include "platform/EqualString.h"
#include "platform/PascalString.h"

#include <gtest/gtest.h>

namespace {

TEST(EqualString, CaseAndMarksAreIgnoredAsAsked) {
    struct Case {
        const char* a;
        const char* b;
        bool caseSensitive, diacSensitive, equal;
    };
    for (const Case& c : {Case{"Road", "road", false, false, true},
                          Case{"Road", "ROAD", true, false, false},
                          Case{"Röad", "road", false, false, true},
                          Case{"Röad", "road", false, true, false},
                          Case{"Others", "Other", false, false, false},
                          Case{"Road", "Road", true, true, true}})
        EXPECT_EQ(EqualString(c.a, c.b, c.caseSensitive, c.diacSensitive), c.equal)
            << c.a << " " << c.b;
    Str255 a, b;
    StringToPascal("Monorail", a);
    StringToPascal("MONORAIL", b);
    EXPECT_TRUE(EqualString(a, b, false, false));
}

} // namespace

// The class registry the application fills: every class id a window layout may name has a
// creator, and ids that differ only in case build different classes.
#include "app/CAppearanceApp.h"
#include "platform/ui/URegistrar.h"
#include "util/ui/CScroller.h"
#include "util/ui/CTimeScrollerView.h"

#include <gtest/gtest.h>

namespace {

struct Code {
    char text[5];
};

// The framework's panes, its attachments and the program's own classes, as window layouts
// name them.
constexpr Code kPaneIDs[] = {
    {"dlog"}, {"wind"}, {"prnt"}, {"plac"}, {"cicn"}, {"tabg"}, {"pict"}, {"view"},
    {"offv"}, {"scrl"}, {"pane"}, {"txtv"}, {"cbbt"}, {"VTxt"}, {"URLt"}, {"Bbut"},
    {"SclV"}, {"Sclv"}, {"Wind"}, {"Scrl"}, {"MaiW"}, {"GlvW"}, {"PreW"}, {"TrkV"},
    {"TrBV"}, {"TrBP"}, {"TrIV"}, {"CntW"}, {"CntP"}, {"LnCW"}, {"LnCV"}, {"LnIV"},
    {"PrCt"}, {"3dIW"}, {"3dSW"}, {"3dRW"}, {"3dTW"}, {"3dEW"}, {"3dIV"}, {"3dEV"},
    {"3txW"}, {"3dTV"}, {"3dIc"}, {"LitW"}, {"LitS"}, {"MngW"}, {"SwtW"}, {"SwtV"},
    {"TrCW"}, {"TrCV"}, {"tcIV"}, {"CmdW"}, {"CmdV"}, {"CmdB"}, {"MvCW"}, {"CTkW"},
    {"CTkV"}, {"TexW"}, {"ImgV"}, {"texV"}, {"texP"}, {"OGLW"}, {"LSzW"}, {"LSzB"}};
constexpr Code kAttachmentIDs[] = {{"ksca"}, {"cers"}, {"pnta"}, {"undo"}, {"cmat"}};

TEST(ClassRegistryTest, EveryClassIdOfTheWindowLayoutsHasItsCreator) {
    CAppearanceApp::RegisterClasses();
    for (const Code& code : kPaneIDs)
        EXPECT_NE(URegistrar::FindCreator(FOUR_CHAR_CODE(code.text)), nullptr) << code.text;
    for (const Code& code : kAttachmentIDs)
        EXPECT_NE(URegistrar::FindAttachmentCreator(FOUR_CHAR_CODE(code.text)), nullptr)
            << code.text;
    // Class ids are case-sensitive.
    EXPECT_EQ(URegistrar::FindCreator(FOUR_CHAR_CODE("SclV")),
              &TRegistrar<CTimeScrollerView>::CreateFromStream);
    EXPECT_EQ(URegistrar::FindCreator(FOUR_CHAR_CODE("Sclv")),
              &TRegistrar<CScrollerView>::CreateFromStream);
}

} // namespace

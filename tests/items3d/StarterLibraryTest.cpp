// The starter library written at build time beside the program: every file reads back,
// the library indexes all of it, kinds sit in their folders, icons are 40 x 40 pictures
// and the built-in items load by number.
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "platform/bundle/AppBundle.h"
#include "util/CPng.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Controler = C3DItemObjectControler;
namespace fs = std::filesystem;

constexpr SInt32 kIconSide = 40;

// The application folder, the item list and the path index are shared by the whole process, so
// each test here sets the folder first and puts all three back afterwards.
class StarterLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { AppBundle::SetApplicationFolder(VANTOREL_APP_FOLDER); }
    void TearDown() override {
        // The order matters: items go first, then the folder is reset, and only then is the index
        // rebuilt, so that it no longer lists the starter files.
        C3DItemObject::DisposeAllC3DItemObject();
        AppBundle::SetApplicationFolder({});
        Controler::InitC3DItemObjectFullPath(true);
    }
};

TEST_F(StarterLibraryTest, EveryFileReadsBackAndIsIndexed) {
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VANTOREL_APP_FOLDER) / "data")) {
        if (!entry.is_regular_file()) continue;
        // Counted by walking the disk, independently of the library, to be compared with the size
        // of its index at the end.
        ++files;
        const std::string path = entry.path().string();
        const std::string folder = entry.path().parent_path().string();
        C3DItemObject* item = C3DItemObject::CreateC3DItemObjectFromPath(path.c_str());
        ASSERT_NE(item, nullptr) << path;
        std::string png;
        ASSERT_TRUE(item->GetIconPngData(png)) << path;
        SInt32 width = 0, height = 0, bytes = 0;
        std::string rows;
        ASSERT_TRUE(CPng::Png2PlaneImageData(png.data(), SInt32(png.size()), &width, &height,
                                             &bytes, rows));
        EXPECT_EQ(width, kIconSide);
        EXPECT_EQ(height, kIconSide);
        // The folder alone decides the expected kind, and the two checks below demand opposite
        // answers, so no file may count as both kinds or as neither.
        const bool train = folder.find("/data/Train") != std::string::npos;
        EXPECT_EQ(C3DItemObject::IsCTrainTypeItem(path.c_str()), train) << path;
        EXPECT_EQ(C3DItemObject::IsCTrackTypeItem(path.c_str()), !train) << path;
        // Only train items must have content; a track item may report itself empty without failing
        // the test.
        if (train) {
            EXPECT_FALSE(item->IsEmpty()) << path;
        }
    }
    EXPECT_GT(files, 40u);
    // The rebuild returns the number of indexed files, so a file that was skipped or entered twice
    // changes the total.
    EXPECT_EQ(std::size_t(Controler::InitC3DItemObjectFullPath(true)), files);
    // Names that older layouts carry find the starter items.
    EXPECT_NE(C3DItemObject::FindC3DItemObjectName("家01.vn3"), nullptr);
    EXPECT_NE(C3DItemObject::FindC3DItemObjectName("タンク車.vn3"), nullptr);
}

TEST_F(StarterLibraryTest, TheBuiltInItemsLoadByNumber) {
    // Both ends of the range are included, and the number is printed on failure to show which item
    // is at fault.
    for (SInt16 id = C3DItemObject::kFirstBuildinID; id <= C3DItemObject::kLastBuildinID; ++id) {
        C3DItemObject* item = C3DItemObject::FindC3DItemObjectResID(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_FALSE(item->IsEmpty()) << id;
    }
}

} // namespace

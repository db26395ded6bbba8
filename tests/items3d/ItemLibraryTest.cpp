// The item library: folder listings with their category order, indexing with first-found-
// wins, links and loops, the header peek, icon reads and loading items by name.
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "items3d/CPrimitive.h"
#include "platform/bundle/AppBundle.h"
#include "platform/files/FinderInfo.h"
#include "tests/items3d/ItemTestSupport.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace itemtest;
using Controler = C3DItemObjectControler;
namespace fs = std::filesystem;

// A scratch folder plays the application folder, with Structure, Train and Track below data, and
// the tests fill it and ask the library what it finds. The library first collects files from the
// folders, then indexes them by name, and items are loaded through that index or straight from a
// path. Loaded items stay cached, so the same name gives the same pointer until a newer file
// replaces the item. Index, cache and application folder outlive a single test, so TearDown clears
// the items, resets the folder and builds the index again.
class ItemLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppBundle::SetApplicationFolder(mApp.Path());
        fs::create_directories(mApp.PathOf("data/Structure"));
        fs::create_directories(mApp.PathOf("data/Train"));
        fs::create_directories(mApp.PathOf("data/Track"));
    }
    void TearDown() override {
        C3DItemObject::DisposeAllC3DItemObject();
        AppBundle::SetApplicationFolder({});
        Controler::InitC3DItemObjectFullPath(true);
    }

    // An item file of the kind with a unit box and, when given, an icon.
    static std::string ItemFile(SInt32 kind, const std::string& icon = {}) {
        // The item lives on the stack only long enough to be written; the test files hold its
        // bytes. An empty icon leaves the written file without one.
        C3DItemObject item;
        item.SetItemObjectType(UInt32(kind));
        item.SetIconPngData(icon);
        PrimitiveParam box;
        CPrimitive::GetDefaultPrimitiveParam(CPrimitive::kBox, box);
        item.GetC3DObject()->AddCPrimitive(box);
        std::string bytes;
        item.Archive(bytes);
        return bytes;
    }
    void Put(const std::string& relative, const std::string& bytes) {
        fs::create_directories(fs::path(mApp.PathOf(relative)).parent_path());
        mApp.Write(relative, bytes);
    }
    FSSpec Folder(const std::string& relative) { return mApp.Spec(relative); }

    // Each test gets a folder of its own, which is removed only after TearDown has pointed the
    // library elsewhere.
    ScratchFolder mApp;
};

// The order is kept as found, because some tests check the order itself.
std::vector<std::string> Names(const std::vector<FSSpec>& specs) {
    std::vector<std::string> names;
    for (const FSSpec& spec : specs)
        names.push_back(spec.name);
    return names;
}

TEST_F(ItemLibraryTest, CategoryFoldersComeLastInTheirOrder) {
    // The folders are made out of order, and "road" and "ROAD" must be two folders, so the test
    // needs a file system that tells capitals from small letters. Capitals sort first, so ROAD is
    // taken for the category and "road" stays among the ordinary names.
    for (const char* name : {"Others", "Monorail", "road", "ROAD", "Cars", "User Items"})
        fs::create_directory(mApp.PathOf(std::string("data/Train/") + name));
    std::vector<FSSpec> entries;
    Controler::CollectFolderFileFSSpec(Folder("data/Train"), entries);
    // Listed by name, then Monorail, Road (the first of the two), Others, User Items.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"Cars", "road", "Monorail", "ROAD",
                                                        "Others", "User Items"}));
    // The vector still holds the six entries from above, so finding it empty shows that a missing
    // folder also clears the result.
    Controler::CollectFolderFileFSSpec(Folder("data/Missing"), entries);
    EXPECT_TRUE(entries.empty());
}

TEST_F(ItemLibraryTest, HiddenEntriesAreNeitherListedNorEntered) {
    Put("data/Structure/.hidden.vn3", ItemFile(0));
    // The file inside has an ordinary name, so only staying out of the dotted folder keeps it off
    // the list.
    Put("data/Structure/.dir/Inside.vn3", ItemFile(0));
    Put("data/Structure/Invisible.vn3", ItemFile(0));
    Put("data/Structure/Shown.vn3", ItemFile(0));
    FInfo info;
    // This file has no dot in its name; the Finder flag alone hides it.
    info.fdFlags = kIsInvisible;
    ASSERT_EQ(FSpSetFInfo(Folder("data/Structure/Invisible.vn3"), &info), 0);
    std::vector<FSSpec> files;
    Controler::CollectC3DItemObjectFSSpec(Folder("data/Structure"), files);
    EXPECT_EQ(Names(files), std::vector<std::string>{"Shown.vn3"});
}

TEST_F(ItemLibraryTest, IndexingKeepsTheFirstFoundAndSkipsWhatIsNoItem) {
    Put("data/Structure/Houses/House01.vn3", ItemFile(0));
    Put("data/Train/House01.vn3", ItemFile(101));
    Put("data/Train/Loco.vn3", ItemFile(101));
    // At 600 bytes the text is longer than a header, so its size cannot rule it out, only its
    // missing code. The next file, at three bytes, is too short even for a code.
    Put("data/Track/notes.txt", std::string(600, 'x'));
    Put("data/Track/tiny.vn3", "3dO");
    Put("data/Track/Straight.vn3", ItemFile(1));
    // The three are House01, counted once although it lies in two folders, Loco and Straight.
    // Structure is searched before Train, so its House01 wins.
    EXPECT_EQ(Controler::InitC3DItemObjectFullPath(true), 3);
    const std::string house = Controler::GetC3DItemObjectFullPath("House01.vn3");
    EXPECT_NE(house.find("/Structure/Houses/"), std::string::npos);
    EXPECT_TRUE(Controler::GetC3DItemObjectFullPath("notes.txt").empty());
    // These tests go by the kind stored in the file, 101 for Loco and 1 for Straight, and they
    // take a full path, not a name.
    EXPECT_TRUE(C3DItemObject::IsCTrainTypeItem(
        Controler::GetC3DItemObjectFullPath("Loco.vn3").c_str()));
    EXPECT_TRUE(C3DItemObject::IsCTrackTypeItem(
        Controler::GetC3DItemObjectFullPath("Straight.vn3").c_str()));
    EXPECT_FALSE(C3DItemObject::IsCTrackTypeItem(mApp.PathOf("data/Track/notes.txt").c_str()));
}

TEST_F(ItemLibraryTest, LinksAreFollowedAndLoopsVisitedOnce) {
    Put("elsewhere/Target.vn3", ItemFile(0));
    // The target lies outside the searched folder, so it can only be found through the link. It is
    // listed under its own name, not as Alias.
    fs::create_symlink(mApp.PathOf("elsewhere/Target.vn3"), mApp.PathOf("data/Structure/Alias"));
    // This link leads back to the folder being searched. Entering it again would list the target
    // twice or never end.
    fs::create_symlink(mApp.PathOf("data/Structure"), mApp.PathOf("data/Structure/Loop"));
    fs::create_symlink(mApp.PathOf("nowhere"), mApp.PathOf("data/Structure/Broken"));
    std::vector<FSSpec> files;
    Controler::CollectC3DItemObjectFSSpec(Folder("data/Structure"), files);
    EXPECT_EQ(Names(files), std::vector<std::string>{"Target.vn3"});
}

TEST_F(ItemLibraryTest, TheHeaderPeekNeedsAWholeHeader) {
    Put("data/Track/text.txt", std::string(548, 'a'));
    Put("data/Track/short.txt", std::string(547, 'a'));
    C3DItemObjectHeader_0200 header;
    // The 5 is there to be overwritten: text in place of a header must leave the fields cleared,
    // not as they were.
    header.kind = 5;
    // True only means that 548 bytes could be read. Whether they belong to an item shows in the
    // code, which is 0 here.
    EXPECT_TRUE(Controler::LoadArchiveC3DItemObjectHeader(mApp.PathOf("data/Track/text.txt").c_str(),
                                                          header));
    EXPECT_EQ(header.code, 0u);
    EXPECT_EQ(header.kind, 0);
    EXPECT_FALSE(Controler::LoadArchiveC3DItemObjectHeader(
        mApp.PathOf("data/Track/short.txt").c_str(), header));
}

TEST_F(ItemLibraryTest, IconsAreReadOnlyWhenWhole) {
    const std::string icon = std::string("\x89PNG\r\n\x1a\n", 8) + "icon";
    const std::string file = ItemFile(0, icon);
    Put("data/Structure/Icon.vn3", file);
    // The icon starts at 548, so a file of 550 bytes holds only 2 of its 12 bytes.
    Put("data/Structure/Cut.vn3", file.substr(0, 550));
    Controler::InitC3DItemObjectFullPath(true);
    std::string out;
    EXPECT_TRUE(Controler::LoadArchiveIconDataByName("Icon.vn3", out));
    EXPECT_EQ(out, icon);
    EXPECT_FALSE(Controler::LoadArchiveIconData(mApp.PathOf("data/Structure/Cut.vn3").c_str(), out));
    // The icon read before is still in the string, so it must be emptied on failure, or a caller
    // could take the old icon for the new one.
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Controler::LoadArchiveIconDataByName("Missing.vn3", out));
}

TEST_F(ItemLibraryTest, ItemsLoadByNameOnceAndAgainWhenTheirFileIsNewer) {
    Put("data/Structure/House01.vn3", ItemFile(0));
    Controler::InitC3DItemObjectFullPath(true);
    // The first call reads the file and caches the item; the later calls by either name must
    // return the same pointer without making a second item.
    C3DItemObject* item = C3DItemObject::FindC3DItemObjectName("House01.vn3");
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->GetName(), "House01.vn3");
    EXPECT_TRUE(item->IsLoadedFile());
    EXPECT_FALSE(item->IsEmpty());
    EXPECT_EQ(C3DItemObject::FindC3DItemObjectName("House01.vn3"), item);
    EXPECT_EQ(C3DItemObject::FindC3DItemObjectName("家01.vn3"), item); // legacy name
    EXPECT_EQ(C3DItemObject::FindC3DItemObjectName("Nothing.vn3"), nullptr);

    // A file of the same name created later replaces the cached item, which may take the
    // replaced item's address: only a kept reference tells them apart.
    const C3DItemObject::Ref kept = C3DItemObject::RefC3DItemObject(item);
    Put("data/Train/House01.vn3", ItemFile(101));
    FSSpec newer = Folder("data/Train/House01.vn3");
    // The date is set by hand, because two files written moments apart could carry the same one
    // and the newer file would not be seen as newer.
    ASSERT_EQ(FSpSetFileDates(newer, 4000000000u, 4000000000u), 0);
    C3DItemObject* replaced =
        C3DItemObject::CreateC3DItemObjectFromPath(mApp.PathOf("data/Train/House01.vn3").c_str());
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetItemObjectType(), 101);
    // The old pointer must not be used from here on; the kept reference no longer leads to an
    // item, even if the new one sits at the same address.
    EXPECT_EQ(C3DItemObject::IsValidC3DItemObject(kept), nullptr);
    // The index was not built again and still goes back to Structure, so this answer comes from
    // the cached item.
    EXPECT_EQ(C3DItemObject::FindC3DItemObjectName("House01.vn3"), replaced);
}

TEST_F(ItemLibraryTest, BuiltInItemsComeFromTheItemsFolder) {
    // The number is the file's name, and no index has to be built for this lookup.
    Put("Items/135.vn3", ItemFile(0));
    C3DItemObject* wheel = C3DItemObject::FindC3DItemObjectResID(135);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->GetBuildinID(), 135);
    // A built-in item is known by its number alone, so its name stays empty.
    EXPECT_STREQ(wheel->GetName(), "");
    EXPECT_EQ(C3DItemObject::FindC3DItemObjectResID(135), wheel);
    // A number without a file gives null, not an empty item.
    EXPECT_EQ(C3DItemObject::FindC3DItemObjectResID(136), nullptr);
}

} // namespace

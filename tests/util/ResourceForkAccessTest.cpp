// Single resources in files' resource forks: saved, replaced, loaded from the file itself
// only, renamed by name and removed, with the current resource file left alone.
#include "util/ResourceForkAccess.h"
#include "platform/Errors.h"
#include "platform/bundle/AppBundle.h"
#include "platform/files/CAppleDouble.h"
#include "platform/files/CSidecar.h"
#include "platform/files/FileCatalog.h"
#include "platform/files/FinderInfo.h"
#include "platform/resources/CResourceFork.h"
#include "platform/resources/ResourceManager.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"
#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

constexpr UInt32 kVers = FOUR_CHAR_CODE("vers");
constexpr UInt32 kItem = FOUR_CHAR_CODE("3dOj");
constexpr UInt32 kCreator = FOUR_CHAR_CODE("Vntl");
constexpr UInt32 kType = FOUR_CHAR_CODE("Vn02");

const unsigned char kNight[] = "\x05Night";

class ResourceForkAccessTest : public testing::Test {
protected:
    void SetUp() override {
        // The application's own resources answer 'vers' 1 and 'CST#' 1000.
        AppBundle::SetResourceFolder(testpaths::ResourcesDir().string());
        FSMakeFSSpec(mFolder.Path(), "layout", &mFile);
    }
    void TearDown() override { AppBundle::SetResourceFolder(""); }

    std::string Load(UInt32 type, SInt16 id, OSErr expected = noErr) {
        std::string bytes;
        EXPECT_EQ(LoadResorceBuffer(mFile, type, id, bytes), expected);
        return bytes;
    }
    OSErr Save(UInt32 type, SInt16 id, const std::string& bytes, ConstStr255Param name = nullptr) {
        return SaveResorceBuffer(mFile, type, kCreator, kType, id, bytes.data(),
                                 SInt32(bytes.size()), name);
    }

    ScratchFolder mFolder;
    FSSpec mFile;
};

} // namespace

TEST_F(ResourceForkAccessTest, SavingCreatesTheForkAndReplacesByTypeAndId) {
    ASSERT_EQ(Save(kVers, 1, "first"), noErr);
    ASSERT_EQ(Save(kVers, 1, "second"), noErr);
    EXPECT_EQ(Load(kVers, 1), "second");
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(mFile, &info), noErr);
    EXPECT_EQ(info.fdType, kType);
    EXPECT_EQ(info.fdCreator, kCreator);

    const SInt16 ref = FSpOpenResFile(mFile, fsRdPerm);
    EXPECT_EQ(Count1Resources(kVers), 1);
    CloseResFile(ref);

    // A null handle only removes.
    EXPECT_EQ(SaveResorce(mFile, kVers, kCreator, kType, 1, nullptr, nullptr), noErr);
    Load(kVers, 1, resNotFound);
    EXPECT_EQ(SaveResorce(mFile, kVers, kCreator, kType, 1, nullptr, nullptr), resNotFound);
    EXPECT_EQ(SaveResorceBuffer(mFile, kVers, kCreator, kType, 3, nullptr, -1, nullptr), paramErr);
    Load(kVers, 3, resNotFound);
}

TEST_F(ResourceForkAccessTest, LoadsComeFromTheFileItselfOnly) {
    ASSERT_EQ(Save(kItem, 128, "item"), noErr);
    // The application has 'vers' 1; the file does not, and must not seem to.
    Handle handle = nullptr;
    EXPECT_EQ(LoadResorce(mFile, kVers, 1, &handle), resNotFound);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(Load1Resorce(mFile, kVers, 1, &handle), resNotFound);
    EXPECT_EQ(Load(kVers, 1, resNotFound), "");

    ASSERT_EQ(LoadResorce(mFile, kItem, 128, &handle), noErr);
    ASSERT_NE(handle, nullptr);
    Handle held = handle;
    EXPECT_EQ(LoadResorce(mFile, kItem, 128, &handle), paramErr);
    EXPECT_EQ(handle, held);
    EXPECT_EQ(LoadResorce(mFile, kItem, 128, nullptr), paramErr);
    DisposeHandle(handle);

    FSSpec missing;
    FSMakeFSSpec(mFolder.Path(), "missing", &missing);
    handle = nullptr;
    EXPECT_EQ(LoadResorce(missing, kItem, 128, &handle), fnfErr);
}

TEST_F(ResourceForkAccessTest, NamedResourcesKeepTheirIds) {
    Handle data = nullptr;
    ASSERT_EQ(PtrToHand("night", &data, 5), noErr);
    ASSERT_EQ(SaveNamedResorce(mFile, kItem, kCreator, kType, kNight, 0, data), noErr);
    ASSERT_EQ(Save(kItem, 200, "taken"), noErr);
    Str255 name = {};
    ASSERT_TRUE(GetResourceName(mFile, 128, kItem, name));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name) + 1, name[0]), "Night");

    // Saved again under the same name: same id, new data.
    (*data)[0] = 'N';
    ASSERT_EQ(SaveNamedResorce(mFile, kItem, kCreator, kType, kNight, 500, data), noErr);
    EXPECT_EQ(Load(kItem, 128), "Night");
    Handle loaded = nullptr;
    ASSERT_EQ(LoadNamedResorce(mFile, kItem, reinterpret_cast<const unsigned char*>("\x05NIGHT"),
                               &loaded),
              noErr);
    EXPECT_EQ(std::string(*loaded, 5), "Night");
    DisposeHandle(loaded);

    // A new name from a preferred id: the first free one from there up.
    ASSERT_EQ(SaveNamedResorce(mFile, kItem, kCreator, kType,
                               reinterpret_cast<const unsigned char*>("\x03"
                                                                      "Day"),
                               200, data),
              noErr);
    EXPECT_EQ(Load(kItem, 201), "Night");
    EXPECT_FALSE(GetResourceName(mFile, 999, kItem, name));
    DisposeHandle(data);
}

TEST_F(ResourceForkAccessTest, RemovingAndTheCurrentResourceFile) {
    ASSERT_EQ(Save(kItem, 1, "a"), noErr);
    ASSERT_EQ(Save(kItem, 2, "b", kNight), noErr);
    ASSERT_EQ(Save(kItem, 3, "c"), noErr);
    ASSERT_EQ(Save(kVers, 1, "v"), noErr);

    // Another file open and current stays current through every call.
    FSSpec other;
    FSMakeFSSpec(mFolder.Path(), "other", &other);
    FSpCreateResFile(other, kCreator, kType, smRoman);
    const SInt16 otherRef = FSpOpenResFile(other, fsRdWrPerm);
    ASSERT_EQ(ResError(), noErr);

    EXPECT_EQ(RemoveResorce(mFile, kItem, 1), noErr);
    EXPECT_EQ(RemoveResorce(mFile, kItem, 1), resNotFound);
    EXPECT_EQ(RemoveNamedResorce(mFile, kItem, kNight), noErr);
    Load(kItem, 2, resNotFound);
    EXPECT_EQ(Load(kItem, 3), "c");
    EXPECT_EQ(RemoveAllResorce(mFile, kItem), noErr);
    Load(kItem, 3, resNotFound);
    EXPECT_EQ(Load(kVers, 1), "v");
    EXPECT_EQ(CurResFile(), otherRef);
    CloseResFile(otherRef);
}

TEST_F(ResourceForkAccessTest, SavingReplacesEveryCopyOfADuplicatedResource) {
    // Two 'vers' 1 in one fork, as other tools (and older writers) leave them.
    CResourceFork fork;
    for (const char* bytes : {"first copy", "second copy"}) {
        CResourceFork::Resource resource;
        resource.type = kVers;
        resource.id = 1;
        resource.data = bytes;
        fork.Resources().push_back(resource);
    }
    std::string bytes;
    ASSERT_EQ(fork.Serialize(bytes), noErr);
    FSpCreateResFile(mFile, kCreator, kType, smRoman);
    ASSERT_EQ(CSidecar::SetEntry(mFile, CAppleDouble::kResourceForkEntry, bytes), noErr);
    EXPECT_EQ(Load(kVers, 1), "first copy");

    // A save that cannot reach the disk leaves both copies.
    ASSERT_EQ(chmod(mFolder.Path().c_str(), 0555), 0);
    EXPECT_TRUE(RunUnprivileged([&] { return Save(kVers, 1, "new") != noErr; }));
    ASSERT_EQ(chmod(mFolder.Path().c_str(), 0755), 0);
    SInt16 ref = FSpOpenResFile(mFile, fsRdPerm);
    EXPECT_EQ(Count1Resources(kVers), 2);
    CloseResFile(ref);

    ASSERT_EQ(Save(kVers, 1, "new"), noErr);
    EXPECT_EQ(Load(kVers, 1), "new");
    ref = FSpOpenResFile(mFile, fsRdPerm);
    EXPECT_EQ(Count1Resources(kVers), 1) << "one copy replaces both";
    CloseResFile(ref);
}

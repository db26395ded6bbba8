// The resource chain: resource files in sidecars opened, changed, written and read back;
// lookups through the chain down to the application's own resources; misuse and bad
// forks reported through ResError.
#include "platform/resources/ResourceManager.h"
#include "platform/Errors.h"
#include "platform/bundle/AppBundle.h"
#include "platform/files/CAppleDouble.h"
#include "platform/files/CSidecar.h"
#include "platform/resources/CAppResources.h"
#include "platform/resources/StringListResource.h"
#include "platform/resources/VersionResource.h"
#include "tests/platform/ClassicForkFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Drives the resource calls against sidecars in a scratch folder, then checks the handles they
// return, the error left in ResError and the bytes on disk. The open files and the current file
// are shared by the whole process, so a test closes what it opens and the fixture checks that the
// application's file is current again. ResError has to be read straight after the call it is meant
// to judge. Handles got from a file stay with it until they are released, detached or removed.
constexpr ResType kPictType = FOUR_CHAR_CODE("PICT");
constexpr ResType kItemType = FOUR_CHAR_CODE("3dOj");
constexpr OSType kCreator = FOUR_CHAR_CODE("Vntl");
constexpr OSType kType = FOUR_CHAR_CODE("VnTk");

class ResourceManager : public testing::Test {
protected:
    // The resource folder and the current file outlive a test, so both are set again here instead
    // of relying on what the last test left.
    void SetUp() override {
        AppBundle::SetResourceFolder(testpaths::ResourcesDir().string());
        UseResFile(AppResFile());
    }
    void TearDown() override {
        EXPECT_EQ(CurResFile(), AppResFile()) << "a test left a file open";
        AppBundle::SetResourceFolder("");
    }

    // Copies the bytes into a new handle. AddResource takes the handle over when it succeeds; when
    // it refuses, the test still owns it and must dispose of it.
    Handle NewData(const std::string& bytes) {
        Handle h = nullptr;
        PtrToHand(bytes.data(), &h, Size(bytes.size()));
        return h;
    }
    // Takes the length from the handle, so zero bytes inside the data survive. A null handle gives
    // a text of its own, which tells a failed lookup from an empty resource.
    static std::string Contents(Handle h) {
        return h != nullptr ? std::string(*h, std::size_t(GetHandleSize(h))) : "<null>";
    }
    // Plants the fork straight in the sidecar without going through the resource calls, so that
    // forks the manager would not write itself, such as broken ones, can be tested.
    void PutFork(const std::string& name, const std::string& fork) {
        scratch.Write(name, "data");
        CAppleDouble container;
        container.Set(CAppleDouble::kResourceForkEntry, fork);
        ASSERT_EQ(CSidecar::Write(scratch.Spec(name), container), noErr);
    }

    ScratchFolder scratch;
};

} // namespace

TEST_F(ResourceManager, ResourcesRoundTripThroughTheSidecar) {
    const FSSpec spec = scratch.Spec("item");
    FSpCreateResFile(spec, kCreator, kType, smRoman);
    ASSERT_EQ(ResError(), noErr);
    // The first call gave the file its resource fork, so a second one is refused as a duplicate.
    FSpCreateResFile(spec, kCreator, kType, smRoman);
    EXPECT_EQ(ResError(), dupFNErr);

    SInt16 ref = FSpOpenResFile(spec, fsRdWrPerm);
    ASSERT_EQ(ResError(), noErr);
    EXPECT_EQ(CurResFile(), ref);
    // A Pascal string: the length 5 comes first, then the letters, with no terminator needed.
    const Str255 name = {5, 'N', 'i', 'g', 'h', 't'};
    AddResource(NewData("preview"), kPictType, 128, nullptr);
    ASSERT_EQ(ResError(), noErr);
    // No item exists yet, so Unique1ID hands out 128, the id checked after reopening.
    AddResource(NewData("model"), kItemType, Unique1ID(kItemType), name);
    ASSERT_EQ(ResError(), noErr);
    // Type 'PICT' with id 128 is already taken, so the add fails and the handle stays with the
    // test.
    Handle taken = NewData("dup");
    AddResource(taken, kPictType, 128, nullptr);
    EXPECT_EQ(ResError(), addResFailed);
    DisposeHandle(taken);

    // A change made through the handle reaches the file when it is closed.
    Handle preview = Get1Resource(kPictType, 128);
    // An added resource counts as changed until it is written. Writing it first lets
    // ReleaseResource succeed, and the next Get1Resource has to load it afresh.
    WriteResource(preview);
    ReleaseResource(preview);
    ASSERT_EQ(ResError(), noErr);
    preview = Get1Resource(kPictType, 128);
    // Cuts "preview" to its first three bytes, so "pre" is what must be found after reopening.
    SetHandleSize(preview, 3);
    ChangedResource(preview);
    ReleaseResource(preview);
    EXPECT_EQ(ResError(), resAttrErr); // changed and not written: kept
    // Closing writes the change that ReleaseResource would not drop and makes the application's
    // file current again.
    CloseResFile(ref);
    ASSERT_EQ(ResError(), noErr);
    EXPECT_EQ(CurResFile(), AppResFile());

    ref = FSpOpenResFile(spec, fsRdPerm);
    ASSERT_EQ(ResError(), noErr);
    EXPECT_EQ(Contents(Get1Resource(kPictType, 128)), "pre");
    // Names match without regard to case: "NIGHT" finds the resource stored as "Night", and
    // GetResInfo still returns the stored spelling.
    Handle model = Get1NamedResource(kItemType, (const unsigned char*)"\x05NIGHT");
    EXPECT_EQ(Contents(model), "model");
    SInt16 id = 0;
    ResType type = 0;
    Str255 gotName;
    GetResInfo(model, &id, &type, gotName);
    EXPECT_EQ(id, 128);
    EXPECT_EQ(type, kItemType);
    EXPECT_EQ(std::string((const char*)gotName + 1, gotName[0]), "Night");
    EXPECT_EQ(Get1Resource(kItemType, 128), model) << "one handle per loaded resource";

    // The file is open for reading, so the add is refused and the handle must be disposed of here.
    Handle refused = NewData("x");
    AddResource(refused, kPictType, 129, nullptr);
    EXPECT_EQ(ResError(), wrPermErr);
    DisposeHandle(refused);
    CloseResFile(ref);

    // The sidecar holds a real fork in the classic layout, with the Finder information.
    CAppleDouble container;
    ASSERT_EQ(CSidecar::Read(spec, container), noErr);
    ASSERT_NE(container.Find(CAppleDouble::kResourceForkEntry), nullptr);
    CResourceFork fork;
    ASSERT_EQ(fork.Parse(*container.Find(CAppleDouble::kResourceForkEntry)), noErr);
    // The picture and the model; the two refused adds left nothing behind.
    EXPECT_EQ(fork.Resources().size(), 2u);
    ASSERT_NE(container.Find(CAppleDouble::kFinderInfoEntry), nullptr);
    // The Finder information stores the type before the creator, the reverse of the argument order
    // of FSpCreateResFile.
    EXPECT_EQ(container.Find(CAppleDouble::kFinderInfoEntry)->substr(0, 8), "VnTkVntl");
}

TEST_F(ResourceManager, ReadsAnOldMacFork) {
    PutFork("old", HandBuiltFork());
    const SInt16 ref = FSpOpenResFile(scratch.Spec("old"), fsRdPerm);
    ASSERT_EQ(ResError(), noErr);
    EXPECT_EQ(Count1Resources(kItemType), 2);
    EXPECT_EQ(Contents(Get1IndResource(kItemType, 1)), "night model");
    // A resource without data still gives a handle, of size 0. Null is kept for an index past the
    // end, as with 3 below; indexes start at 1.
    EXPECT_EQ(Contents(Get1IndResource(kItemType, 2)), "");
    EXPECT_EQ(Get1IndResource(kItemType, 3), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(Contents(Get1Resource(kVersionType, 1)), std::string("\x02\x13\x80\x00", 4));
    // The items in use are 128 and -5, so the next free id from 128 upwards is 129.
    EXPECT_EQ(Unique1ID(kItemType), 129);
    CloseResFile(ref);
}

TEST_F(ResourceManager, TheChainEndsWithTheApplicationsResources) {
    PutFork("doc", HandBuiltFork());
    const FSSpec other = scratch.Spec("other");
    FSpCreateResFile(other, 0, 0, smRoman);
    // The order of opening makes the chain: the file opened last is searched first, so lookups go
    // through "other", then "doc", then the application's resources.
    const SInt16 doc = FSpOpenResFile(scratch.Spec("doc"), fsRdPerm);
    const SInt16 top = FSpOpenResFile(other, fsRdWrPerm);
    ASSERT_EQ(ResError(), noErr);

    // From the top: the document below answers, then the application.
    EXPECT_EQ(Contents(GetResource(kItemType, 128)), "night model");
    // Both the document and the application have a 'vers' 1; the document is nearer the top and
    // wins.
    EXPECT_EQ(Contents(GetResource(kVersionType, 1)), std::string("\x02\x13\x80\x00", 4));
    // Get1Resource looks in the current file alone, so the 'vers' 1 that GetResource has just
    // found further down does not count.
    EXPECT_EQ(Get1Resource(kVersionType, 1), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    Handle strings = GetResource(kStringListType, 1000);
    ASSERT_NE(strings, nullptr);
    std::string shipped;
    // Loads the same list without using the chain, to have something independent to compare with.
    ASSERT_EQ(CAppResources::Load(kStringListType, 1000, shipped), noErr);
    EXPECT_EQ(Contents(strings), shipped);
    EXPECT_EQ(GetNamedResource(kItemType, (const unsigned char*)"\x05night"),
              GetResource(kItemType, 128));

    // A search starts at the current file and goes down, so from here the document's 'vers' 1 is
    // out of reach.
    UseResFile(AppResFile());
    EXPECT_EQ(Contents(Get1Resource(kVersionType, 1)), ApplicationVersionResource());
    UseResFile(top);
    CloseResFile(top);
    // Closing the current file passes the role to the next one down the chain.
    EXPECT_EQ(CurResFile(), doc);
    // The string list belongs to the application's file, so its handle stays good after a file
    // above it is closed.
    EXPECT_EQ(GetHandleSize(strings), GetHandleSize(GetResource(kStringListType, 1000)));
    CloseResFile(doc);
    EXPECT_EQ(CurResFile(), AppResFile());

    // Released, the application's resources are read again from where they are now.
    ReleaseResource(strings);
    {
        ScratchFolder resources;
        std::filesystem::create_directory(resources.PathOf("strings"));
        resources.Write("strings/1000.txt", "0 replaced");
        AppBundle::SetResourceFolder(resources.Path());
        EXPECT_EQ(Contents(GetResource(kStringListType, 1000)),
                  MakeStringListResource({"replaced"}));
        // The replaced list must be let go before its folder disappears, or later lookups would
        // still be answered from the loaded copy.
        ReleaseResource(GetResource(kStringListType, 1000));
        AppBundle::SetResourceFolder(testpaths::ResourcesDir().string());
    }

    // The number of a closed file is no longer known, so it cannot be made current.
    UseResFile(top); // closed
    EXPECT_EQ(ResError(), resFNotFound);
    CloseResFile(AppResFile()); // refused quietly: the application's file stays
    EXPECT_EQ(Contents(GetResource(kVersionType, 1)), ApplicationVersionResource());
}

TEST_F(ResourceManager, RemovedAndDetachedHandlesBelongToTheCaller) {
    const FSSpec spec = scratch.Spec("f");
    FSpCreateResFile(spec, 0, 0, smRoman);
    const SInt16 ref = FSpOpenResFile(spec, fsRdWrPerm);
    AddResource(NewData("a"), kPictType, 1, nullptr);
    AddResource(NewData("b"), kPictType, 2, nullptr);
    // Writes both additions while the file stays open, so the detach below meets no unsaved
    // change.
    UpdateResFile(ref);
    ASSERT_EQ(ResError(), noErr);

    Handle a = Get1Resource(kPictType, 1);
    // Detaching cuts the tie between handle and file but leaves the resource in the file. The next
    // lookup therefore loads a second handle, and this one is the test's to dispose of.
    DetachResource(a);
    ASSERT_EQ(ResError(), noErr);
    Handle again = Get1Resource(kPictType, 1);
    EXPECT_NE(again, a);
    DisposeHandle(a);
    // Removing takes the resource out of the file and gives the handle to the caller. A second
    // removal finds no resource for that handle and fails.
    RemoveResource(again);
    ASSERT_EQ(ResError(), noErr);
    DisposeHandle(again);
    RemoveResource(again);
    EXPECT_EQ(ResError(), rmvResFailed);
    ReleaseResource(nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    CloseResFile(ref);

    // Reopening shows that the removal was written on closing and that the other resource was left
    // alone.
    FSpOpenResFile(spec, fsRdPerm);
    EXPECT_EQ(Get1Resource(kPictType, 1), nullptr);
    EXPECT_EQ(Contents(Get1Resource(kPictType, 2)), "b");
    // The reference number was not kept, but opening made the file current, so CurResFile names
    // it.
    CloseResFile(CurResFile());
}

TEST_F(ResourceManager, MissingAndBrokenForksAreErrors) {
    scratch.Write("plain", "data");
    // The container is sound and the fork inside it is cut off, which gives mapReadErr. A sidecar
    // that is no container gives eofErr, as does a file with no resource fork.
    PutFork("corrupt", HandBuiltFork().substr(0, 300));
    scratch.Write("badSidecar", "");
    scratch.Write("._badSidecar", "not a container");
    struct Case {
        const char* name;
        OSErr expected;
    } cases[] = {
        {"missing", fnfErr},
        {"plain", eofErr},
        {"corrupt", mapReadErr},
        {"badSidecar", eofErr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FSpOpenResFile(scratch.Spec(c.name), fsRdPerm), -1) << c.name;
        EXPECT_EQ(ResError(), c.expected) << c.name;
    }
    // Creating must not replace a sidecar it cannot read: the call fails and the old bytes stay.
    FSpCreateResFile(scratch.Spec("badSidecar"), 0, 0, smRoman);
    EXPECT_EQ(ResError(), eofErr);
    EXPECT_EQ(scratch.Read("._badSidecar"), "not a container");
    FSpCreateResFile(FSSpec{scratch.PathOf("none"), "f"}, 0, 0, smRoman);
    EXPECT_EQ(ResError(), dirNFErr);
}

TEST_F(ResourceManager, AStoredChangedAttributeIsNotAnUnsavedChange) {
    // Another tool left resChanged set on 'vers' 1 (the first reference's attribute byte).
    constexpr std::size_t kFirstReferenceAttributes = 28 + 2 + 2 * 8 + 4;
    std::string fork = HandBuiltFork();
    fork[HandBuiltMapOffset() + kFirstReferenceAttributes] = char(resChanged);
    PutFork("stamped", fork);
    const FSSpec spec = scratch.Spec("stamped");
    std::string sidecarBefore = scratch.Read("._stamped");

    // Opened for writing as well, since that is where a stored bit taken for a real change would
    // cause the sidecar to be rewritten.
    for (SInt8 permission : {fsRdPerm, fsRdWrPerm}) {
        const SInt16 ref = FSpOpenResFile(spec, permission);
        ASSERT_NE(ref, -1);
        Handle vers = Get1Resource(FOUR_CHAR_CODE("vers"), 1);
        ASSERT_NE(vers, nullptr);
        // ReleaseResource refuses a changed resource with resAttrErr, so noErr here means the
        // stored bit was not taken as a pending change.
        ReleaseResource(vers);
        EXPECT_EQ(ResError(), noErr) << "released as unchanged";
        CloseResFile(ref);
        EXPECT_EQ(ResError(), noErr) << "nothing to write";
        UseResFile(AppResFile());
        EXPECT_EQ(scratch.Read("._stamped"), sidecarBefore) << "a read leaves the sidecar";
    }
}

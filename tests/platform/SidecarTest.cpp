// Finder information and resource forks live in "._name" sidecars that follow their
// files through create, copy, rename and delete, and that listings hide.
#include "platform/Errors.h"
#include "platform/files/CSafeSave.h"
#include "platform/files/CSidecar.h"
#include "platform/files/FileCatalog.h"
#include "platform/files/FinderInfo.h"
#include "platform/files/ForkIO.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Runs the file calls on real files and checks the sidecars from two sides: through the calls for
// Finder information, forks and dates, and by looking at the raw folder. ScratchFolder::Names
// shows the "._" files, while the catalog calls leave them out, so comparing the two tells a
// hidden sidecar from a missing one. Failed calls are followed by a check that the sidecar or the
// folder is as it was.
constexpr OSType kType = FOUR_CHAR_CODE("Vn02");
constexpr OSType kCreator = FOUR_CHAR_CODE("Vntl");

// Closes the stream even after a failed write, so the reference is not lost. The first error is
// returned; a close error counts too, because success of the write alone does not prove that the
// fork was stored.
OSErr WriteResourceFork(const FSSpec& spec, const std::string& bytes) {
    SInt16 ref = 0;
    if (OSErr err = FSpOpenRF(spec, fsRdWrPerm, &ref); err != noErr) return err;
    SInt32 count = SInt32(bytes.size());
    const OSErr err = FSWrite(ref, &count, bytes.data());
    const OSErr closeErr = FSClose(ref);
    return err != noErr ? err : closeErr;
}

// The Finder type and creator of a file, or 0 and 0.
std::pair<OSType, OSType> TypeAndCreator(const FSSpec& spec) {
    FInfo info;
    // A failed read gives the same pair as a file without type and creator, so callers that expect
    // zeros cannot tell the two apart.
    if (FSpGetFInfo(spec, &info) != noErr) return {0, 0};
    return {info.fdType, info.fdCreator};
}

// Lists the folder as the catalog calls report it, sorted because the order of directory items is
// not fixed.
std::vector<std::string> Listing(const ScratchFolder& scratch) {
    FSRef folder;
    FSPathMakeRef(scratch.Path(), &folder);
    std::vector<FSRef> items;
    EXPECT_EQ(FSGetDirectoryItems(folder, items), noErr);
    std::vector<std::string> names;
    for (const FSRef& item : items) {
        FSSpec spec;
        FSRefMakeFSSpec(item, &spec);
        names.push_back(spec.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(Sidecar, FinderInfoRoundTripsAndStaysOutOfPlainFiles) {
    ScratchFolder scratch;
    // With neither type nor creator there is nothing to store, so no sidecar is made.
    ASSERT_EQ(FSpCreate(scratch.Spec("plain"), kUnknownType, kUnknownType, smRoman), noErr);
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"plain"});
    EXPECT_EQ(TypeAndCreator(scratch.Spec("plain")), std::make_pair(OSType(0), OSType(0)));

    ASSERT_EQ(FSpCreate(scratch.Spec("layout"), kCreator, kType, smRoman), noErr);
    EXPECT_TRUE(scratch.Exists("._layout"));
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(scratch.Spec("layout"), &info), noErr);
    EXPECT_EQ(info.fdType, kType);
    EXPECT_EQ(info.fdCreator, kCreator);
    info.fdFlags = kIsInvisible;
    // Point takes the vertical part first: 12 is v and -3 is h. The negative value checks that the
    // sign survives storage.
    info.fdLocation = Point{12, -3};
    ASSERT_EQ(FSpSetFInfo(scratch.Spec("layout"), &info), noErr);
    FInfo back;
    ASSERT_EQ(FSpGetFInfo(scratch.Spec("layout"), &back), noErr);
    EXPECT_EQ(back.fdFlags, kIsInvisible);
    EXPECT_EQ(back.fdLocation.v, 12);
    EXPECT_EQ(back.fdLocation.h, -3);

    // Clearing everything removes the sidecar again.
    const FInfo none;
    ASSERT_EQ(FSpSetFInfo(scratch.Spec("layout"), &none), noErr);
    EXPECT_FALSE(scratch.Exists("._layout"));

    scratch.Write(".hidden", "");
    ASSERT_EQ(FSpGetFInfo(scratch.Spec(".hidden"), &info), noErr);
    // A name with a leading dot is reported as invisible although no sidecar says so.
    EXPECT_EQ(info.fdFlags & kIsInvisible, kIsInvisible);
    EXPECT_EQ(FSpGetFInfo(scratch.Spec("missing"), &info), fnfErr);
    // Setting information on a missing file must fail without creating a sidecar that belongs to
    // nothing.
    EXPECT_EQ(FSpSetFInfo(scratch.Spec("missing"), &info), fnfErr);
    EXPECT_FALSE(scratch.Exists("._missing"));
}

TEST(Sidecar, FollowsItsFileThroughCopyRenameAndDelete) {
    ScratchFolder scratch;
    const FSSpec original = scratch.Spec("item");
    ASSERT_EQ(FSpCreate(original, kCreator, kType, smRoman), noErr);
    // Fills the data fork directly; the sidecar made by FSpCreate stays beside it.
    scratch.Write("item", "data fork");
    ASSERT_EQ(WriteResourceFork(original, "resource fork"), noErr);

    ASSERT_EQ(FSpCopyFile(original, scratch.Spec("copy")), noErr);
    EXPECT_EQ(scratch.Read("copy"), "data fork");
    EXPECT_EQ(ReadForkBytes(scratch.Spec("copy"), true), "resource fork");
    EXPECT_EQ(TypeAndCreator(scratch.Spec("copy")), std::make_pair(kType, kCreator));
    EXPECT_EQ(FSpCopyFile(original, scratch.Spec("copy")), dupFNErr);

    ASSERT_EQ(FSpRename(scratch.Spec("copy"), "renamed"), noErr);
    EXPECT_FALSE(scratch.Exists("._copy"));
    EXPECT_EQ(ReadForkBytes(scratch.Spec("renamed"), true), "resource fork");
    EXPECT_EQ(TypeAndCreator(scratch.Spec("renamed")), std::make_pair(kType, kCreator));
    // Renaming onto an existing file is refused, and the listing below shows that both files are
    // still there.
    EXPECT_EQ(FSpRename(scratch.Spec("renamed"), "item"), dupFNErr);
    EXPECT_EQ(Listing(scratch), (std::vector<std::string>{"item", "renamed"}));

    ASSERT_EQ(FSpDelete(scratch.Spec("renamed")), noErr);
    ASSERT_EQ(FSpDelete(original), noErr);
    // Names includes sidecars, so an empty list means that deleting the files took their sidecars
    // along.
    EXPECT_TRUE(scratch.Names().empty());
}

TEST(Sidecar, StaleSidecarsDoNotAttachToNewFiles) {
    ScratchFolder scratch;
    // Sidecars left by files removed behind our back.
    ASSERT_EQ(FSpCreate(scratch.Spec("old"), kCreator, kType, smRoman), noErr);
    // Copies a valid sidecar with a real type, so a new file that wrongly adopted one would show
    // 'Vn02' and not 0.
    for (const char* stale : {"._new", "._moved", "._saved"})
        std::filesystem::copy_file(scratch.PathOf("._old"), scratch.PathOf(stale));

    ASSERT_EQ(FSpCreate(scratch.Spec("new"), 0, 0, smRoman), noErr);
    ASSERT_EQ(FSpDelete(scratch.Spec("old")), noErr);
    // Deleting "old" took its sidecar with it; the file written now has none. The rename therefore
    // has nothing to move and must still clear away "._moved".
    scratch.Write("old", "");
    ASSERT_EQ(FSpRename(scratch.Spec("old"), "moved"), noErr);
    ASSERT_EQ(CSafeSave::SaveWhole(scratch.Spec("saved"), "x"), noErr);
    for (const char* name : {"new", "moved", "saved"})
        EXPECT_EQ(TypeAndCreator(scratch.Spec(name)), std::make_pair(OSType(0), OSType(0))) << name;
    // No "._" name is left: creating, renaming and saving each removed the stale sidecar in their
    // way.
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"moved", "new", "saved"}));
}

TEST(Sidecar, ResourceForkStreamsAndSizes) {
    ScratchFolder scratch;
    scratch.Write("plain", "12345");
    // A file without a sidecar reads as having an empty resource fork, not as an error.
    EXPECT_EQ(ReadForkBytes(scratch.Spec("plain"), true), "");
    ASSERT_EQ(WriteResourceFork(scratch.Spec("plain"), "fork"), noErr);
    FSRef ref;
    ASSERT_EQ(FSPathMakeRef(scratch.PathOf("plain"), &ref), noErr);
    UInt64 dataSize = 0;
    UInt64 forkSize = 0;
    ASSERT_EQ(FSGetForkSizes(ref, &dataSize, &forkSize), noErr);
    EXPECT_EQ(dataSize, 5u);
    EXPECT_EQ(forkSize, 4u);

    SInt16 refNum = 0;
    EXPECT_EQ(FSpOpenRF(scratch.Spec("missing"), fsRdPerm, &refNum), fnfErr);
    ASSERT_EQ(FSpOpenRF(scratch.Spec("plain"), fsRdPerm, &refNum), noErr);
    SInt32 count = 1;
    // A stream opened for reading refuses the write, and closing it afterwards leaves the fork as
    // it was.
    EXPECT_EQ(FSWrite(refNum, &count, "x"), wrPermErr);
    EXPECT_EQ(FSClose(refNum), noErr);
    EXPECT_EQ(ReadForkBytes(scratch.Spec("plain"), true), "fork");
}

TEST(Sidecar, AForkTooBigToReadBackIsRefused) {
    ScratchFolder scratch;
    const FSSpec spec = scratch.Spec("big");
    ASSERT_EQ(FSpCreate(spec, kCreator, kType, smRoman), noErr);
    ASSERT_EQ(WriteResourceFork(spec, "old fork"), noErr);
    // The fork alone is within the limit; with the container around it, the sidecar is not.
    EXPECT_EQ(WriteResourceFork(spec, std::string(CSidecar::kMaxSize, 'r')), fsDataTooBigErr);
    // The refused write leaves the earlier sidecar whole: both the Finder information and the old
    // fork are still there.
    EXPECT_EQ(TypeAndCreator(spec), std::make_pair(kType, kCreator));
    EXPECT_EQ(ReadForkBytes(spec, true), "old fork");
}

TEST(Sidecar, DatesAreKeptAndRestored) {
    ScratchFolder scratch;
    scratch.Write("f", "");
    // Seconds since 1904. Both dates are above 2147483647, so they would turn negative if handled
    // as signed 32-bit numbers.
    constexpr UInt32 kCreated = 3000000000u; // 1999
    constexpr UInt32 kModified = 3100000000u;
    ASSERT_EQ(FSpSetFileDates(scratch.Spec("f"), kCreated, kModified), noErr);
    UInt32 created = 0;
    UInt32 modified = 0;
    ASSERT_EQ(FSpGetFileDates(scratch.Spec("f"), &created, &modified), noErr);
    EXPECT_EQ(created, kCreated);
    EXPECT_EQ(modified, kModified);
    EXPECT_EQ(FSpGetFileDates(scratch.Spec("none"), &created, &modified), fnfErr);

    // Dates the sidecar does not know are written as unknown, and read as such.
    const std::string unknown("\x80\0\0\0", 4);
    CAppleDouble container;
    ASSERT_EQ(CSidecar::Read(scratch.Spec("f"), container), noErr);
    ASSERT_NE(container.Find(CAppleDouble::kFileDatesEntry), nullptr);
    // The entry holds four 4-byte dates. Creation and modification fill the first 8 bytes; the two
    // after them were not set by the test and must be marked unknown.
    EXPECT_EQ(container.Find(CAppleDouble::kFileDatesEntry)->substr(8), unknown + unknown);
    container.Set(CAppleDouble::kFileDatesEntry, unknown + unknown + unknown + unknown);
    ASSERT_EQ(CSidecar::Write(scratch.Spec("f"), container), noErr);
    ASSERT_EQ(FSpGetFileDates(scratch.Spec("f"), &created, &modified), noErr);
    // The sidecar counts from 2000, the calls from 1904, and this is the distance in seconds:
    // 35064 days of 86400. Read as a plain date, the unknown mark would give 3029529600 -
    // 2147483648 = 882045952, late in 1931.
    constexpr UInt32 kYear2000 = 3029529600u;
    EXPECT_GT(created, kYear2000) << "the file system's date, not one of 1931";
}

TEST(Sidecar, CorruptSidecarsAreReportedAndNotOverwritten) {
    ScratchFolder scratch;
    scratch.Write("f", "");
    // Begins with the AppleDouble signature but stops after 16 bytes, short of the 26-byte header,
    // hence eofErr.
    const std::string garbage("\x00\x05\x16\x07 not really", 16);
    scratch.Write("._f", garbage);
    FInfo info;
    EXPECT_EQ(FSpGetFInfo(scratch.Spec("f"), &info), eofErr);
    // Setting has to read the existing sidecar first, so it fails on this one and leaves its bytes
    // alone.
    EXPECT_EQ(FSpSetFInfo(scratch.Spec("f"), &info), eofErr);
    SInt16 ref = 0;
    EXPECT_EQ(FSpOpenRF(scratch.Spec("f"), fsRdPerm, &ref), eofErr);
    EXPECT_EQ(scratch.Read("._f"), garbage);

    // Long enough for a header this time but with the wrong signature, which is reported as
    // mapReadErr.
    scratch.Write("._f", std::string(40, 'z'));
    EXPECT_EQ(FSpGetFInfo(scratch.Spec("f"), &info), mapReadErr);
}

TEST(Sidecar, BadNamesAndTargetsAreErrors) {
    ScratchFolder scratch;
    scratch.Write("f", "");
    // Names that are empty, hold a path separator or mean a folder cannot name a file, and "._f"
    // would make the file look like a sidecar.
    for (const char* name : {"", "a/b", ".", "..", "._f"})
        EXPECT_EQ(FSpRename(scratch.Spec("f"), name), bdNamErr) << name;
    EXPECT_EQ(FSpRename(scratch.Spec("none"), "x"), fnfErr);
    EXPECT_EQ(FSpCopyFile(scratch.Spec("none"), scratch.Spec("x")), fnfErr);
    EXPECT_EQ(FSpCopyFile(scratch.Spec("f"), FSSpec{scratch.PathOf("none"), "x"}), dirNFErr);
    std::vector<FSRef> items;
    EXPECT_EQ(FSGetDirectoryItems(FSRef{scratch.PathOf("f")}, items), errFSNotAFolder);
    EXPECT_EQ(FSGetDirectoryItems(FSRef{scratch.PathOf("none")}, items), fnfErr);
    // None of the failed calls renamed the file or left a partial copy.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"f"});
}

TEST(Sidecar, ListingsTellKindsAndSidecars) {
    ScratchFolder scratch;
    // A typed file has a sidecar.
    ASSERT_EQ(
        FSpCreate(scratch.Spec("typed"), FOUR_CHAR_CODE("Vn3D"), FOUR_CHAR_CODE("VnTl"), smRoman),
        noErr);
    scratch.Write("plain", "x");
    ASSERT_EQ(FSpDirCreate(scratch.Spec("folder"), smRoman), noErr);
    // The link leads to a folder, yet it must be reported as a link and not as a folder.
    std::filesystem::create_symlink(scratch.PathOf("folder"), scratch.PathOf("link"));
    std::vector<DirectoryEntry> entries;
    ASSERT_EQ(FSGetDirectoryEntries(FSRef{scratch.Path()}, entries), noErr);
    // The paths share one parent, so sorting by path puts the entries in name order, matching the
    // expected table index by index.
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        return a.ref.path < b.ref.path;
    });
    ASSERT_EQ(entries.size(), 4u); // the sidecar is not listed
    struct Expected {
        const char* name;
        bool link, folder, sidecar;
    };
    const Expected expected[] = {{"folder", false, true, false},
                                 {"link", true, false, false},
                                 {"plain", false, false, false},
                                 {"typed", false, false, true}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].ref.path, scratch.PathOf(expected[i].name));
        EXPECT_EQ(entries[i].isLink, expected[i].link) << expected[i].name;
        EXPECT_EQ(entries[i].isFolder, expected[i].folder) << expected[i].name;
        EXPECT_EQ(entries[i].hasSidecar, expected[i].sidecar) << expected[i].name;
    }
    EXPECT_EQ(FSGetDirectoryEntries(FSRef{scratch.PathOf("plain")}, entries), errFSNotAFolder);
}

// FSSpec utilities: comparisons, kinds, visibility, attributes, whole-file
// copies with both forks, documents saved with their sidecar, and the image readers'
// temporary file.
#include "util/FSpUtil.h"
#include "platform/Errors.h"
#include "platform/files/CSidecar.h"
#include "platform/files/FileCatalog.h"
#include "platform/files/FinderInfo.h"
#include "platform/files/ForkIO.h"

#include "tests/support/ScratchFolder.h"
#include "tests/support/StFileSizeLimit.h"
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UInt32 kType = FOUR_CHAR_CODE("Vn3D");
constexpr UInt32 kCreator = FOUR_CHAR_CODE("Vntl");
// A data fork larger than one chunk of the copy.
constexpr size_t kCopyBytes = 300000;
constexpr UInt32 kNewType = FOUR_CHAR_CODE("Cust");
// A Finder flag the program never sets itself (custom icon).
constexpr UInt16 kUsersFlag = 0x0400;

class FSpUtilTest : public testing::Test {
protected:
    FSSpec Spec(const char* name) const {
        FSSpec spec;
        FSMakeFSSpec(mFolder.Path(), name, &spec);
        return spec;
    }
    // Replaces a fork's contents (data or resource); the first error.
    static OSErr ReplaceFork(const FSSpec& spec, bool resourceFork, const std::string& bytes) {
        SInt16 ref = 0;
        if (OSErr err = (resourceFork ? FSpOpenRF : FSpOpenDF)(spec, fsRdWrPerm, &ref); err != noErr) return err;
        SInt32 count = SInt32(bytes.size());
        OSErr err = SetEOF(ref, 0);
        if (err == noErr) err = FSWrite(ref, &count, bytes.data());
        const OSErr closeErr = FSClose(ref);
        return err != noErr ? err : closeErr;
    }
    void WriteFork(const char* name, bool resourceFork, const std::string& bytes) {
        ASSERT_EQ(ReplaceFork(Spec(name), resourceFork, bytes), noErr);
    }
    // A file of kType and kCreator with both forks.
    FSSpec MakeFile(const char* name, const std::string& data, const std::string& fork) {
        const FSSpec spec = Spec(name);
        EXPECT_EQ(FSpCreate(spec, kCreator, kType, smRoman), noErr);
        WriteFork(name, false, data);
        WriteFork(name, true, fork);
        return spec;
    }
    std::string Path(const char* name) const { return mFolder.PathOf(name); }
    std::string ReadFork(const char* name, bool resourceFork) {
        return ReadForkBytes(Spec(name), resourceFork);
    }

    ScratchFolder mFolder;
};

} // namespace

TEST_F(FSpUtilTest, EqualityKindsAndVisibility) {
    ASSERT_EQ(FSpCreate(Spec("Cafe"), kCreator, kType, smRoman), noErr);
    ASSERT_TRUE(QDir(QString::fromStdString(mFolder.Path())).mkdir("folder"));
    const FSSpec cafe = Spec("Cafe");
    const FSSpec same = Spec("folder/../Cafe");
    const FSSpec lower = Spec("cafe");
    const FSSpec accented = Spec("Café");
    EXPECT_TRUE(isEqualFSSpec(&cafe, &same));
    EXPECT_FALSE(isEqualFSSpec(&cafe, &lower));
    EXPECT_FALSE(isEqualFSSpec(&cafe, &accented)) << "two different files on this system";
    EXPECT_FALSE(isEqualFSSpec(&cafe, nullptr));

    EXPECT_EQ(isFileorDirFSSpec(cafe), kFSSpecIsFile);
    EXPECT_EQ(isFileorDirFSSpec(Spec("folder")), kFSSpecIsFolder);
    EXPECT_EQ(isFileorDirFSSpec(lower), fnfErr);

    unsigned char visible = 0;
    ASSERT_EQ(isVisibleFileFSSpec(cafe, &visible), noErr);
    EXPECT_EQ(visible, 1);
    ASSERT_EQ(SetFileAttr(&cafe, kType, kCreator, kIsInvisible | kHasBeenInited, 0, 0), noErr);
    ASSERT_EQ(isVisibleFileFSSpec(cafe, &visible), noErr);
    EXPECT_EQ(visible, 0);
    UInt16 flags = 0;
    ASSERT_EQ(GetFileAttr(&cafe, nullptr, nullptr, &flags, nullptr, nullptr), noErr);
    EXPECT_EQ(flags, kIsInvisible) << "the initialised flag is cleared";
    EXPECT_EQ(isVisibleFileFSSpec(lower, &visible), fnfErr);
}

TEST_F(FSpUtilTest, CopyCarriesBothForksAndAttributesAndShowsTheCopy) {
    const FSSpec source = MakeFile("item.vn3", "data fork", "resource fork");
    constexpr UInt32 kCreated = 3000000000u;
    constexpr UInt32 kModified = 3000000100u;
    ASSERT_EQ(SetFileAttr(&source, kType, kCreator, kIsInvisible, kCreated, kModified), noErr);

    const FSSpec copy = Spec("copy.vn3");
    ASSERT_EQ(copyFileFSSpec(source, copy), noErr);
    EXPECT_EQ(ReadFork("copy.vn3", false), "data fork");
    EXPECT_EQ(ReadFork("copy.vn3", true), "resource fork");
    UInt32 type = 0, creator = 0, created = 0, modified = 0;
    UInt16 flags = 0;
    ASSERT_EQ(GetFileAttr(&copy, &type, &creator, &flags, &created, &modified), noErr);
    EXPECT_EQ(type, kType);
    EXPECT_EQ(creator, kCreator);
    EXPECT_EQ(flags & kIsInvisible, 0);
    EXPECT_EQ(created, kCreated);
    EXPECT_EQ(modified, kModified);

    // Onto an existing file every fork becomes exactly the source's, empty ones included.
    const FSSpec empty = Spec("empty");
    ASSERT_EQ(FSpCreate(empty, 0, 0, smRoman), noErr);
    ASSERT_EQ(copyFileFSSpec(empty, copy), noErr);
    EXPECT_EQ(ReadFork("copy.vn3", false), "");
    EXPECT_EQ(ReadFork("copy.vn3", true), "");

    // A file with only a resource fork copies just that.
    WriteFork("empty", true, "only fork");
    ASSERT_EQ(copyFileFSSpec(empty, Spec("fork only")), noErr);
    EXPECT_EQ(ReadFork("fork only", false), "");
    EXPECT_EQ(ReadFork("fork only", true), "only fork");
    EXPECT_EQ(copyFileFSSpec(empty, empty), paramErr);
    // A link to the source is the source: the copy is refused and the source kept.
    ASSERT_EQ(link(Path("item.vn3").c_str(), Path("hard").c_str()), 0);
    ASSERT_EQ(symlink("item.vn3", Path("soft").c_str()), 0);
    EXPECT_EQ(copyFileFSSpec(source, Spec("hard")), paramErr);
    EXPECT_EQ(copyFileFSSpec(source, Spec("soft")), paramErr);
    EXPECT_EQ(ReadFork("item.vn3", false), "data fork");
}

TEST_F(FSpUtilTest, AFailedCopyLeavesTheDestinationAsItWasAndNothingBeside) {
    ASSERT_EQ(FSpCreate(Spec("source"), kCreator, kType, smRoman), noErr);
    WriteFork("source", false, std::string(kCopyBytes, 'n'));
    WriteFork("source", true, "new fork");
    EXPECT_EQ(copyFileFSSpec(Spec("missing"), Spec("x")), fnfErr);
    EXPECT_EQ(copyFileFSSpec(Spec("source"), FSSpec{mFolder.PathOf("none"), "x"}), dirNFErr);

    const FSSpec target = Spec("target");
    ASSERT_EQ(FSpCreate(target, kCreator, kType, smRoman), noErr);
    WriteFork("target", false, "old data");
    WriteFork("target", true, "old fork");
    const auto entries = [&] {
        return QDir(QString::fromStdString(mFolder.Path()))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList before = entries();
    {
        // The disk fills up part-way through the data fork.
        StFileSizeLimit limit(kCopyBytes / 2);
        EXPECT_EQ(copyFileFSSpec(Spec("source"), target), fsDataTooBigErr);
    }
    EXPECT_EQ(ReadFork("target", false), "old data");
    EXPECT_EQ(ReadFork("target", true), "old fork");
    EXPECT_EQ(entries(), before);

    // The destination's sidecar cannot be replaced (a folder stands at its name): the
    // destination's data stays too.
    ASSERT_TRUE(QFile(QString::fromStdString(mFolder.PathOf("plain"))).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QDir(QString::fromStdString(mFolder.Path())).mkdir("._plain"));
    const QStringList withFolder = entries();
    EXPECT_EQ(copyFileFSSpec(Spec("source"), Spec("plain")), CSidecar::kPlaceTakenErr);
    EXPECT_EQ(ReadFork("plain", false), "");
    EXPECT_EQ(entries(), withFolder);

    // With room enough the copy replaces both forks.
    ASSERT_EQ(copyFileFSSpec(Spec("source"), target), noErr);
    EXPECT_EQ(ReadFork("target", false), std::string(kCopyBytes, 'n'));
    EXPECT_EQ(ReadFork("target", true), "new fork");
    EXPECT_EQ(entries(), withFolder);
}

TEST_F(FSpUtilTest, ADocumentReplacesDataTypeAndResourcesAndKeepsTheOldFlagsAndDates) {
    const FSSpec file = MakeFile("piece", "old data", "old fork");
    constexpr UInt32 kCreated = 3000000000u;
    ASSERT_EQ(SetFileAttr(&file, kType, kCreator, kUsersFlag, kCreated, kCreated), noErr);
    const SidecarWriter newFork = [](const FSSpec& temporary) { return ReplaceFork(temporary, true, "new fork"); };

    ASSERT_EQ(SaveDocumentFile(file, "new data", kNewType, kCreator, newFork), noErr);
    EXPECT_EQ(ReadFork("piece", false), "new data");
    EXPECT_EQ(ReadFork("piece", true), "new fork");
    UInt32 type = 0, creator = 0, created = 0;
    UInt16 flags = 0;
    ASSERT_EQ(GetFileAttr(&file, &type, &creator, &flags, &created, nullptr), noErr);
    EXPECT_EQ(type, kNewType);
    EXPECT_EQ(creator, kCreator);
    EXPECT_EQ(flags, kUsersFlag) << "the old file's flags stay, and the hidden temporary name made none";
    EXPECT_EQ(created, kCreated);

    // A new file gets only the type and creator, and shows.
    const FSSpec fresh = Spec("fresh");
    ASSERT_EQ(SaveDocumentFile(fresh, "data", kNewType, kCreator, nullptr), noErr);
    ASSERT_EQ(GetFileAttr(&fresh, &type, &creator, &flags, nullptr, nullptr), noErr);
    EXPECT_EQ(type, kNewType);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(ReadFork("fresh", true), "");
    EXPECT_EQ(mFolder.Names(), (std::vector<std::string>{"._fresh", "._piece", "fresh", "piece"}));
}

TEST_F(FSpUtilTest, ADocumentSavedThroughALinkStartsFromItsTargetsSidecar) {
    const FSSpec target = MakeFile("piece", "old data", "old fork");
    ASSERT_EQ(SetFileAttr(&target, kType, kCreator, kUsersFlag, 0, 0), noErr);
    ASSERT_EQ(symlink("piece", Path("link").c_str()), 0);
    ASSERT_EQ(SaveDocumentFile(Spec("link"), "new data", kNewType, kCreator, nullptr), noErr);
    EXPECT_EQ(ReadFork("piece", false), "new data");
    EXPECT_EQ(ReadFork("piece", true), "old fork");
    UInt32 type = 0;
    UInt16 flags = 0;
    ASSERT_EQ(GetFileAttr(&target, &type, nullptr, &flags, nullptr, nullptr), noErr);
    EXPECT_EQ(type, kNewType);
    EXPECT_EQ(flags, kUsersFlag);
    EXPECT_EQ(mFolder.Names(), (std::vector<std::string>{"._piece", "link", "piece"}));
}

TEST_F(FSpUtilTest, ADocumentThatFailsLeavesTheOldFileAsItWas) {
    const FSSpec file = MakeFile("piece", "old data", "old fork");
    const std::string oldSidecar = mFolder.Read("._piece");
    struct Case {
        const char* what;
        FSSpec file;
        SidecarWriter addToSidecar;
        OSErr expected;
    };
    const Case cases[] = {
        {"the resources cannot be written", file, [](const FSSpec&) { return OSErr(dskFulErr); }, dskFulErr},
        {"the folder is missing", FSSpec{mFolder.PathOf("none"), "piece"}, nullptr, dirNFErr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveDocumentFile(c.file, "new data", kNewType, kCreator, c.addToSidecar), c.expected) << c.what;
        EXPECT_EQ(ReadFork("piece", false), "old data") << c.what;
        EXPECT_EQ(mFolder.Read("._piece"), oldSidecar) << c.what;
        EXPECT_EQ(mFolder.Names(), (std::vector<std::string>{"._piece", "piece"})) << c.what;
    }
}

TEST_F(FSpUtilTest, CopyBodyCopiesFromTheMarkAndSetsTheEnd) {
    ASSERT_EQ(FSpCreate(Spec("a"), 0, 0, smRoman), noErr);
    ASSERT_EQ(FSpCreate(Spec("b"), 0, 0, smRoman), noErr);
    const std::string big(250000, 'x'); // several buffers' worth
    WriteFork("a", false, "head" + big);
    WriteFork("b", false, std::string(300000, 'o'));
    SInt16 from = 0, to = 0;
    ASSERT_EQ(FSpOpenDF(Spec("a"), fsRdPerm, &from), noErr);
    ASSERT_EQ(FSpOpenDF(Spec("b"), fsRdWrPerm, &to), noErr);
    ASSERT_EQ(SetFPos(from, fsFromStart, 4), noErr);
    EXPECT_EQ(CopyBody(from, to, SInt32(big.size())), noErr);
    EXPECT_EQ(CopyBody(from, to, 1), eofErr) << "the source is used up";
    EXPECT_EQ(CopyBody(from, to, -1), paramErr);
    FSClose(from);
    FSClose(to);
    EXPECT_EQ(ReadFork("b", false), big);
}

TEST_F(FSpUtilTest, ExtensionsFoldersAndTheTemporaryFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"\x0Aphoto.jpeg", "jpeg"},
        {"\x0E"
         "archive.tar.gz",
         "gz"},
        {"\x05"
         "name.",
         ""},
        {"\x06README", "kept"},
        {"", "kept"},
    };
    for (const auto& [name, expected] : cases) {
        unsigned char out[256] = {4, 'k', 'e', 'p', 't'};
        GetFileExtention(reinterpret_cast<const unsigned char*>(name), out);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out) + 1, out[0]), expected) << name + 1;
    }

    char path[1024];
    std::memset(path, 'u', sizeof path);
    EXPECT_EQ(getOnSystemDiskFindFolderPath(FOUR_CHAR_CODE("none"), path), fnfErr);
    EXPECT_EQ(path[0], 'u');
    ASSERT_EQ(getOnSystemDiskFindFolderPath(FOUR_CHAR_CODE("temp"), path), noErr);

    FSSpec temp;
    ASSERT_EQ(GetTempFileFSSpec(&temp), noErr);
    EXPECT_EQ(temp.parent, path);
    EXPECT_EQ(temp.name, "tempFile");
    EXPECT_EQ(DeleteTempFile(), fnfErr);
    ASSERT_EQ(FSpCreate(temp, 0, kUnknownType, smRoman), noErr);
    EXPECT_EQ(GetTempFileFSSpec(&temp), noErr);
    EXPECT_EQ(DeleteTempFile(), noErr);
}

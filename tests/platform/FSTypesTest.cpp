// FSSpecs: paths resolve to a canonical folder and a name; a missing leaf still gives
// an FSSpec; missing folders and bad input give clear errors.
#include "platform/files/FSTypes.h"
#include "platform/Errors.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

TEST(FSSpec, PathsResolveToFolderAndName) {
    ScratchFolder scratch;
    scratch.Write("layout", "x");
    std::filesystem::create_directory(scratch.PathOf("sub"));
    const std::string real = std::filesystem::canonical(scratch.Path()).string();

    FSSpec spec;
    Boolean isFolder = true;
    ASSERT_EQ(FSPathMakeFSSpec(scratch.PathOf("layout"), &spec, &isFolder), noErr);
    EXPECT_EQ(spec.parent, real);
    EXPECT_EQ(spec.name, "layout");
    EXPECT_FALSE(isFolder);

    // Trailing slashes, "." and ".." name the same places as the plain paths.
    FSSpec sub;
    ASSERT_EQ(FSPathMakeFSSpec(scratch.PathOf("sub/"), &sub, &isFolder), noErr);
    EXPECT_TRUE(isFolder);
    EXPECT_EQ(sub, (FSSpec{real, "sub"}));
    FSSpec again;
    ASSERT_EQ(FSPathMakeFSSpec(scratch.PathOf("sub/../layout"), &again), noErr);
    EXPECT_EQ(again, spec);
    ASSERT_EQ(FSPathMakeFSSpec(scratch.PathOf("sub/."), &again), noErr);
    EXPECT_EQ(again, sub);
    ASSERT_EQ(FSPathMakeFSSpec("/", &again), noErr);
    EXPECT_EQ(again, (FSSpec{"/", ""}));

    // A name inside a folder FSSpec, a partial path and the folder's own FSSpec.
    ASSERT_EQ(FSMakeFSSpec(FSSpec{real, "sub"}, "../layout", &again), noErr);
    EXPECT_EQ(again, spec);
    ASSERT_EQ(FSMakeFSSpec(real, "", &again), noErr);
    EXPECT_EQ(again.name, std::filesystem::path(real).filename().string());

    std::string path;
    ASSERT_EQ(FSMakePath(spec, path), noErr);
    EXPECT_EQ(path, real + "/layout");
    FSRef ref;
    ASSERT_EQ(FSMakeFSRef(spec, &ref), noErr);
    ASSERT_EQ(FSRefMakeFSSpec(ref, &again), noErr);
    EXPECT_EQ(again, spec);
}

TEST(FSSpec, RelativePathsStartAtTheWorkingDirectory) {
    ScratchFolder scratch;
    scratch.Write("a", "");
    const std::string before = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(scratch.Path().c_str()), 0);
    FSSpec spec;
    const OSErr err = FSPathMakeFSSpec("a", &spec);
    ASSERT_EQ(chdir(before.c_str()), 0);
    EXPECT_EQ(err, noErr);
    EXPECT_EQ(spec.parent, std::filesystem::canonical(scratch.Path()).string());
}

TEST(FSSpec, MissingLeafGivesAFilledSpecAndOtherFaultsGiveErrors) {
    ScratchFolder scratch;
    scratch.Write("file", "");
    FSSpec spec;
    ASSERT_EQ(FSPathMakeFSSpec(scratch.PathOf("new name é"), &spec), fnfErr);
    EXPECT_EQ(spec.name, "new name é");
    EXPECT_EQ(spec.parent, std::filesystem::canonical(scratch.Path()).string());
    FSRef ref;
    EXPECT_EQ(FSMakeFSRef(spec, &ref), fnfErr);

    const FSSpec untouched{"/unchanged", "x"};
    struct Case {
        std::string path;
        OSErr expected;
    } cases[] = {
        {scratch.PathOf("missing/leaf"), dirNFErr},
        {scratch.PathOf("file/leaf"), dirNFErr},
        {scratch.PathOf("missing/.."), dirNFErr},
        {"", paramErr},
        {std::string("a\0b", 3), bdNamErr},
        {scratch.PathOf(std::string(300, 'n')), bdNamErr},
    };
    for (const Case& c : cases) {
        FSSpec out = untouched;
        EXPECT_EQ(FSPathMakeFSSpec(c.path, &out), c.expected) << c.path;
        EXPECT_EQ(out, untouched) << c.path;
    }
    std::string path;
    EXPECT_EQ(FSMakePath(FSSpec{}, path), paramErr);
    EXPECT_EQ(FSPathMakeFSSpec("/", nullptr), paramErr);
}

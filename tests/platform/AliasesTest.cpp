// Aliases are symbolic links: resolving follows them to their target.
#include "platform/Errors.h"
#include "platform/files/Aliases.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Aliases, LinksResolveToTheirTargetAndBrokenOnesFail) {
    ScratchFolder folder;
    folder.Write("target.vn3", "3dO2");
    std::filesystem::create_directory(folder.PathOf("dir"));
    std::filesystem::create_symlink(folder.PathOf("target.vn3"), folder.PathOf("link"));
    std::filesystem::create_symlink(folder.PathOf("dir"), folder.PathOf("dirlink"));
    std::filesystem::create_symlink(folder.PathOf("loop"), folder.PathOf("loop"));

    FSRef ref{folder.PathOf("link")};
    Boolean isFolder = true, aliased = false;
    ASSERT_EQ(FSResolveAliasFile(&ref, true, &isFolder, &aliased), noErr);
    EXPECT_EQ(ref.path, std::filesystem::canonical(folder.PathOf("target.vn3")).string());
    EXPECT_FALSE(isFolder);
    EXPECT_TRUE(aliased);

    FSRef dir{folder.PathOf("dirlink")};
    ASSERT_EQ(FSResolveAliasFile(&dir, true, &isFolder, &aliased), noErr);
    EXPECT_TRUE(isFolder);

    FSRef plain{folder.PathOf("target.vn3")};
    ASSERT_EQ(FSResolveAliasFile(&plain, true, nullptr, &aliased), noErr);
    EXPECT_FALSE(aliased);
    EXPECT_EQ(plain.path, folder.PathOf("target.vn3"));

    FSRef loop{folder.PathOf("loop")};
    EXPECT_EQ(FSResolveAliasFile(&loop, true, nullptr, nullptr), fnfErr);
    EXPECT_EQ(loop.path, folder.PathOf("loop"));
}

} // namespace

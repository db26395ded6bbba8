// Damaged item files and archives: every reader survives any bytes, a read result writes
// back and reads again unchanged, and library walks end over odd trees.
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "items3d/C3DObject.h"
#include "tests/items3d/ItemTestSupport.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using namespace itemtest;

// Item files and scene archives are damaged at random and read, and whatever was read is walked
// and written again. Each round starts from the same rich seed, so damage does not pile up from
// one round to the next. For item files the first write settles the content, and the next two
// writes must be equal. Fixed cases add what random damage may miss: records of zero length, and
// folders with looping links, cut files and a locked file.
constexpr int kRounds = 300;
// A fixed seed gives the same damage on every run, so the round number printed with a failure is
// enough to repeat it. The archive test uses the next seed.
constexpr unsigned kSeed = 20261214;

// A rich item file: an icon, the scene tree with every record kind, wheels.
std::string RichItemFile() {
    std::unique_ptr<C3DObject> tree(MakeRichTree());
    std::string scene;
    tree->Archive(scene);
    const std::string icon = std::string("\x89PNG\r\n\x1a\n", 8) + "icon";
    std::string header = "3dO2" + Be32(0) + Be32(101);
    header += Zeros(284 - header.size());
    // The icon has 12 bytes, so the scene starts at 560 and the wheels right behind the scene.
    header += Be32(548) + Be32(UInt32(548 + icon.size())) +
              Be32(UInt32(548 + icon.size() + scene.size()));
    header += Zeros(548 - header.size());
    return header + icon + scene + "Whel" + Be32(96) + Zeros(88);
}

class ItemFuzzTest : public ::testing::Test {
protected:
    void TearDown() override { C3DItemObject::DisposeAllC3DItemObject(); }
};

TEST_F(ItemFuzzTest, MutatedItemFilesReadWithoutHarmAndReadBackStable) {
    const std::string seed = RichItemFile();
    ByteMutator mutator(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        const std::string bytes = mutator.Mutate(seed, 4);
        auto* item = new C3DItemObject();
        // A refusal is a proper outcome. The item is left to TearDown, as are those of the other
        // rounds.
        if (!item->UnArchive(bytes)) continue;
        SInt32 vertices = 0, faces = 0;
        item->Get3DInfo(vertices, faces);
        // One write settles what the damaged bytes meant (a lone empty scene node, which
        // item files do not keep, included); from then on a write reads back exactly.
        std::string settled, first, second;
        item->Archive(settled);
        auto* again = new C3DItemObject();
        ASSERT_TRUE(again->UnArchive(settled)) << round;
        again->Archive(first);
        auto* third = new C3DItemObject();
        ASSERT_TRUE(third->UnArchive(first)) << round;
        third->Archive(second);
        EXPECT_EQ(first, second) << round;
    }
}

TEST_F(ItemFuzzTest, MutatedArchivesAndOddRecordsReadWithoutHarm) {
    std::unique_ptr<C3DObject> tree(MakeRichTree());
    std::string seed;
    tree->Archive(seed);
    ByteMutator mutator(kSeed + 1);
    for (int round = 0; round < kRounds; ++round) {
        C3DObject node(nullptr);
        // The result is not looked at, because whatever a failed read leaves in the node must
        // still be measurable and writable.
        node.UnArchive(mutator.Mutate(seed, 4));
        vertex min, max;
        node.GetMinMaxVertex(min, max);
        std::string out;
        node.Archive(out);
    }
    // Zero-length and tiny records in every section end their walks.
    std::string zero = Zeros(16);
    const UInt32 end = 528 + 16;
    for (int section = 0; section < 6; ++section) {
        std::string bytes = "3DOj" + Be32(end) + Be32(0x00010001) + Zeros(372);
        // For section 2 the offsets are 528, 528, 528, 544, 544, 544. The third section then holds
        // the 16 zero bytes, and the others are empty.
        for (int i = 0; i < 6; ++i)
            bytes += Be32(i <= section ? 528 : end);
        bytes += Zeros(528 - bytes.size()) + zero;
        C3DObject node(nullptr);
        node.UnArchive(bytes);
        std::string out;
        node.Archive(out);
        EXPECT_GE(out.size(), 528u);
    }
}

TEST_F(ItemFuzzTest, LibraryWalksEndOverLoopsAndOddFiles) {
    ScratchFolder app;
    namespace fs = std::filesystem;
    fs::create_directories(app.PathOf("data/Structure/a/b"));
    app.Write("data/Structure/a/b/three", "3dO");
    app.Write("data/Structure/a/item.vn3", RichItemFile());
    app.Write("data/Structure/a/cut.vn3", RichItemFile().substr(0, 600));
    app.Write("data/Structure/locked.vn3", RichItemFile());
    // The superuser can read a file without permissions, so the walk has to run unprivileged for
    // this file to be unreadable.
    fs::permissions(app.PathOf("data/Structure/locked.vn3"), fs::perms::none);
    fs::create_symlink(app.PathOf("data"), app.PathOf("data/Structure/a/b/up"));
    fs::create_symlink(app.PathOf("data/Structure/a"), app.PathOf("data/Structure/a/b/back"));
    const std::string cut = app.PathOf("data/Structure/a/cut.vn3");
    const bool walked = RunUnprivileged([&] {
        std::vector<FSSpec> files;
        C3DItemObjectControler::CollectC3DItemObjectFSSpec(app.Spec("data/Structure"), files);
        std::string icon;
        C3DItemObjectControler::LoadArchiveIconData(cut.c_str(), icon);
        C3DItemObject item;
        item.UnArchive(cut.c_str());
        // The two files are item.vn3 and cut.vn3; "three" is shorter than the code, and the locked
        // file cannot be opened. Cut at 600 bytes, cut.vn3 still holds its icon whole, from 548 to
        // 560, but only 40 bytes of its scene.
        return files.size() == 2 && icon.size() == 12;
    });
    EXPECT_TRUE(walked);
}

} // namespace

// Preloading the 3D items of a layout: every structure that names an item of the library
// loads it into the item caches; unnamed and unknown structures load nothing.
#include "items3d/C3DItemObject.h"
#include "items3d/C3DItemObjectControler.h"
#include "model/CTrackStructureItem.h"
#include "platform/bundle/AppBundle.h"
#include "tests/model/DocumentFixture.h"
#include "tests/model/TrackFixture.h"

#include <filesystem>

namespace {

// Sets up a scratch application folder holding two library files, stands structures on cells of
// four levels, and checks which names the document's load leaves in the shared item map. The files
// and the folder setting must be in place before the load. Documents, items and the application
// folder are shared state, so TearDown disposes of them and resets the folder before the base
// fixture cleans up.
class DocumentItemsTest : public TrackFixture {
protected:
    void SetUp() override {
        AppBundle::SetApplicationFolder(mApp.Path());
        std::filesystem::create_directories(mApp.PathOf("data/Structure"));
        C3DItemObject item;
        std::string bytes;
        // One default item serves for both files, because the test tells the items apart by file
        // name only.
        item.Archive(bytes);
        mApp.Write("data/Structure/House01.vn3", bytes);
        mApp.Write("data/Structure/Tower01.vn3", bytes);
        C3DItemObjectControler::InitC3DItemObjectFullPath(true);
    }
    void TearDown() override {
        CVantorelDocument::DisposeCVantorelDocument();
        C3DItemObject::DisposeAllC3DItemObject();
        AppBundle::SetApplicationFolder({});
        C3DItemObjectControler::InitC3DItemObjectFullPath(true);
        TrackFixture::TearDown();
    }
    static void Stand(CTrackItem* cell, const char* name) {
        cell->SetTrackStructureItem(
            new CTrackStructureItem(CTrackStructureItem::kStructure3DItem, cell, name));
    }

    ScratchFolder mApp;
    RecordingRendererHook mRenderer;
};

TEST_F(DocumentItemsTest, StructuresOfEveryLevelLoadTheirItems) {
    // The hook is a member of the fixture, so it is taken out again before the fixture goes away.
    CRendererHook::Register(&mRenderer);
    CVantorelDocument* document = CVantorelDocument::CreateCVantorelDocument(0, 0);
    Stand(Cell(0, 1, 1), "House01.vn3");
    Stand(Cell(4, 2, 1), "Tower01.vn3");
    Stand(Cell(2, 3, 1), nullptr);       // unnamed
    Stand(Cell(1, 4, 1), "Missing.vn3"); // not in the library
    document->LoadDocumentC3DItemObjectFile();
    CRendererHook::Register(nullptr);
    const auto& names = C3DItemObject::GetC3DItemObjectNameMap();
    // Exactly two: neither the nullptr name nor Missing.vn3 may leave an entry behind.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_TRUE(names.contains("House01.vn3"));
    EXPECT_TRUE(names.contains("Tower01.vn3"));
}

} // namespace

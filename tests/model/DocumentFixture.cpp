// The layout document fixture.
#include "tests/model/DocumentFixture.h"

#include "model/CTrainControler.h"

#include <fstream>
#include <iterator>

// The recording renderer imitates a real one's lifetime: creating counts only while none exists,
// and disposing may be repeated. The fixture registers it around each test, and its file helpers
// work in the scratch folder.
void RecordingRendererHook::CreateRenderer(CVantorelDocument* document) {
    if (exists || document == nullptr) return;
    exists = true;
    ++created;
}

void RecordingRendererHook::DisposeRenderer() {
    exists = false;
}

void RecordingRendererHook::DisposeBindTerrainTexture() {
    if (exists) ++disposedTextures;
}

void DocumentFixture::SetUp() {
    CRendererHook::Register(&mRenderer);
    CTrainControler::InitCTrainControler();
}

// The document goes first because its destructor still calls the renderer hook.
void DocumentFixture::TearDown() {
    CVantorelDocument::DisposeCVantorelDocument();
    CTrainControler::DisposeCTrainControler();
    CRendererHook::Register(nullptr);
}

std::string DocumentFixture::PathOf(const std::string& name) const {
    return mFolder.PathOf(name);
}

void DocumentFixture::WriteBytes(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes can be read back at
    // once.
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
}

std::string DocumentFixture::ReadBytes(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string DocumentFixture::SavedBytes(CVantorelDocument& document,
                                        const std::string& name) const {
    // EXPECT is needed here, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(document.SaveFile(PathOf(name).c_str()));
    return ReadBytes(name);
}

// A fixture for tests of the layout document: a scratch folder for layout files, a
// renderer hook that records what the document asks of the renderer, and a document that
// is disposed after every test.
#pragma once

#include "model/CRendererHook.h"
#include "model/CVantorelDocument.h"

#include "tests/support/ScratchFolder.h"
#include <gtest/gtest.h>

#include <string>

// Stands in for the renderer: whether it exists and how often it was asked for what.
class RecordingRendererHook : public CRendererHook {
public:
    void CreateRenderer(CVantorelDocument* document) override;
    void DisposeRenderer() override;
    void DisposeBindTerrainTexture() override;

    bool exists = false;
    int created = 0;
    int disposedTextures = 0;
};

class DocumentFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The path of name in the scratch folder.
    std::string PathOf(const std::string& name) const;
    void WriteBytes(const std::string& name, const std::string& bytes) const;
    // The file's bytes; empty when it cannot be read.
    std::string ReadBytes(const std::string& name) const;
    // The bytes the document saves.
    std::string SavedBytes(CVantorelDocument& document, const std::string& name) const;

    ScratchFolder mFolder;
    RecordingRendererHook mRenderer;
};

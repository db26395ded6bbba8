// The texture picker: a modal window whose grid (CTextureView, 'texV') shows every PNG
// picture of the application's "Texture" folder, one 50 x 50 cell each, scrolling
// vertically. The landscape panel runs it and reads the chosen file back from the grid.
#pragma once

#include "platform/ui/LListener.h"
#include "platform/ui/LWindow.h"
#include "util/ui/CImageView.h"

#include <string_view>

class CTextureView : public CImageView {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("texV");

    explicit CTextureView(LStream* stream);

    // The folder's regular files named *.png or *.PNG, by name; empty when the folder
    // cannot be listed.
    void createDirFileFSSpecList(const FSSpec& folder, std::vector<FSSpec>& out, bool unused,
                                 bool visibleOnly) override;
};

class CTextureWindow : public LWindow, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("TexW");
    static constexpr ResIDT kLayoutID = 11118;
    static constexpr PaneIDT kGridPane = FOUR_CHAR_CODE("texV");
    static constexpr SInt16 kCellSide = 50;

    explicit CTextureWindow(LStream* stream);

    // Lays the grid out over the "Texture" folder, as many cells as its frame holds.
    virtual void FinishCreateSelf();
    // OK and Cancel close the window.
    void ListenToMessage(MessageT message, void* param) override;

    // The application's "Texture" folder; false when it cannot be found.
    static bool GetTextureFolderFSSpec(FSSpec& folder);
    // The texture of that name in the folder; false, file empty, when the folder or the
    // file is missing or the name is no plain file name.
    static bool GetTextureFileFSSpec(std::string_view name, FSSpec& file);
};

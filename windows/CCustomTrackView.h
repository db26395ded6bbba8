// The custom track palette's grid and the piece files it shows. A piece file (Finder type
// 'VnTk') holds a track block of saved cells as its data fork and the selection's picture
// as 'PICT' 128; the pieces live in the folder "CustomTrack" of the item library "data",
// each folder directly inside it a category.
#pragma once

#include "util/ui/CImageView.h"

#include <string>
#include <vector>

class CCustomTrackView : public CImageView {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("CTkV");
    static constexpr OSType kPieceFileType = FOUR_CHAR_CODE("VnTk");
    static constexpr UInt32 kPreviewType = FOUR_CHAR_CODE("PICT");
    static constexpr SInt16 kPreviewID = 128;
    static constexpr const char* kFolderName = "CustomTrack";
    // String list entries: the default piece name, nothing selected to save, and the two
    // category names listed last (74 before 73).
    static constexpr SInt32 kDefaultNameString = 2;
    static constexpr SInt32 kNothingSelectedString = 38;
    static constexpr SInt32 kLastCategoryString = 73;
    static constexpr SInt32 kLastButOneCategoryString = 74;

    explicit CCustomTrackView(LStream* stream);
    CCustomTrackView();

    // Every piece of the folder tree; the flags are not used.
    void createDirFileFSSpecList(const FSSpec& folder, std::vector<FSSpec>& out, bool unused,
                                 bool visibleOnly) override;
    // A piece cell, inset by 2 pixels on each side.
    void addImagePreviewSubPane(const FSSpec& file, SInt32 paneID, SInt32 row, SInt32 col, SInt32 width,
                                SInt32 height) override;
    // A counter of its own that nothing raises.
    SInt32 GetCustomTrackItemCount() const { return mCustomTrackItemCount; }

    // The editor's command: the selection saved as a new piece through the save dialog.
    static void SaveCCustomTrack();
    // Writes the piece file: the block as its data fork, its type and creator, the picture
    // (when given) as its preview and the application's version stamp. Nothing for an
    // empty name; a write error of the block stops it.
    static OSErr SaveCCustomTrack(FSSpec& file, std::string& block, std::string* picture);
    // The first length bytes of the data fork (all for a negative length) into out, which
    // stays empty on any failure.
    static void LoadCCustomTrack(FSSpec& file, std::string& out, SInt32 length);
    // The "CustomTrack" folder inside "data" beside the program (it need not exist).
    static bool GetCCustomTrackFolder(FSSpec& folder);
    // The visible entries of the folder, links resolved, with the entries named by strings
    // 74 and 73 moved to the end in that order.
    static void CollectFolderFileFSSpec(const FSSpec& folder, std::vector<FSSpec>& out);
    // Appends the pieces of the folder tree (each folder visited once); the list's size.
    static SInt32 CollectCCustomTrackItemFSSpec(const FSSpec& folder, std::vector<FSSpec>& out);

private:
    SInt32 mCustomTrackItemCount = 0;
};

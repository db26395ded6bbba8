// CLandscapeControlView: the content of the landscape panel. It listens to its controls
// and writes every change straight into the selected landscape item or the layout's
// environment, reading them back in UpdateControl; its statics are the editor's landscape
// commands (read a picture as a new item, save an item's picture as JPEG, random
// terrain). The first view made is the one the editor and the model reach.
#pragma once

#include "platform/ui/LListener.h"
#include "platform/ui/LView.h"

class CLandscapeItem;
class CTexturePane;
class LWindow;

class CLandscapeControlView : public LView, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("LnCV");
    static constexpr PaneIDT kViewPane = FOUR_CHAR_CODE("LnCV");
    static constexpr PaneIDT kTabsPane = FOUR_CHAR_CODE("Lkid");
    static constexpr PaneIDT kItemGroup = FOUR_CHAR_CODE("Lnd1");
    static constexpr PaneIDT kEnvironmentGroup = FOUR_CHAR_CODE("Lnd2");
    static constexpr PaneIDT kHeightPane = FOUR_CHAR_CODE("ldHi");
    static constexpr PaneIDT kHollowPane = FOUR_CHAR_CODE("holw");
    static constexpr PaneIDT kFirstColorPane = FOUR_CHAR_CODE("ldC0");
    static constexpr PaneIDT kFirstTexturePane = FOUR_CHAR_CODE("tex0");
    static constexpr PaneIDT kSkyPane = FOUR_CHAR_CODE("skyT");
    static constexpr PaneIDT kWaterPane = FOUR_CHAR_CODE("wate");
    static constexpr PaneIDT kFogPane = FOUR_CHAR_CODE("fog ");
    static constexpr SInt32 kColorCount = 4;
    static constexpr SInt32 kTexturePaneCount = 3;
    // Messages of texture slots 0 to 3 go to the picker (slot 3 has no pane).
    static constexpr SInt32 kTextureMessageCount = 4;
    // The slider shows heights in hundredths.
    static constexpr double kHeightScale = 100.0;
    // A new picture's height.
    static constexpr double kNewItemHeight = static_cast<double>(0.35f);

    explicit CLandscapeControlView(LStream* stream);
    ~CLandscapeControlView() override;

    static CLandscapeControlView* GetCLandscapeControlView();

    // Listens to the controls, then shows the textures, the environment and the item.
    virtual void FinishCreateSelf();
    void Show() override;
    void Activate() override;

    // Shows the item's height and hollowness (null: the selected picture's item) and the
    // environment.
    virtual void UpdateControl(CLandscapeItem* item);
    // Shows the layout's three terrain textures in 'tex0' to 'tex2'.
    virtual void UpdateTerrainTexture();
    void ListenToMessage(MessageT message, void* param) override;
    virtual void doChangeLandscapeTab(SInt32 tab);
    virtual void doSelectColor();
    // Runs the texture picker for the slot; OK with a chosen file sets pane and layout.
    virtual void doSelectTexture(SInt32 slot);
    virtual void doSelectIsHollow();
    virtual void doSelectHeight();
    virtual void doSelectSkyType();
    virtual void doSelectHollowWater();
    virtual void doSelectFog();

    // --- The editor's commands (CLandscapeControlViewPictures.cpp) ---------------------------
    // A picture file chosen by the user becomes a new selected landscape item; a file that
    // gives no picture changes nothing and the user is told why (no picture, or too large).
    static void doReadImage();
    // Saves the selected picture's grey height picture as a JPEG file; a failure is told.
    static void doWriteImage();
    // A new landscape item of random terrain, selected.
    static void doAutoCreate();
    // Deletes the selected picture's item.
    static void doDelete();
    // Points the pane at the texture file of that name (empty when it is missing).
    static void SetTerrainTextureName(CTexturePane* pane, char const* name);

    // The file name suggested for a saved picture, without its ".jpg".
    static constexpr SInt32 kPictureNameString = 2;
    static constexpr SInt32 kUnreadablePictureString = 150;
    static constexpr SInt32 kTooLargePictureString = 153;
    static constexpr SInt32 kTooLargeFileString = 151;

private:
    // Runs the change with the view deaf to its own controls.
    template <class Change> void Quietly(Change change);
};

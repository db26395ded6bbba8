// CLandscapeControlWindow: the landscape panel, a floating tool window whose view
// (CLandscapeControlView) edits the selected landscape picture and the layout's
// environment. It shows the terrain texture group that suits the renderer: single
// textures below four texture units or when the preferences ask for them, else the
// multi-texture group; the units are measured once and kept as 'MTEX' 128. One at most.
#pragma once

#include "platform/ui/LWindow.h"

class CLandscapeControlWindow : public LWindow {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("LnCW");
    static constexpr ResIDT kLayoutID = 11115;
    static constexpr PaneIDT kSingleTexturePane = FOUR_CHAR_CODE("sing");
    static constexpr PaneIDT kMultiTexturePane = FOUR_CHAR_CODE("mult");
    // The preference record of the texture units measured, 4 bytes; 0 or less: not yet.
    static constexpr FourCharCode kTextureUnitsType = FOUR_CHAR_CODE("MTEX");
    static constexpr SInt16 kTextureUnitsNumber = 128;
    // The units the multi-texture ground needs, and the preference flag that turns it off.
    static constexpr SInt32 kMultiTextureUnits = 4;
    static constexpr UInt32 kPrefSingleTexture = 0x1000;

    explicit CLandscapeControlWindow(LStream* stream);
    ~CLandscapeControlWindow() override;

    static CLandscapeControlWindow* GetCLandscapeControlWindow();
    // Builds the panel under the super commander and shows it, or returns the open one;
    // null when the layout gives no panel.
    static CLandscapeControlWindow* CreateCLandscapeControlWindow(ResIDT layoutID, LCommander* superCommander);

    // Restores the stored bounds, or stands below the rail item browser without them.
    virtual void FinishCreateSelf();
    // Reloads the texture panes and shows the texture group that suits the renderer.
    virtual void UpdateTerrainTexture();

    // The open panel's UpdateTerrainTexture; nothing while it is closed.
    static void UpdateOpenPanelTerrainTexture();
    // The open panel shows the layout the editor has just opened or made, however its
    // reading ended: its textures and environment, and no picture while none is selected.
    // Nothing while it is closed.
    static void FollowOpenedLayout();

    // The texture units: the stored count, measured and stored when there is none.
    static SInt32 GetTextureUnitCount();
    // Replaces how the texture units are measured (tests); null restores the renderer's.
    using TextureUnitProbe = SInt32 (*)();
    static void SetTextureUnitProbe(TextureUnitProbe probe);
};

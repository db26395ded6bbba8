// The item editor's texture window: five texture slots (used, colour, picture file, blend)
// of the item being edited. Each slot is a view that relays its controls' messages to the
// window, which records the setting, drops the item's display lists and redraws the editor.
#pragma once

#include "platform/files/FSTypes.h"
#include "platform/ui/LBroadcaster.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LView.h"
#include "platform/ui/LWindow.h"

#include <array>

class C3DItemEditTextureView : public LView, public LListener, public LBroadcaster {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("3dTV");

    explicit C3DItemEditTextureView(LStream* stream) : LView(stream) {}
    // Listens to its controls 'use ', 'cswt', 'text' and 'blen'.
    virtual void FinishCreateSelf();
    // Relays the message with the view as its parameter.
    void ListenToMessage(MessageT message, void* param) override;
};

class C3DItemEditTextureWindow : public LWindow, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("3txW");
    static constexpr ResIDT kLayoutID = 11107;
    static constexpr int kSlotCount = 5;

    struct TextureSlot {
        UInt32 color = 0;
        FSSpec picture;
        SInt32 blend = 0;
    };

    explicit C3DItemEditTextureWindow(LStream* stream);
    ~C3DItemEditTextureWindow() override;

    static C3DItemEditTextureWindow* CreateC3DItemEditTextureWindow(ResIDT layoutID, LCommander* superCommander);
    static C3DItemEditTextureWindow* GetC3DItemEditTextureWindow();

    // Listens to the slot views and sets the preview's icon-area frame.
    virtual void FinishCreateSelf();
    void ListenToMessage(MessageT message, void* param) override;
    virtual void update(MessageT message, void* param);
    const TextureSlot& GetSlot(int index) const { return mSlots[size_t(index)]; }

private:
    std::array<TextureSlot, kSlotCount> mSlots{};
};

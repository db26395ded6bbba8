// The train list of the train panel and of the management window's train tab: one row
// per train (its first locomotive) with its number, icon, speed limit, stop toggle,
// reverse controls and camera check box. Rows come from one parsed row layout.
#pragma once

#include "model/CTrainItem.h"
#include "platform/ui/LListener.h"
#include "platform/ui/LView.h"
#include "platform/ui/UReanimator.h"

#include <memory>

class CTrainControlView : public LView {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("TrCV");
    static constexpr ResIDT kRowLayoutID = 11904;
    static constexpr SInt16 kRowHeight = 25;

    CTrainControlView() = default;
    explicit CTrainControlView(LStream* stream);

    virtual SInt32 GetTrainCount() const { return mRowCount; }
    // Builds a row for every train, in list order, from the top of the image.
    virtual void createTrainItemView();
    // Hands the rows the trains anew, rebuilding them when the number of trains changed.
    virtual void updateTrainItemView();
    virtual void disposeTrainItemView();

private:
    SInt32 mRowCount = 0;
};

class CTrainControlItemView : public LView, public LListener {
public:
    static constexpr ClassIDT class_ID = FOUR_CHAR_CODE("tcIV");
    static constexpr PaneIDT kNumberPane = FOUR_CHAR_CODE("numb");
    static constexpr PaneIDT kCameraPane = FOUR_CHAR_CODE("camT");
    static constexpr PaneIDT kReversePane = FOUR_CHAR_CODE("revT");
    static constexpr PaneIDT kReverseOnlyPane = FOUR_CHAR_CODE("revA");
    static constexpr PaneIDT kStopPane = FOUR_CHAR_CODE("stop");
    static constexpr PaneIDT kSpeedPane = FOUR_CHAR_CODE("sped");
    // Where the locomotive's icon stands in the row, and the square it fits.
    static constexpr SInt16 kIconLeft = 22;
    static constexpr SInt16 kIconTop = 5;
    static constexpr SInt16 kIconSide = 20;

    CTrainControlItemView() = default;
    explicit CTrainControlItemView(LStream* stream);

    // The row of the parsed layout, inside the list; null (the reason in the reanimator's
    // last error) when the layout builds nothing.
    static CTrainControlItemView* Create(const UReanimator::ParsedLayout& layout, LView* list);

    virtual void SetTrainItem(CTrainItem* vehicle);
    void ListenToMessage(MessageT message, void* param) override;
    // Shows the vehicle's state, without acting on the controls' messages.
    virtual void update();
    // The row's vehicle while it lives in the train controller's list, else null (and the
    // row forgets it).
    virtual CTrainItem* isValidate();
    // Links the row to its controls.
    virtual void FinishCreateSelf();
    void DrawSelf() override;

private:
    CTrainItem::Id mVehicle = 0;
};

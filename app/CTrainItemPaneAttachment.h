// CTrainItemPaneAttachment: the contextual menu of a vehicle icon: remove the vehicle or its
// train, reverse or turn it, uncouple it at either end, follow it with the camera (an
// automobile: remove and turn only). The editor window carries the commands out with the
// vehicle as parameter.
#pragma once

#include "model/CTrainItem.h"
#include "platform/ui/LCMAttachment.h"

class CTrainItemPane;

class CTrainItemPaneAttachment : public LCMAttachment {
public:
    CTrainItemPaneAttachment(CTrainItemPane* pane, LCommander* target);

    // The vehicle while it lives, else null.
    CTrainItem* GetCTrainItem() const;

protected:
    void PopulateMenu(MenuRef menu) override;
    void FinalizeMenu(MenuRef menu) override;
    void DispatchCommand(UInt32 selectionType, CommandT command) override;
    virtual void PopulateMenuTrain(MenuRef menu);
    virtual void PopulateMenuAutomobile(MenuRef menu);

private:
    CTrainItem::Id mVehicle;
};

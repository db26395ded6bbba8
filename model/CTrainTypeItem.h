// CTrainTypeItem: an entry of the vehicle items palette: a vehicle on no cell and outside
// the train controller, with the type and item name of a vehicle item file, carried by
// drags from the vehicle browser.
#pragma once

#include "model/CTrainItem.h"

class CTrainTypeItem : public CTrainItem {
public:
    CTrainTypeItem(eTrainType type, char const* name);
    ~CTrainTypeItem() override;

    // A new entry for the item file at path, or null when the file is no vehicle the
    // library knows; without a path an entry of type steam locomotive and no name.
    static CTrainTypeItem* CreateCTrainTypeItem(char const* path);
    // Gives item the type and name of the vehicle item file at path; false (item
    // unchanged) for a file that is no vehicle or whose name the library does not know.
    static bool LoadCTrainTypeItem(char const* path, CTrainTypeItem*& item);
};

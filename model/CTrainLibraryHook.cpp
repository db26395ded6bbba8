// CTrainControler: what the item library asks of the trains when a folder scan ends: the
// controller made when there is none, and the vehicle icon cache rebuilt.
#include "model/CTrainControler.h"

#include "items3d/CItemLibraryHook.h"
#include "model/CPaneControlerHook.h"

namespace {

class TrainLibraryHook : public CItemLibraryHook {
public:
    void EnsureTrainControler() override { CTrainControler::InitCTrainControler(); }
    void InitTrainIcon() override { CPaneControlerHook::Get().InitTrainIcon(); }
};

} // namespace

void CTrainControler::RegisterWithItemLibrary() {
    static TrainLibraryHook sHook;
    CItemLibraryHook::Register(&sHook);
}

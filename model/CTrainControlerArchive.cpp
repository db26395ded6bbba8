// CTrainControler: the 'TrnC' block of every placed vehicle, and reading it back: the
// vehicles, their couplings, their trains placed car behind car, and nothing left unplaced.
#include "model/CTrainControler.h"

#include "items3d/C3DItemObject.h"
#include "model/CPaneControlerHook.h"
#include "model/CTrackItem.h"
#include "model/CTrainItem.h"
#include "model/TrainRecords.h"
#include "util/StThreadCritical.h"

#include <algorithm>
#include <string>
#include <tuple>

using trainrecords::BlockHead;
using trainrecords::VehicleHead;

namespace {

// Types from here on name a vehicle item that must exist.
constexpr SInt32 kFirstItemType = CTrainItem::kSteamLocomotive;

// The vehicle at a 1-based position among those read, when it may be coupled.
CTrainItem* ReadNeighbour(std::vector<CTrainItem*> const& read, SInt32 position,
                          const CTrainItem* self) {
    if (position < 1 || std::size_t(position) > read.size()) return nullptr;
    CTrainItem* neighbour = read[std::size_t(position) - 1];
    if (neighbour == nullptr || neighbour == self || neighbour->IsAutomobile()) return nullptr;
    return neighbour;
}

// Links the vehicles read as their records say; a link the neighbour does not return is
// dropped, so that every chain is linked both ways.
void LinkRead(std::vector<CTrainItem*> const& read) {
    for (CTrainItem* vehicle : read) {
        if (vehicle == nullptr || vehicle->IsAutomobile()) continue;
        vehicle->SetJoinBeginTrain(ReadNeighbour(read, vehicle->GetStoredNeighbours().begin, vehicle));
        vehicle->SetJoinEndTrain(ReadNeighbour(read, vehicle->GetStoredNeighbours().end, vehicle));
    }
    for (CTrainItem* vehicle : read) {
        if (vehicle == nullptr) continue;
        CTrainItem* begin = vehicle->GetJoinBeginTrain();
        if (begin != nullptr && begin->GetJoinEndTrain() != vehicle) vehicle->SetJoinBeginTrain(nullptr);
        CTrainItem* end = vehicle->GetJoinEndTrain();
        if (end != nullptr && end->GetJoinBeginTrain() != vehicle) vehicle->SetJoinEndTrain(nullptr);
    }
}

// Places the cars that could not go back where they stood behind their predecessors, and
// turns a train saved while running tail first so that its leading vehicle is its head.
// Marks every vehicle it walks to as reached from a head.
void PlaceTrains(std::vector<CTrainItem*> const& read) {
    // The heads as read: a train turned below gets a new head, which must not place the
    // train a second time.
    std::vector<CTrainItem*> heads;
    for (CTrainItem* vehicle : read)
        if (vehicle != nullptr && vehicle->IsHeadTrain()) heads.push_back(vehicle);
    for (CTrainItem* head : heads) {
        const bool behind = !head->WasBackwardTrain();
        CTrainItem* last = head;
        head->GetTrainCache().reachedFromHead = true;
        const SInt32 limit = CTrainItem::GetCTrainItemCount();
        for (SInt32 steps = 0; steps < limit; ++steps) {
            CTrainItem* next = last->GetJoinEndTrain();
            if (next == nullptr) break;
            if (next == head) {
                last->CutOffTrain(true);
                break;
            }
            if (!next->IsPlacedAsStored()) last->AdjustTrain(next, behind);
            last = next;
            last->GetTrainCache().reachedFromHead = true;
        }
        if (head->WasBackwardTrain()) last->SwitchBeginEnd();
    }
}

// Whether vehicles' items exist, looked up once for a run of vehicles of the same item
// name (a train's cars mostly share one).
class ItemCheck {
public:
    bool Has(const CTrainItem* vehicle) {
        if (!mLooked || mName != vehicle->Get3DItemObjectName()) {
            mLooked = true;
            mName = vehicle->Get3DItemObjectName();
            mHas = vehicle->GetC3DItemObject() != nullptr;
        }
        return mHas;
    }

private:
    bool mLooked = false;
    std::string mName;
    bool mHas = false;
};

// A vehicle whose item is missing, that stands nowhere, or that stands on the line and
// point of a vehicle listed before it; only vehicles listed from firstOrder on are looked at.
std::vector<CTrainItem::Id> Unwanted(std::vector<CTrainItem*> const& listed, UInt64 firstOrder) {
    std::vector<CTrainItem::Id> unwanted;
    ItemCheck items;
    // Where each placed vehicle stands, with its list position: sorted, a vehicle standing
    // where one listed before it stands follows that one.
    struct Spot {
        const LineItem* line;
        UInt32 point;
        std::size_t index;
        bool operator<(const Spot& o) const {
            return std::tie(line, point, index) < std::tie(o.line, o.point, o.index);
        }
    };
    std::vector<Spot> spots;
    spots.reserve(listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        CTrainItem* vehicle = listed[i];
        const bool ours = vehicle->GetListOrder() >= firstOrder;
        const LineItem::StepInfo& at = vehicle->GetPlacement();
        const bool placed = vehicle->GetCTrackItem() != nullptr && LineItem::ValidateStepInfo(at);
        if (!placed) {
            if (ours) unwanted.push_back(vehicle->GetId());
            continue;
        }
        const SPoint32 point = vehicle->GetPoint();
        spots.push_back({at.line, UInt32(UInt16(point.h)) << 16 | UInt16(point.v), i});
        if (ours && vehicle->GetTrainType() >= kFirstItemType && !items.Has(vehicle))
            unwanted.push_back(vehicle->GetId());
    }
    std::sort(spots.begin(), spots.end());
    for (std::size_t i = 1; i < spots.size(); ++i) {
        const bool sameSpot = spots[i].line == spots[i - 1].line && spots[i].point == spots[i - 1].point;
        CTrainItem* vehicle = listed[spots[i].index];
        if (sameSpot && vehicle->GetListOrder() >= firstOrder) unwanted.push_back(vehicle->GetId());
    }
    return unwanted;
}

} // namespace

void CTrainControler::ArchiveAll(std::string& block) {
    if (sControler != nullptr) sControler->Archive(block);
}

bool CTrainControler::UnArchiveAll(char const* bytes, SInt32 length, TrackCell const* offset) {
    return sControler == nullptr || sControler->UnArchive(bytes, length, offset);
}

void CTrainControler::Archive(std::string& block) const {
    block.clear();
    // Neighbours are stored as positions among the written vehicles, kept on the vehicles
    // while the block is written.
    SInt32 count = 0;
    for (CTrainItem* vehicle : mTrains) {
        const bool written = LineItem::ValidateStepInfo(vehicle->GetPlacement());
        vehicle->GetTrainCache().writtenPosition = written ? ++count : 0;
    }
    auto at = [](CTrainItem* neighbour) {
        return neighbour != nullptr ? neighbour->GetTrainCache().writtenPosition : SInt32(0);
    };
    ByteWriter writer(block);
    WriteRecord(writer, BlockHead{});
    for (CTrainItem* vehicle : mTrains) {
        if (vehicle->GetTrainCache().writtenPosition == 0) continue;
        CTrainItem::Neighbours neighbours;
        neighbours.end = at(vehicle->GetJoinEndTrain());
        neighbours.begin = at(vehicle->GetJoinBeginTrain());
        vehicle->Archive(writer, neighbours);
    }
    for (CTrainItem* vehicle : mTrains) vehicle->GetTrainCache().writtenPosition = 0;
    writer.PatchU32(sizeof(FourCharCode), static_cast<UInt32>(writer.Size()));
}

bool CTrainControler::UnArchive(char const* bytes, SInt32 length, TrackCell const* offset) {
    StThreadCritical critical;
    if (bytes == nullptr || length < SInt32(BlockHead::kSize)) return false;
    ByteReader reader(bytes, std::size_t(length));
    BlockHead head;
    if (!ReadRecord(reader, head) || head.tag != trainrecords::kBlockTag) return false;
    const std::size_t limit = std::min<std::size_t>(head.length, std::size_t(length));
    bool complete = head.length <= UInt32(length);
    if (head.headLength < BlockHead::kSize || head.headLength > limit) return false;

    std::vector<CTrainItem*> read;
    // As many as whole records fit (damaged short ones may add more).
    read.reserve((limit - head.headLength) / VehicleHead::kSize);
    // The vehicles of this read are listed from here on.
    const UInt64 firstOrder = mNextListOrder;
    std::size_t at = head.headLength;
    while (at < limit) {
        ByteReader frame(bytes + at, limit - at);
        FourCharCode tag = 0;
        UInt32 recordLength = 0;
        if (limit - at < VehicleHead::kSize || !frame.ReadFourCC(tag) ||
            tag != trainrecords::kVehicleTag || !frame.ReadU32(recordLength) ||
            recordLength == 0 || recordLength > limit - at) {
            complete = false;
            break;
        }
        auto* vehicle = new CTrainItem(nullptr, CTrainItem::kReading, nullptr);
        if (vehicle->UnArchive(bytes + at, SInt32(recordLength), offset)) {
            AddCTrainItem(vehicle);
            read.push_back(vehicle);
            vehicle->SetLPane(CPaneControlerHook::Get().CreateCTrainItemPane(vehicle, vehicle->GetLevel()));
        } else {
            delete vehicle;
            read.push_back(nullptr); // keeps the positions of the following records
        }
        at += recordLength;
    }

    LinkRead(read);
    PlaceTrains(read);
    // What is left of a ring is cut. A vehicle reached from a head is in a chain (the links
    // read are mutual), so walking from it would change nothing and cost its train's length.
    for (CTrainItem* vehicle : read) {
        if (vehicle == nullptr) continue;
        if (!vehicle->GetTrainCache().reachedFromHead) {
            vehicle->GetHeadTrain();
            vehicle->GetTailTrain();
        }
        vehicle->GetTrainCache().reachedFromHead = false;
    }
    DeleteCTrainItems(Unwanted(mTrains, firstOrder));
    return complete;
}

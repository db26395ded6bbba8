// The cache of vehicle icons: each vehicle name's picture fitted into 32 x 32 pixels and
// turned in 15-degree steps, with a mask, a faded silhouette and a hit region per angle.
// Drawing and hit testing only look entries up.
#include "app/CTrainItemPane.h"

#include "geometry/COpenGLUtil.h"
#include "items3d/C3DItemObjectControler.h"
#include "items3d/C3DItemObjectRecords.h"
#include "items3d/VehicleIconKey.h"
#include "model/CTrackItem.h"
#include "platform/Memory.h"
#include "platform/quickdraw/CopyBits.h"
#include "platform/quickdraw/CurrentPort.h"
#include "platform/quickdraw/GWorlds.h"
#include "platform/quickdraw/Rects.h"
#include "platform/quickdraw/SavedGWorld.h"
#include "platform/quickdraw/Regions.h"
#include "util/image/CGWorldUtil.h"
#include "util/image/OffscreenImages.h"
#include "util/image/PictImages.h"
#include "util/image/RectFunctions.h"

#include <array>
#include <cmath>
#include <map>
#include <string_view>

namespace {

// The working square leaves room for turning: the diagonal of a 32 x 32 icon is about 45.3 pixels,
// so no corner leaves the 56 pixels at any angle.
constexpr SInt16 kWorkSide = 56;
constexpr SInt16 kIconSide = 32;
constexpr SInt32 kAngleCount = 24;
// The largest whole number below half a step of 15 degrees; StepOf adds it so that its truncating
// division picks the nearest step for whole degrees.
constexpr SInt32 kAngleRounding = 7;
constexpr SInt16 kSilhouettePercent = 30;
constexpr SInt16 kFirstDefaultPicture = 13000;
constexpr SInt32 kFirstVehicleKind = 100;
constexpr SInt32 kLastVehicleKind = 105;
// Vehicles with a type outside this range skip the lookup by name and take a default picture.
constexpr SInt32 kFirstItemType = CTrainItem::kSteamLocomotive;
constexpr SInt32 kLastItemType = CTrainItem::kSuspendedMonorail;

// A vehicle's layout point for QuickDraw's 16-bit regions and rectangles.
Point QuickDrawPoint(SPoint32 point) {
    // Point holds v before h, so the order of the two values matters here.
    return Point{static_cast<SInt16>(point.v), static_cast<SInt16>(point.h)};
}

// Slot i belongs to picture 13000 + i.
constexpr std::array<char const*, 4> kDefaultNames{"_DefaultTrain_SL", "_DefaultTrain_EL", "_DefaultTrain_BoxCar",
                                                   "_DefaultTrain_Automobile"};

// Frees what one entry owns. Resetting the entry afterwards leaves no stale pointers behind in the
// cache.
void DisposeEntry(CTrainItemPane::TrainIconImage& entry) {
    DisposeOP(entry.icon);
    DisposeOP(entry.faded);
    DisposeOP(entry.mask);
    DisposeRgn(entry.region);
    entry = {};
}

// A name's entries by 15-degree step, pointing into its angle map (whose nodes stay put
// until erased), so a lookup finds the name once and indexes the step.
using StepIndex = std::array<CTrainItemPane::TrainIconImage*, kAngleCount>;
// Orders names by length first: most comparisons of a lookup end there, without a memcmp.
struct LengthFirst {
    using is_transparent = void;
    // The result is a valid strict order but not an alphabetical one: "zz" comes before "abc".
    // Together with is_transparent it lets find take a string_view without building a std::string.
    bool operator()(std::string_view a, std::string_view b) const {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    }
};

// The cache, emptied at the latest when the program ends.
struct IconCache {
    // This map owns the images and regions, while steps only points at its entries. Code that adds
    // or erases an entry must update both, or a lookup follows a dangling pointer.
    CTrainItemPane::NameIconMap map;
    std::map<std::string, StepIndex, LengthFirst> steps;
    IconCache() = default;
    // A copy would hold the same image pointers and dispose of them a second time.
    IconCache(const IconCache&) = delete;
    IconCache& operator=(const IconCache&) = delete;
    ~IconCache() { Clear(); }
    // The images are disposed of before the maps are emptied, because erasing an entry does not
    // free what it points to. Both maps are emptied together, so no step outlives its entry.
    void Clear() {
        for (auto& [name, angles] : map) {
            for (auto& [angle, entry] : angles) DisposeEntry(entry);
        }
        map.clear();
        steps.clear();
    }
};
IconCache sCache;
CTrainItemPane::NameIconMap& sNameTrainIconMap = sCache.map;

// The 15-degree step a direction in degrees takes, 0 to 23.
SInt32 StepOf(float angle) {
    // For example 7 degrees gives 14 / 15 = 0 and 8 gives 15 / 15 = 1; 353 gives 360 / 15 = 24,
    // which wraps to step 0, and 450 gives 30, which wraps to 6. A negative remainder gets 24
    // added, so the result can index a StepIndex.
    const SInt32 step = SInt32(angle + float(kAngleRounding)) / SInt32(CTrainItemPane::kAngleStep) % kAngleCount;
    return step < 0 ? step + kAngleCount : step;
}

// A copy of an image at its own size and depth.
GWorldPtr CopyOf(GWorldPtr image) {
    Rect bounds;
    GetPortBounds(image, &bounds);
    // The caller owns the copy, and gets null when no image could be made.
    GWorldPtr copy = NewOP(&bounds, nullptr, 0);
    if (copy != nullptr) CopyImage(image, copy, bounds, bounds);
    return copy;
}

// The region of a mask's black pixels at the origin; null when empty.
RgnHandle MaskRegion(GWorldPtr mask) {
    Rect bounds;
    GetPortBounds(mask, &bounds);
    // BitMapToRegion needs a one-bit image, so the mask is first copied into a temporary one.
    UniqueOP bits(NewMaskOP(&bounds, nullptr, 1));
    RgnHandle region = NewRgn();
    if (bits == nullptr || region == nullptr) {
        DisposeRgn(region);
        return nullptr;
    }
    CopyImage(mask, bits.get(), bounds, bounds);
    // An empty region is turned into null, so callers have one test for "nothing to hit". A region
    // that is returned belongs to the caller.
    if (BitMapToRegion(region, GetPortBitMapForCopyBits(bits.get())) != noErr || EmptyRgn(region)) {
        DisposeRgn(region);
        return nullptr;
    }
    return region;
}

// The entry of one angle from the working square; empty when the turned picture is blank.
CTrainItemPane::TrainIconImage TurnedEntry(GWorldPtr work, SInt16 angle) {
    // The parts are built in a chain: icon from the turned square, mask from the icon, region and
    // silhouette from the mask. A failure midway returns what exists so far, so an entry may have
    // an icon and lack the rest.
    CTrainItemPane::TrainIconImage entry;
    Rect square{0, 0, kWorkSide, kWorkSide};
    UniqueOP turned(NewOP(&square, nullptr, 0));
    // Each angle is turned from the same unturned square, so losses from turning do not add up
    // from step to step.
    if (turned == nullptr || CGWorldUtil::RotateOffscreen(angle, work, turned.get()) != noErr) return entry;
    GWorldPtr source = turned.get();
    CGWorldUtil::TrimGWorld(source, entry.icon);
    if (entry.icon == nullptr) return entry;
    entry.mask = CopyOf(entry.icon);
    if (entry.mask != nullptr) {
        const RGBColor key{kVehicleIconMaskKey, kVehicleIconMaskKey, kVehicleIconMaskKey};
        CGWorldUtil::ConvertMaskGworld(&entry.mask, key);
        entry.region = MaskRegion(entry.mask);
        // The bounds are kept beside the region so that GetTrainIcon can work out how far to move
        // it.
        if (entry.region != nullptr) GetRegionBounds(entry.region, &entry.regionBox);
        // The copy must come after the conversion above: the silhouette is the finished mask made
        // paler, not a paler icon.
        entry.faded = CopyOf(entry.mask);
        if (entry.faded != nullptr) CGWorldUtil::ReduceMaskColorGworld(&entry.faded, kSilhouettePercent);
    }
    return entry;
}

// The cached entry of a name and angle holding an icon, or null.
CTrainItemPane::TrainIconImage* FindEntry(char const* name, float angle) {
    // A string_view must not be made from null. A slot is null when the picture was blank at that
    // angle or the entry was disposed of.
    if (name == nullptr) return nullptr;
    const auto names = sCache.steps.find(std::string_view(name));
    if (names == sCache.steps.end()) return nullptr;
    CTrainItemPane::TrainIconImage* entry = names->second[size_t(StepOf(angle))];
    return entry != nullptr && entry->icon != nullptr ? entry : nullptr;
}

void AddPicture(char const* name, PicHandle picture) {
    // initTrainIcon builds its own images from this one, so the image is disposed of here and the
    // picture stays with the caller.
    GWorldPtr image = nullptr;
    pictH2GWorld(picture, &image, nullptr, 0);
    CTrainItemPane::initTrainIcon(name, image);
    DisposeOP(image);
}

void AddDefaultIcons() {
    for (size_t slot = 0; slot < kDefaultNames.size(); ++slot) {
        GWorldPtr image = nullptr;
        rsrc2GWorld(&image, SInt16(kFirstDefaultPicture + slot));
        CTrainItemPane::initTrainIcon(kDefaultNames[slot], image);
        DisposeOP(image);
    }
}

void AddLibraryIcons() {
    // An item that fails any of these checks is skipped and the scan goes on; vehicles of that
    // name then fall back to a default picture.
    for (const auto& [name, path] : C3DItemObjectControler::GetC3DItemObjectNameFileFullPathMap()) {
        C3DItemObjectHeader_0200 header;
        if (!C3DItemObjectControler::LoadArchiveC3DItemObjectHeader(path.c_str(), header)) continue;
        if ((header.code != itemfile::kCode0200 && header.code != itemfile::kCode0100) || header.kind < kFirstVehicleKind ||
            header.kind > kLastVehicleKind)
            continue;
        FSSpec file;
        if (FSPathMakeFSSpec(path, &file) != noErr) continue;
        // The icon data is itself a picture, hence the cast below. The handle belongs to this loop
        // and is disposed of once the picture has been added.
        Handle icon = C3DItemObjectControler::LoadArchiveIconDataH(file);
        if (icon == nullptr) continue;
        AddPicture(name.c_str(), reinterpret_cast<PicHandle>(icon));
        DisposeHandle(icon);
    }
}

} // namespace

const CTrainItemPane::NameIconMap& CTrainItemPane::GetIconCache() {
    // This is the live cache, not a snapshot: its entries change with the next init or dispose
    // call.
    return sNameTrainIconMap;
}

float CTrainItemPane::QuantizeAngle(float angle) {
    // 100 degrees gives step 107 / 15 = 7, so 105. The product is computed as in initTrainIcon, so
    // the result matches the map's float keys exactly.
    return float(StepOf(angle)) * kAngleStep;
}

char const* CTrainItemPane::DefaultIconName(CTrainItem::eTrainType type) {
    switch (type) {
    case CTrainItem::kBuiltInSteam:
    case CTrainItem::kSteamLocomotive: return kDefaultNames[0];
    case CTrainItem::kLocomotive: return kDefaultNames[1];
    case CTrainItem::kAutomobile: return kDefaultNames[3];
    // Every type not named above shares the box car picture.
    default: return kDefaultNames[2];
    }
}

// Rebuilds the whole cache, so icons, masks and regions handed out earlier are no longer valid.
// The library comes after the defaults, and a library item with a default's name would replace
// that default's icons.
void CTrainItemPane::InitTrainIcon() {
    SavedGWorld saved;
    disposeTrainIcon();
    AddDefaultIcons();
    AddLibraryIcons();
}

void CTrainItemPane::disposeTrainIcon() {
    sCache.Clear();
}

// The angle must equal a stored key exactly, as QuantizeAngle returns it; a raw direction such as
// 100 finds nothing.
void CTrainItemPane::disposeTrainIcon(char const* name, float angle) {
    if (name == nullptr) return;
    const auto names = sNameTrainIconMap.find(std::string_view(name));
    if (names == sNameTrainIconMap.end()) return;
    const auto entry = names->second.find(angle);
    if (entry == names->second.end()) return;
    // The step slot is cleared while the entry still exists, since afterwards its address would
    // dangle.
    if (const auto steps = sCache.steps.find(std::string_view(name)); steps != sCache.steps.end()) {
        for (TrainIconImage*& slot : steps->second) {
            if (slot == &entry->second) slot = nullptr;
        }
    }
    DisposeEntry(entry->second);
    names->second.erase(entry);
}

// Replaces all angles of a name. The caller keeps the picture. If the trimming or the working
// square fails, the function returns before the loop and the earlier entries stay.
void CTrainItemPane::initTrainIcon(char const* name, GWorldPtr picture) {
    if (name == nullptr || picture == nullptr) return;
    SavedGWorld saved;
    GWorldPtr trimmed = nullptr;
    CGWorldUtil::TrimGWorld(picture, trimmed);
    if (trimmed == nullptr) return;
    Rect content;
    GetPortBounds(trimmed, &content);
    const Rect square{0, 0, kWorkSide, kWorkSide};
    // The fitted picture is centred so that it turns about its own middle: one that fills 32 x 32
    // lies from 12 to 44 on both axes.
    const Rect fitted = GetCenterRect(GetFitRect(content, Rect{0, 0, kIconSide, kIconSide}), square);
    Rect bounds = square;
    UniqueOP work(NewOP(&bounds, nullptr, 0));
    if (work != nullptr) CopyImage(trimmed, work.get(), content, fitted);
    // Freed before the test below, so that both outcomes release it.
    DisposeOP(trimmed);
    if (work == nullptr) return;
    for (SInt32 step = 0; step < kAngleCount; ++step) {
        const float angle = float(step) * kAngleStep;
        // The old entry goes first, so an angle that now turns out blank is left without an entry
        // instead of showing the old picture.
        disposeTrainIcon(name, angle);
        TrainIconImage entry = TurnedEntry(work.get(), SInt16(angle));
        if (entry.icon == nullptr) {
            DisposeEntry(entry);
            continue;
        }
        // Map nodes do not move when others are added, so the address stored in steps stays good
        // until this entry is erased. The assignment copies pointers only, and from then on the
        // cache owns them.
        TrainIconImage& cached = sNameTrainIconMap[name][angle];
        cached = entry;
        sCache.steps[name][size_t(step)] = &cached;
    }
}

// The images and the region returned still belong to the cache and must not be disposed of. The
// region is shared by all vehicles with this name and step, so its position holds only until the
// next call for the same entry.
bool CTrainItemPane::GetTrainIcon(char const* name, float angle, Point where, GWorldPtr* icon, GWorldPtr* mask,
                                  RgnHandle* region, bool full) {
    if (icon != nullptr) *icon = nullptr;
    if (region != nullptr) *region = nullptr;
    TrainIconImage* entry = FindEntry(name, angle);
    if (entry == nullptr) return false;
    if (entry->region != nullptr) {
        Rect& box = entry->regionBox;
        // Centres the region on the given point: a box 20 wide at h = 100 gets left = 90. Region
        // and box are shifted by the same amount, so the next call can again measure from the box.
        const SInt16 left = SInt16(where.h - (box.right - box.left) / 2);
        const SInt16 top = SInt16(where.v - (box.bottom - box.top) / 2);
        if (left != box.left || top != box.top) {
            OffsetRgn(entry->region, SInt16(left - box.left), SInt16(top - box.top));
            OffsetRect(&box, SInt16(left - box.left), SInt16(top - box.top));
        }
    }
    if (icon != nullptr) *icon = full ? entry->icon : entry->faded;
    if (mask != nullptr) *mask = entry->mask;
    if (region != nullptr) *region = entry->region;
    return true;
}

void CTrainItemPane::GetTrainIcon(CTrainItem* vehicle, GWorldPtr* icon, GWorldPtr* mask, RgnHandle* region,
                                  bool full, bool noTurn) {
    if (icon != nullptr) *icon = nullptr;
    if (mask != nullptr) *mask = nullptr;
    if (region != nullptr) *region = nullptr;
    if (vehicle == nullptr) return;
    float angle = 0.0f;
    Point where{0, 0};
    // The direction runs from the vehicle's point to its next point. Without a track item, angle
    // and position stay 0.
    if (!noTurn && vehicle->GetCTrackItem() != nullptr) {
        const SPoint32 from = vehicle->GetPoint();
        const SPoint32 to = vehicle->GetNextPoint();
        angle = float(COpenGLUtil::calc_angle(from.h, from.v, to.h, to.v));
        where = QuickDrawPoint(from);
    }
    if (vehicle->IsReverse()) angle += kReverseAngle;
    // This comes after the reverse angle is added, so an unturned icon looks the same for a
    // reversed vehicle.
    if (noTurn) angle = 0.0f;
    const SInt32 type = vehicle->GetTrainType();
    bool found = false;
    if (type >= kFirstItemType && type <= kLastItemType)
        found = GetTrainIcon(vehicle->Get3DItemObjectName(), angle, where, icon, mask, region, full);
    // If one requested part is missing, all of them are fetched again from the default picture, so
    // that icon, mask and region belong together.
    const bool missing = (icon != nullptr && *icon == nullptr) || (mask != nullptr && *mask == nullptr) ||
                         (region != nullptr && *region == nullptr);
    if (!found || missing)
        GetTrainIcon(DefaultIconName(vehicle->GetTrainType()), angle, where, icon, mask, region, full);
}

void CTrainItemPane::DrawTrainIcon(CTrainItem* vehicle, bool full) {
    if (vehicle != nullptr) DrawTrainIcon(vehicle, full, QuickDrawPoint(vehicle->GetPoint()));
}

// Draws into the current port, which the caller must have set. Nothing is drawn when even the
// default picture has no icon.
void CTrainItemPane::DrawTrainIcon(CTrainItem* vehicle, bool full, Point centre) {
    GWorldPtr icon = nullptr;
    GWorldPtr mask = nullptr;
    RgnHandle region = nullptr;
    GetTrainIcon(vehicle, &icon, &mask, &region, full, false);
    if (icon == nullptr) return;
    GrafPtr port = nullptr;
    GetPort(&port);
    Rect source;
    GetPortBounds(icon, &source);
    const SInt16 width = SInt16(source.right - source.left);
    const SInt16 height = SInt16(source.bottom - source.top);
    Rect destination{SInt16(centre.v - height / 2), SInt16(centre.h - width / 2), 0, 0};
    // The far edges come from the size, not from the centre plus a half, so odd sizes are not
    // scaled: width 21 at h = 100 runs from 90 to 111.
    destination.bottom = SInt16(destination.top + height);
    destination.right = SInt16(destination.left + width);
    // Both rectangles shrink equally, which leaves out the outermost pixels and keeps the copy at
    // one to one.
    InsetRect(&source, 1, 1);
    InsetRect(&destination, 1, 1);
    if (mask != nullptr) {
        CopyDeepMask(GetPortBitMapForCopyBits(icon), GetPortBitMapForCopyBits(mask), GetPortBitMapForCopyBits(port),
                     &source, &source, &destination, srcCopy, nullptr);
    } else {
        // An entry without a mask has no region either, since the region is made from the mask, so
        // the rectangle is then copied unmasked.
        CopyBits(GetPortBitMapForCopyBits(icon), GetPortBitMapForCopyBits(port), &source, &destination, srcCopy,
                 region);
    }
}

// C3DItemObject: the legacy item name table. Older layouts name items by Japanese file
// names; each has an English file name in the item library.
#include "items3d/C3DItemObject.h"

#include <cstring>

namespace {

// Translates a Japanese item file name into the English one, so that FindC3DItemObjectName can
// find an item already cached under its English name. The table is searched from the top for an
// exact match of the whole name, extension included. One misspelt name is handled apart, because
// its answer depends on whether the item it stands for can be found.
struct LegacyName {
    const char* legacy;
    const char* english;
};

// The English name cannot be worked out from the Japanese one, as numbers may differ: 新幹線01（客車）
// becomes Shinkansen02BoxCar.
constexpr LegacyName kLegacyNames[] = {
    {"家01.vn3", "House01.vn3"},
    {"家02.vn3", "House02.vn3"},
    {"家03.vn3", "House03.vn3"},
    {"給水塔01.vn3", "WaterTower01.vn3"},
    {"乳牛01.vn3", "Cow01.vn3"},
    {"作業員01.vn3", "Operator01.vn3"},
    {"駅員01.vn3", "StationEmployee01.vn3"},
    {"標識01.vn3", "Signpost01.vn3"},
    {"標識02.vn3", "Signpost02.vn3"},
    {"標識03.vn3", "Signpost03.vn3"},
    {"標識踏切.vn3", "SignpostCrossing.vn3"},
    {"標識踏切2.vn3", "SignpostCrossing2.vn3"},
    {"樹木01.vn3", "Tree01.vn3"},
    {"樹木02.vn3", "Tree02.vn3"},
    {"鉄塔01.vn3", "Tower01.vn3"},
    {"防護柵01.vn3", "ProtectionFence01.vn3"},
    {"防護柵02.vn3", "ProtectionFence02.vn3"},
    {"電柱01.vn3", "UtilityPole01.vn3"},
    {"タンク車.vn3", "OilTankCar01.vn3"},
    {"客車01.vn3", "PassengerCar01.vn3"},
    {"客車01（デッキ付き）.vn3", "PassengerCar01Deck.vn3"},
    {"有蓋車01.vn3", "BoxCar01.vn3"},
    {"無蓋車01.vn3", "GondolaCar01.vn3"},
    {"無蓋車02.vn3", "GondolaCar02.vn3"},
    {"新幹線01（先頭車）.vn3", "Shinkansen01Front.vn3"},
    {"新幹線01（客車）.vn3", "Shinkansen02BoxCar.vn3"},
    {"新幹線01（最後部）.vn3", "Shinkansen03Back.vn3"},
    {"架線柱01.vn3", "WirePillar01.vn3"},
    {"架線柱02.vn3", "WirePillar02.vn3"},
    {"機関庫01.vn3", "EngineHouse01.vn3"},
    {"機関庫02.vn3", "EngineHouse02.vn3"},
    {"機関庫03.vn3", "EngineHouse03.vn3"},
    {"跨線橋01（長）.vn3", "FootBridge01Long.vn3"},
    {"跨線橋02（短）.vn3", "FootBridge02Short.vn3"},
    {"跨線橋03（ホーム無し）.vn3", "FootBridge03NoPlatform.vn3"},
    {"駅ホーム01.vn3", "StationPlatform01.vn3"},
    {"駅ホーム02.vn3", "StationPlatform02.vn3"},
    {"駅ホーム03.vn3", "StationPlatform03.vn3"},
};

// A misspelt name that older layouts carry; it stands for the deck car only while that
// item can be found.
constexpr const char* kMisspeltDeckCar = "PassengerCar01Deck..vn3";
constexpr const char* kDeckCar = "PassengerCar01Deck.vn3";

} // namespace

// Gives an empty string, not null, when there is no match. The pointer leads into a static buffer
// that the next call overwrites, so callers must copy the text.
const char* C3DItemObject::ConvertNameJP2US(const char* name) {
    static std::string result;
    result.clear();
    if (name == nullptr) return result.c_str();
    for (const LegacyName& entry : kLegacyNames) {
        if (std::strcmp(name, entry.legacy) == 0) {
            result = entry.english;
            return result.c_str();
        }
    }
    // The search can call this method again and clear result, so result is set only afterwards.
    // The nesting stops there, since the correct deck car name matches neither the table nor the
    // misspelt name.
    if (std::strcmp(name, kMisspeltDeckCar) == 0 && FindC3DItemObjectName(kDeckCar) != nullptr)
        result = kDeckCar;
    return result.c_str();
}

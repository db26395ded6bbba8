// CMiscUtil: records of the preference store.
#include "util/CMiscUtil.h"

#include "platform/Errors.h"
#include "platform/prefs/PreferenceStore.h"

#include <string_view>

bool CMiscUtil::SavePreferenceData(UInt32 type, SInt32 number, const char* bytes, SInt32 length) {
    return StorePreferenceData(type, number, bytes, length) == noErr;
}

OSErr CMiscUtil::StorePreferenceData(UInt32 type, SInt32 number, const char* bytes, SInt32 length) {
    if (length < 0 || (bytes == nullptr && length > 0)) return paramErr;
    const std::string_view record(length > 0 ? bytes : "", static_cast<std::size_t>(length));
    return PreferenceStore::Save(type, number, record);
}

bool CMiscUtil::LoadPreferenceData(UInt32 type, SInt32 number, std::string& data) {
    std::string record;
    if (PreferenceStore::Load(type, number, record) != noErr || record.empty()) return false;
    data = std::move(record);
    return true;
}

std::string CMiscUtil::PreferenceFilePath() {
    return PreferenceStore::FilePath();
}

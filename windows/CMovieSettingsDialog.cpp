// The movie compression settings dialog.
#include "windows/CMovieSettingsDialog.h"

#include "platform/Errors.h"
#include "platform/PascalString.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/LControl.h"
#include "platform/ui/LWindow.h"
#include "platform/ui/StDialogHandler.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace movie_settings {
namespace {

// The codec pop-up's items in order; Photo JPEG first, the default.
constexpr std::array<CodecType, 4> kCodecs{kJPEGCodecType, kPNGCodecType, kMPEG4VisualCodecType, kH264CodecType};
// The quality pop-up's items in order.
constexpr std::array<CodecQ, 5> kQualities{codecMinQuality, codecLowQuality, codecNormalQuality, codecHighQuality,
                                           codecMaxQuality};
// Fixed holds 16 fraction bits, so 1.0 is stored as 65536 and 7.5 as 491520.
constexpr double kFixedScale = 65536.0;
constexpr SInt16 kBeepTicks = 30;

// Gives the 1-based pop-up item of the first entry not below the value, so the array must ascend.
// A quality between codecLowQuality and codecNormalQuality gives item 3, and one above
// codecMaxQuality gives the last, item 5.
template <class T, size_t N> SInt32 ItemOf(const std::array<T, N>& items, T value) {
    for (size_t index = 0; index < N; ++index) {
        if (items[index] >= value) return SInt32(index + 1);
    }
    return SInt32(N);
}

LControl* ControlOf(LWindow* dialog, PaneIDT id) {
    return dynamic_cast<LControl*>(dialog->FindPaneByID(id));
}

// A missing pane reads as empty text, which both number parsers refuse, so ReadSettings() fails
// rather than taking a default.
std::string TextOf(LWindow* dialog, PaneIDT id) {
    LPane* pane = dialog->FindPaneByID(id);
    if (pane == nullptr) return {};
    Str255 text;
    pane->GetDescriptor(text);
    return PascalToString(text);
}

void SetText(LWindow* dialog, PaneIDT id, const std::string& text) {
    if (LPane* pane = dialog->FindPaneByID(id)) {
        Str255 descriptor;
        StringToPascal(text, descriptor);
        pane->SetDescriptor(descriptor);
    }
}

void ShowSettings(LWindow* dialog, const SCSequenceSettings& settings) {
    if (LControl* codec = ControlOf(dialog, kCodecID)) {
        // A codec that is not in the list shows as item 1, and OK then stores that item's codec.
        SInt32 item = 1;
        for (size_t index = 0; index < kCodecs.size(); ++index) {
            if (kCodecs[index] == settings.spatial.codecType) item = SInt32(index + 1);
        }
        codec->SetValue(item);
    }
    if (LControl* quality = ControlOf(dialog, kQualityID)) {
        quality->SetValue(ItemOf(kQualities, settings.spatial.spatialQuality));
    }
    // Shortest form in the C locale ("7.5", "30").
    char rate[32];
    const auto written = std::to_chars(rate, rate + sizeof rate, double(settings.temporal.frameRate) / kFixedScale);
    // to_chars() writes no terminator, so the end of the text comes from the pointer it returns.
    SetText(dialog, kFrameRateID, std::string(rate, written.ptr));
    SetText(dialog, kKeyFrameRateID, std::to_string(settings.temporal.keyFrameRate));
}

// Reads the dialog into the settings; false (settings untouched) when a number is wrong.
bool ReadSettings(LWindow* dialog, SCSequenceSettings& settings) {
    // Both numbers are parsed into locals and checked before the first write to the settings,
    // which is what leaves them untouched on failure.
    Fixed rate = 0;
    if (!ParseFrameRate(TextOf(dialog, kFrameRateID), rate)) return false;
    const std::string keyText = TextOf(dialog, kKeyFrameRateID);
    SInt32 keyFrames = 0;
    const auto [end, error] = std::from_chars(keyText.data(), keyText.data() + keyText.size(), keyFrames);
    // The whole text must be a number: "12a" stops early and is refused, as are empty text and
    // "-1". 0 is accepted.
    if (error != std::errc() || end != keyText.data() + keyText.size() || keyFrames < 0 ||
        keyFrames > kMaxKeyFrameRate) {
        return false;
    }
    if (LControl* codec = ControlOf(dialog, kCodecID)) {
        const SInt32 item = codec->GetValue();
        // Items count from 1, so item 2 is kCodecs[1]. A value outside the list keeps the codec
        // the settings had.
        if (item >= 1 && item <= SInt32(kCodecs.size())) settings.spatial.codecType = kCodecs[size_t(item - 1)];
    }
    if (LControl* quality = ControlOf(dialog, kQualityID)) {
        const SInt32 item = quality->GetValue();
        if (item >= 1 && item <= SInt32(kQualities.size())) {
            settings.spatial.spatialQuality = kQualities[size_t(item - 1)];
            // The dialog has one quality pop-up, so its choice goes to both the spatial and the
            // temporal quality.
            settings.temporal.temporalQuality = settings.spatial.spatialQuality;
        }
    }
    settings.temporal.frameRate = rate;
    settings.temporal.keyFrameRate = keyFrames;
    return true;
}

} // namespace

bool ParseFrameRate(const std::string& text, Fixed& rate) {
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars() also accepts "inf" and "nan", and a NaN would pass both range comparisons,
    // hence the isfinite() test. It skips no leading space, so " 30" is refused.
    if (error != std::errc() || end != last || !std::isfinite(value) || value < 0 || value > kMaxFrameRate) {
        return false;
    }
    // Rounds to the nearest 1/65536 instead of cutting off; the rate is written only on success.
    rate = Fixed(std::lround(value * kFixedScale));
    return true;
}

ComponentResult RunDialog(SCSequenceSettings& settings) {
    StDialogHandler handler(kLayoutID, LCommander::GetDefaultCommander());
    LWindow* dialog = handler.GetDialog();
    // A dialog that could not be built is reported to the caller as a cancel.
    if (dialog == nullptr) return userCanceledErr;
    ShowSettings(dialog, settings);
    dialog->Select();
    // Works on a copy, so cancelling leaves the caller's settings alone. The copy starts from
    // them, so fields without a control keep their values.
    SCSequenceSettings read = settings;
    SDialogRun run;
    // A wrong number keeps the dialog open with the beep.
    run.accept = [&](MessageT message) {
        // Messages other than OK pass without reading the fields, so Cancel works even with a
        // wrong number in place.
        if (message != msg_OK) return true;
        if (ReadSettings(dialog, read)) return true;
        SysBeep(kBeepTicks);
        return false;
    };
    MessageT message = msg_Nothing;
    while (message != msg_OK && message != msg_Cancel) message = handler.Run(run);
    if (message != msg_OK) return userCanceledErr;
    settings = read;
    return noErr;
}

void Register() {
    SetSCSequenceSettingsDialog(&RunDialog);
}

} // namespace movie_settings

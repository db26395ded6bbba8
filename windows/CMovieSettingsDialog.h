// The movie compression settings dialog (layout 11991): codec, quality, frames per second
// and key frame rate. Registered as the standard compression's sequence settings dialog.
#pragma once

#include "platform/quicktime/StandardCompression.h"
#include "platform/ui/UITypes.h"

#include <string>

namespace movie_settings {

constexpr ResIDT kLayoutID = 11991;
constexpr PaneIDT kCodecID = FOUR_CHAR_CODE("cdec");
constexpr PaneIDT kQualityID = FOUR_CHAR_CODE("qual");
constexpr PaneIDT kFrameRateID = FOUR_CHAR_CODE("fps ");
constexpr PaneIDT kKeyFrameRateID = FOUR_CHAR_CODE("keyf");
// The highest frame rate and key frame distance the dialog takes.
constexpr double kMaxFrameRate = 600.0;
constexpr SInt32 kMaxKeyFrameRate = 9999;

// Runs the dialog on the settings: noErr with them changed when confirmed, else
// userCanceledErr and the settings as they were.
ComponentResult RunDialog(SCSequenceSettings& settings);
// Makes RunDialog the standard compression's dialog.
void Register();

// A frames-per-second text as 16.16 fixed point: false for no number, below 0 or above
// kMaxFrameRate. Read in the C locale whatever the user's.
bool ParseFrameRate(const std::string& text, Fixed& rate);

} // namespace movie_settings

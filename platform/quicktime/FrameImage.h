// Decoded movie frames turned into 32-bit image words.
#pragma once

#include "platform/quickdraw/GWorlds.h"
#include "platform/quicktime/FFmpegSupport.h"

// Writes the frame as image words (0x00RRGGBB) into its height rows at base, rowBytes
// apart, each exactly width words long: nothing outside them is touched. false when the
// frame's pixels cannot be converted.
bool FrameIntoImageWords(const AVFrame* frame, char* base, SInt32 rowBytes);

// The frame as a new 32-bit image of its size, or null.
GWorldPtr ImageOfFrame(const AVFrame* frame);

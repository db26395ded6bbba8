// 'PICT' resources of the application, kept as PNG files (pictures/<id>.png) and turned
// into the bytes of a recorded picture.
#pragma once

#include "platform/MacTypes.h"

#include <string>

constexpr ResType kPictureResourceType = FOUR_CHAR_CODE("PICT");

// The picture of a PNG image at 72 dots per inch, framed at the origin; paramErr for bytes
// that are no readable image (or too wide for a picture row), memFullErr.
OSErr PictureFromPng(const std::string& png, std::string& picture);

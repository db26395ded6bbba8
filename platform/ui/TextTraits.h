// Text traits of controls: resources/traits/<id>.json, {"size", "bold", "italic",
// "align" ("left", "center", "right"), "color" [r, g, b] (0 to 255)}. Internal.
#pragma once

#include "platform/ui/UITypes.h"

#include <string>

class LStream;
class QWidget;

// Applies the traits named by the record's "traits" field to the widget; a missing or
// malformed traits file is a layout error naming it.
void ApplyTextTraits(LStream* stream, QWidget* widget);
// Applies text traits <id> (0: none) to the widget; false, with the reason, when the file
// is missing or malformed (the widget is then left as it was, or partly styled).
bool ApplyTextTraitsID(SInt32 id, QWidget* widget, std::string& error);

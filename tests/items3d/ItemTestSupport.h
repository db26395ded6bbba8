// Helpers of the item tests: big-endian byte strings built apart from the writers, and a
// scene tree that holds every kind of record.
#pragma once

#include "items3d/C3DObject.h"

#include <string>

namespace itemtest {

std::string Be32(UInt32 value);
std::string Be16(UInt16 value);
std::string BeFloat(float value);
std::string BeDouble(double value);
std::string Zeros(std::size_t count);
UInt32 WordAt(const std::string& bytes, std::size_t offset);

// A root with two children (the second with a child of its own), primitives of all three
// kinds, a face set, two textures with image bytes, DXF faces and an embedded model
// record; every node has its own transform and colour.
C3DObject* MakeRichTree();

} // namespace itemtest

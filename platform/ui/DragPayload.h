// What a drag carries between Vantorel windows. A flavor (four-character type) travels as
// the MIME type application/x-vantorel-<type> holding the sending process's id, this run's
// random token and the 32-bit ids of live objects (never addresses); a payload of another
// process or run, or of a malformed size, is refused. Files dragged in from the desktop
// come as a text/uri-list, of which only local files that exist are taken.
#pragma once

#include "platform/files/FSTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace UDragPayload {

// A drag holds at most this many ids, and a drop takes at most this many files.
constexpr size_t kMaxItems = 65536;
constexpr size_t kMaxFiles = 10000;

std::string MimeType(FourCharCode flavor);
std::string Encode(const std::vector<UInt32>& ids);
// The ids of a payload this process made; false for anything else.
bool Decode(std::string_view bytes, std::vector<UInt32>& ids);
// The local files of a uri-list that exist, in order; other lines are skipped.
std::vector<FSSpec> LocalFiles(std::string_view uriList);

} // namespace UDragPayload

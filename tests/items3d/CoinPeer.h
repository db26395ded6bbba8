// What Coin3D (libcoin-dev), another program's VRML reader, reads from a VRML 2.0 file: the
// points and coordinate indices of the indexed face set of every Shape, in traversal order.
// Its headers stay in CoinPeer.cpp.
#pragma once

#include <string>
#include <vector>

namespace coinpeer {

struct FaceSet {
    std::vector<float> points; // x, y, z of each point
    std::vector<int> coordIndex;
};

// False when Coin cannot read the file.
bool ReadFaceSets(const std::string& path, std::vector<FaceSet>& out);

} // namespace coinpeer

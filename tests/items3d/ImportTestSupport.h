// Helpers of the model import tests: zip packages built with minizip's writer, small
// COLLADA documents, and where Debian's COLLADA test models live.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace importtest {

// Debian's COLLADA test models (assimp-testmodels).
inline const std::string kColladaModels = "/usr/share/assimp/models/Collada";

struct ZipEntry {
    std::string name;
    std::string bytes;
};
// Writes a zip archive of the entries (deflated) to path; false when it cannot.
bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);
// The bytes of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// A COLLADA document: the header with the up axis, the given libraries, and a scene that
// instances the visual scene "scene".
std::string ColladaDocument(const std::string& libraries, const std::string& upAxis = "Y_UP");
// A geometry "geo" with one float source per (id, stride, values) and a <triangles> body.
std::string ColladaGeometry(const std::vector<std::pair<std::string, std::string>>& sources,
                            const std::string& trianglesBody, int count);
// A visual scene "scene" with one node instancing "geo".
std::string ColladaSceneInstancingGeo(const std::string& nodeTransforms = "",
                                      const std::string& bindings = "");

// Writes an 8-bit PNG of the given RGBA pixels (rows from the top); with alpha false the
// file is RGB.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
              bool alpha = true);
// RGBA pixels of an image whose top half is `top` and bottom half `bottom` (0xRRGGBBAA).
std::vector<unsigned char> TwoColourPixels(int width, int height, unsigned top, unsigned bottom);

// The KML document that links the COLLADA file at href.
std::string KmlLinking(const std::string& href);

} // namespace importtest

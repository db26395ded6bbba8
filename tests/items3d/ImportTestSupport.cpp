// Helpers of the model import tests.
#include "tests/items3d/ImportTestSupport.h"

#include <minizip/zip.h>

#include <png.h>

#include <fstream>
#include <iterator>

namespace importtest {

// Builds the input files and texts for the import tests: zip archives through minizip, PNG files
// through libpng, and COLLADA and KML documents by joining strings. The COLLADA pieces fit
// together through fixed ids: the document's scene refers to "scene", which
// ColladaSceneInstancingGeo defines, and that instances "geo", which ColladaGeometry defines. Text
// passed in is inserted without escaping, so callers must supply valid XML. The two writers report
// failure through their return value.
bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        return false;
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        // Once a step has failed, ok stays false and the short-circuit skips all later writes.
        ok = ok && zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                         nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, entry.bytes.data(),
                                       static_cast<unsigned>(entry.bytes.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose stands first in the condition so that the archive is closed even when an entry
    // failed.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba,
              bool alpha) {
    // libpng's simplified interface expects the structure to be zeroed and its version set before
    // use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    std::vector<unsigned char> pixels;
    if (alpha) {
        image.format = PNG_FORMAT_RGBA;
        pixels = rgba;
    } else {
        image.format = PNG_FORMAT_RGB;
        // Drops every fourth byte, so FF 00 00 80 becomes FF 00 00. The input length must be a
        // multiple of four.
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            pixels.insert(pixels.end(), rgba.begin() + static_cast<long>(i),
                          rgba.begin() + static_cast<long>(i) + 3);
    }
    // A row stride of 0 tells libpng that the rows are tightly packed, top row first. The buffer's
    // length is not passed, so it must match width times height times the channels.
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

std::vector<unsigned char> TwoColourPixels(int width, int height, unsigned top, unsigned bottom) {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The division rounds down, so with an odd height the bottom colour gets the extra
            // row: of 5 rows, 2 are top and 3 bottom.
            const unsigned colour = y < height / 2 ? top : bottom;
            // Going from the highest byte down gives red, green, blue, alpha on any machine:
            // 0xFF000080 becomes FF 00 00 80.
            for (int shift = 24; shift >= 0; shift -= 8)
                pixels.push_back(static_cast<unsigned char>(colour >> shift));
        }
    return pixels;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ColladaDocument(const std::string& libraries, const std::string& upAxis) {
    return "<?xml version=\"1.0\"?>\n"
           "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
           "<asset><up_axis>" + upAxis + "</up_axis></asset>\n" + libraries +
           "<scene><instance_visual_scene url=\"#scene\"/></scene>\n</COLLADA>\n";
}

std::string ColladaGeometry(const std::vector<std::pair<std::string, std::string>>& sources,
                            const std::string& trianglesBody, int count) {
    std::string text = "<library_geometries><geometry id=\"geo\"><mesh>\n";
    for (const auto& [id, values] : sources) {
        // The text before the colon is the stride: "3:0 0 0" gives stride 3 and the numbers "0 0
        // 0". Every value needs its colon, as without one both parts would be the whole text.
        const std::size_t colon = values.find(':');
        const std::string stride = values.substr(0, colon), numbers = values.substr(colon + 1);
        text += "<source id=\"" + id + "\"><float_array id=\"" + id + "-array\">" + numbers +
                "</float_array><technique_common><accessor source=\"#" + id +
                "-array\" stride=\"" + stride + "\"/></technique_common></source>\n";
    }
    // The position input always points to "#pos", so one of the sources must have the id "pos".
    text += "<vertices id=\"verts\"><input semantic=\"POSITION\" source=\"#pos\"/></vertices>\n";
    // The count is written as given and not compared with the indices in the body.
    text += "<triangles count=\"" + std::to_string(count) + "\" material=\"m\">" + trianglesBody +
            "</triangles>\n</mesh></geometry></library_geometries>\n";
    return text;
}

std::string ColladaSceneInstancingGeo(const std::string& nodeTransforms,
                                      const std::string& bindings) {
    // The first argument may hold any child elements of the node, not just transforms; the fuzz
    // test also passes an <instance_node> here.
    return "<library_visual_scenes><visual_scene id=\"scene\"><node id=\"n\">" + nodeTransforms +
           "<instance_geometry url=\"#geo\">" + bindings +
           "</instance_geometry></node></visual_scene></library_visual_scenes>\n";
}

std::string KmlLinking(const std::string& href) {
    return "<?xml version=\"1.0\"?><kml><Placemark><Model><Link><href>" + href +
           "</href></Link></Model></Placemark></kml>\n";
}

} // namespace importtest

// make_starter_library: writes the starter library (the built-in items and the folders
// "data/Structure", "data/Train" and "data/Track") from readable descriptions.
// Usage: make_starter_library <output folder> <description file>...
#include "tools/starter/StarterItem.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_starter_library <output folder> <description file>...\n";
        return 2;
    }
    const std::filesystem::path output(argv[1]);
    std::vector<starter::Item> items;
    for (int i = 2; i < argc; ++i) {
        if (!starter::ReadDescriptions(argv[i], items)) return 1;
    }
    for (starter::Item& item : items) {
        item.object->SetIconPngData(starter::MakeIcon(item));
        std::string bytes;
        item.object->Archive(bytes);
        const std::filesystem::path path = output / item.path;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::cerr << path << ": cannot be written\n";
            return 1;
        }
    }
    C3DItemObject::DisposeAllC3DItemObject();
    return 0;
}

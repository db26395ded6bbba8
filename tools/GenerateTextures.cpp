// Writes the built-in textures at build time: GenerateTextures <resource folder> <output
// folder>; the resource folder gives the overlay font for the digits and receives the
// ground textures in its folder "Texture".
#include "platform/bundle/AppBundle.h"
#include "tools/TextureGenerator.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <resource folder> <output folder>\n", argv[0]);
        return 2;
    }
    AppBundle::SetResourceFolder(argv[1]);
    if (!texturegen::WriteTextures(argv[2])) {
        std::fprintf(stderr, "%s: cannot write the textures into %s\n", argv[0], argv[2]);
        return 1;
    }
    const std::string ground = std::string(argv[1]) + "/Texture";
    if (!texturegen::WriteGroundTextures(ground)) {
        std::fprintf(stderr, "%s: cannot write the ground textures into %s\n", argv[0],
                     ground.c_str());
        return 1;
    }
    return 0;
}

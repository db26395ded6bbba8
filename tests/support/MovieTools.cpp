// FFmpeg's tools over a movie file.
#include "tests/support/MovieTools.h"

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

namespace {

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

int Number(const std::string& text) {
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return -1;
    }
}

} // namespace

std::string CommandOutput(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (pipe == nullptr) return out;
    std::array<char, 4096> buffer;
    for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) out.append(buffer.data(), got);
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

DecodedMovie DecodeMovie(const std::string& path) {
    DecodedMovie movie;
    const std::vector<std::string> stream = Lines(CommandOutput(
        "ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_frames,nb_read_frames,width,height "
        "-of default=nw=1 " +
        Quoted(path)));
    for (const std::string& line : stream) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const int value = Number(line.substr(equals + 1));
        if (key == "nb_frames") movie.listed = value;
        if (key == "nb_read_frames") movie.decoded = value;
        if (key == "width") movie.width = value;
        if (key == "height") movie.height = value;
    }
    // Every frame decoded, each damaged one reported.
    movie.errors = Lines(CommandOutput("ffmpeg -nostdin -v error -i " + Quoted(path) + " -f null - 2>&1"));
    return movie;
}

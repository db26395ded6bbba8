// FFmpeg's own command-line tools run over a movie file, to judge what the movie layer
// wrote independently of it: a command's output, and what the decoder makes of a movie.
#pragma once

#include <string>
#include <vector>

// A shell command's standard output.
std::string CommandOutput(const std::string& command);
// The text's lines that are not empty.
std::vector<std::string> Lines(const std::string& text);

// A movie file decoded through to its end by ffmpeg: how many frames its index lists, how
// many frames decode, and the decoder's error messages.
struct DecodedMovie {
    int listed = -1;
    int decoded = -1;
    std::vector<std::string> errors;
    int width = 0;
    int height = 0;
};
DecodedMovie DecodeMovie(const std::string& path);

// Golden images: RGBA pixels (rows from the top) compared with a small PNG, channel by
// channel within a tolerance, outside masked pixels. VANTOREL_UPDATE_GOLDEN=1 rewrites the
// golden file; a failing comparison saves the image and a difference image in the working
// folder and names them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Empty when the pixels match the golden image (or it was written); otherwise what differs.
std::string CompareRgbaWithGolden(const std::vector<std::uint8_t>& rgba, int width, int height,
                                  const std::filesystem::path& golden, const std::string& name,
                                  const std::function<bool(int x, int y)>& masked = {});
// Writes RGBA pixels (rows from the top) as a PNG.
bool SaveRgbaPng(const std::vector<std::uint8_t>& rgba, int width, int height,
                 const std::filesystem::path& path);

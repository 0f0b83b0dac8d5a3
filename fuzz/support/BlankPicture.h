#pragma once

#include <string>

namespace fuzz {

// Saves a fully transparent PNG of the given size at `path`, for the
// pictures a fuzzed file names (sheets, particles, font pages). False when
// `path` cannot be written (a fuzzed name may be a folder).
bool saveBlankPng(const std::string& path, int width, int height);

}  // namespace fuzz

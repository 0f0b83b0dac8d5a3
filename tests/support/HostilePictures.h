#pragma once

#include <string>

namespace testing_support {

// Pictures that once took the decoder down, built on the spot (the huge one
// is megabytes; nothing of it is kept in the repository).
class HostilePictures {
public:
    // A PNG whose header claims `width` × `height` pixels (RGBA, 8 bits) with
    // all the rows it promises, every one empty: a few bytes per row once
    // compressed, so 23200 × 23200 is about 4 MB.
    static std::string hugePng(int width, int height);
    // A small valid PNG but for its bKGD chunk, whose length claims 16 MB.
    static std::string longChunkPng();
    // A JPEG frame header claiming `width` × `height`, followed by nothing.
    static std::string hugeJpegHeader(int width, int height);
    // Writes `bytes` to `path`, making its folders.
    static void write(const std::string& path, const std::string& bytes);
};

}  // namespace testing_support

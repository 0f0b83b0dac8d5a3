#pragma once

#include <string>

// The file extension a downloaded picture is stored with, read from its URL.
class ImageFileFormat {
public:
    // Searches the lowercased URL anywhere (a query string counts too):
    // ".png", else ".jpg"/".jpeg" → ".jpg", else ".tif"/".tiff" → ".tif",
    // else ".webp"; "" when none is there.
    static std::string getImageFileFormat(const std::string& url);
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/StoreSettings.h"
#include "platform/QFZipUtility.h"

namespace data_test {

// A one-entry archive such as the progress store writes.
inline bool writeArchive(const std::string& path, const std::string& text,
                         const std::string& password = StoreSettings::kStorePassword) {
    QFZipUtility zip;
    return zip.createZipFile(path, password) &&
           zip.addFileToZipWithMemory(text.data(), text.size(), "gdt.xml") && zip.closeZipFile();
}

// The text of the archive's last entry; empty when it cannot be read.
inline std::string archiveText(const std::string& path,
                               const std::string& password = StoreSettings::kStorePassword) {
    QFZipUtility zip;
    std::vector<std::uint8_t> content;
    if (!zip.unzipOpenFile(path, password) || !zip.unzipFileToMemory(content)) return {};
    return std::string(content.begin(), content.end());
}

inline std::string storeText(const std::string& body) {
    return "<?1.0?>\n<ROOT>\n" + body + "</ROOT>\n";
}

}  // namespace data_test

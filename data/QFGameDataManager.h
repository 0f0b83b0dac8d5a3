#pragma once

#include <cstdint>
#include <string>

#include "data/QFXmlKeyValueStore.h"
#include "platform/QFZipUtility.h"

// The protected progress store: "gdt.xml" in the writable directory, a
// password-protected zip archive holding one XML document (root "ROOT"), with
// the rolling backup "gdtbk.xml". A damaged file is replaced by the backup, a
// damaged backup by an empty store. Owned by the progress record.
class QFGameDataManager : public QFXmlKeyValueStore {
public:
    static constexpr const char* kDataFileName = "gdt.xml";
    static constexpr const char* kBackupFileName = "gdtbk.xml";
    // Saves closer together than this overwrite the file and keep the backup.
    static constexpr std::int32_t kBackupIntervalSeconds = 10;

    // Loads the store and starts the backup clock.
    QFGameDataManager();
    // Saves once more.
    ~QFGameDataManager() override;

    // Rotates the backup when due, then writes "gdt.xml"; false when the
    // archive could not be written (the previous file then stays).
    bool saveDataFile();

    // Loading steps; `name` is a bare file name in the writable directory.
    bool openDataFile();
    bool safeOpenDataFile(const std::string& name);
    bool openXMLFile(const std::string& name);
    bool saveXMLFile(const std::string& name);
    void createDefaultXMLDoc();

private:
    QFZipUtility _zip;
    std::int32_t _lastBackupTime;
};

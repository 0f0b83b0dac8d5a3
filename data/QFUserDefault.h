#pragma once

#include <string>

#include "data/QFXmlKeyValueStore.h"

// The plain key-value file "QFUserData.xml" (root "Root") in the writable
// directory. Sets change memory only; `saveDataFile` writes the file, and the
// instance writes it once more when the program ends.
class QFUserDefault : public QFXmlKeyValueStore {
public:
    static constexpr const char* kFileName = "QFUserData.xml";

    // The one instance; the first call opens the file.
    static QFUserDefault* getInstance();
    // Writes the file and drops the instance, so the next `getInstance` reads
    // the file afresh (tests switch writable folders between cases).
    static void destroyInstance();

    // Writes the whole document atomically; false when the write failed.
    bool saveDataFile();
    // Loads the file, or starts a fresh document (deleting a damaged file).
    bool openDataFile();
    bool openXMLFile(const std::string& path);
    void createDefaultXMLDoc();

private:
    QFUserDefault();
    ~QFUserDefault() override;
    static std::string filePath();
};

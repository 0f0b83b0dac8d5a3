#pragma once

#include <filesystem>

#include "content/compiler/ContentTables.h"

class PackWriter;

// Writes the data files under Config/: the patient list "role.dat", the
// instrument catalogue "Data_Prop.json", the help lists "Prop_<path>_<n>.json",
// the string tables, the promoted apps, the app configuration, the share
// texts and the mini-game data.
class DataJobs {
public:
    DataJobs(const ContentTables& tables, std::filesystem::path dataDir);
    void run(PackWriter& pack) const;

private:
    void writeRoles(PackWriter& pack) const;
    void writeCatalogue(PackWriter& pack) const;
    void writeHelpLists(PackWriter& pack) const;
    void writeStringTables(PackWriter& pack) const;
    void writePromotion(PackWriter& pack) const;
    void writeShareTexts(PackWriter& pack) const;

    const ContentTables& _tables;
    std::filesystem::path _dataDir;
};

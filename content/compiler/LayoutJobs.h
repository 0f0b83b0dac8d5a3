#pragma once

#include <filesystem>

#include "content/compiler/ContentTables.h"

class PackWriter;

// Writes the layout files: each hand-authored description under
// content/layouts (the file "ImgRes/UIFile/UIQFSplash.layout" becomes
// "ImgRes/UIFile/UIQFSplash.csb" in the pack) and every layout the
// treatment plan's templates make.
class LayoutJobs {
public:
    LayoutJobs(const ContentTables& tables, std::filesystem::path layoutDir);
    void run(PackWriter& pack) const;

private:
    const ContentTables& _tables;
    std::filesystem::path _layoutDir;
};

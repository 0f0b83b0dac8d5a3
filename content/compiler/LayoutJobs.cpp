/*
 * Hands the pack writer a list of layout jobs, pairing an output name with its source files and a
 * callable that makes the text. Hand-authored files come first, found on disk and parsed by
 * LayoutText when their callable runs; three sets of templated layouts follow. The object keeps
 * only the tables reference and the folder, and run changes neither.
 */
#include "content/compiler/LayoutJobs.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "content/compiler/BedsideLayouts.h"
#include "content/compiler/CloseUpLayouts.h"
#include "content/compiler/ContentError.h"
#include "content/compiler/LayoutText.h"
#include "content/compiler/OperationLayouts.h"
#include "content/compiler/PackWriter.h"

namespace fs = std::filesystem;

// The tables are held by reference and must outlive this object.
LayoutJobs::LayoutJobs(const ContentTables& tables, fs::path layoutDir)
    : _tables(tables), _layoutDir(std::move(layoutDir)) {}

void LayoutJobs::run(PackWriter& pack) const {
    std::vector<fs::path> described;
    // A missing folder means no hand-authored layouts; iterating over it would throw.
    if (fs::is_directory(_layoutDir))
        for (const auto& entry : fs::recursive_directory_iterator(_layoutDir))
            if (entry.is_regular_file() && entry.path().extension() == ".layout")
                described.push_back(entry.path());
    // Directory iteration has no set order, so sorting keeps the jobs in a repeatable one.
    std::sort(described.begin(), described.end());
    for (const auto& file : described) {
        fs::path output = fs::relative(file, _layoutDir);
        output.replace_extension(".csb");
        // The callable refers to an element of described, so it must not be called after run
        // returns.
        pack.produce(output.generic_string(), {file}, [&file] {
            std::ifstream in(file, std::ios::binary);
            if (!in) throw ContentError(file, "cannot be read");
            const std::string text{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
            return LayoutText::parse(text, file).text();
        });
    }
    // The templated layouts are quick to make; all of them follow the tables.
    for (const auto& [name, document] : OperationLayouts(_tables).all())
        pack.produce(name, _tables.sources(), [&document] { return document.text(); });
    for (const auto& [name, document] : BedsideLayouts(_tables).all())
        pack.produce(name, _tables.sources(), [&document] { return document.text(); });
    for (const auto& [name, document] : CloseUpLayouts::all())
        pack.produce(name, _tables.sources(), [&document] { return document.text(); });
}

/*
 * Decides by file times whether a job must run, and by comparing bytes whether its result must be
 * written. produce() checks and registers the output names, then either counts them as fresh or
 * passes each result to store(). removeStale() trusts the names registered so far, so it has to
 * come after the last produce(); called earlier, it would delete the outputs of jobs still to
 * come.
 */
#include "content/compiler/PackWriter.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "content/compiler/ContentError.h"

namespace fs = std::filesystem;

namespace {

// Written into the root on the first run; its presence says the folder is ours.
constexpr const char* kMarker = ".content-pack";

// Binary mode keeps line ends untouched, so the comparison in store() is byte for byte.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::file_time_type newestTime(const fs::path& source) {
    std::error_code error;
    const auto time = fs::last_write_time(source, error);
    if (error) throw ContentError(source, "source is missing");
    return time;
}

}  // namespace

PackWriter::PackWriter(fs::path root, const fs::path& tool)
    : _root(std::move(root)), _toolTime(newestTime(tool)) {
    // The folder has to exist before is_empty() looks at it, because that call throws on a missing
    // path.
    fs::create_directories(_root);
    const fs::path marker = _root / kMarker;
    if (fs::exists(marker)) return;
    if (!fs::is_empty(_root))
        throw ContentError(_root, "is not empty and was not made by the content compiler");
    std::ofstream(marker) << "made by content_compiler; files no source names are deleted\n";
}

// "a/b.png" passes, while "/b.png", "../b.png" and "a/" are refused; the last one ends in an empty
// part.
void PackWriter::checkName(const std::string& name) {
    const fs::path path(name);
    bool ok = !name.empty() && path.is_relative() && name.find('\\') == std::string::npos;
    for (const auto& part : path)
        ok = ok && part != ".." && part != "." && !part.empty();
    if (!ok) throw ContentError(name, "output name must be a plain path inside the pack");
}

bool PackWriter::isFresh(const std::vector<std::string>& outputs,
                         const std::vector<fs::path>& sources) const {
    // Starting from the compiler's own time makes a newer compiler outdate the outputs, even for a
    // job without sources.
    fs::file_time_type newest = _toolTime;
    for (const auto& source : sources)
        newest = std::max(newest, newestTime(source));
    for (const auto& output : outputs) {
        std::error_code error;
        const auto time = fs::last_write_time(_root / output, error);
        // An output exactly as old as its newest source still counts as fresh.
        if (error || time < newest) return false;
    }
    return true;
}

void PackWriter::store(const std::string& output, const std::string& bytes) {
    const fs::path target = _root / output;
    std::error_code error;
    // The size is compared first, so files of different length are never read.
    if (fs::is_regular_file(target, error) && fs::file_size(target) == bytes.size() &&
        readAll(target) == bytes) {
        // Same bytes: only the time moves, so the next run skips the job.
        fs::last_write_time(target, fs::file_time_type::clock::now());
        ++_stats.unchanged;
        return;
    }
    fs::create_directories(target.parent_path());
    // Writing beside the target and renaming afterwards means a broken-off write leaves the old
    // file in place. A left-over ".part" file is cleared by removeStale().
    const fs::path temporary = target.string() + ".part";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw ContentError(temporary, "cannot be written");
    }
    fs::rename(temporary, target);
    ++_stats.made;
}

void PackWriter::produce(const std::vector<std::string>& outputs,
                         const std::vector<fs::path>& sources, const Make& make) {
    // Names are registered even when the job is then skipped; otherwise removeStale() would delete
    // fresh outputs.
    for (const auto& output : outputs) {
        checkName(output);
        if (!_produced.insert(output).second) throw ContentError(output, "is produced by two jobs");
    }
    if (isFresh(outputs, sources)) {
        _stats.fresh += static_cast<int>(outputs.size());
        return;
    }
    const std::vector<std::string> bytes = make();
    // Checked before the first store(), so a wrong count changes no file.
    if (bytes.size() != outputs.size())
        throw ContentError(outputs.front(), "job returned the wrong number of files");
    for (std::size_t i = 0; i < outputs.size(); ++i)
        store(outputs[i], bytes[i]);
}

void PackWriter::produce(const std::string& output, const std::vector<fs::path>& sources,
                         const std::function<std::string()>& make) {
    produce(std::vector<std::string>{output}, sources,
            [&make] { return std::vector<std::string>{make()}; });
}

void PackWriter::removeStale() {
    // Collected first and deleted afterwards, so the tree does not change while it is being
    // walked.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(_root)) {
        if (!entry.is_regular_file() && !entry.is_symlink()) continue;
        // Uses forward slashes on each platform, to match the names given to produce().
        const std::string name = fs::relative(entry.path(), _root).generic_string();
        if (name != kMarker && !_produced.contains(name)) stale.push_back(entry.path());
    }
    for (const auto& file : stale) {
        fs::remove(file);
        ++_stats.removed;
    }
    // Folders emptied by the clean-up go too (deepest first).
    std::vector<fs::path> folders;
    for (const auto& entry : fs::recursive_directory_iterator(_root))
        if (entry.is_directory()) folders.push_back(entry.path());
    // Sorting through reverse iterators gives descending order, so "a/b" comes before "a" and the
    // parent is tested after its child has gone.
    std::sort(folders.rbegin(), folders.rend());
    for (const auto& folder : folders)
        if (fs::is_empty(folder)) fs::remove(folder);
}

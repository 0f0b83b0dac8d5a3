#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Owns the output tree of the pack. A job names its outputs (paths relative
// to the pack root) and its sources; it runs only when an output is missing
// or older than a source or the compiler itself, and a file is rewritten only
// when its bytes change. Files that no job named any more are removed at the
// end, so a renamed source cannot leave a stale file that still satisfies the
// content check.
class PackWriter {
public:
    struct Stats {
        int made = 0;       // written with new bytes
        int unchanged = 0;  // remade, same bytes
        int fresh = 0;      // skipped: newer than their sources
        int removed = 0;    // stale files deleted
    };

    // `tool` is the compiler binary: a newer compiler remakes everything. A
    // root that holds files but not the pack's marker is refused (a
    // ContentError), so a mistyped output folder is never emptied.
    PackWriter(std::filesystem::path root, const std::filesystem::path& tool);

    using Make = std::function<std::vector<std::string>()>;
    // Runs `make` (which returns one byte string per output, in order) unless
    // every output is fresh. Output names must stay inside the pack.
    void produce(const std::vector<std::string>& outputs,
                 const std::vector<std::filesystem::path>& sources, const Make& make);
    void produce(const std::string& output, const std::vector<std::filesystem::path>& sources,
                 const std::function<std::string()>& make);

    // Deletes every file under the root that no job produced, and emptied folders.
    void removeStale();

    const Stats& stats() const { return _stats; }

private:
    static void checkName(const std::string& name);
    bool isFresh(const std::vector<std::string>& outputs,
                 const std::vector<std::filesystem::path>& sources) const;
    void store(const std::string& output, const std::string& bytes);

    std::filesystem::path _root;
    std::filesystem::file_time_type _toolTime;
    std::set<std::string> _produced;
    Stats _stats;
};

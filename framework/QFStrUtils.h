#pragma once

#include <string>
#include <vector>

// Splitting and joining of texts.
class QFStrUtils {
public:
    // Replaces `out` with the pieces of `text`. A non-empty separator cuts at
    // each occurrence, empty pieces included ("a||b" on "|" gives "a", "",
    // "b"; "" gives one empty piece). An empty separator cuts at runs of
    // white space and drops leading and trailing white space. At most
    // `maxSplits` cuts are made (negative: no limit); the rest of the text
    // after the last cut is the final piece.
    static void split(const std::string& text, std::vector<std::string>& out,
                      const std::string& separator, int maxSplits);
    // The items with `separator` between each two neighbours.
    static std::string join(const std::string& separator, const std::vector<std::string>& items);
};

/*
 * Cuts texts into pieces and glues pieces together. `split` empties the output and hands over to
 * one of two cutters, by separator or by white space; both append to the output and count their
 * cuts against the same budget.
 */
#include "framework/QFStrUtils.h"

namespace {

// Space, tab, newline, vertical tab, form feed and carriage return.
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool budgetLeft(int maxSplits, int splits) {
    return maxSplits < 0 || splits < maxSplits;
}

void splitOnSeparator(const std::string& text, std::vector<std::string>& out,
                      const std::string& separator, int maxSplits) {
    std::size_t cut = 0;
    int splits = 0;
    // The budget is checked before each cut: "a,b,c" on "," with one split gives "a" and "b,c".
    for (std::size_t at = text.find(separator);
         at != std::string::npos && budgetLeft(maxSplits, splits); at = text.find(separator, cut)) {
        out.push_back(text.substr(cut, at - cut));
        cut = at + separator.size();
        ++splits;
    }
    out.push_back(text.substr(cut));
}

void splitOnWhiteSpace(const std::string& text, std::vector<std::string>& out, int maxSplits) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    int splits = 0;
    while (i < size && isSpace(text[i]))
        ++i;
    // `i` stands on a non-space character at each pass, so no piece is empty, and text of white
    // space alone gives no pieces.
    while (i < size) {
        if (!budgetLeft(maxSplits, splits)) {
            out.push_back(text.substr(i));  // trailing white space included
            return;
        }
        std::size_t end = i;
        while (end < size && !isSpace(text[end]))
            ++end;
        out.push_back(text.substr(i, end - i));
        ++splits;
        i = end;
        while (i < size && isSpace(text[i]))
            ++i;
    }
}

}  // namespace

void QFStrUtils::split(const std::string& text, std::vector<std::string>& out,
                       const std::string& separator, int maxSplits) {
    out.clear();
    // An empty separator must not reach `splitOnSeparator`: `find` would match at `cut` each time
    // without moving on, and the loop would not end.
    if (separator.empty())
        splitOnWhiteSpace(text, out, maxSplits);
    else
        splitOnSeparator(text, out, separator, maxSplits);
}

std::string QFStrUtils::join(const std::string& separator, const std::vector<std::string>& items) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes before each item but the first, so none trails; an empty list gives
        // "".
        if (i > 0) joined += separator;
        joined += items[i];
    }
    return joined;
}

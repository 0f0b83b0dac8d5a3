/*
 * Turns indented text into a layout tree in one pass over the lines. Each node line is split into
 * tokens, its values are typed by their look, and the node waits on a stack of open ancestors
 * until a line at the same or a lesser depth closes it. Closing moves the node into its parent, so
 * a parent receives children that are already complete. The sheet names are gathered on the way
 * and added to the document at the end.
 */
#include "content/compiler/LayoutText.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "content/compiler/ContentError.h"

namespace {

// Splits at spaces; a double-quoted token keeps its spaces (quotes kept).
std::vector<std::string> tokens(const std::string& line, const std::filesystem::path& file,
                                int number) {
    std::vector<std::string> out;
    std::string current;
    bool quoted = false, any = false;
    for (const char c : line) {
        // A quote may open in the middle of a token, so text="Hi there" stays one token.
        if (c == '"') quoted = !quoted;
        if (c == ' ' && !quoted) {
            // Runs of spaces give no empty tokens.
            if (any) out.push_back(current);
            current.clear();
            any = false;
            continue;
        }
        current += c;
        any = true;
    }
    if (quoted) throw ContentError(file, number, "unclosed quote");
    if (any) out.push_back(current);
    return out;
}

bool number(const std::string& text, double& value) {
    // On empty text strtod stops at the terminator, which the test below would take for success.
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "640px" stops at the p and is no number.
    return *end == '\0';
}

// The order of the tests decides the type: "12" in quotes stays text, while a bare 12 becomes a
// number. Text that strtod would accept, such as inf or 0x10, therefore needs quotes.
JsonValue value(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    if (text == "true" || text == "false") return text == "true";
    JsonValue::Array numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        double each = 0;
        // One part that is no number makes the whole value text: 640,960 is an array, but 640,wide
        // is the string as written.
        if (!number(text.substr(start, comma - start), each)) return text;
        numbers.emplace_back(each);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (numbers.size() == 1) return numbers.front();
    return numbers;
}

// A node being read, with the children read so far; attached to its parent
// once the lines below it are done.
struct Open {
    int depth;
    std::unique_ptr<LayoutNode> node;
};

}  // namespace

LayoutDocument LayoutText::parse(const std::string& text, const std::filesystem::path& file) {
    std::vector<std::string> sheets;
    std::vector<Open> open;
    std::unique_ptr<LayoutNode> root;
    // Closes each open node at this depth or deeper, innermost first. With depths 0, 1 and 2 open,
    // closeTo(1) moves 2 into 1 and 1 into 0, and leaves 0 open. A node with no parent left
    // becomes the root.
    auto closeTo = [&](int depth) {
        while (!open.empty() && open.back().depth >= depth) {
            Open done = std::move(open.back());
            open.pop_back();
            if (open.empty())
                root = std::move(done.node);
            else
                open.back().node->add(std::move(*done.node));
        }
    };
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack its newline; the end is then the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const std::size_t indent = line.find_first_not_of(' ');
        // Comment lines are skipped before the tab check, so they may hold tabs. A # further along
        // a line is ordinary text.
        if (indent == std::string::npos || line[indent] == '#') continue;
        if (line.find('\t') != std::string::npos || line.back() == '\r')
            throw ContentError(file, lineNumber, "tabs and carriage returns are not allowed");
        const std::vector<std::string> parts = tokens(line.substr(indent), file, lineNumber);
        if (parts[0] == "sheet") {
            if (indent != 0 || parts.size() != 2 || root || !open.empty())
                throw ContentError(file, lineNumber, "a sheet line comes before the tree");
            sheets.push_back(parts[1]);
            continue;
        }
        if (indent % 2 != 0) throw ContentError(file, lineNumber, "indent by two spaces");
        const int depth = static_cast<int>(indent / 2);
        if (parts.size() < 2)
            throw ContentError(file, lineNumber, "a node needs a kind and a name");
        // Must come before the two checks: they rely on the top of the stack being the new node's
        // parent. A second line at depth 0 closes the first root here and is then refused because
        // root is set.
        closeTo(depth);
        if (open.empty() && (depth != 0 || root))
            throw ContentError(file, lineNumber, "the file has one root at the left margin");
        if (!open.empty() && depth != open.back().depth + 1)
            throw ContentError(file, lineNumber, "a child is indented one step below its parent");
        auto node = std::make_unique<LayoutNode>(parts[0], parts[1]);
        for (std::size_t i = 2; i < parts.size(); ++i) {
            // Only the first = splits, so a value may contain more of them.
            const std::size_t equals = parts[i].find('=');
            if (equals == std::string::npos || equals == 0)
                throw ContentError(file, lineNumber, "expected key=value, got " + parts[i]);
            node->set(parts[i].substr(0, equals), value(parts[i].substr(equals + 1)));
        }
        open.push_back({depth, std::move(node)});
    }
    closeTo(0);
    if (!root) throw ContentError(file, "holds no node");
    LayoutDocument document(std::move(*root));
    for (const auto& sheet : sheets)
        document.sheet(sheet);
    return document;
}

/*
 * Reads a tab-separated file into rows whose fields are looked up by column name. read checks the
 * field count of a row before storing it, and the number getters go through get and then insist
 * that the field's text is a number to its end. Failures carry the file, and the line where there
 * is one, in a ContentError.
 */
#include "content/compiler/TsvTable.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "content/compiler/ContentError.h"

namespace {

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // At the last field tab is npos; tab - start is then still at least as long as the rest,
        // and substr stops at the end.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

}  // namespace

TsvTable TsvTable::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file, "cannot be read");
    // Rows share this header, so they stay usable after the table is gone.
    auto header = std::make_shared<Row::Header>();
    header->file = file;
    TsvTable table;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so reported numbers match the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields = splitTabs(line);
        if (header->columns.empty()) {
            header->columns = std::move(fields);
            continue;
        }
        if (fields.size() != header->columns.size())
            throw ContentError(file, number,
                               "row has " + std::to_string(fields.size()) + " fields, the header " +
                                   std::to_string(header->columns.size()));
        Row row;
        row._header = header;
        row._fields = std::move(fields);
        row._line = number;
        table._rows.push_back(std::move(row));
    }
    if (header->columns.empty()) throw ContentError(file, "has no header line");
    return table;
}

const std::string& TsvTable::Row::get(const std::string& column) const {
    const auto& columns = _header->columns;
    const auto it = std::find(columns.begin(), columns.end(), column);
    if (it == columns.end()) throw ContentError(file(), _line, "no column " + column);
    return _fields[static_cast<std::size_t>(it - columns.begin())];
}

int TsvTable::Row::getInt(const std::string& column) const {
    const std::string& text = get(column);
    int value = 0;
    // from_chars takes no leading space or plus sign; the end check turns away "12x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw ContentError(file(), _line, column + " is not a whole number: " + text);
    return value;
}

double TsvTable::Row::getNumber(const std::string& column) const {
    const std::string& text = get(column);
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0;
    // eof is set only when reading ran to the end of the text, so "1.5x" fails.
    if (!(in >> value) || !in.eof())
        throw ContentError(file(), _line, column + " is not a number: " + text);
    return value;
}

const std::filesystem::path& TsvTable::Row::file() const {
    return _header->file;
}

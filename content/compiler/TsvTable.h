#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A tab-separated table: the first line names the columns, every other line
// is one row. Lines starting with '#' and blank lines are skipped. Every row
// has exactly one field per column, so a stray tab is caught at once.
class TsvTable {
public:
    class Row {
    public:
        // The field of `column`; a ContentError when the table has no such column.
        const std::string& get(const std::string& column) const;
        int getInt(const std::string& column) const;
        double getNumber(const std::string& column) const;
        // Where the row came from, for error messages.
        const std::filesystem::path& file() const;
        int line() const { return _line; }

    private:
        friend class TsvTable;
        struct Header {
            std::filesystem::path file;
            std::vector<std::string> columns;
        };
        std::shared_ptr<const Header> _header;
        std::vector<std::string> _fields;
        int _line = 0;
    };

    // Reads and splits the file; ContentError on a missing file or a bad row.
    static TsvTable read(const std::filesystem::path& file);

    const std::vector<Row>& rows() const& { return _rows; }
    // A temporary table hands its rows over, so `for (row : read(f).rows())` is safe.
    std::vector<Row> rows() && { return std::move(_rows); }

private:
    std::vector<Row> _rows;
};

// The sheet that sendDataToExcel lays out, and the desktop's spreadsheet program that shows it.
// The sheet is written as a flat OpenDocument spreadsheet (one XML file, sheet "Sheet1", every
// cell centred, column widths in characters) and opened with the desktop's default handler for
// that type. Writing costs one pass over the cells.
#pragma once

#include "tarnix/Variant.h"

#include <map>
#include <string>
#include <utility>

namespace tarnix {

class Sheet {
public:
    // Rows and columns count from 1.
    void put(int row, int column, const Variant& value);
    void setColumnWidth(int column, std::size_t characters);
    std::size_t columnWidth(int column) const;
    std::string flatOpenDocument() const;

private:
    std::map<std::pair<int, int>, Variant> cells_;
    std::map<int, std::size_t> widths_;
};

inline constexpr const char* kFlatSpreadsheetType = "application/vnd.oasis.opendocument.spreadsheet-flat-xml";

// Whether the desktop names a default program for flat OpenDocument spreadsheets.
bool spreadsheetProgramInstalled();
// Opens the file with that program, without waiting for it.
bool openWithSpreadsheetProgram(const std::string& file);

} // namespace tarnix

/*
 * Builds a flat OpenDocument spreadsheet from a sparse Sheet, whose cells and column widths sit in
 * ordered maps keyed by position. flatOpenDocument writes one column style per column, then a
 * dense grid up to the last used row and column, filling gaps with empty cells. cell picks the ODF
 * value type from the variant's type, and escaped protects text put into XML. The desktop's
 * default handler for the flat type is asked of xdg-mime, and the file is opened with xdg-open,
 * both through ExternalProgram.
 */
#include "Spreadsheet.h"

#include "ExternalProgram.h"
#include "tarnix/Utf.h"

#include <cstdio>

namespace tarnix {

namespace {

// Escapes the characters that are special in element text and double-quoted attributes;
// apostrophes pass through since every attribute here uses double quotes.
std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string numberText(double value)
{
    char text[40];
    // 17 significant digits are enough for the double to read back unchanged.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A column width of so many characters, at 0.2 cm a character.
std::string centimetres(std::size_t characters)
{
    char text[40];
    // Example: the default of 8 characters gives "1.60cm".
    std::snprintf(text, sizeof text, "%.2fcm", 0.2 * static_cast<double>(characters));
    return text;
}

// "yyyy-mm-ddThh:mm:ss" of a date serial.
std::string isoDate(Date date)
{
    // The variant's text of a date is taken as "yyyy-mm-dd", optionally with " hh:mm:ss"; a date
    // alone gets midnight so that index 10 is the separator turned into "T".
    std::string text = utf16ToUtf8(Variant(date).toText());
    if (text.size() == 10)
        text += " 00:00:00";
    text[10] = 'T';
    return text;
}

std::string cell(const Variant& value)
{
    const std::string open = "<table:table-cell table:style-name=\"ce1\"";
    switch (value.type()) {
    // Numbers carry the exact value in office:value and the variant's own text as the shown
    // paragraph.
    case Variant::Type::Integer:
    case Variant::Type::Double:
        return open + " office:value-type=\"float\" office:value=\"" + numberText(value.toNumber()) + "\"><text:p>"
            + escaped(utf16ToUtf8(value.toText())) + "</text:p></table:table-cell>";
    case Variant::Type::Boolean:
        return open + " office:value-type=\"boolean\" office:boolean-value=\"" + (value.boolean() ? "true" : "false")
            + "\"><text:p>" + (value.boolean() ? "TRUE" : "FALSE") + "</text:p></table:table-cell>";
    case Variant::Type::Date:
        return open + " office:value-type=\"date\" office:date-value=\"" + isoDate(value.date()) + "\"><text:p>"
            + escaped(utf16ToUtf8(value.toText())) + "</text:p></table:table-cell>";
    case Variant::Type::String:
        return open + " office:value-type=\"string\"><text:p>" + escaped(utf16ToUtf8(value.string()))
            + "</text:p></table:table-cell>";
    // Any other type, including the empty Variant used for gaps, becomes an empty styled cell.
    default:
        return open + "/>";
    }
}

} // namespace

void Sheet::put(int row, int column, const Variant& value) { cells_[{row, column}] = value; }

void Sheet::setColumnWidth(int column, std::size_t characters) { widths_[column] = characters; }

std::size_t Sheet::columnWidth(int column) const
{
    const auto found = widths_.find(column);
    // Columns without a set width get 8 characters.
    return found == widths_.end() ? 8 : found->second;
}

std::string Sheet::flatOpenDocument() const
{
    // The last column is the larger of the highest width entry and the highest column holding a
    // cell; the map's last key gives the last row because keys order by row first.
    int lastColumn = widths_.empty() ? 0 : widths_.rbegin()->first;
    const int lastRow = cells_.empty() ? 0 : cells_.rbegin()->first.first;
    for (const auto& [place, value] : cells_)
        lastColumn = std::max(lastColumn, place.second);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\" "
        "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">\n<office:automatic-styles>\n"
        "<style:style style:name=\"ce1\" style:family=\"table-cell\"><style:table-cell-properties "
        "style:text-align-source=\"fix\"/><style:paragraph-properties fo:text-align=\"center\"/></style:style>\n";
    // Column styles co1..coN are declared before the body, where each table-column refers to one
    // by name.
    for (int c = 1; c <= lastColumn; ++c)
        xml += "<style:style style:name=\"co" + std::to_string(c) + "\" style:family=\"table-column\">"
            "<style:table-column-properties style:column-width=\"" + centimetres(columnWidth(c)) + "\"/></style:style>\n";
    xml += "</office:automatic-styles>\n<office:body><office:spreadsheet><table:table table:name=\"Sheet1\">\n";
    for (int c = 1; c <= lastColumn; ++c)
        xml += "<table:table-column table:style-name=\"co" + std::to_string(c)
            + "\" table:default-cell-style-name=\"ce1\"/>\n";
    for (int r = 1; r <= lastRow; ++r) {
        xml += "<table:table-row>";
        for (int c = 1; c <= lastColumn; ++c) {
            const auto found = cells_.find({r, c});
            xml += found == cells_.end() ? cell(Variant()) : cell(found->second);
        }
        xml += "</table:table-row>\n";
    }
    xml += "</table:table></office:spreadsheet></office:body></office:document>\n";
    return xml;
}

bool spreadsheetProgramInstalled()
{
    const std::optional<std::string> handler = outputOf({"xdg-mime", "query", "default", kFlatSpreadsheetType});
    // A handler that exits 0 but prints only whitespace counts as none.
    return handler && handler->find_first_not_of(" \t\r\n") != std::string::npos;
}

// Returns once xdg-open has started; whether the file actually opened is not known here.
bool openWithSpreadsheetProgram(const std::string& file) { return startDetached({"xdg-open", file}); }

} // namespace tarnix

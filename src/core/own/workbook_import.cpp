/*
 * Reads the first worksheet of an .xlsx, .ods or .xls file into a grid of text cells. Read detects
 * the format, then runs one reader. The reader feeds each cell into a CellCollector, which checks
 * rows, columns and the total area before Layout builds the grid from A1. Readers stop by throwing
 * ReadFailure. Read turns that, memory exhaustion and other standard exceptions into the result's
 * failure, with the cells cleared. The .xls reader runs through RunIsolated and sends its cells
 * back as a byte string that the parent decodes into the collector; bytes with no file behind them
 * are first written to a scratch file.
 */
#include "own/workbook_import.h"

#if KOMBORA_SPREADSHEETS
#include <freexl.h>
#include <zip.h>
#include <pugixml.hpp>
#endif

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "io/atomic_file.h"
#include "io/isolated_call.h"
#include "io/text_encoding.h"

namespace kombora {

#if KOMBORA_SPREADSHEETS

namespace {

// A part of a workbook larger than this is not unpacked.
constexpr zip_uint64_t kMaxPartBytes = 256u * 1024u * 1024u;
// Rows and columns of the largest worksheet the spreadsheets know.
constexpr int64_t kMaxRows = 1'048'576;
constexpr int64_t kMaxColumns = 16'384;

using Failure = SheetRead::Failure;

// Thrown inside the readers; turned into the result's failure.
struct ReadFailure {
    Failure failure;
};

[[noreturn]] void Unreadable() {
    throw ReadFailure{Failure::Unreadable};
}
[[noreturn]] void TooLarge() {
    throw ReadFailure{Failure::TooLarge};
}

// The cells with a value, collected sparsely, then laid out from A1.
class CellCollector {
  public:
    // Row and column count from 0. A negative index is Unreadable and one past the largest sheet
    // is TooLarge, and both are checked even for empty text, which is then dropped without
    // widening the extent.
    void Put(int64_t row, int64_t column, std::string text) {
        if (row < 0 || column < 0) Unreadable();
        if (row >= kMaxRows || column >= kMaxColumns) TooLarge();
        if (text.empty()) return;
        // The area check comes before anything is stored, so a refused cell leaves the collector
        // unchanged.
        Reach(row, column);
        lastRow_ = std::max(lastRow_, row);
        lastColumn_ = std::max(lastColumn_, column);
        cells_.push_back({row, column, std::move(text)});
    }

    // Refuses a sheet whose cells up to this one would be too many.
    void Reach(int64_t row, int64_t column) const {
        // Example: with cells up to row 9 and column 4, a new cell at row 999, column 1999 gives
        // 1000 × 2000 = 2,000,000 and is still allowed; one column further is TooLarge.
        if ((std::max(lastRow_, row) + 1) * (std::max(lastColumn_, column) + 1) > kMaxSheetCells) {
            TooLarge();
        }
    }

    // Texts are moved out of cells_, so a second call gives empty strings. A cell put twice keeps
    // the text put last, as cells_ is walked in insertion order. An empty collector gives an empty
    // grid, not one empty row.
    std::vector<std::vector<std::string>> Layout() {
        std::vector<std::vector<std::string>> out;
        if (cells_.empty()) return out;
        // Checked once more on the final extent before allocating lastRow+1 rows of lastColumn+1
        // strings.
        if ((lastRow_ + 1) * (lastColumn_ + 1) > kMaxSheetCells) TooLarge();
        out.assign(static_cast<std::size_t>(lastRow_ + 1),
                   std::vector<std::string>(static_cast<std::size_t>(lastColumn_ + 1)));
        for (auto& c : cells_) {
            out[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)] =
                std::move(c.text);
        }
        return out;
    }

  private:
    struct Cell {
        int64_t row;
        int64_t column;
        std::string text;
    };
    // Only non-empty cells, in the order of Put; the same address may appear more than once.
    std::vector<Cell> cells_;
    // -1 while empty, so the first Put sets the extent to its own cell.
    int64_t lastRow_ = -1;
    int64_t lastColumn_ = -1;
};

// A cell's text as the memo takes it.
std::string CellText(std::string text) {
    // Drops any number of leading copies of the two-byte sequence, then turns each CR and LF into
    // a space so that a cell cannot break the memo's lines. When start reaches the end, compare
    // sees an empty piece and the loop stops.
    std::size_t start = 0;
    while (text.compare(start, 2, "\xC2\xA0") == 0) start += 2;
    text.erase(0, start);
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

std::string_view LocalName(const char* name) {
    // The part after the last colon, so "x:sheet" and "sheet" both match "sheet"; the namespace
    // itself is not checked.
    std::string_view n(name);
    const std::size_t colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// First element child with that local name, or a null node. pugixml's null nodes give null
// children and empty values, so callers can chain Child calls and treat a missing element as
// empty.
pugi::xml_node Child(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && LocalName(c.name()) == local) return c;
    }
    return {};
}

pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view local) {
    // The first attribute whose local name matches wins.
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (LocalName(a.name()) == local) return a;
    }
    return {};
}

// ---- zip packages

struct ZipCloser {
    // zip_discard closes the archive without writing anything back.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;

ZipArchive OpenZip(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, so the caller's bytes must stay alive as long as
    // the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        Unreadable();
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!archive) {
        // After a failed open the source still belongs to this code and is freed here; after a
        // successful one the archive owns it.
        zip_source_free(source);
        Unreadable();
    }
    return ZipArchive(archive);
}

bool HasPart(zip_t* zip, const std::string& name) {
    // Exact, case-sensitive name lookup (flags 0).
    return zip_name_locate(zip, name.c_str(), 0) >= 0;
}

// The unpacked part; nullopt when the package has no such part.
std::optional<std::string> ReadPart(zip_t* zip, const std::string& name) {
    // nullopt only when the part is absent; a part that exists but cannot be opened or read is
    // Unreadable.
    const zip_int64_t index = zip_name_locate(zip, name.c_str(), 0);
    if (index < 0) return std::nullopt;
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) Unreadable();
    std::string data;
    char buffer[65536];
    while (true) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            zip_fclose(file);
            Unreadable();
        }
        if (n == 0) break;
        // Checked before appending, so no more than kMaxPartBytes is ever held; the file is closed
        // on each path before throwing.
        if (data.size() + static_cast<std::size_t>(n) > kMaxPartBytes) {
            zip_fclose(file);
            TooLarge();
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    zip_fclose(file);
    return data;
}

void LoadXml(pugi::xml_document& doc, const std::string& data) {
    // parse_ws_pcdata_single keeps whitespace-only text that is an element's only child, so <t>
    // </t> gives a space rather than nothing.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    if (!doc.load_buffer(data.data(), data.size(), options)) Unreadable();
}

// ---- .xlsx

std::string FolderOf(const std::string& part) {
    // Everything up to and including the last slash: "xl/workbook.xml" gives "xl/", and a name
    // without a slash gives "".
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string{} : part.substr(0, slash + 1);
}

// A relationship target as a part name: absolute ("/xl/...") or relative to the source's
// folder, with "./" and "../" resolved.
std::string ResolveTarget(const std::string& sourcePart, const std::string& target) {
    // Example: source "xl/worksheets/sheet1.xml" with target "../sharedStrings.xml" builds
    // "xl/worksheets/../sharedStrings.xml". That gives the pieces xl, worksheets, then ".." pops
    // one, giving "xl/sharedStrings.xml".
    std::string path =
        !target.empty() && target[0] == '/' ? target.substr(1) : FolderOf(sourcePart) + target;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // "<=" lets the piece after the last slash count; empty pieces from doubled or trailing
    // slashes are skipped.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string piece = path.substr(start, end - start);
        if (piece == "..") {
            // ".." above the package root is dropped rather than refused.
            if (!parts.empty()) parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = end + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += '/';
        out += parts[i];
    }
    return out;
}

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // resolved part name
};

std::vector<Relationship> ReadRelationships(zip_t* zip, const std::string& sourcePart) {
    const std::string folder = FolderOf(sourcePart);
    const std::string file = sourcePart.substr(folder.size());
    // The relationships of "xl/workbook.xml" are read from "xl/_rels/workbook.xml.rels", and those
    // of the package (source "") from "_rels/.rels". A missing rels part gives an empty list.
    const std::optional<std::string> data = ReadPart(zip, folder + "_rels/" + file + ".rels");
    std::vector<Relationship> out;
    if (!data) return out;
    pugi::xml_document doc;
    LoadXml(doc, *data);
    const pugi::xml_node root = Child(doc, "Relationships");
    for (pugi::xml_node r = root.first_child(); r; r = r.next_sibling()) {
        if (LocalName(r.name()) != "Relationship") continue;
        // External targets are not parts of the package and are left out.
        if (std::string_view(r.attribute("TargetMode").value()) == "External") continue;
        out.push_back({r.attribute("Id").value(), r.attribute("Type").value(),
                       ResolveTarget(sourcePart, r.attribute("Target").value())});
    }
    return out;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string WorkbookPart(zip_t* zip) {
    // A package relationship of the officeDocument type wins when its part exists; otherwise the
    // usual part name is tried, and failing both the file is Unreadable.
    for (const auto& r : ReadRelationships(zip, "")) {
        if (EndsWith(r.type, "/officeDocument") && HasPart(zip, r.target)) return r.target;
    }
    if (HasPart(zip, "xl/workbook.xml")) return "xl/workbook.xml";
    Unreadable();
}

// The text of a shared string or inline string: its <t> pieces, phonetic runs left out.
void AppendStringItem(pugi::xml_node item, std::string& out) {
    // Direct <t> texts are appended in order and <r> runs are entered recursively; any other child
    // adds nothing.
    for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        const std::string_view name = LocalName(c.name());
        if (name == "t") {
            out += c.child_value();
        } else if (name == "r") {
            AppendStringItem(c, out);
        }
    }
}

// Index k of the result is the k-th <si>, which is what cells of type "s" refer to. A missing part
// gives an empty list, so any shared-string cell is then Unreadable.
std::vector<std::string> ReadSharedStrings(zip_t* zip, const std::string& part) {
    std::vector<std::string> strings;
    const std::optional<std::string> data = ReadPart(zip, part);
    if (!data) return strings;
    pugi::xml_document doc;
    LoadXml(doc, *data);
    const pugi::xml_node sst = Child(doc, "sst");
    for (pugi::xml_node si = sst.first_child(); si; si = si.next_sibling()) {
        if (si.type() != pugi::node_element || LocalName(si.name()) != "si") continue;
        std::string text;
        AppendStringItem(si, text);
        strings.push_back(std::move(text));
    }
    return strings;
}

// "B12" as the row 11 and column 1 (from 0); false when it is no cell address.
bool ParseCellReference(std::string_view ref, int64_t& row, int64_t& column) {
    // Example: "AA3" gives letters 1×26+1 = 27, so column 26, and row 2. Refused are lowercase
    // letters, "$", a fourth letter, a ninth digit, trailing characters and row 0.
    std::size_t i = 0;
    int64_t c = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3) {
        c = c * 26 + (ref[i] - 'A' + 1);
        ++i;
    }
    if (i == 0) return false;
    int64_t r = 0;
    const std::size_t digits = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && i - digits < 8) {
        r = r * 10 + (ref[i] - '0');
        ++i;
    }
    if (i == digits || i != ref.size() || r < 1) return false;
    row = r - 1;
    column = c - 1;
    return true;
}

std::string NumberValueText(std::string_view v) {
    double value = 0;
    // The whole text must parse as a double, which is then re-formatted: "1.50" gives "1.5", "1E3"
    // gives "1000". Anything else is returned unchanged.
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc{} || end != v.data() + v.size()) return std::string(v);
    return NumberText(value);
}

std::string XlsxCellText(pugi::xml_node c, const std::vector<std::string>& shared) {
    // A missing "t" attribute gives an empty type, which ends in the number branch.
    const std::string_view type = c.attribute("t").value();
    if (type == "inlineStr") {
        std::string text;
        AppendStringItem(Child(c, "is"), text);
        return text;
    }
    const pugi::xml_node v = Child(c, "v");
    const std::string_view value = v.child_value();
    if (type == "s") {
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
        // The index must be all digits and within the shared list, or the file is Unreadable.
        if (ec != std::errc{} || end != value.data() + value.size() || index >= shared.size()) {
            Unreadable();
        }
        return shared[index];
    }
    // "1" is TRUE, an empty value stays empty, and any other value is FALSE.
    if (type == "b") return value == "1" ? "TRUE" : value.empty() ? "" : "FALSE";
    if (type == "str" || type == "e" || type == "d") return std::string(value);
    // A cell without <v> reads an empty value from the null node and stays empty.
    if (value.empty()) return {};
    return NumberValueText(value);
}

void ReadXlsx(std::string_view bytes, CellCollector& cells) {
    ZipArchive zip = OpenZip(bytes);
    const std::string workbookPart = WorkbookPart(zip.get());
    const std::optional<std::string> workbookXml = ReadPart(zip.get(), workbookPart);
    if (!workbookXml) Unreadable();
    pugi::xml_document workbook;
    LoadXml(workbook, *workbookXml);
    const std::vector<Relationship> rels = ReadRelationships(zip.get(), workbookPart);

    // The first sheet of the workbook that is a worksheet (chart sheets have no cells).
    std::string sheetPart;
    const pugi::xml_node sheets = Child(Child(workbook, "workbook"), "sheets");
    // Stops at the first <sheet> whose id maps to a worksheet relationship, so chart sheets before
    // it are passed over.
    for (pugi::xml_node s = sheets.first_child(); s && sheetPart.empty(); s = s.next_sibling()) {
        if (s.type() != pugi::node_element || LocalName(s.name()) != "sheet") continue;
        const std::string_view id = Attribute(s, "id").value();
        for (const auto& r : rels) {
            // Should several relationships share the id, the last matching one is kept.
            if (r.id == id && EndsWith(r.type, "/worksheet")) sheetPart = r.target;
        }
    }
    if (sheetPart.empty()) Unreadable();
    std::string sharedPart;
    for (const auto& r : rels) {
        // The last sharedStrings relationship wins.
        if (EndsWith(r.type, "/sharedStrings")) sharedPart = r.target;
    }
    const std::vector<std::string> shared =
        sharedPart.empty() ? std::vector<std::string>{} : ReadSharedStrings(zip.get(), sharedPart);

    const std::optional<std::string> sheetXml = ReadPart(zip.get(), sheetPart);
    if (!sheetXml) Unreadable();
    pugi::xml_document sheet;
    LoadXml(sheet, *sheetXml);
    const pugi::xml_node data = Child(Child(sheet, "worksheet"), "sheetData");
    int64_t row = -1;
    for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
        if (r.type() != pugi::node_element || LocalName(r.name()) != "row") continue;
        const pugi::xml_attribute rowNumber = r.attribute("r");
        // The r attribute counts from 1; a row without it follows the previous one, starting from
        // -1 so the first is row 0. Example: r="3" followed by an unnumbered row gives rows 2 and
        // 3.
        row = rowNumber ? rowNumber.as_llong() - 1 : row + 1;
        // r="0" or a row past the sheet is Unreadable.
        if (row < 0 || row >= kMaxRows) Unreadable();
        int64_t column = -1;
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || LocalName(c.name()) != "c") continue;
            const pugi::xml_attribute ref = c.attribute("r");
            int64_t cellRow = row;
            if (ref) {
                // An address must lie in its own row and sets the column. A cell without one
                // follows the previous cell: after "C5" it takes column 3.
                if (!ParseCellReference(ref.value(), cellRow, column) || cellRow != row) {
                    Unreadable();
                }
            } else {
                ++column;
            }
            // Every cell goes through Put, empty ones included, so its bounds are checked.
            cells.Put(row, column, CellText(XlsxCellText(c, shared)));
        }
    }
}

// ---- .ods

void AppendOdsText(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out += c.value();
            continue;
        }
        if (c.type() != pugi::node_element) continue;
        const std::string_view name = LocalName(c.name());
        if (name == "s") {
            // <text:s> stands for c spaces, one when c is missing, held between 1 and 1000.
            const int count = std::clamp(Attribute(c, "c").as_int(1), 1, 1000);
            out.append(static_cast<std::size_t>(count), ' ');
        } else if (name == "tab") {
            out += '\t';
        } else if (name == "line-break") {
            // Line breaks become blanks, as CellText does with CR and LF.
            out += ' ';
        } else if (name != "annotation" && name != "note") {
            // Annotations and notes are skipped; other elements, such as spans, are entered for
            // their text.
            AppendOdsText(c, out);
        }
    }
}

std::string OdsCellText(pugi::xml_node cell) {
    // Typed cells give their stored value rather than the displayed paragraph. Cells of other
    // types join their <p> and <h> paragraphs with single spaces.
    std::string_view type = Attribute(cell, "value-type").value();
    if (type == "float" || type == "percentage" || type == "currency") {
        return NumberValueText(Attribute(cell, "value").value());
    }
    if (type == "date") return Attribute(cell, "date-value").value();
    if (type == "time") return Attribute(cell, "time-value").value();
    if (type == "boolean") {
        // Any value other than "true", a missing one included, gives FALSE.
        return std::string_view(Attribute(cell, "boolean-value").value()) == "true" ? "TRUE"
                                                                                    : "FALSE";
    }
    std::string text;
    bool first = true;
    for (pugi::xml_node p = cell.first_child(); p; p = p.next_sibling()) {
        if (p.type() != pugi::node_element) continue;
        const std::string_view name = LocalName(p.name());
        if (name != "p" && name != "h") continue;
        if (!first) text += ' ';
        first = false;
        AppendOdsText(p, text);
    }
    return text;
}

int64_t Repeat(pugi::xml_node node, const char* local) {
    const pugi::xml_attribute a = Attribute(node, local);
    // A missing attribute means one occurrence; a count below 1 is Unreadable.
    if (!a) return 1;
    const long long n = a.as_llong(1);
    if (n < 1) Unreadable();
    return n;
}

void ReadOdsRows(pugi::xml_node parent, int64_t& row, CellCollector& cells) {
    // row is shared by reference, so rows inside groups and header sections keep numbering on from
    // the rows before them.
    for (pugi::xml_node r = parent.first_child(); r; r = r.next_sibling()) {
        if (r.type() != pugi::node_element) continue;
        const std::string_view name = LocalName(r.name());
        if (name == "table-row-group" || name == "table-header-rows" || name == "table-rows") {
            ReadOdsRows(r, row, cells);
            continue;
        }
        if (name != "table-row") continue;
        const int64_t rowRepeat = Repeat(r, "number-rows-repeated");
        // The cells of one row: column, repeat count and text of each cell with a value.
        struct Run {
            int64_t column;
            int64_t repeat;
            std::string text;
        };
        std::vector<Run> runs;
        int64_t column = 0;
        for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            const std::string_view cellName = LocalName(c.name());
            if (cellName != "table-cell" && cellName != "covered-table-cell") continue;
            const int64_t repeat = Repeat(c, "number-columns-repeated");
            std::string text = CellText(OdsCellText(c));
            // Empty cells only move the column on, so long runs of empty repeated cells never
            // become entries.
            if (!text.empty()) {
                if (column + repeat > kMaxColumns) TooLarge();
                runs.push_back({column, repeat, std::move(text)});
            }
            // Capped at kMaxColumns+1 so a huge empty repeat cannot overflow; any text placed
            // after it then fails the check above as TooLarge.
            column = std::min(column + repeat, kMaxColumns + 1);
        }
        if (!runs.empty()) {
            if (row + rowRepeat > kMaxRows) TooLarge();
            // The area is checked for the repeated block before any copy is made. Example: 1000
            // repeated rows whose runs reach column 2999 need 1000 × 3000 = 3,000,000 cells and
            // are refused at once.
            cells.Reach(row + rowRepeat - 1, runs.back().column + runs.back().repeat - 1);
            for (int64_t k = 0; k < rowRepeat; ++k) {
                for (const Run& run : runs) {
                    for (int64_t j = 0; j < run.repeat; ++j) {
                        cells.Put(row + k, run.column + j, run.text);
                    }
                }
            }
        }
        // Capped like the column, so trailing empty rows with a huge repeat are harmless, while a
        // later row with text fails the check above.
        row = std::min(row + rowRepeat, kMaxRows + 1);
    }
}

void ReadOds(std::string_view bytes, CellCollector& cells) {
    ZipArchive zip = OpenZip(bytes);
    const std::optional<std::string> content = ReadPart(zip.get(), "content.xml");
    if (!content) Unreadable();
    pugi::xml_document doc;
    LoadXml(doc, *content);
    const pugi::xml_node spreadsheet =
        Child(Child(Child(doc, "document-content"), "body"), "spreadsheet");
    // Only the first table is read, from row 0.
    const pugi::xml_node table = Child(spreadsheet, "table");
    if (!table) Unreadable();
    int64_t row = 0;
    ReadOdsRows(table, row, cells);
}

// ---- .xls

struct XlsCloser {
    // Releases the FreeXL handle held by the unique_ptr.
    void operator()(const void* handle) const { freexl_close(handle); }
};

void ReadXls(const std::filesystem::path& file, CellCollector& cells) {
    const std::string name = PathToUtf8(file);
    const void* raw = nullptr;
    const int opened = freexl_open(name.c_str(), &raw);
    // The handle takes ownership before the result is checked, so a handle left by a failed open
    // is still closed; a null one is not passed to the deleter.
    std::unique_ptr<const void, XlsCloser> handle(raw);
    if (opened != FREEXL_OK || !raw) Unreadable();
    // A file the library reports with the password state named by that constant is refused.
    unsigned int password = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK ||
        password == FREEXL_BIFF_OBFUSCATED) {
        Unreadable();
    }
    // Worksheet index 0 is read.
    if (freexl_select_active_worksheet(raw, 0) != FREEXL_OK) Unreadable();
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(raw, &rows, &columns) != FREEXL_OK) Unreadable();
    // The loop visits every cell of the rectangle, empty ones too, so the area is refused before
    // it starts.
    if (static_cast<int64_t>(rows) * columns > kMaxSheetCells) TooLarge();
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            // Zeroed so each cell starts from a null text pointer and a zero type.
            std::memset(&value, 0, sizeof value);
            if (freexl_get_cell_value(raw, r, c, &value) != FREEXL_OK) Unreadable();
            std::string text;
            switch (value.type) {
                case FREEXL_CELL_INT:
                    text = std::to_string(value.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = NumberText(value.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (value.value.text_value) text = value.value.text_value;
                    break;
                default:
                    break;
            }
            // Every position is passed on; Put drops the empty texts.
            cells.Put(r, c, CellText(AnsiToUtf8(text)));
        }
    }
}

// FreeXL reads past the end of a buffer on some damaged files (seen with 1.0.6), so the .xls
// reader runs in a child process: such a file can at worst end the child, and is then refused
// as unreadable. The child hands the cells back as (row, column, length, text) records after a
// byte with the failure.
void PutNumber(std::string& out, uint64_t value) {
    // Eight bytes, least significant first: 258 becomes 02 01 00 00 00 00 00 00.
    for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint64_t TakeNumber(std::string_view& in) {
    // A record cut short is Unreadable.
    if (in.size() < 8) Unreadable();
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        value |= static_cast<uint64_t>(static_cast<unsigned char>(in[static_cast<std::size_t>(i)]))
                 << (8 * i);
    }
    in.remove_prefix(8);
    return value;
}

// Byte 0 is the failure, followed by one record per non-empty cell. Example: "ab" at B1 gives row
// 0, column 1, length 2 as 24 bytes, then "ab".
std::string XlsCellsInChild(const std::filesystem::path& file) {
    CellCollector cells;
    std::string out(1, static_cast<char>(Failure::None));
    try {
        ReadXls(file, cells);
        const auto laid = cells.Layout();
        for (std::size_t r = 0; r < laid.size(); ++r) {
            for (std::size_t c = 0; c < laid[r].size(); ++c) {
                if (laid[r][c].empty()) continue;
                PutNumber(out, r);
                PutNumber(out, c);
                PutNumber(out, laid[r][c].size());
                out += laid[r][c];
            }
        }
    } catch (const ReadFailure& f) {
        // On failure the answer is the failure byte alone, and records already written are
        // discarded.
        out.assign(1, static_cast<char>(f.failure));
    } catch (const std::bad_alloc&) {
        out.assign(1, static_cast<char>(Failure::TooLarge));
    }
    return out;
}

void ReadXlsIsolated(const std::filesystem::path& file, CellCollector& cells) {
    const std::optional<std::string> answer =
        RunIsolated([&file] { return XlsCellsInChild(file); }, std::chrono::minutes(2));
    // No answer from RunIsolated, or an empty one, is Unreadable.
    if (!answer || answer->empty()) Unreadable();
    std::string_view in(*answer);
    const auto failure = static_cast<Failure>(static_cast<unsigned char>(in.front()));
    in.remove_prefix(1);
    if (failure == Failure::TooLarge) TooLarge();
    if (failure != Failure::None) Unreadable();
    while (!in.empty()) {
        const uint64_t row = TakeNumber(in);
        const uint64_t column = TakeNumber(in);
        const uint64_t length = TakeNumber(in);
        // The length must fit what remains and the indices must lie in the sheet; Put checks the
        // area again.
        if (length > in.size() || row >= static_cast<uint64_t>(kMaxRows) ||
            column >= static_cast<uint64_t>(kMaxColumns)) {
            Unreadable();
        }
        cells.Put(static_cast<int64_t>(row), static_cast<int64_t>(column),
                  std::string(in.substr(0, static_cast<std::size_t>(length))));
        in.remove_prefix(static_cast<std::size_t>(length));
    }
}

std::filesystem::path ScratchFile() {
    // The atomic counter keeps names from calls at the same clock tick in this process apart.
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::filesystem::temp_directory_path() /
           ("kombora-sheet-" + std::to_string(stamp) + "-" + std::to_string(counter++) + ".xls");
}

// Used only on success; Layout can still throw TooLarge, which Read's handler catches.
SheetRead Finish(SheetFormat format, CellCollector& cells) {
    SheetRead result;
    result.format = format;
    result.cells = cells.Layout();
    result.failure = Failure::None;
    return result;
}

// A non-null file means the bytes are that file's content, so .xls is read from the file itself
// instead of a scratch copy.
SheetRead Read(std::string_view bytes, const std::filesystem::path* file) {
    SheetRead result;
    try {
        result.format = DetectSheetFormat(bytes);
        CellCollector cells;
        switch (result.format) {
            case SheetFormat::Xlsx:
                ReadXlsx(bytes, cells);
                return Finish(result.format, cells);
            case SheetFormat::Ods:
                ReadOds(bytes, cells);
                return Finish(result.format, cells);
            case SheetFormat::Xls:
                if (file) {
                    ReadXlsIsolated(*file, cells);
                } else {
                    const std::filesystem::path scratch = ScratchFile();
                    // Deletes the scratch file on every exit, throws included, ignoring errors.
                    // Declared after scratch, it is destroyed first while its reference is still
                    // valid.
                    struct Remove {
                        const std::filesystem::path& p;
                        ~Remove() {
                            std::error_code ignored;
                            std::filesystem::remove(p, ignored);
                        }
                    } remove{scratch};
                    // A scratch file that cannot be written makes the bytes Unreadable.
                    if (!WriteFileAtomically(scratch, bytes)) Unreadable();
                    ReadXlsIsolated(scratch, cells);
                }
                return Finish(result.format, cells);
            case SheetFormat::Unknown:
                break;
        }
        // Only SheetFormat::Unknown gets here.
        result.failure = Failure::Unreadable;
    } catch (const ReadFailure& f) {
        result.failure = f.failure;
        result.cells.clear();
    } catch (const std::bad_alloc&) {
        result.failure = Failure::TooLarge;
        result.cells.clear();
    } catch (const std::exception&) {
        result.failure = Failure::Unreadable;
        result.cells.clear();
    }
    return result;
}

}  // namespace

#else

namespace {

// Built without the spreadsheet libraries: no file is read.
SheetRead Read(std::string_view, const std::filesystem::path*) {
    // A default SheetRead carries the failure Unreadable and the format Unknown.
    return SheetRead{};
}

}  // namespace

#endif

SheetFormat DetectSheetFormat(std::string_view bytes) {
    // Bytes that don't start with this 8-byte signature or the 4-byte prefix below are Unknown
    // without any further parsing.
    if (bytes.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        return SheetFormat::Xls;
    }
    if (bytes.substr(0, 4) != std::string_view("PK\x03\x04", 4)) return SheetFormat::Unknown;
#if KOMBORA_SPREADSHEETS
    try {
        ZipArchive zip = OpenZip(bytes);
        // Tested before content.xml, so a package holding both counts as Xlsx.
        if (HasPart(zip.get(), "xl/workbook.xml") || HasPart(zip.get(), "[Content_Types].xml")) {
            return SheetFormat::Xlsx;
        }
        if (HasPart(zip.get(), "content.xml")) return SheetFormat::Ods;
    } catch (const ReadFailure&) {
    }
#endif
    // A package that fails to open, or any such bytes in a build without the libraries, is
    // Unknown.
    return SheetFormat::Unknown;
}

bool SpreadsheetFilesAvailable() {
    return KOMBORA_SPREADSHEETS != 0;
}

SheetRead ReadFirstSheet(const std::filesystem::path& file) {
    std::string bytes;
    // A file that cannot be read gives the default result, whose failure is Unreadable.
    if (!ReadWholeFile(file, bytes)) return SheetRead{};
    return Read(bytes, &file);
}

SheetRead ReadFirstSheetFromBytes(std::string_view bytes) {
    return Read(bytes, nullptr);
}

// Example: rows {"a","b"} and {"c",""} give "a,b\nc,". Commas inside cells are not escaped.
std::string SheetMemoText(const SheetRead& sheet) {
    std::string out;
    for (std::size_t r = 0; r < sheet.cells.size(); ++r) {
        if (r > 0) out += '\n';
        const auto& row = sheet.cells[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += ',';
            out += row[c];
        }
    }
    return out;
}

std::string NumberText(double value) {
    // Whole finite values below 1e15 print as integers: 3.0 gives "3". Others use to_chars'
    // shortest round-trip form: 0.1 gives "0.1" and 1e15 gives "1e+15".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value) + 0);
    }
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // An empty string if the value does not fit the buffer.
    if (ec != std::errc{}) return {};
    return std::string(buffer, end);
}

}  // namespace kombora

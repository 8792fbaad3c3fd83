// The spreadsheet reader on any bytes, seeded with .ods files.
#include "sheet_reader_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    kombora::fuzz::CheckSheetRead(data, size);
    return 0;
}

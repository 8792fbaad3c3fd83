#include "catalogue/records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kombora {
namespace {

// A record as the index file holds it: RG 6, WZ 12, GA 3, TR 22, saved 2024-03-01 12:00
// (45352.5 days since 1899-12-30), rows file "ESY7.csv", bytes in the unused places.
OwnRecordBytes HandMadeRecord() {
    OwnRecordBytes b{};
    b[0] = 6;
    b[1] = 12;
    b[2] = 3;
    b[4] = 22;
    b[5] = 0;
    // 45352.5 as little-endian IEEE 754 double: 0x40E6251000000000
    const uint8_t gesp[8] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x25, 0xE6, 0x40};
    std::memcpy(&b[8], gesp, 8);
    b[16] = 8;
    std::memcpy(&b[17], "ESY7.csv", 8);
    b[3] = 0x11;  // the unused bytes: not read, but kept
    b[6] = 0x22;
    b[7] = 0x33;
    b[25] = 'X';
    b[271] = 0x44;
    return b;
}

TEST(OwnRecord, DecodesTheByteLayout) {
    const TEigSysteme s = DecodeOwnRecord(HandMadeRecord());
    EXPECT_EQ(s.RG, 6);
    EXPECT_EQ(s.WZ, 12);
    EXPECT_EQ(s.GA, 3);
    EXPECT_EQ(s.TR, 22);
    EXPECT_DOUBLE_EQ(s.gesp, 45352.5);
    EXPECT_EQ(s.fn, "ESY7.csv");
}

// A record read from the file is written back byte for byte, its unused bytes included; a
// record the program makes has zeros there.
TEST(OwnRecord, ReadRecordIsWrittenBackByteForByte) {
    const OwnRecordBytes read = HandMadeRecord();
    EXPECT_EQ(EncodeOwnRecord(DecodeOwnRecord(read)), read);

    TEigSysteme made = DecodeOwnRecord(read);
    made.stored.reset();
    OwnRecordBytes zeros = read;
    zeros[3] = zeros[6] = zeros[7] = zeros[25] = zeros[271] = 0;
    EXPECT_EQ(EncodeOwnRecord(made), zeros);
}

// A changed field is written into the kept bytes; a changed name replaces the old one whole.
TEST(OwnRecord, ChangedFieldsGoIntoTheKeptBytes) {
    TEigSysteme s = DecodeOwnRecord(HandMadeRecord());
    s.GA = 4;
    s.fn = "E1.csv";
    const OwnRecordBytes bytes = EncodeOwnRecord(s).value();
    EXPECT_EQ(bytes[2], 4);
    EXPECT_EQ(bytes[3], 0x11);
    EXPECT_EQ(bytes[6], 0x22);
    EXPECT_EQ(bytes[16], 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[17]), 8),
              std::string("E1.csv\0\0", 8));
    EXPECT_EQ(bytes[25], 'X');
    EXPECT_EQ(bytes[271], 0x44);
    EXPECT_EQ(DecodeOwnRecord(bytes), s);
}

// A name read in a code page other than the program's own (here UTF-8 bytes where the
// program writes Windows-1252) keeps its bytes, so the record still names its file.
TEST(OwnRecord, NameBytesAsReadAreKept) {
    OwnRecordBytes b = HandMadeRecord();
    const char name[] = "\xC3\xBC.csv";  // "ü.csv" in UTF-8
    b[16] = 6;
    std::memcpy(&b[17], name, 6);
    EXPECT_EQ(EncodeOwnRecord(DecodeOwnRecord(b)), b);
}

TEST(OwnRecord, RowCountUsesBothBytes) {
    TEigSysteme s;
    s.TR = 0x1234;
    s.fn = "a";
    const auto bytes = EncodeOwnRecord(s).value();
    EXPECT_EQ(bytes[4], 0x34);
    EXPECT_EQ(bytes[5], 0x12);
    EXPECT_EQ(DecodeOwnRecord(bytes).TR, 0x1234);
}

TEST(OwnRecord, NameInWindows1252IsReadAsText) {
    OwnRecordBytes b = HandMadeRecord();
    b[16] = 5;
    std::memcpy(&b[17],
                "M\xFC"
                "ll",
                4);  // "Müll" in Windows-1252
    b[21] = 0;
    b[16] = 4;
    EXPECT_EQ(DecodeOwnRecord(b).fn, "M\xC3\xBCll");
}

// Found by fuzzing: a name that begins with the bytes of a byte-order mark lost them when read,
// so the record named another rows file than the one it was written with. (Where the ANSI code
// page is Windows-1252 such a name cannot be written at all.)
#ifndef _WIN32
TEST(OwnRecord, NameBeginningWithByteOrderMarkBytesIsKept) {
    TEigSysteme s;
    s.fn =
        "\xEF\xBB\xBF"
        "ESY1.csv";
    EXPECT_EQ(DecodeOwnRecord(EncodeOwnRecord(s).value()).fn, s.fn);
}
#endif

TEST(OwnRecord, NameLongerThan255BytesIsRefused) {
    TEigSysteme s;
    s.fn = std::string(255, 'a');
    EXPECT_TRUE(EncodeOwnRecord(s).has_value());
    s.fn += 'a';
    EXPECT_FALSE(EncodeOwnRecord(s).has_value());
}

}  // namespace
}  // namespace kombora

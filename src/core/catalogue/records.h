#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kombora {

// One catalogue entry.
struct TSysteme {
    uint8_t RG = 0;   // numbers per row, bank numbers not included
    uint8_t WZ = 0;   // pool size: rows use design numbers 1..WZ
    uint8_t GA = 0;   // guarantee; 0 = none, GA == RG for a full system
    uint16_t TR = 0;  // number of rows

    friend bool operator==(const TSysteme&, const TSysteme&) = default;
};

inline constexpr std::size_t kOwnRecordSize = 272;
using OwnRecordBytes = std::array<uint8_t, kOwnRecordSize>;

// One own system, as kept in the own-systems list and in the index file.
struct TEigSysteme {
    uint8_t RG = 0;
    uint8_t WZ = 0;
    uint8_t GA = 0;
    uint16_t TR = 0;
    double gesp = 0.0;  // time of saving: days since 1899-12-30 plus the fraction of the day
    std::string fn;     // rows-file name in the own-systems folder, UTF-8
    // The record as it was read from the index file; empty for a record the program made.
    // Writing the record back keeps its unused bytes (byte 3, bytes 6 and 7, the bytes after
    // the name) and the name's own bytes exactly as they were read.
    std::optional<OwnRecordBytes> stored{};

    // Records are equal when their fields are; where they were read from does not count.
    friend bool operator==(const TEigSysteme& a, const TEigSysteme& b) {
        return a.RG == b.RG && a.WZ == b.WZ && a.GA == b.GA && a.TR == b.TR && a.gesp == b.gesp &&
               a.fn == b.fn;
    }
};

// The 272-byte little-endian file record. The file name is written as one length byte and
// the name in the ANSI code page; nullopt when the name does not fit 255 bytes. A record read
// from the file (`stored`) keeps the bytes that hold no field, and the bytes of its name
// while the name is unchanged; a new record has zeros there.
std::optional<OwnRecordBytes> EncodeOwnRecord(const TEigSysteme& system);

// Reads a record written by EncodeOwnRecord (or by an earlier version of the program); the
// name is accepted in UTF-8 or Windows-1252. The bytes are kept in `stored`.
TEigSysteme DecodeOwnRecord(std::span<const uint8_t, kOwnRecordSize> bytes);

}  // namespace kombora

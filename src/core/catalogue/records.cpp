#include "catalogue/records.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "io/text_encoding.h"

namespace kombora {

namespace {

void PutU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t GetU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void PutF64(uint8_t* p, double v) {
    const auto bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
}

double GetF64(const uint8_t* p) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= uint64_t{p[i]} << (8 * i);
    return std::bit_cast<double>(bits);
}

// The rows-file name of a record, as UTF-8.
std::string NameOf(std::span<const uint8_t, kOwnRecordSize> bytes) {
    const std::size_t length = bytes[16];
    return AnsiFieldToUtf8(std::string_view(reinterpret_cast<const char*>(&bytes[17]), length));
}

}  // namespace

std::optional<OwnRecordBytes> EncodeOwnRecord(const TEigSysteme& system) {
    OwnRecordBytes bytes = system.stored.value_or(OwnRecordBytes{});
    // The name as it was read stays byte for byte (whatever code page wrote it); a new or
    // changed name is written in the ANSI code page.
    const bool nameAsRead = system.stored && NameOf(*system.stored) == system.fn;
    if (!nameAsRead) {
        const std::string name = Utf8ToAnsi(system.fn);
        if (name.size() > 255) return std::nullopt;
        // The rest of a longer name read before does not stay behind the new one.
        const std::size_t before = bytes[16];
        for (std::size_t i = name.size(); i < before; ++i) bytes[17 + i] = 0;
        bytes[16] = static_cast<uint8_t>(name.size());
        std::memcpy(&bytes[17], name.data(), name.size());
    }
    bytes[0] = system.RG;
    bytes[1] = system.WZ;
    bytes[2] = system.GA;
    PutU16(&bytes[4], system.TR);
    PutF64(&bytes[8], system.gesp);
    return bytes;
}

TEigSysteme DecodeOwnRecord(std::span<const uint8_t, kOwnRecordSize> bytes) {
    TEigSysteme system;
    system.RG = bytes[0];
    system.WZ = bytes[1];
    system.GA = bytes[2];
    system.TR = GetU16(&bytes[4]);
    system.gesp = GetF64(&bytes[8]);
    system.fn = NameOf(bytes);
    std::copy(bytes.begin(), bytes.end(), system.stored.emplace().begin());
    return system;
}

}  // namespace kombora

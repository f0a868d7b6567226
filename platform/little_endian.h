// Numbers written low byte first, as the WAV and Windows icon formats keep
// them, onto the end of a string or a byte vector.
#pragma once

#include <cstdint>

template <typename Bytes>
void putLittleEndian(Bytes& out, std::uint32_t value, int byteCount) {
    using Byte = typename Bytes::value_type;
    for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<Byte>(value >> (8 * i) & 0xff));
}

template <typename Bytes>
void put16(Bytes& out, std::uint32_t value) {
    putLittleEndian(out, value, 2);
}

template <typename Bytes>
void put32(Bytes& out, std::uint32_t value) {
    putLittleEndian(out, value, 4);
}

// A zlib stream (RFC 1950) of one deflate block (RFC 1951) with the fixed
// Huffman codes, its repeats found by a greedy search through the last 32 KiB.
// Plain and fast, and small enough for screens that are mostly one colour.
// The same bytes give the same stream on every platform.
//
// Data in rows of `rowLength` bytes (a picture's) are also looked up a row
// back, where a picture repeats itself most.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data, std::size_t rowLength = 0);

// Building blocks of the help file: little-endian fields, the compressed
// integers of topic records, and the B+ trees that index the file.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace hlpc {

using Bytes = std::vector<std::uint8_t>;

void putU8(Bytes& b, std::uint8_t v);
void putU16(Bytes& b, std::uint16_t v);
void putU32(Bytes& b, std::uint32_t v);
inline void putS16(Bytes& b, std::int16_t v) { putU16(b, static_cast<std::uint16_t>(v)); }
inline void putS32(Bytes& b, std::int32_t v) { putU32(b, static_cast<std::uint32_t>(v)); }
void putBytes(Bytes& b, std::string_view s);
void putStringz(Bytes& b, std::string_view s);
void patchU32(Bytes& b, std::size_t at, std::uint32_t v);

// Compressed integers; each throws std::out_of_range outside its range:
// cushort 0..32767, csshort -16384..16383, culong 0..2^31-1,
// cslong -2^30..2^30-1.
void putCushort(Bytes& b, std::int32_t v);
void putCsshort(Bytes& b, std::int32_t v);
void putCulong(Bytes& b, std::uint32_t v);
void putCslong(Bytes& b, std::int32_t v);

struct BTreeKind {
    std::uint16_t flags;
    std::uint16_t pageSize;
    const char* structure;  // at most 15 characters
};
inline constexpr BTreeKind kDirectoryTree{0x0402, 0x0400, "z4"};
inline constexpr BTreeKind kContextTree{0x0002, 0x0800, "L4"};
inline constexpr BTreeKind kTitleTree{0x0002, 0x0800, "Lz"};
inline constexpr BTreeKind kKeywordTree{0x0002, 0x0800, "F24"};

// The text fields of a window definition (|SYSTEM record 6), NUL-terminated inside their
// size; the record holds 90 bytes.
inline constexpr std::size_t kWindowTypeSize = 10, kWindowNameSize = 9, kWindowCaptionSize = 51;
inline constexpr std::size_t kWindowRecordSize = 90;

struct BTreeEntry {
    Bytes entry;  // the whole leaf entry
    Bytes key;    // its key, as index pages store it
};

struct BTreeLeaf {
    std::uint32_t firstEntry;  // index of the page's first entry
    std::uint16_t page;
};

struct BuiltBTree {
    Bytes bytes;  // header and pages: the internal file's contents
    std::vector<BTreeLeaf> leaves;
    int levels = 1;
    int pages = 1;
};

// Builds a tree over entries that the caller has sorted in the tree's order.
// Leaves are filled in order, then index levels over them until one page,
// the root, remains. Throws std::length_error if an entry cannot fit a page.
BuiltBTree buildBTree(const BTreeKind& kind, const std::vector<BTreeEntry>& entries);

}  // namespace hlpc

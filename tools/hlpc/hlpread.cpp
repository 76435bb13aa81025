#include "hlpread.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>

#include "codepage.h"
#include "contexthash.h"
#include "hlpformat.h"

namespace hlpread {
namespace {

std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

// A structure that cannot be read on; ends the reading of one internal file.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Bounds-checked little-endian reads.
class Cursor {
public:
    Cursor(const std::uint8_t* data, std::size_t size, std::string where)
        : data_(data), size_(size), where_(std::move(where)) {}
    Cursor(const Bytes& b, std::string where) : Cursor(b.data(), b.size(), std::move(where)) {}

    std::size_t at() const { return at_; }
    std::size_t size() const { return size_; }
    std::size_t left() const { return size_ - at_; }
    void seek(std::size_t to) {
        if (to > size_) fail("position beyond the end");
        at_ = to;
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw Malformed(where_ + ": " + what + " (at byte " + std::to_string(at_) + ")");
    }

    std::uint8_t u8() {
        need(1);
        return data_[at_++];
    }
    std::uint8_t peek() {
        need(1);
        return data_[at_];
    }
    std::uint16_t u16() {
        need(2);
        std::uint16_t v = static_cast<std::uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    std::uint32_t u32() {
        need(4);
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | data_[at_ + i];
        at_ += 4;
        return v;
    }
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t s32() { return static_cast<std::int32_t>(u32()); }
    std::string stringz() {
        std::size_t end = at_;
        while (end < size_ && data_[end] != 0) ++end;
        if (end >= size_) fail("string without its terminating NUL");
        std::string s(reinterpret_cast<const char*>(data_ + at_), end - at_);
        at_ = end + 1;
        return s;
    }
    std::string chars(std::size_t n) {
        need(n);
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }

    int cushort() {
        if ((peek() & 1) == 0) return u8() >> 1;
        return u16() >> 1;
    }
    int csshort() {
        if ((peek() & 1) == 0) return (u8() >> 1) - 64;
        return (u16() >> 1) - 16384;
    }
    std::int32_t cslong() {
        if ((peek() & 1) == 0) return static_cast<std::int32_t>(u16() >> 1) - 16384;
        return static_cast<std::int32_t>(u32() >> 1) - (1 << 30);
    }

private:
    void need(std::size_t n) const {
        if (at_ + n > size_) fail("structure runs past the end");
    }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::string where_;
};

// ---------------------------------------------------------------------------
// B+ trees

struct TreeKind {
    const char* name;
    std::uint16_t flags, pageSize;
    const char* structure;
    // Reads one leaf entry; returns its key bytes.
    std::function<std::string(Cursor&)> leafEntry;
    // Reads one index key.
    std::function<std::string(Cursor&)> indexKey;
    // Order of keys: <0, 0, >0.
    std::function<int(const std::string&, const std::string&)> compare;
};

struct LeafEntry {
    std::string key;
    std::size_t begin, end;  // bytes of the entry inside the tree's contents
    int page;
};

std::uint32_t keyU32(const std::string& k) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(k[static_cast<std::size_t>(i)]);
    return v;
}

int compareBytes(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) {
                                            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                        })
               ? -1
               : (a == b ? 0 : 1);
}

std::string keyStringz(Cursor& c) { return c.stringz(); }
std::string keyFour(Cursor& c) { return c.chars(4); }

// Walks a whole tree: every page from the root down, the leaf chain, the
// order of the keys, the index keys, the free-byte counts and the padding;
// then searches every key from the root as a viewer does. Returns the
// entries in key order.
std::vector<LeafEntry> walkTree(const Bytes& data, const TreeKind& kind, TreeInfo& info,
                                std::vector<std::string>& problems) {
    std::vector<LeafEntry> entries;
    std::string where = kind.name;
    auto problem = [&](const std::string& p) { problems.push_back(where + ": " + p); };
    Cursor h(data, where);
    if (h.u16() != 0x293B) h.fail("not a B+ tree (magic)");
    std::uint16_t flags = h.u16();
    std::uint16_t pageSize = h.u16();
    std::string structure = h.chars(16);
    std::int16_t zero = h.s16();
    h.s16();  // page splits: informational
    std::int16_t root = h.s16();
    std::int16_t minusOne = h.s16();
    std::int16_t pages = h.s16();
    std::int16_t levels = h.s16();
    std::int32_t total = h.s32();
    if (flags != kind.flags) problem("flags " + hex(flags));
    if (pageSize != kind.pageSize) problem("page size " + std::to_string(pageSize));
    std::string expected(16, '\0');
    std::memcpy(&expected[0], kind.structure, std::strlen(kind.structure));
    if (structure != expected) problem("structure string is not \"" + std::string(kind.structure) + "\"");
    if (zero != 0 || minusOne != -1) problem("reserved header fields");
    if (pageSize == 0 || pages < 1 || levels < 1) h.fail("no pages");
    if (38 + static_cast<std::size_t>(pages) * pageSize != data.size())
        h.fail("size is not the header and " + std::to_string(pages) + " pages");
    if (root < 0 || root >= pages) h.fail("root page out of range");
    info.pages = pages;
    info.levels = levels;
    info.root = root;
    info.entries = total;

    auto pageAt = [&](int p) { return 38 + static_cast<std::size_t>(p) * pageSize; };
    std::vector<int> visits(static_cast<std::size_t>(pages), 0);
    struct Leaf {
        int page, prev, next;
    };
    std::vector<Leaf> leaves;

    auto checkPadding = [&](const Cursor& c, int page, std::size_t end) {
        for (std::size_t i = c.at(); i < end; ++i)
            if (data[pageAt(page) + i] != 0) {
                problem("page " + std::to_string(page) + " has bytes after its entries");
                return;
            }
    };

    // Returns the first key stored below page p.
    std::function<std::string(int, int)> walk = [&](int p, int level) -> std::string {
        if (p < 0 || p >= pages) throw Malformed(where + ": child page " + std::to_string(p) + " out of range");
        if (++visits[static_cast<std::size_t>(p)] > 1)
            throw Malformed(where + ": page " + std::to_string(p) + " is reached twice");
        Cursor c(data.data() + pageAt(p), pageSize, where + " page " + std::to_string(p));
        std::uint16_t unused = c.u16();
        std::int16_t count = c.s16();
        if (level == 1) {
            std::int16_t prev = c.s16(), next = c.s16();
            leaves.push_back({p, prev, next});
            if (count < 0 || (count == 0 && pages > 1)) problem("leaf page " + std::to_string(p) + " is empty");
            std::string first;
            for (int i = 0; i < count; ++i) {
                std::size_t begin = pageAt(p) + c.at();
                std::string key = kind.leafEntry(c);
                if (i == 0) first = key;
                entries.push_back({key, begin, pageAt(p) + c.at(), p});
            }
            if (unused != pageSize - c.at())
                problem("leaf page " + std::to_string(p) + " gives " + std::to_string(unused) +
                        " free bytes, has " + std::to_string(pageSize - c.at()));
            checkPadding(c, p, pageSize);
            return first;
        }
        std::int16_t firstChild = c.s16();
        if (count < 1) problem("index page " + std::to_string(p) + " has no keys");
        std::vector<std::pair<std::string, int>> pairs;
        for (int i = 0; i < count; ++i) {
            std::string key = kind.indexKey(c);
            pairs.push_back({key, c.u16()});
        }
        if (unused != pageSize - c.at())
            problem("index page " + std::to_string(p) + " gives " + std::to_string(unused) +
                    " free bytes, has " + std::to_string(pageSize - c.at()));
        checkPadding(c, p, pageSize);
        std::string first = walk(firstChild, level - 1);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (i > 0 && kind.compare(pairs[i - 1].first, pairs[i].first) >= 0)
                problem("index page " + std::to_string(p) + " keys out of order");
            std::string childFirst = walk(pairs[i].second, level - 1);
            if (childFirst != pairs[i].first)
                problem("index page " + std::to_string(p) + " key " + std::to_string(i) +
                        " is not the first key of its child page " + std::to_string(pairs[i].second));
        }
        return first;
    };
    walk(root, levels);

    for (int p = 0; p < pages; ++p)
        if (visits[static_cast<std::size_t>(p)] == 0) problem("page " + std::to_string(p) + " is not reachable");
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        int prev = i == 0 ? -1 : leaves[i - 1].page;
        int next = i + 1 < leaves.size() ? leaves[i + 1].page : -1;
        if (leaves[i].prev != prev || leaves[i].next != next)
            problem("leaf page " + std::to_string(leaves[i].page) + " has a wrong previous or next link");
        info.leafPages.push_back(leaves[i].page);
    }
    if (static_cast<std::size_t>(total) != entries.size())
        problem("header counts " + std::to_string(total) + " entries, pages hold " + std::to_string(entries.size()));
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (kind.compare(entries[i - 1].key, entries[i].key) >= 0) {
            problem("entries " + std::to_string(i - 1) + " and " + std::to_string(i) + " are out of order");
            break;
        }

    // Search every key from the root: index pages by "last key not above",
    // then the leaf.
    for (const LeafEntry& e : entries) {
        int p = root;
        for (int level = levels; level > 1; --level) {
            Cursor c(data.data() + pageAt(p), pageSize, where);
            c.u16();
            int count = c.s16();
            int child = c.s16();
            for (int i = 0; i < count; ++i) {
                std::string key = kind.indexKey(c);
                int page = c.u16();
                if (kind.compare(key, e.key) <= 0) child = page;
                else break;
            }
            p = child;
        }
        if (p != e.page) {
            problem("searching for an entry of leaf page " + std::to_string(e.page) + " ends on page " +
                    std::to_string(p));
            break;
        }
    }
    return entries;
}

// ---------------------------------------------------------------------------
// The reader

struct Record {
    std::uint32_t pos;
    std::size_t block, offsetInBlock;
    std::uint32_t blockSize, dataLen2, dataLen1;
    std::int32_t prev, next;
    std::uint8_t type;
    Bytes ld1, ld2;
    std::uint32_t chars = 0;  // TOPICOFFSET at the record
};

class Reader {
public:
    Reader(const Bytes& file, HelpFile& out) : file_(file), out_(out) {}
    void run();

private:
    void problem(const std::string& p) { out_.problems.push_back(p); }
    Bytes internal(const std::string& name);
    void readDirectory();
    void readSystem(const Bytes& b);
    void readFont(const Bytes& b);
    void readTopic(const Bytes& b);
    void readTextRecord(const Record& r, Topic& topic, bool nonScrolling);
    void readContext(const Bytes& b);
    void readTitles(const Bytes& b);
    void readKeywords(const Bytes& tree, const Bytes& data, const Bytes* map);
    void readContextMap(const Bytes& b);
    void checkReferences();
    bool isTopicOffset(std::uint32_t off) const { return out_.topicAt(off) != nullptr; }

    const Bytes& file_;
    HelpFile& out_;
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> files_;  // name -> (offset, used size)
    std::vector<std::pair<std::uint32_t, std::string>> jumps_;  // hash, where
    std::vector<std::pair<std::uint16_t, std::string>> fontUses_;
};

void Reader::run() {
    try {
        Cursor c(file_, "file header");
        if (c.u32() != 0x00035F3F) c.fail("not a help file (magic)");
        std::uint32_t dirAt = c.u32();
        std::int32_t freeBlock = c.s32();
        std::uint32_t size = c.u32();
        if (freeBlock != -1) problem("file header: first free block is not -1");
        if (size != file_.size())
            problem("file header: gives the size " + std::to_string(size) + ", the file has " +
                    std::to_string(file_.size()));
        (void)dirAt;
        readDirectory();
    } catch (const Malformed& e) {
        problem(e.what());
        return;
    }

    auto guarded = [&](const char* name, const std::function<void()>& f) {
        try {
            f();
        } catch (const Malformed& e) {
            problem(e.what());
        } catch (const std::exception& e) {
            problem(std::string(name) + ": " + e.what());
        }
    };
    for (const char* required : {"|SYSTEM", "|FONT", "|TOPIC", "|CONTEXT", "|TTLBTREE"})
        if (!files_.count(required)) problem(std::string("the file has no ") + required);
    static const std::set<std::string> known = {"|SYSTEM", "|FONT", "|TOPIC", "|CONTEXT", "|TTLBTREE",
                                                "|KWBTREE", "|KWDATA", "|KWMAP", "|CTXOMAP"};
    for (const auto& f : files_)
        if (!known.count(f.first)) problem("unexpected internal file " + f.first);

    guarded("|FONT", [&] { if (files_.count("|FONT")) readFont(internal("|FONT")); });
    guarded("|TOPIC", [&] { if (files_.count("|TOPIC")) readTopic(internal("|TOPIC")); });
    guarded("|SYSTEM", [&] { if (files_.count("|SYSTEM")) readSystem(internal("|SYSTEM")); });
    guarded("|CONTEXT", [&] { if (files_.count("|CONTEXT")) readContext(internal("|CONTEXT")); });
    guarded("|TTLBTREE", [&] { if (files_.count("|TTLBTREE")) readTitles(internal("|TTLBTREE")); });
    guarded("|KWBTREE", [&] {
        bool tree = files_.count("|KWBTREE"), data = files_.count("|KWDATA");
        if (tree != data) problem("|KWBTREE and |KWDATA come only together");
        if (tree && data) {
            Bytes map;
            bool hasMap = files_.count("|KWMAP");
            if (hasMap) map = internal("|KWMAP");
            readKeywords(internal("|KWBTREE"), internal("|KWDATA"), hasMap ? &map : nullptr);
        }
    });
    guarded("|CTXOMAP", [&] { if (files_.count("|CTXOMAP")) readContextMap(internal("|CTXOMAP")); });
    checkReferences();
}

Bytes Reader::internal(const std::string& name) {
    auto [offset, used] = files_.at(name);
    return Bytes(file_.begin() + offset + 9, file_.begin() + offset + 9 + used);
}

void Reader::readDirectory() {
    Cursor c(file_, "file header");
    c.seek(4);
    std::uint32_t dirAt = c.u32();
    auto fileHeader = [&](std::uint32_t at, const std::string& name) {
        Cursor h(file_, name + " FILEHEADER");
        h.seek(at);
        std::uint32_t reserved = h.u32();
        std::uint32_t used = h.u32();
        h.u8();
        if (static_cast<std::uint64_t>(used) + 9 > reserved)
            problem(name + ": reserved space " + std::to_string(reserved) + " is less than its size + 9");
        if (static_cast<std::uint64_t>(at) + reserved > file_.size()) h.fail("runs past the end of the file");
        return std::make_pair(reserved, used);
    };
    auto [dirReserved, dirUsed] = fileHeader(dirAt, "directory");
    Bytes dir(file_.begin() + dirAt + 9, file_.begin() + dirAt + 9 + dirUsed);
    TreeKind kind{"directory", 0x0402, 0x0400, "z4",
                  [](Cursor& c) {
                      std::string k = c.stringz();
                      c.u32();
                      return k;
                  },
                  keyStringz, compareBytes};
    TreeInfo info;
    std::vector<LeafEntry> entries = walkTree(dir, kind, info, out_.problems);
    out_.trees["directory"] = info;

    // The internal files and the directory cover the file without gaps.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans = {{dirAt, dirReserved}};
    for (const LeafEntry& e : entries) {
        Cursor ec(dir.data() + e.begin, e.end - e.begin, "directory entry");
        std::string name = ec.stringz();
        std::uint32_t at = ec.u32();
        auto [reserved, used] = fileHeader(at, name);
        files_[name] = {at, used};
        out_.directory[name] = at;
        spans.push_back({at, reserved});
    }
    std::sort(spans.begin(), spans.end());
    std::uint64_t expect = 16;
    for (const auto& [at, reserved] : spans) {
        if (at != expect) problem("internal files leave a gap or overlap at byte " + std::to_string(expect));
        expect = static_cast<std::uint64_t>(at) + reserved;
    }
    if (expect != file_.size()) problem("bytes after the last internal file");
}

void Reader::readSystem(const Bytes& b) {
    Cursor c(b, "|SYSTEM");
    if (c.u16() != 0x036C) c.fail("magic");
    out_.minorVersion = c.u16();
    if (c.u16() != 1) problem("|SYSTEM: major version is not 1");
    out_.time = c.u32();
    std::uint16_t flags = c.u16();
    if (out_.minorVersion != 33 && out_.minorVersion != 21)
        problem("|SYSTEM: minor version " + std::to_string(out_.minorVersion));
    if (flags != 0) problem("|SYSTEM: flags " + hex(flags) + ": only uncompressed files are read");
    bool sawTitle = false;
    while (c.left() > 0) {
        std::uint16_t type = c.u16();
        std::uint16_t size = c.u16();
        if (size > c.left()) c.fail("record " + std::to_string(type) + " runs past the end");
        Cursor r(b.data() + c.at(), size, "|SYSTEM record " + std::to_string(type));
        c.seek(c.at() + size);
        auto text = [&] {
            std::string s = r.stringz();
            if (r.left() != 0) problem("|SYSTEM record " + std::to_string(type) + ": bytes after its text");
            return s;
        };
        switch (type) {
            case 1: out_.title = text(); sawTitle = true; break;
            case 2: out_.copyright = text(); break;
            case 3:
                out_.contentsTopic = r.u32();
                if (r.left() != 0) problem("|SYSTEM record 3: size " + std::to_string(size));
                break;
            case 4: out_.macros.push_back(text()); break;
            case 6: {
                if (size != hlpc::kWindowRecordSize) {
                    problem("|SYSTEM record 6: size " + std::to_string(size));
                    break;
                }
                HelpFile::Window w;
                w.flags = r.u16();
                auto field = [&](std::size_t n, const char* what) {
                    std::string f;
                    for (std::size_t i = 0; i < n; ++i) f += static_cast<char>(r.u8());
                    const std::size_t end = f.find('\0');
                    if (end == std::string::npos) problem(std::string("|SYSTEM record 6: the ") + what + " has no NUL");
                    return f.substr(0, end);
                };
                w.type = field(hlpc::kWindowTypeSize, "type");
                w.name = field(hlpc::kWindowNameSize, "name");
                w.caption = field(hlpc::kWindowCaptionSize, "caption");
                out_.windows.push_back(w);
                break;
            }
            case 9:
                if (size != 10) problem("|SYSTEM record 9: size " + std::to_string(size));
                break;
            case 11:
                if (size < 1 || r.u8() != 0) problem("|SYSTEM record 11: character set is not ANSI");
                break;
            default: problem("|SYSTEM: unexpected record type " + std::to_string(type));
        }
    }
    if (!sawTitle) problem("|SYSTEM: no title record");
}

void Reader::readFont(const Bytes& b) {
    Cursor c(b, "|FONT");
    std::uint16_t faces = c.u16();
    std::uint16_t descriptors = c.u16();
    std::uint16_t facesAt = c.u16();
    std::uint16_t descriptorsAt = c.u16();
    if (faces == 0) c.fail("no face names");
    if (facesAt != 8) problem("|FONT: face names are not at 8, the simple descriptor format");
    if (descriptorsAt < facesAt || (descriptorsAt - facesAt) % faces != 0) c.fail("face name slots");
    std::size_t slot = static_cast<std::size_t>(descriptorsAt - facesAt) / faces;
    if (b.size() != descriptorsAt + 11u * descriptors)
        problem("|FONT: size " + std::to_string(b.size()) + " does not match its descriptors");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < faces; ++i) {
        c.seek(facesAt + i * slot);
        std::string s = c.chars(slot);
        names.push_back(s.substr(0, s.find('\0')));
    }
    c.seek(descriptorsAt);
    for (std::size_t i = 0; i < descriptors; ++i) {
        Font f;
        f.attributes = c.u8();
        f.halfPoints = c.u8();
        f.family = c.u8();
        std::uint16_t face = c.u16();
        f.red = c.u8();
        f.green = c.u8();
        f.blue = c.u8();
        c.u8(), c.u8(), c.u8();
        if (face >= names.size()) problem("|FONT: descriptor " + std::to_string(i) + " names face " + std::to_string(face));
        else f.face = names[face];
        if (f.halfPoints == 0) problem("|FONT: descriptor " + std::to_string(i) + " has size 0");
        out_.fonts.push_back(f);
    }
}

void Reader::readTopic(const Bytes& b) {
    constexpr std::size_t kBlock = 4096, kHeader = 12, kData = kBlock - kHeader;
    if (b.empty() || b.size() % kBlock != 0)
        problem("|TOPIC: size " + std::to_string(b.size()) + " is not a whole number of 4 KB blocks");
    std::size_t blocks = (b.size() + kBlock - 1) / kBlock;
    out_.topicBlocks = blocks;
    if (blocks == 0) throw Malformed("|TOPIC: empty");

    struct BlockHeader {
        std::int32_t lastInPrevious, first, lastHeaderBefore;
    };
    std::vector<BlockHeader> headers;
    for (std::size_t k = 0; k < blocks; ++k) {
        Cursor c(b.data() + k * kBlock, std::min(kBlock, b.size() - k * kBlock), "|TOPIC block " + std::to_string(k));
        headers.push_back({c.s32(), c.s32(), c.s32()});
    }

    // Follow the chain of records.
    std::vector<Record> recs;
    std::int32_t pos = headers[0].first;
    std::int32_t prevPos = -1;
    std::size_t guard = b.size() / 21 + 1;
    while (pos != -1) {
        if (recs.size() > guard) throw Malformed("|TOPIC: the chain of records does not end");
        Record r;
        r.pos = static_cast<std::uint32_t>(pos);
        r.block = r.pos / 0x4000;
        std::size_t inBlock = r.pos % 0x4000;
        if (pos < 0 || r.block >= blocks || inBlock < kHeader || inBlock + 21 > kBlock)
            throw Malformed("|TOPIC: record position " + hex(r.pos) + " is outside the blocks");
        r.offsetInBlock = inBlock - kHeader;
        if (prevPos != -1 && pos <= prevPos) throw Malformed("|TOPIC: records do not follow each other in order");
        Cursor c(b.data() + r.block * kBlock + inBlock, kBlock - inBlock, "|TOPIC record " + hex(r.pos));
        r.blockSize = c.u32();
        r.dataLen2 = c.u32();
        r.prev = c.s32();
        r.next = c.s32();
        r.dataLen1 = c.u32();
        r.type = c.u8();
        if (r.dataLen1 < 21 || r.blockSize != r.dataLen1 + r.dataLen2)
            throw Malformed("|TOPIC record " + hex(r.pos) + ": BlockSize, DataLen1 and DataLen2 disagree");
        if (r.offsetInBlock + r.blockSize > kData)
            throw Malformed("|TOPIC record " + hex(r.pos) + ": crosses the end of its block");
        if (r.prev != prevPos)
            problem("|TOPIC record " + hex(r.pos) + ": PrevBlock " + hex(static_cast<std::uint32_t>(r.prev)) +
                    " is not the previous record");
        r.ld1.assign(b.begin() + r.block * kBlock + inBlock + 21, b.begin() + r.block * kBlock + inBlock + r.dataLen1);
        r.ld2.assign(b.begin() + r.block * kBlock + inBlock + r.dataLen1,
                     b.begin() + r.block * kBlock + inBlock + r.blockSize);
        prevPos = pos;
        pos = r.next;
        recs.push_back(std::move(r));
    }
    if (recs.empty()) throw Malformed("|TOPIC: no records");

    // Block headers, packing, padding and the character counts.
    std::size_t i = 0;
    std::int32_t lastHeader = 0;
    std::uint32_t chars = 0;
    for (std::size_t k = 0; k < blocks; ++k) {
        std::string where = "|TOPIC block " + std::to_string(k);
        if (i >= recs.size() || recs[i].block != k) {
            problem(where + ": holds no record");
            continue;
        }
        std::int32_t expectPrev = k == 0 ? -1 : static_cast<std::int32_t>(recs[i - 1].pos);
        std::int32_t expectHeader = k == 0 ? 0 : lastHeader;
        if (headers[k].lastInPrevious != expectPrev) problem(where + ": wrong last record of the previous block");
        if (headers[k].first != static_cast<std::int32_t>(recs[i].pos)) problem(where + ": wrong first record");
        if (headers[k].lastHeaderBefore != expectHeader) problem(where + ": wrong last topic header before it");
        std::size_t used = 0;
        chars = 0;
        for (; i < recs.size() && recs[i].block == k; ++i) {
            if (recs[i].offsetInBlock != used) problem("|TOPIC record " + hex(recs[i].pos) + ": not packed after the one before");
            used = recs[i].offsetInBlock + recs[i].blockSize;
            recs[i].chars = static_cast<std::uint32_t>(k * 0x8000 + chars);
            if (recs[i].type == 0x20) chars += static_cast<std::uint32_t>(recs[i].dataLen2);
            if (recs[i].type == 0x02) lastHeader = static_cast<std::int32_t>(recs[i].pos);
        }
        std::size_t end = std::min(b.size(), (k + 1) * kBlock);
        for (std::size_t at = k * kBlock + kHeader + used; at < end; ++at)
            if (b[at] != 0) {
                problem(where + ": bytes after its last record");
                break;
            }
    }

    // Topics: a header, its title record, its text records; then the trailer.
    if (recs.front().type != 0x02) throw Malformed("|TOPIC: the first record is not a topic header");
    if (recs.back().type != 0x02 || !recs.back().ld2.empty())
        problem("|TOPIC: the last record is not the empty trailer");
    std::vector<std::size_t> heads;
    for (std::size_t k = 0; k < recs.size(); ++k)
        if (recs[k].type == 0x02) heads.push_back(k);
        else if (recs[k].type != 0x20)
            throw Malformed("|TOPIC record " + hex(recs[k].pos) + ": type " + std::to_string(recs[k].type) +
                            " is not read here");
    for (std::size_t t = 0; t < heads.size(); ++t) {
        const Record& h = recs[heads[t]];
        std::string where = "|TOPIC topic " + std::to_string(t);
        if (h.ld1.size() != 28) throw Malformed(where + ": header is not 28 bytes");
        Cursor c(h.ld1, where);
        std::uint32_t size = c.u32();
        Topic topic;
        topic.browseBack = c.s32();
        topic.browseForward = c.s32();
        topic.number = c.u32();
        std::int32_t nonScroll = c.s32(), scroll = c.s32(), nextTopic = c.s32();
        topic.pos = h.pos;
        topic.offset = h.chars;
        std::string title(h.ld2.begin(), h.ld2.end());
        std::size_t nul = title.find('\0');
        topic.title = title.substr(0, nul);
        if (topic.number != t) problem(where + ": topic number " + std::to_string(topic.number));
        std::size_t first = heads[t] + 1;
        std::size_t end = t + 1 < heads.size() ? heads[t + 1] : recs.size();
        bool trailer = t + 1 == heads.size();
        std::int32_t expectNext = trailer ? -1 : static_cast<std::int32_t>(recs[heads[t + 1]].pos);
        if (nextTopic != expectNext) problem(where + ": NextTopic is not the next topic header");
        std::uint32_t sum = 0;
        for (std::size_t k = first; k < end; ++k) sum += recs[k].blockSize;
        if (size != sum) problem(where + ": BlockSize " + std::to_string(size) + ", its records take " + std::to_string(sum));
        if (trailer) {
            if (nonScroll != -1 || scroll != -1 || topic.browseBack != -1 || topic.browseForward != -1)
                problem(where + ": the trailer links to records");
            if (first != end) problem(where + ": records after the trailer");
            continue;
        }
        if (first == end) problem(where + ": has no title record");
        // The records before Scroll form the title band; NonScroll is the first of them.
        std::size_t scrollAt = end;
        if (scroll != -1) {
            scrollAt = first;
            while (scrollAt < end && recs[scrollAt].pos != static_cast<std::uint32_t>(scroll)) ++scrollAt;
            if (scrollAt == end) problem(where + ": Scroll is not one of its records");
        }
        if (nonScroll == -1 ? scrollAt != first
                            : (first == end || recs[first].pos != static_cast<std::uint32_t>(nonScroll)))
            problem(where + ": NonScroll is not its first record");
        for (std::size_t k = first; k < end; ++k) readTextRecord(recs[k], topic, k < scrollAt);
        out_.topics.push_back(std::move(topic));
    }

    // Browse links, both ways.
    for (std::size_t t = 0; t < out_.topics.size(); ++t) {
        const Topic& topic = out_.topics[t];
        for (auto [link, back] : {std::make_pair(topic.browseForward, false), std::make_pair(topic.browseBack, true)}) {
            if (link == -1) continue;
            const Topic* other = out_.topicAt(static_cast<std::uint32_t>(link));
            if (!other) problem("|TOPIC topic " + std::to_string(t) + ": browse link to " + hex(static_cast<std::uint32_t>(link)) + " is no topic");
            else if ((back ? other->browseForward : other->browseBack) != static_cast<std::int32_t>(topic.offset))
                problem("|TOPIC topic " + std::to_string(t) + ": browse link is not answered by the other topic");
        }
    }
}

void Reader::readTextRecord(const Record& r, Topic& topic, bool nonScrolling) {
    std::string where = "|TOPIC record " + hex(r.pos);
    Cursor c(r.ld1, where + " LinkData1");
    std::int32_t topicSize = c.cslong();
    int topicLength = c.cushort();
    std::size_t restAt = c.at();
    if (topicSize != static_cast<std::int32_t>(r.ld1.size() - restAt))
        problem(where + ": TopicSize " + std::to_string(topicSize) + " is not the size of the rest of LinkData1");
    if (static_cast<std::size_t>(topicLength) != r.ld2.size())
        problem(where + ": TopicLength " + std::to_string(topicLength) + " is not the size of LinkData2");
    if (c.u8() != 0x00 || c.u8() != 0x80 || c.u16() != 0) problem(where + ": unexpected paragraph prefix");

    Paragraph format;
    format.flags = c.u16();
    constexpr std::uint16_t kKnown = 0x0002 | 0x0004 | 0x0008 | 0x0010 | 0x0020 | 0x0040 | 0x0100 | 0x0200 |
                                     0x0400 | 0x0800 | 0x1000;
    if (format.flags & ~kKnown) problem(where + ": unknown paragraph flags " + hex(format.flags));
    if (format.flags & 0x0002) format.spaceAbove = c.csshort();
    if (format.flags & 0x0004) format.spaceBelow = c.csshort();
    if (format.flags & 0x0008) format.lineSpacing = c.csshort();
    if (format.flags & 0x0010) format.leftIndent = c.csshort();
    if (format.flags & 0x0020) format.rightIndent = c.csshort();
    if (format.flags & 0x0040) format.firstIndent = c.csshort();
    if (format.flags & 0x0100) {
        c.u8();
        c.s16();
    }
    if (format.flags & 0x0200) {
        int n = c.csshort();
        if (n < 0 || n > 32) problem(where + ": " + std::to_string(n) + " tab stops");
        for (int i = 0; i < n && i < 32; ++i) {
            int stop = c.cushort();
            if (stop & 0x4000) c.cushort();
            format.tabStops.push_back(stop & 0x3FFF);
        }
    }

    Cursor text(r.ld2, where + " LinkData2");
    Paragraph para = format;
    std::vector<Paragraph>& into = nonScrolling ? topic.nonScrolling : topic.scrolling;
    std::uint16_t font = 0;
    bool fontSet = false, inJump = false, ended = false;
    Span jump;
    while (!ended) {
        std::string s = text.stringz();  // one string before each command
        if (!s.empty()) {
            if (!fontSet) problem(where + ": text before the first font command");
            if (inJump) {
                jump.text += s;
            } else {
                Span span;
                span.text = s;
                span.font = font;
                para.spans.push_back(span);
            }
        }
        std::uint8_t cmd = c.u8();
        switch (cmd) {
            case 0x80:
                font = c.u16();
                fontSet = true;
                fontUses_.push_back({font, where});
                break;
            case 0x81:
            case 0x83: {
                Span span;
                span.kind = cmd == 0x81 ? Span::Kind::LineBreak : Span::Kind::Tab;
                span.font = font;
                if (inJump) problem(where + ": line break or tab inside a hotspot");
                para.spans.push_back(span);
                break;
            }
            case 0x82:
                if (inJump) problem(where + ": paragraph ends inside a hotspot");
                into.push_back(std::move(para));
                para = format;
                break;
            case 0xE2:
            case 0xE3:
            case 0xE6:
            case 0xE7:
                if (inJump) problem(where + ": hotspot inside a hotspot");
                jump = Span{};
                jump.kind = Span::Kind::Jump;
                jump.hash = c.u32();
                jump.font = font;
                inJump = true;
                jumps_.push_back({jump.hash, where});
                break;
            case 0x89:
                if (!inJump) problem(where + ": end of a hotspot that was not started");
                else if (jump.text.empty()) problem(where + ": hotspot without text");
                para.spans.push_back(jump);
                inJump = false;
                break;
            case 0xFF:
                ended = true;
                if (!s.empty() || !para.spans.empty()) problem(where + ": text after the last paragraph end");
                break;
            default:
                c.fail("unknown command " + hex(cmd));
        }
    }
    if (c.left() != 0) problem(where + ": LinkData1 goes on after the end command");
    if (text.left() != 0) problem(where + ": LinkData2 holds more strings than there are commands");
}

void Reader::readContext(const Bytes& b) {
    TreeKind kind{"|CONTEXT", 0x0002, 0x0800, "L4",
                  [](Cursor& c) {
                      std::string k = c.chars(4);
                      c.u32();
                      return k;
                  },
                  keyFour,
                  [](const std::string& a, const std::string& b) {
                      std::int32_t x = static_cast<std::int32_t>(keyU32(a)), y = static_cast<std::int32_t>(keyU32(b));
                      return x < y ? -1 : (x > y ? 1 : 0);
                  }};
    TreeInfo info;
    std::vector<LeafEntry> entries = walkTree(b, kind, info, out_.problems);
    out_.trees["|CONTEXT"] = info;
    out_.contextTree = b;
    for (const LeafEntry& e : entries) {
        Cursor c(b.data() + e.begin, e.end - e.begin, "|CONTEXT");
        std::uint32_t hash = c.u32(), offset = c.u32();
        out_.context.push_back({hash, offset});
        std::optional<std::uint32_t> found = out_.findContext(hash);
        if (!found || *found != offset) problem("|CONTEXT: lookup of hash " + hex(hash) + " fails");
    }
}

void Reader::readTitles(const Bytes& b) {
    TreeKind kind{"|TTLBTREE", 0x0002, 0x0800, "Lz",
                  [](Cursor& c) {
                      std::string k = c.chars(4);
                      c.stringz();
                      return k;
                  },
                  keyFour,
                  [](const std::string& a, const std::string& b) {
                      std::uint32_t x = keyU32(a), y = keyU32(b);
                      return x < y ? -1 : (x > y ? 1 : 0);
                  }};
    TreeInfo info;
    for (const LeafEntry& e : walkTree(b, kind, info, out_.problems)) {
        Cursor c(b.data() + e.begin, e.end - e.begin, "|TTLBTREE");
        std::uint32_t offset = c.u32();
        out_.titles.push_back({offset, c.stringz()});
    }
    out_.trees["|TTLBTREE"] = info;
}

void Reader::readKeywords(const Bytes& tree, const Bytes& data, const Bytes* map) {
    TreeKind kind{"|KWBTREE", 0x0002, 0x0800, "F24",
                  [](Cursor& c) {
                      std::string k = c.stringz();
                      c.u16();
                      c.u32();
                      return k;
                  },
                  keyStringz,
                  [](const std::string& a, const std::string& b) { return hlp::compareIndexText(a, b); }};
    TreeInfo info;
    std::vector<LeafEntry> entries = walkTree(tree, kind, info, out_.problems);
    out_.trees["|KWBTREE"] = info;
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (hlp::equalsIgnoringCase(entries[i - 1].key, entries[i].key))
            problem("|KWBTREE: '" + entries[i].key + "' is listed twice, in different letter case");
    std::uint32_t expectAt = 0;
    for (const LeafEntry& e : entries) {
        Cursor c(tree.data() + e.begin, e.end - e.begin, "|KWBTREE");
        Keyword k;
        k.text = c.stringz();
        std::uint16_t count = c.u16();
        std::uint32_t at = c.u32();
        if (count == 0) problem("|KWBTREE: keyword '" + k.text + "' leads to no topic");
        if (at != expectAt) problem("|KWBTREE: keyword '" + k.text + "' does not follow the one before in |KWDATA");
        if (static_cast<std::uint64_t>(at) + 4ull * count > data.size()) {
            problem("|KWBTREE: keyword '" + k.text + "' points past the end of |KWDATA");
            break;
        }
        Cursor d(data.data() + at, 4u * count, "|KWDATA");
        for (int i = 0; i < count; ++i) k.topics.push_back(d.u32());
        expectAt = at + 4u * count;
        out_.keywords.push_back(std::move(k));
    }
    if (expectAt != data.size()) problem("|KWDATA: holds offsets that no keyword uses");
    if (map) {
        Cursor m(*map, "|KWMAP");
        std::uint16_t n = m.u16();
        if (n != info.leafPages.size()) problem("|KWMAP: lists " + std::to_string(n) + " leaf pages");
        std::uint32_t first = 0;
        std::size_t leaf = 0;
        for (std::uint16_t i = 0; i < n && leaf < info.leafPages.size(); ++i, ++leaf) {
            std::uint32_t index = m.u32();
            std::uint16_t page = m.u16();
            if (index != first || page != info.leafPages[leaf])
                problem("|KWMAP: entry " + std::to_string(i) + " does not match leaf page " + std::to_string(info.leafPages[leaf]));
            std::uint32_t onPage = 0;
            for (const LeafEntry& e : entries) onPage += e.page == info.leafPages[leaf];
            first += onPage;
        }
        if (m.left() != 0) problem("|KWMAP: bytes after its entries");
    }
}

void Reader::readContextMap(const Bytes& b) {
    Cursor c(b, "|CTXOMAP");
    std::uint16_t n = c.u16();
    if (b.size() != 2 + 8u * n) problem("|CTXOMAP: size does not match its count");
    for (std::uint16_t i = 0; i < n; ++i) {
        std::uint32_t id = c.u32(), offset = c.u32();
        if (!out_.contextMap.empty() && out_.contextMap.back().first >= id) problem("|CTXOMAP: ids out of order");
        out_.contextMap.push_back({id, offset});
    }
}

void Reader::checkReferences() {
    if (out_.contentsTopic && !isTopicOffset(*out_.contentsTopic))
        problem("|SYSTEM: the contents topic " + hex(*out_.contentsTopic) + " is no topic");
    std::set<std::uint32_t> reachable;
    for (const auto& [hash, offset] : out_.context) {
        if (!isTopicOffset(offset)) problem("|CONTEXT: hash " + hex(hash) + " leads to " + hex(offset) + ", no topic");
        reachable.insert(offset);
    }
    for (const Topic& t : out_.topics)
        if (!reachable.count(t.offset)) problem("topic '" + t.title + "' has no context string");
    for (const auto& [hash, where] : jumps_)
        if (!out_.findContext(hash)) problem(where + ": jump to hash " + hex(hash) + " is not in |CONTEXT");
    for (const auto& [font, where] : fontUses_)
        if (font >= out_.fonts.size()) problem(where + ": font " + std::to_string(font) + " is not in |FONT");
    if (out_.titles.size() != out_.topics.size()) {
        problem("|TTLBTREE: " + std::to_string(out_.titles.size()) + " titles for " +
                std::to_string(out_.topics.size()) + " topics");
    } else {
        for (std::size_t i = 0; i < out_.titles.size(); ++i)
            if (out_.titles[i].first != out_.topics[i].offset || out_.titles[i].second != out_.topics[i].title)
                problem("|TTLBTREE: entry " + std::to_string(i) + " does not match topic " + std::to_string(i));
    }
    for (const Keyword& k : out_.keywords)
        for (std::uint32_t off : k.topics)
            if (!isTopicOffset(off)) problem("|KWDATA: keyword '" + k.text + "' leads to " + hex(off) + ", no topic");
    for (const auto& [id, offset] : out_.contextMap)
        if (!isTopicOffset(offset)) problem("|CTXOMAP: id " + std::to_string(id) + " leads to " + hex(offset) + ", no topic");
}

}  // namespace

std::string Paragraph::text() const {
    std::string s;
    for (const Span& span : spans) {
        switch (span.kind) {
            case Span::Kind::LineBreak: s += '\n'; break;
            case Span::Kind::Tab: s += '\t'; break;
            default: s += span.text;
        }
    }
    return s;
}

std::optional<std::uint32_t> HelpFile::findContext(std::uint32_t hash) const {
    try {
        Cursor h(contextTree, "|CONTEXT");
        h.seek(4);
        std::size_t pageSize = h.u16();
        h.seek(26);
        int page = h.s16();
        h.seek(30);
        int pages = h.s16();
        int levels = h.s16();
        std::int32_t key = static_cast<std::int32_t>(hash);
        for (int level = levels; level >= 1; --level) {
            if (page < 0 || page >= pages) return std::nullopt;
            Cursor c(contextTree.data() + 38 + static_cast<std::size_t>(page) * pageSize, pageSize, "|CONTEXT");
            c.u16();
            int count = c.s16();
            if (level == 1) {
                c.seek(8);
                for (int i = 0; i < count; ++i) {
                    std::int32_t k = c.s32();
                    std::uint32_t offset = c.u32();
                    if (k == key) return offset;
                    if (k > key) break;
                }
                return std::nullopt;
            }
            int child = c.s16();
            for (int i = 0; i < count; ++i) {
                std::int32_t k = c.s32();
                int p = c.u16();
                if (k <= key) child = p;
                else break;
            }
            page = child;
        }
    } catch (const Malformed&) {
    }
    return std::nullopt;
}

const Topic* HelpFile::topicAt(std::uint32_t offset) const {
    for (const Topic& t : topics)
        if (t.offset == offset) return &t;
    return nullptr;
}

const Topic* HelpFile::topicFor(std::string_view contextId) const {
    std::optional<std::uint32_t> offset = findContext(hlp::contextHash(contextId));
    return offset ? topicAt(*offset) : nullptr;
}

HelpFile readHelpFile(const Bytes& file) {
    HelpFile out;
    Reader(file, out).run();
    return out;
}

ContentsFile readContentsFile(const std::string& text, const HelpFile& help, const std::string& hlpFileName) {
    ContentsFile out;
    auto problem = [&](int line, const std::string& p) {
        out.problems.push_back(".cnt line " + std::to_string(line) + ": " + p);
    };
    std::size_t at = 0;
    int line = 0, maxLevel = 1;
    bool sawEntry = false;
    while (at < text.size()) {
        ++line;
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            problem(line, "does not end with CR LF");
            end = text.size();
        }
        std::string l = text.substr(at, end - at);
        at = end + 2;
        if (l.find_first_of("\r\n") != std::string::npos) problem(line, "holds a lone CR or LF");
        if (l.empty()) {
            problem(line, "is empty");
            continue;
        }
        if (l[0] == ':') {
            if (sawEntry) problem(line, "command after the first entry");
            if (l.rfind(":Base ", 0) == 0) {
                out.base = l.substr(6);
                std::string name = out.base.substr(0, out.base.find('>'));
                if (!hlp::equalsIgnoringCase(name, hlpFileName)) problem(line, ":Base names " + name);
                const std::size_t gt = out.base.find('>');
                if (gt != std::string::npos) {
                    const std::string window = out.base.substr(gt + 1);
                    bool defined = false;
                    for (const HelpFile::Window& w : help.windows)
                        defined = defined || hlp::equalsIgnoringCase(w.name, window);
                    if (!defined) problem(line, ":Base names the window " + window + ", which the help file does not define");
                }
            } else if (l.rfind(":Title ", 0) == 0) {
                out.title = l.substr(7);
            } else {
                problem(line, "unexpected command " + l);
            }
            continue;
        }
        sawEntry = true;
        if (l.size() < 3 || l[0] < '1' || l[0] > '9' || l[1] != ' ') {
            problem(line, "is not 'level text' or 'level text=topic'");
            continue;
        }
        ContentsEntry e;
        e.level = l[0] - '0';
        e.line = line;
        std::string rest = l.substr(2);
        bool page = false;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == '=') {
                e.text += '=';
                ++i;
            } else if (rest[i] == '=') {
                page = true;
                e.context = rest.substr(i + 1);
                break;
            } else {
                e.text += rest[i];
            }
        }
        if (e.text.empty()) problem(line, "entry without text");
        if (e.level > maxLevel) problem(line, "level " + std::to_string(e.level) + " where at most " + std::to_string(maxLevel) + " can follow");
        maxLevel = page ? e.level : e.level + 1;
        if (page) {
            std::string ctx = e.context.substr(0, e.context.find_first_of("@>"));
            if (!hlp::isValidContextId(ctx)) problem(line, "page without a valid topic id");
            else if (!help.topicFor(ctx)) problem(line, "topic id '" + ctx + "' is not in |CONTEXT");
        }
        out.entries.push_back(std::move(e));
    }
    if (out.base.empty()) problem(1, "no :Base line");
    if (out.title.empty()) problem(1, "no :Title line");
    if (out.entries.empty()) problem(line, "no entries");
    return out;
}

}  // namespace hlpread

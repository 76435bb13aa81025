#include "hlpwriter.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "codepage.h"
#include "contexthash.h"

namespace hlpc {
namespace {

// |TOPIC is written in uncompressed blocks of 4 KB: a 12-byte header and
// 4084 bytes of records. No record is split across two blocks.
constexpr std::size_t kBlockSize = 4096;
constexpr std::size_t kBlockHeader = 12;
constexpr std::size_t kBlockData = kBlockSize - kBlockHeader;
constexpr std::size_t kLinkHeader = 21;
constexpr std::size_t kTopicHeaderSize = 28;
constexpr std::uint8_t kTypeTopicHeader = 0x02;
constexpr std::uint8_t kTypeText = 0x20;

// Paragraph fields (half-points) and flags of the text records.
constexpr std::uint16_t kSpaceAbove = 0x0002;
constexpr std::uint16_t kLeftIndent = 0x0010;
constexpr std::uint16_t kFirstIndent = 0x0040;
constexpr std::uint16_t kTabStops = 0x0200;
constexpr int kBodySpace = 12;     // 6 pt
constexpr int kHeadingSpace = 20;  // 10 pt
constexpr int kItemSpace = 6;      // 3 pt
constexpr int kItemIndent = 24;    // 12 pt

// The text of one record: one string before each command, as the viewers read
// it. LinkData2 gets the strings, LinkData1 the commands.
class TextRecord {
public:
    void text(const std::string& s) { current_ += s; }
    void command(std::initializer_list<std::uint8_t> bytes) {
        strings_ += current_;
        strings_ += '\0';
        current_.clear();
        commands_.insert(commands_.end(), bytes);
    }
    void font(std::uint16_t f) {
        if (f == font_) return;
        command({0x80, static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(f >> 8)});
        font_ = f;
    }
    void jump(std::uint32_t hash, const std::string& label) {
        command({0xE3, static_cast<std::uint8_t>(hash), static_cast<std::uint8_t>(hash >> 8),
                 static_cast<std::uint8_t>(hash >> 16), static_cast<std::uint8_t>(hash >> 24)});
        text(label);
        command({0x89});
    }
    void lineBreak() { command({0x81}); }
    void tab() { command({0x83}); }

    // Ends the paragraph and the record; returns LinkData1 and LinkData2.
    void finish(const Bytes& paragraphInfo, Bytes& ld1, Bytes& ld2) {
        command({0x82});
        command({0xFF});
        Bytes rest = paragraphInfo;
        rest.insert(rest.end(), commands_.begin(), commands_.end());
        ld1.clear();
        putCslong(ld1, static_cast<std::int32_t>(rest.size()));
        putCushort(ld1, static_cast<std::int32_t>(strings_.size()));
        ld1.insert(ld1.end(), rest.begin(), rest.end());
        ld2.assign(strings_.begin(), strings_.end());
    }

private:
    Bytes commands_;
    std::string strings_;
    std::string current_;
    int font_ = -1;
};

struct ParagraphFormat {
    std::uint16_t flags = 0;
    int spaceAbove = 0;
    int leftIndent = 0;
    int firstIndent = 0;
    int tabStop = -1;
};

Bytes paragraphInfo(const ParagraphFormat& f) {
    Bytes b;
    putU8(b, 0x00);
    putU8(b, 0x80);
    putU16(b, 0);  // id
    putU16(b, f.flags);
    if (f.flags & kSpaceAbove) putCsshort(b, f.spaceAbove);
    if (f.flags & kLeftIndent) putCsshort(b, f.leftIndent);
    if (f.flags & kFirstIndent) putCsshort(b, f.firstIndent);
    if (f.flags & kTabStops) {
        putCsshort(b, 1);
        putCushort(b, f.tabStop);
    }
    return b;
}

std::uint16_t fontFor(Style s, bool heading) {
    switch (s) {
        case Style::Bold: return heading ? kFontHeading : kFontBold;
        case Style::Code: return kFontCode;
        case Style::BoldCode: return kFontBoldCode;
        case Style::Plain: break;
    }
    return heading ? kFontHeading : kFontBody;
}

struct Record {
    std::uint8_t type = kTypeText;
    Bytes ld1, ld2;
    std::size_t topic = 0;
    int line = 0;
    // Set by the layout.
    std::size_t block = 0;
    std::uint32_t pos = 0;     // TOPICPOS
    std::uint32_t offset = 0;  // TOPICOFFSET at the record
    std::size_t size() const { return kLinkHeader + ld1.size() + ld2.size(); }
};

Record titleRecord(const Topic& t, std::size_t index) {
    TextRecord r;
    r.font(kFontTitle);
    r.text(t.title);
    Record rec;
    rec.topic = index;
    rec.line = t.line;
    r.finish(paragraphInfo({}), rec.ld1, rec.ld2);
    return rec;
}

Record paragraphRecord(const Paragraph& p, std::size_t index) {
    TextRecord r;
    ParagraphFormat f;
    bool heading = p.kind == ParagraphKind::Heading;
    switch (p.kind) {
        case ParagraphKind::Body:
        case ParagraphKind::Lines:
            f.flags = kSpaceAbove;
            f.spaceAbove = kBodySpace;
            break;
        case ParagraphKind::Heading:
            f.flags = kSpaceAbove;
            f.spaceAbove = kHeadingSpace;
            break;
        case ParagraphKind::Bullet:
        case ParagraphKind::Numbered:
            // Hanging indent: the mark at the left, the text at the tab stop.
            f.flags = kSpaceAbove | kLeftIndent | kFirstIndent | kTabStops;
            f.spaceAbove = kItemSpace;
            f.leftIndent = kItemIndent;
            f.firstIndent = -kItemIndent;
            f.tabStop = kItemIndent;
            r.font(kFontBody);
            r.text(p.kind == ParagraphKind::Bullet ? "\x95" : p.label);
            r.tab();
            break;
    }
    for (const Run& run : p.runs) {
        switch (run.kind) {
            case Run::Kind::Text:
                r.font(fontFor(run.style, heading));
                r.text(run.text);
                break;
            case Run::Kind::Jump:
                r.font(fontFor(run.style, heading));
                r.jump(hlp::contextHash(run.target), run.text);
                break;
            case Run::Kind::LineBreak:
                r.lineBreak();
                break;
        }
    }
    Record rec;
    rec.topic = index;
    rec.line = p.line;
    r.finish(paragraphInfo(f), rec.ld1, rec.ld2);
    return rec;
}

std::int32_t s32(std::uint32_t v) { return static_cast<std::int32_t>(v); }

struct TopicLayout {
    Bytes bytes;                         // the |TOPIC file
    std::vector<std::uint32_t> offsets;  // TOPICOFFSET of each topic
};

bool layOutTopics(const HelpDoc& doc, TopicLayout& out, std::vector<Diagnostic>& diags) {
    std::vector<Record> recs;
    std::vector<std::size_t> headerAt;  // record index of each topic header, then the trailer
    for (std::size_t t = 0; t < doc.topics.size(); ++t) {
        const Topic& topic = doc.topics[t];
        headerAt.push_back(recs.size());
        Record head;
        head.type = kTypeTopicHeader;
        head.ld1.assign(kTopicHeaderSize, 0);
        head.ld2.assign(topic.title.begin(), topic.title.end());
        head.topic = t;
        head.line = topic.line;
        recs.push_back(std::move(head));
        recs.push_back(titleRecord(topic, t));
        for (const Paragraph& p : topic.paragraphs) recs.push_back(paragraphRecord(p, t));
    }
    headerAt.push_back(recs.size());
    Record trailer;
    trailer.type = kTypeTopicHeader;
    trailer.ld1.assign(kTopicHeaderSize, 0);
    trailer.topic = doc.topics.size();
    recs.push_back(std::move(trailer));

    bool ok = true;
    for (const Record& r : recs) {
        if (r.size() > kBlockData) {
            diags.push_back({doc.file, r.line,
                             "paragraph is too long for the help file (" + std::to_string(r.size()) +
                                 " bytes in its record, at most " + std::to_string(kBlockData) +
                                 "); split it into shorter paragraphs"});
            ok = false;
        }
    }
    if (!ok) return false;

    // Place the records, block by block.
    std::size_t block = 0, used = 0, chars = 0;
    for (Record& r : recs) {
        if (used + r.size() > kBlockData) {
            ++block;
            used = chars = 0;
        }
        r.block = block;
        r.pos = static_cast<std::uint32_t>(block * 0x4000 + kBlockHeader + used);
        r.offset = static_cast<std::uint32_t>(block * 0x8000 + chars);
        used += r.size();
        if (r.type == kTypeText) chars += r.ld2.size();
    }
    std::size_t blocks = block + 1;
    for (std::size_t t = 0; t < doc.topics.size(); ++t) out.offsets.push_back(recs[headerAt[t]].offset);

    // Topic headers.
    for (std::size_t t = 0; t <= doc.topics.size(); ++t) {
        Record& head = recs[headerAt[t]];
        std::size_t first = headerAt[t] + 1;
        std::size_t end = t < doc.topics.size() ? headerAt[t + 1] : first;
        std::uint32_t size = 0;
        for (std::size_t k = first; k < end; ++k) size += static_cast<std::uint32_t>(recs[k].size());
        bool real = t < doc.topics.size();
        Bytes h;
        putU32(h, size);
        putS32(h, real && t > 0 ? s32(out.offsets[t - 1]) : -1);
        putS32(h, real && t + 1 < doc.topics.size() ? s32(out.offsets[t + 1]) : -1);
        putU32(h, static_cast<std::uint32_t>(t));
        putS32(h, real ? s32(recs[first].pos) : -1);                            // the title
        putS32(h, real && first + 1 < end ? s32(recs[first + 1].pos) : -1);    // the text
        putS32(h, real ? s32(recs[headerAt[t + 1]].pos) : -1);
        head.ld1 = h;
    }

    // Serialise the blocks.
    Bytes& b = out.bytes;
    b.assign(blocks * kBlockSize, 0);
    std::int32_t lastHeaderBefore = 0;
    std::int32_t lastHeaderSoFar = 0;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const Record& r = recs[i];
        bool firstInBlock = i == 0 || recs[i - 1].block != r.block;
        if (firstInBlock) {
            std::size_t at = r.block * kBlockSize;
            lastHeaderBefore = r.block == 0 ? 0 : lastHeaderSoFar;
            patchU32(b, at, r.block == 0 ? 0xFFFFFFFFu : recs[i - 1].pos);
            patchU32(b, at + 4, r.pos);
            patchU32(b, at + 8, static_cast<std::uint32_t>(lastHeaderBefore));
        }
        if (r.type == kTypeTopicHeader) lastHeaderSoFar = s32(r.pos);
        Bytes link;
        putU32(link, static_cast<std::uint32_t>(r.size()));
        putU32(link, static_cast<std::uint32_t>(r.ld2.size()));
        putS32(link, i == 0 ? -1 : s32(recs[i - 1].pos));
        putS32(link, i + 1 < recs.size() ? s32(recs[i + 1].pos) : -1);
        putU32(link, static_cast<std::uint32_t>(kLinkHeader + r.ld1.size()));
        putU8(link, r.type);
        link.insert(link.end(), r.ld1.begin(), r.ld1.end());
        link.insert(link.end(), r.ld2.begin(), r.ld2.end());
        std::size_t at = r.block * kBlockSize + (r.pos - r.block * 0x4000);
        std::copy(link.begin(), link.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return true;
}

// The definition of the viewer's main window, "main", with the help title as its
// caption: a viewer shows a window's own caption before the file's title, and one that
// finds no definition of "main" in the file may show a caption of its own instead (Wine's
// shows its name). Only the name and the caption are given (flags 0x0002 and 0x0004);
// position, size, state and colours stay the viewer's.
Bytes mainWindow(const std::string& caption) {
    Bytes d;
    putU16(d, 0x0002 | 0x0004);
    auto field = [&](const std::string& s, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) d.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
    };
    field("", kWindowTypeSize);
    field("main", kWindowNameSize);
    field(caption, kWindowCaptionSize);
    for (int i = 0; i < 5; ++i) putU16(d, 0);  // x, y, width, height, maximize
    putU32(d, 0);                              // colour of the scrolling region
    putU32(d, 0);                              // colour of the non-scrolling region
    return d;
}

Bytes systemFile(const HelpDoc& doc, std::uint32_t time, std::uint32_t contentsOffset) {
    Bytes b;
    putU16(b, 0x036C);
    putU16(b, 33);  // minor version: the Windows 95 format
    putU16(b, 1);
    putU32(b, time);
    putU16(b, 0);  // uncompressed, 4 KB topic blocks
    auto record = [&](std::uint16_t type, const Bytes& data) {
        putU16(b, type);
        putU16(b, static_cast<std::uint16_t>(data.size()));
        b.insert(b.end(), data.begin(), data.end());
    };
    auto text = [](const std::string& s) {
        Bytes d;
        putStringz(d, s);
        return d;
    };
    record(1, text(doc.title));
    if (!doc.copyright.empty()) record(2, text(doc.copyright));
    Bytes contents;
    putU32(contents, contentsOffset);
    record(3, contents);
    for (const std::string& m : doc.macros) record(4, text(m));
    record(6, mainWindow(doc.title));
    record(9, Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0x09, 0x04});  // LCID 0x0409
    record(11, Bytes{0, 0, 0, 2, 0});                      // ANSI character set
    return b;
}

Bytes fontFile() {
    struct Face {
        const char* name;
        std::uint8_t family;  // 1 modern (fixed), 3 swiss (sans serif)
    };
    static constexpr Face kFaces[] = {{"Arial", 3}, {"Courier New", 1}};
    struct Descriptor {
        std::uint8_t attributes;  // 0x01 bold
        std::uint8_t halfPoints;
        std::uint16_t face;
        std::uint8_t r, g, bl;
    };
    // In FontNumber order.
    static constexpr Descriptor kFonts[] = {
        {0x00, 20, 0, 0, 0, 0},    {0x01, 20, 0, 0, 0, 0}, {0x01, 28, 0, 0, 0, 128},
        {0x01, 24, 0, 0, 0, 0},    {0x00, 20, 1, 0, 0, 0}, {0x01, 20, 1, 0, 0, 0},
    };
    constexpr std::size_t kSlot = 32;
    constexpr std::size_t nFaces = sizeof kFaces / sizeof kFaces[0];
    constexpr std::size_t nFonts = sizeof kFonts / sizeof kFonts[0];
    Bytes b;
    putU16(b, nFaces);
    putU16(b, nFonts);
    putU16(b, 8);
    putU16(b, static_cast<std::uint16_t>(8 + nFaces * kSlot));
    for (const Face& f : kFaces) {
        Bytes slot(kSlot, 0);
        std::copy(f.name, f.name + std::char_traits<char>::length(f.name), slot.begin());
        b.insert(b.end(), slot.begin(), slot.end());
    }
    for (const Descriptor& d : kFonts) {
        putU8(b, d.attributes);
        putU8(b, d.halfPoints);
        putU8(b, kFaces[d.face].family);
        putU16(b, d.face);
        putU8(b, d.r);
        putU8(b, d.g);
        putU8(b, d.bl);
        putU8(b, 0);
        putU8(b, 0);
        putU8(b, 0);
    }
    return b;
}

Bytes contextFile(const HelpDoc& doc, const std::vector<std::uint32_t>& offsets) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (std::size_t t = 0; t < doc.topics.size(); ++t) {
        pairs.push_back({hlp::contextHash(doc.topics[t].id), offsets[t]});
        for (const auto& alias : doc.topics[t].aliases) pairs.push_back({hlp::contextHash(alias.first), offsets[t]});
    }
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return s32(a.first) < s32(b.first); });
    std::vector<BTreeEntry> entries;
    for (const auto& [hash, offset] : pairs) {
        BTreeEntry e;
        putU32(e.entry, hash);
        putU32(e.entry, offset);
        putU32(e.key, hash);
        entries.push_back(std::move(e));
    }
    return buildBTree(kContextTree, entries).bytes;
}

Bytes titleFile(const HelpDoc& doc, const std::vector<std::uint32_t>& offsets) {
    std::vector<BTreeEntry> entries;
    for (std::size_t t = 0; t < doc.topics.size(); ++t) {
        BTreeEntry e;
        putU32(e.entry, offsets[t]);
        putStringz(e.entry, doc.topics[t].title);
        putU32(e.key, offsets[t]);
        entries.push_back(std::move(e));
    }
    return buildBTree(kTitleTree, entries).bytes;
}

struct KeywordFiles {
    Bytes btree, data, map;
};

// The index: every topic's title and keywords, in index order. Keywords that
// differ only in letter case are one keyword.
KeywordFiles keywordFiles(const HelpDoc& doc, const std::vector<std::uint32_t>& offsets) {
    struct Item {
        std::string text;
        std::size_t topic;
    };
    std::vector<Item> items;
    for (std::size_t t = 0; t < doc.topics.size(); ++t) {
        std::vector<std::string> seen;
        auto add = [&](const std::string& k) {
            for (const std::string& s : seen)
                if (hlp::equalsIgnoringCase(s, k)) return;
            seen.push_back(k);
            items.push_back({k, t});
        };
        add(doc.topics[t].title);
        for (const Keyword& k : doc.topics[t].keywords) add(k.text);
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return hlp::compareIndexText(a.text, b.text) < 0 && !hlp::equalsIgnoringCase(a.text, b.text);
    });
    KeywordFiles out;
    std::vector<BTreeEntry> entries;
    for (std::size_t i = 0; i < items.size();) {
        std::size_t j = i;
        std::uint32_t at = static_cast<std::uint32_t>(out.data.size());
        while (j < items.size() && hlp::equalsIgnoringCase(items[i].text, items[j].text)) {
            putU32(out.data, offsets[items[j].topic]);
            ++j;
        }
        BTreeEntry e;
        putStringz(e.entry, items[i].text);
        putU16(e.entry, static_cast<std::uint16_t>(j - i));
        putU32(e.entry, at);
        putStringz(e.key, items[i].text);
        entries.push_back(std::move(e));
        i = j;
    }
    BuiltBTree tree = buildBTree(kKeywordTree, entries);
    out.btree = std::move(tree.bytes);
    putU16(out.map, static_cast<std::uint16_t>(tree.leaves.size()));
    for (const BTreeLeaf& l : tree.leaves) {
        putU32(out.map, l.firstEntry);
        putU16(out.map, l.page);
    }
    return out;
}

Bytes contextMapFile(const HelpDoc& doc, const std::vector<std::uint32_t>& offsets) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> map;
    for (std::size_t t = 0; t < doc.topics.size(); ++t)
        if (doc.topics[t].mapId) map.push_back({*doc.topics[t].mapId, offsets[t]});
    std::sort(map.begin(), map.end());
    Bytes b;
    putU16(b, static_cast<std::uint16_t>(map.size()));
    for (const auto& [id, offset] : map) {
        putU32(b, id);
        putU32(b, offset);
    }
    return b;
}

// The container: a 16-byte header, the internal files in name order, and the
// directory of them last.
Bytes container(const std::map<std::string, Bytes>& files) {
    constexpr std::size_t kFileHeader = 9;
    Bytes out(16, 0);
    std::vector<BTreeEntry> dir;
    for (const auto& [name, contents] : files) {
        BTreeEntry e;
        putStringz(e.entry, name);
        putU32(e.entry, static_cast<std::uint32_t>(out.size()));
        putStringz(e.key, name);
        dir.push_back(std::move(e));
        putU32(out, static_cast<std::uint32_t>(contents.size() + kFileHeader));
        putU32(out, static_cast<std::uint32_t>(contents.size()));
        putU8(out, 0);
        out.insert(out.end(), contents.begin(), contents.end());
    }
    Bytes directory = buildBTree(kDirectoryTree, dir).bytes;
    std::uint32_t dirAt = static_cast<std::uint32_t>(out.size());
    putU32(out, static_cast<std::uint32_t>(directory.size() + kFileHeader));
    putU32(out, static_cast<std::uint32_t>(directory.size()));
    putU8(out, 4);
    out.insert(out.end(), directory.begin(), directory.end());
    patchU32(out, 0, 0x00035F3F);
    patchU32(out, 4, dirAt);
    patchU32(out, 8, 0xFFFFFFFFu);
    patchU32(out, 12, static_cast<std::uint32_t>(out.size()));
    return out;
}

std::string contentsFile(const HelpDoc& doc, const std::string& hlpFileName) {
    auto escaped = [](const std::string& s) {
        std::string e;
        for (char c : s) {
            if (c == '=') e += '\\';
            e += c;
        }
        return e;
    };
    // Topics open in the main window that the help file defines, with the help title.
    std::string cnt = ":Base " + hlpFileName + ">main\r\n:Title " + doc.title + "\r\n";
    if (doc.hasOutline) {
        for (const OutlineEntry& e : doc.outline) {
            cnt += std::to_string(e.level) + " " + escaped(e.text);
            if (!e.target.empty()) cnt += "=" + e.target;
            cnt += "\r\n";
        }
    } else {
        for (const Topic& t : doc.topics) cnt += "1 " + escaped(t.title) + "=" + t.id + "\r\n";
    }
    return cnt;
}

}  // namespace

bool compileHelp(const HelpDoc& doc, const std::string& hlpFileName, std::uint32_t time,
                 CompiledHelp& out, std::vector<Diagnostic>& diags) {
    TopicLayout topics;
    if (!layOutTopics(doc, topics, diags)) return false;

    std::size_t contentsTopic = 0;
    if (!doc.contentsId.empty()) {
        for (std::size_t t = 0; t < doc.topics.size(); ++t) {
            bool match = hlp::equalsIgnoringCase(doc.topics[t].id, doc.contentsId);
            for (const auto& a : doc.topics[t].aliases) match = match || hlp::equalsIgnoringCase(a.first, doc.contentsId);
            if (match) {
                contentsTopic = t;
                break;
            }
        }
    }

    std::map<std::string, Bytes> files;
    files["|SYSTEM"] = systemFile(doc, time, topics.offsets[contentsTopic]);
    files["|FONT"] = fontFile();
    files["|TOPIC"] = std::move(topics.bytes);
    files["|CONTEXT"] = contextFile(doc, topics.offsets);
    files["|TTLBTREE"] = titleFile(doc, topics.offsets);
    KeywordFiles kw = keywordFiles(doc, topics.offsets);
    files["|KWBTREE"] = std::move(kw.btree);
    files["|KWDATA"] = std::move(kw.data);
    files["|KWMAP"] = std::move(kw.map);
    files["|CTXOMAP"] = contextMapFile(doc, topics.offsets);

    out.hlp = container(files);
    out.cnt = contentsFile(doc, hlpFileName);
    return true;
}

}  // namespace hlpc

// A reader for the help files that hlpc writes (uncompressed, Windows 95
// format). It walks every internal file, checks the structures, offsets,
// B+ tree pages, hashes, jumps and the .cnt entries, and returns what it read
// together with every problem it found. It shares nothing with the writer but
// the context hash and the code page helpers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hlpread {

using Bytes = std::vector<std::uint8_t>;

struct Span {
    enum class Kind { Text, Jump, LineBreak, Tab };
    Kind kind = Kind::Text;
    std::string text;         // Text, Jump: the characters (code page 1252)
    std::uint16_t font = 0;   // font number in force
    std::uint32_t hash = 0;   // Jump: context hash of the target
};

struct Paragraph {
    std::uint16_t flags = 0;
    int spaceAbove = 0, spaceBelow = 0, lineSpacing = 0;
    int leftIndent = 0, rightIndent = 0, firstIndent = 0;
    std::vector<int> tabStops;
    std::vector<Span> spans;

    // The paragraph's characters: jump texts included, line breaks as '\n',
    // tabs as '\t'.
    std::string text() const;
};

struct Topic {
    std::uint32_t number = 0;
    std::uint32_t pos = 0;     // TOPICPOS of its header record
    std::uint32_t offset = 0;  // TOPICOFFSET
    std::string title;
    std::int32_t browseBack = -1, browseForward = -1;
    std::vector<Paragraph> nonScrolling;  // the title band
    std::vector<Paragraph> scrolling;     // the text
};

struct Font {
    std::uint8_t attributes = 0, halfPoints = 0, family = 0;
    std::string face;
    std::uint8_t red = 0, green = 0, blue = 0;
};

struct Keyword {
    std::string text;
    std::vector<std::uint32_t> topics;  // TOPICOFFSETs
};

struct TreeInfo {
    int pages = 0, levels = 0, entries = 0, root = 0;
    std::vector<int> leafPages;  // in key order
};

struct HelpFile {
    std::vector<std::string> problems;

    std::map<std::string, std::uint32_t> directory;  // name -> offset of its FILEHEADER
    std::map<std::string, TreeInfo> trees;           // "|CONTEXT", "|KWBTREE", ...

    std::uint16_t minorVersion = 0;
    std::uint32_t time = 0;
    std::string title, copyright;
    std::optional<std::uint32_t> contentsTopic;  // TOPICOFFSET
    std::vector<std::string> macros;
    struct Window {
        std::uint16_t flags = 0;
        std::string type, name, caption;
    };
    std::vector<Window> windows;  // |SYSTEM record 6, in file order

    std::vector<Font> fonts;
    std::size_t topicBlocks = 0;
    std::vector<Topic> topics;

    std::vector<std::pair<std::uint32_t, std::uint32_t>> context;  // (hash, TOPICOFFSET), tree order
    std::vector<std::pair<std::uint32_t, std::string>> titles;     // |TTLBTREE
    std::vector<Keyword> keywords;                                 // tree order
    std::vector<std::pair<std::uint32_t, std::uint32_t>> contextMap;  // (map id, TOPICOFFSET)

    bool ok() const { return problems.empty(); }

    // Looks a hash up through the pages of |CONTEXT, as a viewer does:
    // down the index pages, then along the leaf. Gives the TOPICOFFSET.
    std::optional<std::uint32_t> findContext(std::uint32_t hash) const;
    const Topic* topicAt(std::uint32_t offset) const;
    const Topic* topicFor(std::string_view contextId) const;

    Bytes contextTree;  // the contents of |CONTEXT, for findContext
};

HelpFile readHelpFile(const Bytes& file);

struct ContentsEntry {
    int level = 0;
    std::string text;
    std::string context;  // empty for a book
    int line = 0;
};

struct ContentsFile {
    std::vector<std::string> problems;
    std::string base, title;
    std::vector<ContentsEntry> entries;
    bool ok() const { return problems.empty(); }
};

// Reads a .cnt and checks its lines, its :Base against hlpFileName and every
// page's context string against the help file's |CONTEXT.
ContentsFile readContentsFile(const std::string& text, const HelpFile& help, const std::string& hlpFileName);

}  // namespace hlpread

// The reader notices faults: each case damages one structure of a good file
// and expects the reader to name the problem.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "contexthash.h"
#include "testutil.h"

namespace {

using hlpread::Bytes;

const char* kSmall =
    "@title Small\n"
    "@contents usage\n"
    "#topic contents Contents\n"
    "#keywords overview\n"
    "Read [[usage|how to use it]] first.\n"
    "#topic usage Using the program\n"
    "#map 102\n"
    "Back to [[contents]].\n"
    "#outline\n"
    "- Contents = contents\n"
    "- Using the program = usage\n";

std::string layoutSource() {
    std::string s = "@title Layout\n";
    for (int i = 0; i < 600; ++i)
        s += "#topic t" + std::to_string(i) + " Topic " + std::to_string(i) + "\nSome text for topic " +
             std::to_string(i) + " to fill the blocks a little faster than a word would.\n";
    return s;
}

std::size_t contentsOf(const hlpread::HelpFile& help, const std::string& name) {
    return help.directory.at(name) + 9;
}

std::size_t locate(const Bytes& b, const Bytes& pattern, std::size_t from = 0) {
    auto it = std::search(b.begin() + static_cast<std::ptrdiff_t>(from), b.end(), pattern.begin(), pattern.end());
    if (it == b.end()) throw std::runtime_error("pattern not found");
    return static_cast<std::size_t>(it - b.begin());
}

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct Damage {
    const char* what;
    bool large;  // damage the large file (several pages and blocks)
    std::function<void(Bytes&, const hlpread::HelpFile&)> apply;
    const char* expected;  // part of one problem's text
};

TEST(Reader, NamesTheProblemOfEachDamagedStructure) {
    hlpc::CompiledHelp small = hlptest::compile(kSmall, "small.hlp");
    hlpc::CompiledHelp large = hlptest::compile(layoutSource(), "large.hlp");
    hlpread::HelpFile smallHelp = hlpread::readHelpFile(small.hlp);
    hlpread::HelpFile largeHelp = hlpread::readHelpFile(large.hlp);
    ASSERT_TRUE(smallHelp.ok()) << hlptest::problemsOf(smallHelp);
    ASSERT_TRUE(largeHelp.ok()) << hlptest::problemsOf(largeHelp);
    ASSERT_GE(largeHelp.trees.at("|CONTEXT").levels, 2);
    ASSERT_GE(largeHelp.topicBlocks, 2u);

    std::uint32_t usage = hlp::contextHash("usage");
    // The title record's paragraph: prefix, no flags, title font, end, end.
    const Bytes titleParagraph = {0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x82, 0xFF};

    Damage cases[] = {
        {"total size in the header", false, [](Bytes& b, auto&) { put32(b, 12, static_cast<std::uint32_t>(b.size() + 1)); },
         "gives the size"},
        {"jump to a hash that is not in |CONTEXT", false,
         [&](Bytes& b, auto& h) {
             Bytes jump = {0xE3, static_cast<std::uint8_t>(usage), static_cast<std::uint8_t>(usage >> 8),
                           static_cast<std::uint8_t>(usage >> 16), static_cast<std::uint8_t>(usage >> 24)};
             std::size_t at = locate(b, jump, contentsOf(h, "|TOPIC"));
             put32(b, at + 1, usage + 1);
         },
         "is not in |CONTEXT"},
        {"|CONTEXT entries swapped", false,
         [](Bytes& b, auto& h) {
             std::size_t leaf = contentsOf(h, "|CONTEXT") + 38 + 8;
             std::swap_ranges(b.begin() + static_cast<std::ptrdiff_t>(leaf), b.begin() + static_cast<std::ptrdiff_t>(leaf + 8),
                              b.begin() + static_cast<std::ptrdiff_t>(leaf + 8));
         },
         "out of order"},
        {"NextBlock of the first record", false,
         [](Bytes& b, auto& h) { put32(b, contentsOf(h, "|TOPIC") + 12 + 12, 0x4000 * 5 + 12); },
         "outside the blocks"},
        {"TopicLength of a title record", false,
         [&](Bytes& b, auto& h) {
             std::size_t at = locate(b, titleParagraph, contentsOf(h, "|TOPIC"));
             b[at - 1] = static_cast<std::uint8_t>(b[at - 1] + 2);
         },
         "TopicLength"},
        {"font number beyond |FONT", false,
         [&](Bytes& b, auto& h) { b[locate(b, titleParagraph, contentsOf(h, "|TOPIC")) + 7] = 0x09; },
         "is not in |FONT"},
        {"paragraph left open", false,
         [&](Bytes& b, auto& h) { b[locate(b, titleParagraph, contentsOf(h, "|TOPIC")) + 9] = 0x81; },
         "text after the last paragraph end"},
        {"bytes after the last record of a block", false,
         [](Bytes& b, auto& h) { b[contentsOf(h, "|TOPIC") + 4095] = 1; }, "bytes after its last record"},
        {"|KWDATA offset", false, [](Bytes& b, auto& h) { put32(b, contentsOf(h, "|KWDATA"), 0x12345); },
         "no topic"},
        {"|TTLBTREE title", false,
         [](Bytes& b, auto& h) { b[contentsOf(h, "|TTLBTREE") + 38 + 8 + 4] ^= 0x20; }, "does not match topic"},
        {"|SYSTEM contents topic", false,
         [](Bytes& b, auto& h) {
             std::size_t at = locate(b, {0x03, 0x00, 0x04, 0x00}, contentsOf(h, "|SYSTEM"));
             put32(b, at + 4, 0x777);
         },
         "the contents topic"},
        {"|CTXOMAP offset", false, [](Bytes& b, auto& h) { put32(b, contentsOf(h, "|CTXOMAP") + 6, 0x999); },
         "|CTXOMAP: id 102"},
        {"directory FILEHEADER reserved space", false,
         [](Bytes& b, auto& h) { put32(b, h.directory.at("|FONT"), 3); }, "reserved space"},
        {"leaf page link", true,
         [](Bytes& b, auto& h) {
             std::size_t leaf0 = contentsOf(h, "|CONTEXT") + 38;
             b[leaf0 + 6] = 0xFF;
             b[leaf0 + 7] = 0xFF;
         },
         "wrong previous or next link"},
        {"index page key", true,
         [](Bytes& b, auto& h) {
             std::size_t tree = contentsOf(h, "|CONTEXT");
             std::size_t root = tree + 38 + static_cast<std::size_t>(h.trees.at("|CONTEXT").root) * 2048;
             put32(b, root + 6, 0x80000000u);
         },
         "is not the first key of its child"},
        {"block header: last topic header before the block", true,
         [](Bytes& b, auto& h) { put32(b, contentsOf(h, "|TOPIC") + 4096 + 8, 12); }, "wrong last topic header"},
        {"TOPICOFFSET in |CONTEXT", true,
         [](Bytes& b, auto& h) {
             std::size_t entry = contentsOf(h, "|CONTEXT") + 38 + 8;
             put32(b, entry + 4, 0x8000 + 3);
         },
         "no topic"},
    };
    for (const Damage& d : cases) {
        Bytes b = d.large ? large.hlp : small.hlp;
        d.apply(b, d.large ? largeHelp : smallHelp);
        hlpread::HelpFile damaged = hlpread::readHelpFile(b);
        bool named = false;
        for (const std::string& p : damaged.problems) named = named || p.find(d.expected) != std::string::npos;
        EXPECT_TRUE(named) << d.what << ": wanted a problem with '" << d.expected << "', got:\n"
                           << hlptest::problemsOf(damaged);
    }
}

TEST(Reader, ChecksTheContentsFileAgainstTheHelpFile) {
    hlpc::CompiledHelp small = hlptest::compile(kSmall, "small.hlp");
    hlpread::HelpFile help = hlpread::readHelpFile(small.hlp);
    ASSERT_TRUE(hlpread::readContentsFile(small.cnt, help, "SMALL.HLP").ok());
    struct Case {
        std::string cnt;
        const char* expected;
    } cases[] = {
        {":Base small.hlp\r\n:Title S\r\n1 Gone=nowhere\r\n", "'nowhere' is not in |CONTEXT"},
        {":Base small.hlp\r\n:Title S\r\n1 Book\r\n3 Deep=usage\r\n", "level 3 where at most 2"},
        {":Base small.hlp\r\n:Title S\r\n1 Page=usage\r\n2 Under a page=usage\r\n", "level 2 where at most 1"},
        {":Base small.hlp\n:Title S\n1 Page=usage\n", "CR LF"},
        {":Base other.hlp\r\n:Title S\r\n1 Page=usage\r\n", ":Base names other.hlp"},
        {":Title S\r\n1 Page=usage\r\n", "no :Base"},
        {":Base small.hlp>side\r\n:Title S\r\n1 Page=usage\r\n", "the window side, which the help file does not define"},
        {":Base small.hlp\r\n:Title S\r\n1 Page=bad id\r\n", "valid topic id"},
    };
    for (const Case& c : cases) {
        hlpread::ContentsFile f = hlpread::readContentsFile(c.cnt, help, "small.hlp");
        bool named = false;
        for (const std::string& p : f.problems) named = named || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(named) << c.cnt << "wanted '" << c.expected << "', got:\n" << hlptest::joined(f.problems);
    }
}

TEST(Reader, RefusesSomethingThatIsNoHelpFile) {
    hlpread::HelpFile f = hlpread::readHelpFile(Bytes{'M', 'Z'});
    ASSERT_FALSE(f.ok());
    EXPECT_NE(f.problems[0].find("runs past the end"), std::string::npos) << hlptest::problemsOf(f);
    Bytes notHelp(64, 0);
    EXPECT_NE(hlpread::readHelpFile(notHelp).problems.at(0).find("magic"), std::string::npos);
}

}  // namespace

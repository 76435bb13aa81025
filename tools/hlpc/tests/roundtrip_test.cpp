// A source compiled and read back with our reader gives back what it says.
#include <gtest/gtest.h>

#include "testutil.h"

namespace {

const char* kFixture =
    "@title Round Trip Help\n"
    "@copyright Copyright \xC2\xA9 1997 Pellamworks\n"
    "@contents intro\n"
    "@macro BrowseButtons()\n"
    "\n"
    "#topic first First Steps\n"
    "#keywords starting; Steps, first\n"
    "Begin here, then read [[intro|the introduction]].\n"
    "\n"
    "#topic intro Introduction\n"
    "#alias contents\n"
    "#map 100\n"
    "#keywords overview\n"
    "This is **important** and `Spanmark97.exe SETUP` installs it.\n"
    "\n"
    "## Next\n"
    "* Go to [[first]] or [[units|the units]].\n"
    "1. Numbered \xE2\x80\x93 with a dash.\n"
    "| Line one\n"
    "| Line two\n"
    "\n"
    "#topic units Units = Kilometers, Miles\n"
    "#map 7\n"
    "Back to the [[CONTENTS|contents]].\n"
    "\n"
    "#outline\n"
    "- Introduction = intro\n"
    "+ Using it\n"
    "  - First steps = first\n"
    "  - Units = km = units\n";

class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        compiled_ = hlptest::compile(kFixture, "round.hlp", 866419200);
        help_ = hlptest::read(compiled_);
        ASSERT_TRUE(help_.ok()) << hlptest::problemsOf(help_);
        ASSERT_EQ(help_.topics.size(), 3u);
    }
    const hlpread::Topic& topic(std::size_t i) const { return help_.topics[i]; }
    const hlpread::Font& fontOf(const hlpread::Span& s) const { return help_.fonts.at(s.font); }

    hlpc::CompiledHelp compiled_;
    hlpread::HelpFile help_;
};

TEST_F(RoundTrip, SystemRecordsCarryTitleCopyrightTimeMacrosAndContents) {
    EXPECT_EQ(help_.minorVersion, 33);
    EXPECT_EQ(help_.title, "Round Trip Help");
    EXPECT_EQ(help_.copyright, "Copyright \xA9 1997 Pellamworks");
    EXPECT_EQ(help_.time, 866419200u);
    EXPECT_EQ(help_.macros, std::vector<std::string>{"BrowseButtons()"});
    ASSERT_TRUE(help_.contentsTopic.has_value());
    EXPECT_EQ(*help_.contentsTopic, topic(1).offset);
    // The main window is defined with the title as its caption, which a viewer shows.
    ASSERT_EQ(help_.windows.size(), 1u);
    EXPECT_EQ(help_.windows[0].name, "main");
    EXPECT_EQ(help_.windows[0].caption, "Round Trip Help");
    EXPECT_EQ(help_.windows[0].flags, 0x0006);  // name and caption only
    EXPECT_EQ(help_.windows[0].type, "");
}

TEST_F(RoundTrip, TopicsKeepTheirOrderTitlesAndBrowseSequence) {
    const char* titles[] = {"First Steps", "Introduction", "Units = Kilometers, Miles"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(topic(i).title, titles[i]);
        EXPECT_EQ(topic(i).number, i);
        ASSERT_EQ(topic(i).nonScrolling.size(), 1u);
        EXPECT_EQ(topic(i).nonScrolling[0].text(), titles[i]);
        const hlpread::Span& s = topic(i).nonScrolling[0].spans.at(0);
        EXPECT_EQ(fontOf(s).halfPoints, 28);
        EXPECT_EQ(fontOf(s).attributes & 1, 1);
    }
    EXPECT_EQ(topic(0).browseBack, -1);
    EXPECT_EQ(topic(0).browseForward, static_cast<std::int32_t>(topic(1).offset));
    EXPECT_EQ(topic(2).browseBack, static_cast<std::int32_t>(topic(1).offset));
    EXPECT_EQ(topic(2).browseForward, -1);
}

TEST_F(RoundTrip, ParagraphsKeepTheirTextStylesAndShapes) {
    const auto& p = topic(1).scrolling;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].text(), "This is important and Spanmark97.exe SETUP installs it.");
    EXPECT_EQ(p[1].text(), "Next");
    EXPECT_EQ(p[2].text(), "\x95\tGo to First Steps or the units.");
    EXPECT_EQ(p[3].text(), "1.\tNumbered \x96 with a dash.");
    EXPECT_EQ(p[4].text(), "Line one\nLine two");

    // Styles: plain, bold, code.
    ASSERT_EQ(p[0].spans.size(), 5u);
    EXPECT_EQ(fontOf(p[0].spans[0]).attributes, 0);
    EXPECT_EQ(p[0].spans[1].text, "important");
    EXPECT_EQ(fontOf(p[0].spans[1]).attributes & 1, 1);
    EXPECT_EQ(fontOf(p[0].spans[1]).face, "Arial");
    EXPECT_EQ(p[0].spans[3].text, "Spanmark97.exe SETUP");
    EXPECT_EQ(fontOf(p[0].spans[3]).face, "Courier New");
    EXPECT_EQ(fontOf(p[1].spans[0]).halfPoints, 24);

    // Body text has space above; list items hang at their tab stop.
    EXPECT_GT(p[0].spaceAbove, 0);
    EXPECT_GT(p[2].leftIndent, 0);
    EXPECT_EQ(p[2].firstIndent, -p[2].leftIndent);
    EXPECT_EQ(p[2].tabStops, std::vector<int>{p[2].leftIndent});
    EXPECT_EQ(p[3].leftIndent, p[2].leftIndent);
}

TEST_F(RoundTrip, JumpsLeadToTheTopicsTheyName) {
    struct Expect {
        std::size_t from;
        const char* text;
        std::size_t to;
    } jumps[] = {{0, "the introduction", 1}, {1, "First Steps", 0}, {1, "the units", 2}, {2, "contents", 1}};
    std::vector<std::pair<std::string, std::uint32_t>> found[3];
    for (std::size_t t = 0; t < 3; ++t)
        for (const auto& para : topic(t).scrolling)
            for (const auto& s : para.spans)
                if (s.kind == hlpread::Span::Kind::Jump) found[t].push_back({s.text, s.hash});
    std::size_t total = 0;
    for (const auto& f : found) total += f.size();
    EXPECT_EQ(total, 4u);
    for (const Expect& j : jumps) {
        bool ok = false;
        for (const auto& [text, hash] : found[j.from]) {
            if (text != j.text) continue;
            auto offset = help_.findContext(hash);
            ASSERT_TRUE(offset.has_value()) << j.text;
            EXPECT_EQ(*offset, topic(j.to).offset) << j.text;
            ok = true;
        }
        EXPECT_TRUE(ok) << "no jump '" << j.text << "' in topic " << j.from;
    }
}

TEST_F(RoundTrip, ContextIdsAliasesAndNumericIdsResolve) {
    EXPECT_EQ(help_.topicFor("first"), &topic(0));
    EXPECT_EQ(help_.topicFor("intro"), &topic(1));
    EXPECT_EQ(help_.topicFor("Contents"), &topic(1));  // the alias, in any case
    EXPECT_EQ(help_.topicFor("units"), &topic(2));
    EXPECT_EQ(help_.topicFor("missing"), nullptr);
    EXPECT_EQ(help_.context.size(), 4u);
    using Pair = std::pair<std::uint32_t, std::uint32_t>;
    EXPECT_EQ(help_.contextMap, (std::vector<Pair>{{7, topic(2).offset}, {100, topic(1).offset}}));
}

TEST_F(RoundTrip, IndexListsTitlesAndKeywordsInOrder) {
    std::vector<std::pair<std::string, std::string>> index;
    for (const auto& k : help_.keywords) {
        ASSERT_EQ(k.topics.size(), 1u) << k.text;
        const hlpread::Topic* t = help_.topicAt(k.topics[0]);
        ASSERT_NE(t, nullptr);
        index.push_back({k.text, t->title});
    }
    std::vector<std::pair<std::string, std::string>> expected = {
        {"First Steps", "First Steps"},
        {"Introduction", "Introduction"},
        {"overview", "Introduction"},
        {"starting", "First Steps"},
        {"Steps, first", "First Steps"},
        {"Units = Kilometers, Miles", "Units = Kilometers, Miles"},
    };
    EXPECT_EQ(index, expected);
    EXPECT_EQ(help_.titles.size(), 3u);
}

TEST_F(RoundTrip, ContentsFileFollowsTheOutline) {
    EXPECT_EQ(compiled_.cnt,
              ":Base round.hlp>main\r\n:Title Round Trip Help\r\n1 Introduction=intro\r\n1 Using it\r\n"
              "2 First steps=first\r\n2 Units \\= km=units\r\n");
    hlpread::ContentsFile cnt = hlpread::readContentsFile(compiled_.cnt, help_, "round.hlp");
    ASSERT_TRUE(cnt.ok()) << hlptest::joined(cnt.problems);
    ASSERT_EQ(cnt.entries.size(), 4u);
    EXPECT_EQ(cnt.entries[3].text, "Units = km");
    EXPECT_EQ(cnt.entries[3].context, "units");
    EXPECT_EQ(cnt.entries[3].level, 2);
}

TEST(RoundTripWithoutOutline, ContentsFileListsEveryTopic) {
    hlpc::CompiledHelp c = hlptest::compile("@title T\n#topic a Alpha\nx\n#topic b Beta\ny\n", "t.hlp");
    EXPECT_EQ(c.cnt, ":Base t.hlp>main\r\n:Title T\r\n1 Alpha=a\r\n1 Beta=b\r\n");
    hlpread::HelpFile help = hlptest::read(c);
    EXPECT_TRUE(help.ok()) << hlptest::problemsOf(help);
    EXPECT_EQ(*help.contentsTopic, help.topics.at(0).offset);  // no @contents: the first topic
    EXPECT_TRUE(help.copyright.empty());
    EXPECT_TRUE(help.contextMap.empty());
}

}  // namespace

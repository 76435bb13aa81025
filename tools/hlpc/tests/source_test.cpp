// The help source format: markup, paragraph kinds, directives, outline, and
// the problems the compiler rejects.
#include <gtest/gtest.h>

#include "helpdoc.h"
#include "testutil.h"

namespace {

using hlpc::ParagraphKind;
using hlpc::Run;
using hlpc::Style;

hlpc::HelpDoc parse(const std::string& body) {
    hlpc::HelpDoc doc;
    std::vector<hlpc::Diagnostic> diags;
    std::string source = "@title T\n#topic main Main\n" + body;
    EXPECT_TRUE(hlpc::parseHelpSource("s.hsrc", source, doc, diags)) << [&] {
        std::string s;
        for (const auto& d : diags) s += hlpc::formatDiagnostic(d) + "\n";
        return s;
    }();
    return doc;
}

// A paragraph's runs written back in a compact form: plain text as is,
// <b>..</b>, <c>..</c>, <bc>..</bc>, {target|text} for jumps, / for breaks.
std::string render(const hlpc::Paragraph& p) {
    std::string s;
    for (const Run& r : p.runs) {
        if (r.kind == Run::Kind::LineBreak) {
            s += "/";
            continue;
        }
        std::string t = r.kind == Run::Kind::Jump ? "{" + r.target + "|" + r.text + "}" : r.text;
        switch (r.style) {
            case Style::Plain: s += t; break;
            case Style::Bold: s += "<b>" + t + "</b>"; break;
            case Style::Code: s += "<c>" + t + "</c>"; break;
            case Style::BoldCode: s += "<bc>" + t + "</bc>"; break;
        }
    }
    return s;
}

TEST(SourceMarkup, TurnsInlineMarkupIntoRuns) {
    struct Case {
        const char* source;
        const char* runs;
    } cases[] = {
        {"plain words", "plain words"},
        {"  spaced   out\ttext  ", "spaced out text"},
        {"joined\nacross\n  lines", "joined across lines"},
        {"a **bold** word", "a <b>bold</b> word"},
        {"**bold\nover lines**", "<b>bold over lines</b>"},
        {"type `SETUP` here", "type <c>SETUP</c> here"},
        {"**bold `code` inside**", "<b>bold </b><bc>code</bc><b> inside</b>"},
        {"`no **bold** in code`", "<c>no **bold** in code</c>"},
        {"see [[main|this topic]].", "see {main|this topic}."},
        {"see [[main]]", "see {main|Main}"},
        {"[[main| spaced  label ]]", "{main|spaced label}"},
        {"**[[main|bold jump]]**", "<b>{main|bold jump}</b>"},
        {"escaped \\*\\* and \\[[ and \\` and \\\\", "escaped ** and [[ and ` and \\"},
        {"C:\\Program Files\\Pellam", "C:\\Program Files\\Pellam"},
        {"\\#not a directive", "#not a directive"},
        {"[[main|a \\| bar]]", "{main|a | bar}"},
    };
    for (const Case& c : cases) {
        hlpc::HelpDoc doc = parse(std::string(c.source) + "\n");
        ASSERT_EQ(doc.topics.size(), 1u) << c.source;
        ASSERT_EQ(doc.topics[0].paragraphs.size(), 1u) << c.source;
        EXPECT_EQ(render(doc.topics[0].paragraphs[0]), c.runs) << c.source;
    }
}

TEST(SourceMarkup, RecognisesTheParagraphKinds) {
    hlpc::HelpDoc doc = parse(
        "First paragraph\ncontinues.\n"
        "\n"
        "## A heading\n"
        "Text right after the heading.\n"
        "* first item\n  continued\n"
        "* second item\n"
        "12. numbered item\n"
        "| line one\n"
        "| line **two**\n"
        "After the lines.\n");
    const auto& p = doc.topics[0].paragraphs;
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0].kind, ParagraphKind::Body);
    EXPECT_EQ(render(p[0]), "First paragraph continues.");
    EXPECT_EQ(p[1].kind, ParagraphKind::Heading);
    EXPECT_EQ(render(p[1]), "A heading");
    EXPECT_EQ(p[2].kind, ParagraphKind::Body);
    EXPECT_EQ(p[3].kind, ParagraphKind::Bullet);
    EXPECT_EQ(render(p[3]), "first item continued");
    EXPECT_EQ(p[4].kind, ParagraphKind::Bullet);
    EXPECT_EQ(p[5].kind, ParagraphKind::Numbered);
    EXPECT_EQ(p[5].label, "12.");
    EXPECT_EQ(render(p[5]), "numbered item");
    EXPECT_EQ(p[6].kind, ParagraphKind::Lines);
    EXPECT_EQ(render(p[6]), "line one/line <b>two</b>");
    EXPECT_EQ(p[7].kind, ParagraphKind::Body);
    EXPECT_EQ(p[6].line, 12);
}

TEST(SourceDirectives, ReadHeaderTopicAndOutline) {
    hlpc::HelpDoc doc;
    std::vector<hlpc::Diagnostic> diags;
    std::string source =
        "\xEF\xBB\xBF; a comment\r\n"
        "@title Caf\xC3\xA9 Help\r\n"
        "@copyright \xC2\xA9 1997 Pellamworks\r\n"
        "@contents second\r\n"
        "@date 1997-06-16\r\n"
        "@macro BrowseButtons()\r\n"
        "#topic first First topic\r\n"
        "#keywords one; two ;; three\r\n"
        "#map 100\r\n"
        "#alias first.alias other_name\r\n"
        "Text.\r\n"
        "#topic second Second topic\r\n"
        "#outline\r\n"
        "+ Book\r\n"
        "  - Page = first\r\n"
        "  + Inner book\r\n"
        "    - a=b page = second\r\n"
        "- Top page = second\r\n";
    ASSERT_TRUE(hlpc::parseHelpSource("s.hsrc", source, doc, diags));
    EXPECT_EQ(doc.title, "Caf\xE9 Help");  // UTF-8 in, code page 1252 out
    EXPECT_EQ(doc.copyright, "\xA9 1997 Pellamworks");
    EXPECT_EQ(doc.contentsId, "second");
    ASSERT_TRUE(doc.date.has_value());
    EXPECT_EQ(*doc.date, 866419200u);
    EXPECT_EQ(doc.macros, std::vector<std::string>{"BrowseButtons()"});
    ASSERT_EQ(doc.topics.size(), 2u);
    const hlpc::Topic& t = doc.topics[0];
    EXPECT_EQ(t.id, "first");
    EXPECT_EQ(t.title, "First topic");
    ASSERT_EQ(t.keywords.size(), 3u);
    EXPECT_EQ(t.keywords[1].text, "two");
    EXPECT_EQ(t.mapId, 100u);
    ASSERT_EQ(t.aliases.size(), 2u);
    EXPECT_EQ(t.aliases[1].first, "other_name");
    EXPECT_TRUE(doc.topics[1].paragraphs.empty());
    ASSERT_EQ(doc.outline.size(), 5u);
    EXPECT_EQ(doc.outline[0].level, 1);
    EXPECT_TRUE(doc.outline[0].target.empty());
    EXPECT_EQ(doc.outline[3].level, 3);
    EXPECT_EQ(doc.outline[3].text, "a=b page");
    EXPECT_EQ(doc.outline[3].target, "second");
    EXPECT_EQ(doc.outline[4].level, 1);
}

// Each source must be rejected with a message on the given line that
// contains the given words.
TEST(SourceChecks, RejectBadSourcesNamingFileAndLine) {
    struct Case {
        const char* source;
        int line;
        const char* words;
    } cases[] = {
        // The three cases the build relies on.
        {"@title T\n#topic a A\nSee [[nowhere|there]].\n", 3, "unknown jump target 'nowhere'"},
        {"@title T\n#topic a A\n#topic b B\nText\n[[c]]\n", 5, "unknown jump target 'c'"},
        {"@title T\n#topic a A\n#topic a Again\n", 3, "duplicate topic id 'a' (first defined on line 2)"},
        {"@title T\n#topic Intro A\n#topic b B\n#alias INTRO\n", 4, "duplicate topic id 'INTRO'"},
        {"@title T\n#topic a A\nAn arrow \xE2\x86\x92 here.\n", 3, "U+2192 '\xE2\x86\x92' at column 10 is not in code page 1252"},
        {"@title T\n#topic a \xE4\xB8\xAD\n", 2, "U+4E2D"},
        {"@title T\n#topic a A\nC1 control \xC2\x85.\n", 3, "U+0085"},
        {"@title T\n#topic a A\nLatin-1 byte \xE9 alone\n", 3, "byte 0xE9 at column 14 is not valid UTF-8"},
        {"@title T\n#topic a A\nbell \x07\n", 3, "control character U+0007"},
        // Other faults.
        {"@title T\n#topic QGFYFC A\n#topic contents B\n", 3, "same hash as 'QGFYFC'"},
        {"@title T\n#topic bad-id A\n", 2, "may hold only letters"},
        {"@title T\n#topic a\n", 2, "has no title"},
        {"@title T\n#topic a A\n#keywords Units\n#topic b B\n#keywords units\n", 5,
         "index entry 'units' already leads to topic 'a' (line 3)"},
        {"@title T\n#topic a Same\n#topic b Same\n", 3, "index entry 'Same' already leads to topic 'a'"},
        {"@title T\n#topic a A\n#map 7\n#topic b B\n#map 7\n", 5, "numeric id 7 is already used by topic 'a'"},
        {"@title T\n#topic a A\n#map seven\n", 3, "#map wants a number"},
        {"@title T\n#topic a A\nA **bold start\n\n", 3, "'**' is not closed"},
        {"@title T\n#topic a A\nA `code start\n", 3, "'`' is not closed"},
        {"@title T\n#topic a A\nA [[a|jump\n", 3, "'[[' without the closing ']]'"},
        {"@title T\n#topic a A\nA [[|text]]\n", 3, "needs a topic id"},
        {"@title T\n#topic a A\n@copyright late\n", 3, "must come before the first #topic"},
        {"@title T\n@colour red\n#topic a A\n", 2, "unknown directive @colour"},
        {"@title T\n#topic a A\n#index x\n", 3, "unknown directive #index"},
        {"@title T\nloose text\n#topic a A\n", 2, "text before the first #topic"},
        {"@title T\n@contents zz\n#topic a A\n", 2, "@contents names the unknown topic 'zz'"},
        {"@title T\n@date 1997-13-01\n#topic a A\n", 2, "@date wants a date"},
        {"@title T\n#topic a A\n#outline\n  - indented first = a\n", 4, "must not be indented"},
        {"@title T\n#topic a A\n#outline\n- Page = a\n  - Under a page = a\n", 5, "deeper than the book above"},
        {"@title T\n#topic a A\n#outline\n+ Book\n - odd = a\n", 5, "two for each level"},
        {"@title T\n#topic a A\n#outline\n- Page = missing\n", 4, "names the unknown topic 'missing'"},
        {"@title T\n#topic a A\n#outline\n- Page without id\n", 4, "'- text = topic id'"},
        {"@title T\n#topic a A\n#outline\n* Page = a\n", 4, "starts with '+ '"},
        {"@title T\n#topic a A\n#outline\n#outline\n", 4, "second #outline"},
        {"@title T\n#topic a A\n* \n", 3, "list item without text"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> messages = hlptest::rejections(c.source);
        std::string expected = "bad.hsrc:" + std::to_string(c.line) + ": error: ";
        bool found = false;
        for (const std::string& m : messages)
            found = found || (m.rfind(expected, 0) == 0 && m.find(c.words) != std::string::npos);
        EXPECT_TRUE(found) << "source:\n" << c.source << "wanted " << expected << "... " << c.words << "\ngot:\n"
                           << hlptest::joined(messages);
    }
}

// The title is the help window's caption too, whose field holds 50 characters.
TEST(SourceChecks, TheTitleFitsTheWindowCaption) {
    const std::string fifty(50, 'T');
    hlpc::CompiledHelp c = hlptest::compile("@title " + fifty + "\n#topic a A\nx\n", "t.hlp");
    const hlpread::HelpFile help = hlptest::read(c);
    ASSERT_EQ(help.windows.size(), 1u);
    EXPECT_EQ(help.windows[0].caption, fifty);
    EXPECT_EQ(hlptest::rejections("@title " + fifty + "T\n#topic a A\n"),
              std::vector<std::string>{
                  "bad.hsrc: error: @title is longer than the 50 characters that the help window's caption holds"});
}

TEST(SourceChecks, RejectASourceWithoutTitleOrTopics) {
    EXPECT_EQ(hlptest::rejections("#topic a A\n"), std::vector<std::string>{"bad.hsrc: error: the source has no @title"});
    EXPECT_EQ(hlptest::rejections("@title T\n"), std::vector<std::string>{"bad.hsrc: error: the source has no #topic"});
}

TEST(SourceChecks, ReportEveryProblemNotOnlyTheFirst) {
    std::vector<std::string> m = hlptest::rejections(
        "@title T\n#topic a A\n[[x]] and [[y]]\n#topic a B\nbad \xE2\x86\x92\n");
    EXPECT_EQ(m.size(), 4u) << hlptest::joined(m);
}

TEST(SourceChecks, KeepOneSpellingOfAKeywordWithinATopic) {
    // The title and a keyword that differ only in case are one index entry.
    hlptest::compile("@title T\n#topic a Units\n#keywords units; UNITS\nText\n");
}

}  // namespace

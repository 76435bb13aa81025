// The hlpc command: what it writes, what it refuses, and that the real help
// source always compiles to the same bytes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <set>
#include <sstream>

#include "contexthash.h"
#include "hlpc_test_paths.h"
#include "testutil.h"

namespace {

namespace fs = std::filesystem;
using hlptest::TempDir;

struct Result {
    int code;
    std::string err;
};

Result run(const std::vector<std::string>& args) {
    std::ostringstream err;
    int code = hlpc::runCompiler(args, err);
    return {code, err.str()};
}

// Sets or clears SOURCE_DATE_EPOCH for one test and puts it back afterwards.
class SourceDateEpoch {
public:
    explicit SourceDateEpoch(const char* value) {
        if (const char* old = std::getenv("SOURCE_DATE_EPOCH")) old_ = old;
        if (value) setenv("SOURCE_DATE_EPOCH", value, 1);
        else unsetenv("SOURCE_DATE_EPOCH");
    }
    ~SourceDateEpoch() {
        if (old_) setenv("SOURCE_DATE_EPOCH", old_->c_str(), 1);
        else unsetenv("SOURCE_DATE_EPOCH");
    }

private:
    std::optional<std::string> old_;
};

const char* kGood = "@title Good\n@date 1997-06-16\n#topic main Main\nHello [[main|again]].\n";

TEST(Command, WritesTheHelpFileAndItsContentsFile) {
    SourceDateEpoch none(nullptr);
    TempDir dir;
    hlptest::writeFile(dir / "good.hsrc", kGood);
    fs::create_directories(dir / "out");
    Result r = run({(dir / "good.hsrc").string(), (dir / "out" / "Good.hlp").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> names = hlptest::listDir(dir / "out");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Good.cnt", "Good.hlp"}));  // .cnt named after the .hlp
    std::string hlp = hlptest::readFile(dir / "out" / "Good.hlp");
    hlpread::HelpFile help = hlpread::readHelpFile(hlpread::Bytes(hlp.begin(), hlp.end()));
    EXPECT_TRUE(help.ok()) << hlptest::problemsOf(help);
    EXPECT_EQ(help.time, 866419200u);
    EXPECT_TRUE(hlpread::readContentsFile(hlptest::readFile(dir / "out" / "Good.cnt"), help, "Good.hlp").ok());
}

TEST(Command, FillsPlaceholdersFromTheCommandLine) {
    TempDir dir;
    hlptest::writeFile(dir / "d.hsrc", "@title {{NAME}} Help\n#topic main Main\nMail {{MAIL}} or call {{PHONE}}.\n");
    Result r = run({"-DNAME=Caf\xC3\xA9", "-D", "MAIL=a@b.example", "-DPHONE=", (dir / "d.hsrc").string(),
                    (dir / "d.hlp").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string hlp = hlptest::readFile(dir / "d.hlp");
    hlpread::HelpFile help = hlpread::readHelpFile(hlpread::Bytes(hlp.begin(), hlp.end()));
    EXPECT_EQ(help.title, "Caf\xE9 Help");
    EXPECT_EQ(help.topics.at(0).scrolling.at(0).text(), "Mail a@b.example or call .");

    r = run({"-DNAME=X", (dir / "d.hsrc").string(), (dir / "e.hlp").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("d.hsrc:3: error: {{MAIL}} is not defined"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "e.hlp"));
}

TEST(Command, TakesTheTimeFromOptionThenEnvironmentThenSource) {
    TempDir dir;
    hlptest::writeFile(dir / "good.hsrc", kGood);
    auto timeOf = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = extra;
        args.push_back((dir / "good.hsrc").string());
        args.push_back((dir / "t.hlp").string());
        Result r = run(args);
        EXPECT_EQ(r.code, 0) << r.err;
        std::string hlp = hlptest::readFile(dir / "t.hlp");
        return hlpread::readHelpFile(hlpread::Bytes(hlp.begin(), hlp.end())).time;
    };
    {
        SourceDateEpoch env("900000000");
        EXPECT_EQ(timeOf({"--time", "1234"}), 1234u);
        EXPECT_EQ(timeOf({}), 900000000u);
    }
    SourceDateEpoch none(nullptr);
    EXPECT_EQ(timeOf({}), 866419200u);
    hlptest::writeFile(dir / "good.hsrc", "@title Undated\n#topic main Main\nText.\n");
    EXPECT_EQ(timeOf({}), 0u);
}

// The three faults the build must stop on; each names file and line and
// leaves the output folder exactly as it was.
TEST(Command, RejectedSourceWritesNothing) {
    struct Case {
        const char* name;
        const char* source;
        int line;
        const char* words;
    } cases[] = {
        {"unknown jump target", "@title T\n#topic a A\n\nSee [[elsewhere|there]].\n", 4, "unknown jump target 'elsewhere'"},
        {"duplicate topic id", "@title T\n#topic a A\nText.\n#topic b B\n#topic A Again\n", 5, "duplicate topic id 'A'"},
        {"character outside code page 1252", "@title T\n#topic a A\nDistance \xE2\x89\x88 7,540 km\n", 3, "U+2248"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        fs::path source = dir / "help.hsrc";
        hlptest::writeFile(source, c.source);
        fs::create_directories(dir / "out");
        Result r = run({source.string(), (dir / "out" / "Help.hlp").string(), (dir / "out" / "Help.cnt").string()});
        EXPECT_EQ(r.code, 1) << c.name;
        std::string where = source.string() + ":" + std::to_string(c.line) + ": error: ";
        EXPECT_NE(r.err.find(where), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.words), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find("nothing written"), std::string::npos) << c.name << ": " << r.err;
        EXPECT_TRUE(hlptest::listDir(dir / "out").empty()) << c.name;

        // Files from an earlier good run stay as they were.
        hlptest::writeFile(dir / "out" / "Help.hlp", "old help");
        hlptest::writeFile(dir / "out" / "Help.cnt", "old contents");
        r = run({source.string(), (dir / "out" / "Help.hlp").string(), (dir / "out" / "Help.cnt").string()});
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_EQ(hlptest::readFile(dir / "out" / "Help.hlp"), "old help") << c.name;
        EXPECT_EQ(hlptest::readFile(dir / "out" / "Help.cnt"), "old contents") << c.name;
        EXPECT_EQ(hlptest::listDir(dir / "out").size(), 2u) << c.name;
    }
}

TEST(Command, WriteFailureLeavesNeitherFileBehind) {
    TempDir dir;
    hlptest::writeFile(dir / "good.hsrc", kGood);
    fs::create_directories(dir / "out");
    // The .cnt cannot be written: the .hlp must not appear either.
    Result r = run({(dir / "good.hsrc").string(), (dir / "out" / "x.hlp").string(),
                    (dir / "missing" / "x.cnt").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("x.cnt: error: cannot write"), std::string::npos) << r.err;
    EXPECT_TRUE(hlptest::listDir(dir / "out").empty());
    r = run({(dir / "nosuch.hsrc").string(), (dir / "out" / "x.hlp").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("nosuch.hsrc: error: cannot read"), std::string::npos) << r.err;
    EXPECT_TRUE(hlptest::listDir(dir / "out").empty());
}

TEST(Command, RefusesAWrongCommandLine) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {}, {"only.hsrc"}, {"a", "b", "c", "d"}, {"--time"}, {"--time", "-5", "a", "b"}, {"--colour", "a", "b"},
             {"-D", "NOVALUE", "a", "b"}, {"-Dbad-name=1", "a", "b"}}) {
        Result r = run(args);
        EXPECT_EQ(r.code, 2) << args.size();
        EXPECT_NE(r.err.find("usage: hlpc"), std::string::npos) << r.err;
    }
}

TEST(Command, ExecutableExitsNonZeroAndWritesNothingOnABadSource) {
    TempDir dir;
    hlptest::writeFile(dir / "bad.hsrc", "@title T\n#topic a A\n[[b]]\n");
    hlptest::writeFile(dir / "good.hsrc", kGood);
    fs::create_directories(dir / "out");
    std::string exe = HLPC_EXE;
    std::string bad = exe + " " + (dir / "bad.hsrc").string() + " " + (dir / "out" / "b.hlp").string() + " 2>" +
                      (dir / "err.txt").string();
    int status = std::system(bad.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(hlptest::readFile(dir / "err.txt").find("bad.hsrc:3: error: unknown jump target 'b'"), std::string::npos);
    EXPECT_TRUE(hlptest::listDir(dir / "out").empty());
    std::string good = exe + " " + (dir / "good.hsrc").string() + " " + (dir / "out" / "g.hlp").string();
    EXPECT_EQ(std::system(good.c_str()), 0);
    EXPECT_EQ(hlptest::listDir(dir / "out").size(), 2u);
}

// The program's own help source.
class SpanmarkHelp : public ::testing::Test {
protected:
    static std::pair<std::string, std::string> build(const fs::path& folder) {
        fs::create_directories(folder);
        std::vector<std::string> args = {HLPC_SPANMARK_DEFINES};
        args.insert(args.end(), {HLPC_SPANMARK_SOURCE, (folder / "Spanmark97.hlp").string(),
                                 (folder / "Spanmark97.cnt").string()});
        Result r = run(args);
        EXPECT_EQ(r.code, 0) << r.err;
        return {hlptest::readFile(folder / "Spanmark97.hlp"), hlptest::readFile(folder / "Spanmark97.cnt")};
    }
};

TEST_F(SpanmarkHelp, CompilesToTheSameBytesEveryTime) {
    SourceDateEpoch none(nullptr);
    TempDir one, two;
    auto first = build(one / "a");
    auto second = build(two / "somewhere" / "else");
    ASSERT_FALSE(first.first.empty());
    EXPECT_TRUE(first.first == second.first) << "the .hlp differs between two runs";
    EXPECT_EQ(first.second, second.second);
}

TEST_F(SpanmarkHelp, ReadsBackCleanlyWithEveryTopicReachable) {
    TempDir dir;
    auto [hlp, cnt] = build(dir.path());
    hlpread::HelpFile help = hlpread::readHelpFile(hlpread::Bytes(hlp.begin(), hlp.end()));
    ASSERT_TRUE(help.ok()) << hlptest::problemsOf(help);
    EXPECT_EQ(help.title, "Pellam Spanmark 97 Help");
    hlpread::ContentsFile contents = hlpread::readContentsFile(cnt, help, "Spanmark97.hlp");
    ASSERT_TRUE(contents.ok()) << hlptest::joined(contents.problems);
    EXPECT_EQ(contents.title, "Pellam Spanmark 97 Help");
    ASSERT_TRUE(help.contentsTopic.has_value());
    EXPECT_EQ(help.topicFor("contents")->offset, *help.contentsTopic);

    // Every topic can be reached by jumps from the contents topic, and
    // every topic is a page of the contents file.
    std::set<std::uint32_t> seen = {*help.contentsTopic};
    std::queue<std::uint32_t> todo;
    todo.push(*help.contentsTopic);
    while (!todo.empty()) {
        const hlpread::Topic* t = help.topicAt(todo.front());
        todo.pop();
        for (const auto* part : {&t->nonScrolling, &t->scrolling})
            for (const auto& p : *part)
                for (const auto& s : p.spans)
                    if (s.kind == hlpread::Span::Kind::Jump) {
                        std::uint32_t to = *help.findContext(s.hash);
                        if (seen.insert(to).second) todo.push(to);
                    }
    }
    std::set<std::uint32_t> pages;
    for (const auto& e : contents.entries)
        if (!e.context.empty()) pages.insert(help.topicFor(e.context)->offset);
    for (const hlpread::Topic& t : help.topics) {
        EXPECT_TRUE(seen.count(t.offset)) << "no jump leads to '" << t.title << "'";
        EXPECT_TRUE(pages.count(t.offset)) << "'" << t.title << "' is not in the contents file";
    }
    // Each topic has keywords of its own besides its title.
    std::map<std::uint32_t, int> entries;
    for (const auto& k : help.keywords) ++entries[k.topics.at(0)];
    for (const hlpread::Topic& t : help.topics) EXPECT_GE(entries[t.offset], 2) << t.title;
}


// How a jump reads in its paragraph, for the check below: a jump that shows the
// title of its topic must be the whole paragraph (a line of a list of topics), and
// no word may be doubled, least of all across the start or end of a jump ("the The
// About window").
// The words of a text in lower case; with marks, every punctuation mark between
// words is a word "." of its own, so that words of two sentences are never neighbours.
std::vector<std::string> wordsOf(const std::string& text, bool marks = false) {
    std::string s;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Letters of code page 1252 count; its bullet, dashes and quotes do not.
        const bool letter = std::isalnum(u) || c == '\'' || (u >= 0xC0 && u != 0xD7 && u != 0xF7);
        if (letter) s += static_cast<char>(std::tolower(u));
        else if (marks && std::strchr(".,;:!?()", c)) s += " . ";
        else s += ' ';
    }
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::vector<std::string> linkReadingFaults(const hlpread::HelpFile& help) {
    std::vector<std::string> faults;
    for (const hlpread::Topic& t : help.topics) {
        for (const hlpread::Paragraph& p : t.scrolling) {
            const std::string text = p.text();
            const std::vector<std::string> words = wordsOf(text, true);
            for (size_t i = 1; i < words.size(); ++i)
                if (words[i] == words[i - 1] && words[i] != "." && !std::isdigit(static_cast<unsigned char>(words[i][0])))
                    faults.push_back(t.title + ": doubled \"" + words[i] + "\" in \"" + text + "\"");
            for (const hlpread::Span& s : p.spans) {
                if (s.kind != hlpread::Span::Kind::Jump) continue;
                const std::optional<std::uint32_t> to = help.findContext(s.hash);
                const hlpread::Topic* target = to ? help.topicAt(*to) : nullptr;
                if (!target) continue;  // the read-back test reports jumps that lead nowhere
                if (wordsOf(s.text) == wordsOf(target->title) && wordsOf(text) != wordsOf(s.text))
                    faults.push_back(t.title + ": the title \"" + target->title + "\" inside \"" + text + "\"");
            }
        }
    }
    return faults;
}

TEST(LinkReading, FindsTitlesInsideSentencesAndDoubledWords) {
    const struct {
        const char* source;
        size_t faults;
    } cases[] = {
        // A list of topics, and jumps that read as part of their sentence.
        {"* [[about]]\n\n## See also\n* [[about]]\n\nThe [[about|About window]] shows the version.\n", 0},
        {"Go to [[about|the window]], the window that shows the version.\n", 0},
        {"The version is 1 1.\n", 0},
        // The title inside a sentence, also in other letter case and with its full stop.
        {"Help shows [[about]].\n", 1},
        {"Help shows the [[about|the about window]].\n", 2},
        {"See [[about|The About Window.]]\n", 1},
        // A word doubled across the start of a jump, and inside plain text.
        {"Help shows the [[about|The About box]].\n", 1},
        {"Click the the button.\n", 1},
        {"Click it. It is picked.\n", 0},
    };
    for (const auto& c : cases) {
        const std::string source = std::string("@title T\n#topic main Main\n") + c.source + "#topic about The About window\nText.\n";
        TempDir dir;
        hlptest::writeFile(dir / "t.hsrc", source);
        Result r = run({(dir / "t.hsrc").string(), (dir / "t.hlp").string()});
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string hlp = hlptest::readFile(dir / "t.hlp");
        const std::vector<std::string> faults =
            linkReadingFaults(hlpread::readHelpFile(hlpread::Bytes(hlp.begin(), hlp.end())));
        EXPECT_EQ(faults.size(), c.faults) << c.source << hlptest::joined(faults);
    }
}

TEST_F(SpanmarkHelp, EveryLinkReadsAsItsSentenceNeeds) {
    TempDir dir;
    const std::string hlp = build(dir.path()).first;
    const hlpread::HelpFile help = hlpread::readHelpFile(hlpread::Bytes(hlp.begin(), hlp.end()));
    ASSERT_TRUE(help.ok()) << hlptest::problemsOf(help);
    const std::vector<std::string> faults = linkReadingFaults(help);
    EXPECT_TRUE(faults.empty()) << hlptest::joined(faults);
}

}  // namespace

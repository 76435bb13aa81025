// hlpdump: reads a help file (and its .cnt) with our reader, prints what it
// holds and every problem found. Exit code 0 when there is none.
#include <fstream>
#include <iostream>
#include <iterator>

#include "codepage.h"
#include "hlpread.h"

namespace {

std::string u8(const std::string& s) { return hlp::utf8FromCp1252(s); }

bool slurp(const char* name, std::string& out) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: hlpdump FILE.hlp [FILE.cnt]\n";
        return 2;
    }
    std::string bytes;
    if (!slurp(argv[1], bytes)) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    hlpread::HelpFile help = hlpread::readHelpFile(hlpread::Bytes(bytes.begin(), bytes.end()));
    std::cout << "title: " << u8(help.title) << "\n";
    for (const auto& w : help.windows) std::cout << "window: " << w.name << ", caption " << u8(w.caption) << "\n";
    if (!help.copyright.empty()) std::cout << "copyright: " << u8(help.copyright) << "\n";
    for (const auto& [name, tree] : help.trees)
        std::cout << name << ": " << tree.entries << " entries, " << tree.pages << " pages, " << tree.levels
                  << " levels\n";
    std::cout << "|TOPIC: " << help.topicBlocks << " blocks, " << help.topics.size() << " topics\n";
    for (const hlpread::Topic& t : help.topics) {
        std::cout << "\n== " << u8(t.title) << "\n";
        for (const auto* part : {&t.nonScrolling, &t.scrolling})
            for (const hlpread::Paragraph& p : *part) {
                std::string line;
                for (const hlpread::Span& s : p.spans) {
                    if (s.kind == hlpread::Span::Kind::Jump) {
                        const hlpread::Topic* to = help.findContext(s.hash) ? help.topicAt(*help.findContext(s.hash)) : nullptr;
                        line += "[" + s.text + " -> " + (to ? to->title : "?") + "]";
                    } else if (s.kind == hlpread::Span::Kind::LineBreak) {
                        line += "\n   ";
                    } else if (s.kind == hlpread::Span::Kind::Tab) {
                        line += " ";
                    } else {
                        line += s.text;
                    }
                }
                std::cout << "   " << u8(line) << "\n";
            }
    }
    std::cout << "\nindex:\n";
    for (const hlpread::Keyword& k : help.keywords) {
        const hlpread::Topic* t = k.topics.empty() ? nullptr : help.topicAt(k.topics.front());
        std::cout << "   " << u8(k.text) << " -> " << (t ? u8(t->title) : "?") << "\n";
    }
    std::size_t problems = help.problems.size();
    for (const std::string& p : help.problems) std::cerr << "problem: " << u8(p) << "\n";
    if (argc == 3) {
        std::string cnt;
        if (!slurp(argv[2], cnt)) {
            std::cerr << argv[2] << ": cannot read\n";
            return 1;
        }
        std::string name = argv[1];
        name = name.substr(name.find_last_of("/\\") + 1);
        hlpread::ContentsFile contents = hlpread::readContentsFile(cnt, help, name);
        std::cout << "\ncontents: " << u8(contents.title) << "\n";
        for (const hlpread::ContentsEntry& e : contents.entries)
            std::cout << std::string(static_cast<std::size_t>(e.level) * 2 + 1, ' ') << u8(e.text)
                      << (e.context.empty() ? "" : " = " + e.context) << "\n";
        for (const std::string& p : contents.problems) std::cerr << "problem: " << u8(p) << "\n";
        problems += contents.problems.size();
    }
    return problems == 0 ? 0 : 1;
}

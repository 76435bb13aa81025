// Parser and checks of the help source format (see README.md).
#include <cctype>
#include <cstdio>
#include <map>
#include <string_view>

#include "codepage.h"
#include "contexthash.h"
#include "helpdoc.h"
#include "hlpformat.h"

namespace hlpc {

std::string formatDiagnostic(const Diagnostic& d) {
    std::string s = d.file;
    if (d.line > 0) s += ":" + std::to_string(d.line);
    return s + ": error: " + d.message;
}

namespace {

constexpr std::size_t kMaxIdLength = 255;
constexpr std::size_t kMaxTitleLength = 255;
constexpr std::size_t kMaxKeywordLength = 255;
constexpr int kMaxOutlineLevel = 9;

std::string quoted(std::string_view cp1252) { return "'" + hlp::utf8FromCp1252(cp1252) + "'"; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

struct SourceLine {
    int number = 0;
    std::string text;  // code page 1252; tabs kept
};

// UTF-8 to code page 1252; false if a character has no place in it.
bool toCodePage(const std::string& utf8, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        std::size_t n = hlp::decodeUtf8(utf8, i, cp);
        auto b = n ? hlp::cp1252FromUnicode(cp) : std::nullopt;
        if (!b || cp < 0x20) return false;
        out += static_cast<char>(*b);
        i += n;
    }
    return true;
}

// Characters of the running text, each with the line it came from.
struct Segment {
    int line;
    std::string text;
};

class Parser {
public:
    Parser(HelpDoc& doc, std::vector<Diagnostic>& diags, const Definitions& definitions)
        : doc_(doc), diags_(diags) {
        for (const auto& [name, value] : definitions) {
            std::string text;
            if (!toCodePage(value, text))
                error(0, "the value of " + name + " has characters outside code page 1252");
            definitions_[name] = text;
        }
    }

    void parse(const std::string& bytes);
    void check();

private:
    enum class Mode { Header, Topic, Outline };

    struct Pending {
        bool active = false;
        ParagraphKind kind = ParagraphKind::Body;
        std::string label;
        std::vector<Segment> segments;
    };

    void error(int line, const std::string& message) { diags_.push_back({doc_.file, line, message}); }

    std::vector<SourceLine> decode(const std::string& bytes);
    void substitute(SourceLine& line);
    void headerDirective(const SourceLine& l);
    void topicDirective(const SourceLine& l, const std::string& word, const std::string& rest);
    void outlineLine(const SourceLine& l);
    void textLine(const SourceLine& l);
    void start(ParagraphKind kind, const SourceLine& l, std::string text, std::string label = "");
    void flush();
    std::vector<Run> parseInline(const std::vector<Segment>& segments, char joiner);
    Topic* currentTopic() { return doc_.topics.empty() ? nullptr : &doc_.topics.back(); }

    HelpDoc& doc_;
    std::vector<Diagnostic>& diags_;
    std::map<std::string, std::string> definitions_;  // code page 1252
    Mode mode_ = Mode::Header;
    Pending pending_;
    int outlineMaxLevel_ = 1;
    bool sawDate_ = false;
};

std::vector<SourceLine> Parser::decode(const std::string& bytes) {
    std::vector<SourceLine> lines;
    std::size_t at = 0;
    if (startsWith(bytes, "\xEF\xBB\xBF")) at = 3;
    int number = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string_view raw(bytes.data() + at, end - at);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        ++number;
        SourceLine line;
        line.number = number;
        int column = 0;
        for (std::size_t i = 0; i < raw.size();) {
            ++column;
            char32_t cp = 0;
            std::size_t n = hlp::decodeUtf8(raw, i, cp);
            if (n == 0) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "byte 0x%02X at column %d is not valid UTF-8",
                              static_cast<unsigned>(static_cast<unsigned char>(raw[i])), column);
                error(number, buf);
                line.text += '?';
                ++i;
                continue;
            }
            std::string_view original = raw.substr(i, n);
            i += n;
            if (cp == '\t') {
                line.text += '\t';
                continue;
            }
            if (cp < 0x20 || cp == 0x7F) {
                char buf[80];
                std::snprintf(buf, sizeof buf, "control character U+%04X at column %d",
                              static_cast<unsigned>(cp), column);
                error(number, buf);
                line.text += '?';
                continue;
            }
            auto b = hlp::cp1252FromUnicode(cp);
            if (!b) {
                char buf[80];
                std::snprintf(buf, sizeof buf, "character U+%04X ", static_cast<unsigned>(cp));
                std::string msg = buf;
                if (cp >= 0xA0) msg += "'" + std::string(original) + "' ";
                msg += "at column " + std::to_string(column) + " is not in code page 1252";
                error(number, msg);
                line.text += '?';
                continue;
            }
            line.text += static_cast<char>(*b);
        }
        substitute(line);
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

void Parser::substitute(SourceLine& line) {
    std::string& t = line.text;
    if (startsWith(t, ";")) return;
    for (std::size_t at = t.find("{{"); at != std::string::npos; at = t.find("{{", at)) {
        std::size_t end = t.find("}}", at + 2);
        if (end == std::string::npos) {
            error(line.number, "'{{' without the closing '}}'");
            return;
        }
        std::string name = t.substr(at + 2, end - at - 2);
        auto it = definitions_.find(name);
        if (it == definitions_.end()) {
            error(line.number, "{{" + name + "}} is not defined (hlpc -D " + name + "=...)");
            at = end + 2;
            continue;
        }
        t.replace(at, end + 2 - at, it->second);
        at += it->second.size();
    }
}

void Parser::parse(const std::string& bytes) {
    for (const SourceLine& l : decode(bytes)) {
        const std::string& t = l.text;
        if (startsWith(t, ";")) continue;
        if (trim(t).empty()) {
            flush();
            continue;
        }
        if (t[0] == '@') {
            flush();
            headerDirective(l);
            continue;
        }
        if (t[0] == '#' && !startsWith(t, "##")) {
            flush();
            std::size_t sp = t.find_first_of(" \t");
            std::string word = t.substr(1, sp == std::string::npos ? std::string::npos : sp - 1);
            std::string rest = sp == std::string::npos ? "" : trim(std::string_view(t).substr(sp));
            if (word == "outline") {
                if (!rest.empty()) error(l.number, "#outline takes nothing after it");
                if (doc_.hasOutline) error(l.number, "the source has a second #outline");
                doc_.hasOutline = true;
                mode_ = Mode::Outline;
                outlineMaxLevel_ = 1;
            } else {
                topicDirective(l, word, rest);
            }
            continue;
        }
        if (mode_ == Mode::Outline) {
            outlineLine(l);
        } else if (mode_ == Mode::Header) {
            error(l.number, "text before the first #topic");
        } else {
            textLine(l);
        }
    }
    flush();
}

void Parser::headerDirective(const SourceLine& l) {
    const std::string& t = l.text;
    std::size_t sp = t.find_first_of(" \t");
    std::string word = t.substr(1, sp == std::string::npos ? std::string::npos : sp - 1);
    std::string rest = sp == std::string::npos ? "" : trim(std::string_view(t).substr(sp));
    if (mode_ != Mode::Header) {
        error(l.number, "@" + word + " must come before the first #topic");
        return;
    }
    auto once = [&](std::string& field, const char* name) {
        if (rest.empty()) error(l.number, std::string("@") + name + " needs a value");
        else if (!field.empty()) error(l.number, std::string("@") + name + " is given twice");
        else field = rest;
    };
    if (word == "title") {
        once(doc_.title, "title");
    } else if (word == "copyright") {
        once(doc_.copyright, "copyright");
    } else if (word == "contents") {
        once(doc_.contentsId, "contents");
        doc_.contentsLine = l.number;
    } else if (word == "macro") {
        if (rest.empty()) error(l.number, "@macro needs a value");
        else doc_.macros.push_back(rest);
    } else if (word == "date") {
        int y = 0, m = 0, d = 0;
        char tail = 0;
        bool ok = std::sscanf(rest.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) == 3 &&
                  rest.size() == 10 && y >= 1970 && y <= 2105 && m >= 1 && m <= 12 && d >= 1 &&
                  d <= 31;
        if (!ok) {
            error(l.number, "@date wants a date as YYYY-MM-DD");
        } else if (sawDate_) {
            error(l.number, "@date is given twice");
        } else {
            // Days since 1970-01-01 in the proleptic Gregorian calendar.
            int yy = y - (m <= 2);
            int era = yy / 400;
            int yoe = yy - era * 400;
            int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
            int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
            long long days = static_cast<long long>(era) * 146097 + doe - 719468;
            doc_.date = static_cast<std::uint32_t>(days * 86400);
            sawDate_ = true;
        }
    } else {
        error(l.number, "unknown directive @" + word);
    }
}

void Parser::topicDirective(const SourceLine& l, const std::string& word, const std::string& rest) {
    if (word == "topic") {
        mode_ = Mode::Topic;
        Topic topic;
        topic.line = l.number;
        std::size_t sp = rest.find_first_of(" \t");
        topic.id = rest.substr(0, sp);
        if (sp != std::string::npos) topic.title = trim(std::string_view(rest).substr(sp));
        if (topic.id.empty()) error(l.number, "#topic needs an id and a title");
        else if (topic.title.empty()) error(l.number, "topic " + quoted(topic.id) + " has no title");
        doc_.topics.push_back(std::move(topic));
        return;
    }
    Topic* topic = mode_ == Mode::Topic ? currentTopic() : nullptr;
    if (word == "keywords" || word == "map" || word == "alias") {
        if (!topic) {
            error(l.number, "#" + word + " belongs inside a topic");
            return;
        }
    }
    if (word == "keywords") {
        std::size_t start = 0;
        bool any = false;
        while (start <= rest.size()) {
            std::size_t semi = rest.find(';', start);
            if (semi == std::string::npos) semi = rest.size();
            std::string k = trim(std::string_view(rest).substr(start, semi - start));
            if (!k.empty()) {
                topic->keywords.push_back({k, l.number});
                any = true;
            }
            start = semi + 1;
        }
        if (!any) error(l.number, "#keywords lists no keyword");
    } else if (word == "map") {
        bool digits = !rest.empty() && rest.size() <= 10;
        for (char c : rest) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        unsigned long long v = digits ? std::stoull(rest) : 0;
        if (!digits || v > 0xFFFFFFFFull) {
            error(l.number, "#map wants a number from 0 to 4294967295");
        } else if (topic->mapId) {
            error(l.number, "topic " + quoted(topic->id) + " has a second #map");
        } else {
            topic->mapId = static_cast<std::uint32_t>(v);
            topic->mapLine = l.number;
        }
    } else if (word == "alias") {
        std::size_t start = 0;
        while (start < rest.size()) {
            std::size_t sp = rest.find_first_of(" \t", start);
            if (sp == std::string::npos) sp = rest.size();
            if (sp > start) topic->aliases.push_back({rest.substr(start, sp - start), l.number});
            start = sp + 1;
        }
        if (rest.empty()) error(l.number, "#alias needs an id");
    } else {
        error(l.number, "unknown directive #" + word);
    }
}

void Parser::outlineLine(const SourceLine& l) {
    const std::string& t = l.text;
    std::size_t indent = 0;
    while (indent < t.size() && isBlank(t[indent])) {
        if (t[indent] == '\t') {
            error(l.number, "indent outline entries with spaces, two for each level");
            return;
        }
        ++indent;
    }
    if (indent % 2 != 0) {
        error(l.number, "indent outline entries with spaces, two for each level");
        return;
    }
    OutlineEntry e;
    e.level = static_cast<int>(indent / 2) + 1;
    e.line = l.number;
    std::string body = t.substr(indent);
    if (startsWith(body, "+ ")) {
        e.text = trim(std::string_view(body).substr(2));
    } else if (startsWith(body, "- ")) {
        std::size_t eq = body.rfind('=');
        if (eq == std::string::npos || eq < 2) {
            error(l.number, "an outline page is written as '- text = topic id'");
            return;
        }
        e.text = trim(std::string_view(body).substr(2, eq - 2));
        e.target = trim(std::string_view(body).substr(eq + 1));
        if (!hlp::isValidContextId(e.target)) {
            error(l.number, "outline page " + quoted(e.text) + " needs a topic id after '='");
            return;
        }
    } else {
        error(l.number, "an outline line starts with '+ ' (a book) or '- ' (a page)");
        return;
    }
    if (e.text.empty()) {
        error(l.number, "outline entry without text");
        return;
    }
    if (e.level > kMaxOutlineLevel) {
        error(l.number, "outline entries go at most 9 levels deep");
        return;
    }
    if (e.level > outlineMaxLevel_) {
        error(l.number, outlineMaxLevel_ == 1 && doc_.outline.empty()
                            ? "the first outline entry must not be indented"
                            : "outline entry is indented deeper than the book above it allows");
        return;
    }
    outlineMaxLevel_ = e.target.empty() ? e.level + 1 : e.level;
    doc_.outline.push_back(std::move(e));
}

void Parser::start(ParagraphKind kind, const SourceLine& l, std::string text, std::string label) {
    flush();
    pending_.active = true;
    pending_.kind = kind;
    pending_.label = std::move(label);
    pending_.segments.push_back({l.number, std::move(text)});
}

void Parser::textLine(const SourceLine& l) {
    const std::string& t = l.text;
    if (startsWith(t, "##")) {
        std::string text = trim(std::string_view(t).substr(2));
        if (text.empty()) {
            error(l.number, "## needs the text of the heading");
            return;
        }
        start(ParagraphKind::Heading, l, text);
        flush();
        return;
    }
    if (startsWith(t, "* ")) {
        start(ParagraphKind::Bullet, l, t.substr(2));
        return;
    }
    std::size_t digits = 0;
    while (digits < t.size() && std::isdigit(static_cast<unsigned char>(t[digits]))) ++digits;
    if (digits > 0 && digits + 1 < t.size() && t[digits] == '.' && isBlank(t[digits + 1])) {
        start(ParagraphKind::Numbered, l, t.substr(digits + 2), t.substr(0, digits + 1));
        return;
    }
    if (t == "|" || startsWith(t, "| ")) {
        std::string text = t.size() > 2 ? t.substr(2) : "";
        if (pending_.active && pending_.kind == ParagraphKind::Lines)
            pending_.segments.push_back({l.number, text});
        else
            start(ParagraphKind::Lines, l, text);
        return;
    }
    if (pending_.active && pending_.kind != ParagraphKind::Lines)
        pending_.segments.push_back({l.number, t});
    else
        start(ParagraphKind::Body, l, t);
}

// Markup inside a paragraph: **bold**, `code`, [[id|text]] and [[id]], and
// backslash before one of * ` [ ] | \ # @ ; for the character itself.
std::vector<Run> Parser::parseInline(const std::vector<Segment>& segments, char joiner) {
    std::string s;
    std::vector<int> lineOf;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            s += joiner;
            lineOf.push_back(segments[i].line);
        }
        s += segments[i].text;
        lineOf.insert(lineOf.end(), segments[i].text.size(), segments[i].line);
    }
    auto isEscapable = [](char c) { return std::string_view("*`[]|\\#@;").find(c) != std::string_view::npos; };

    std::vector<Run> runs;
    std::string text;
    int textLine = segments.front().line;
    bool bold = false, code = false;
    int boldLine = 0, codeLine = 0;
    auto style = [&] {
        return bold ? (code ? Style::BoldCode : Style::Bold) : (code ? Style::Code : Style::Plain);
    };
    auto flushText = [&] {
        if (!text.empty()) {
            Run r;
            r.text = std::move(text);
            r.style = style();
            r.line = textLine;
            runs.push_back(std::move(r));
            text.clear();
        }
    };
    auto add = [&](std::size_t i, char c) {
        if (text.empty()) textLine = lineOf[i];
        text += c;
    };

    std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        char c = s[i];
        if (c == '\n') {
            flushText();
            Run r;
            r.kind = Run::Kind::LineBreak;
            r.line = lineOf[i];
            runs.push_back(r);
            ++i;
        } else if (code) {
            if (c == '`') {
                flushText();
                code = false;
            } else {
                add(i, c);
            }
            ++i;
        } else if (c == '\\' && i + 1 < n && isEscapable(s[i + 1])) {
            add(i, s[i + 1]);
            i += 2;
        } else if (c == '*' && i + 1 < n && s[i + 1] == '*') {
            flushText();
            bold = !bold;
            boldLine = lineOf[i];
            i += 2;
        } else if (c == '`') {
            flushText();
            code = true;
            codeLine = lineOf[i];
            ++i;
        } else if (c == '[' && i + 1 < n && s[i + 1] == '[') {
            int line = lineOf[i];
            std::string target, label;
            bool inLabel = false, closed = false;
            std::size_t j = i + 2;
            while (j < n) {
                if (s[j] == '\\' && j + 1 < n && isEscapable(s[j + 1])) {
                    (inLabel ? label : target) += s[j + 1];
                    j += 2;
                } else if (s[j] == ']' && j + 1 < n && s[j + 1] == ']') {
                    closed = true;
                    j += 2;
                    break;
                } else if (s[j] == '|' && !inLabel) {
                    inLabel = true;
                    ++j;
                } else {
                    (inLabel ? label : target) += s[j] == '\n' ? ' ' : s[j];
                    ++j;
                }
            }
            if (!closed) {
                error(line, "'[[' without the closing ']]'");
                return runs;
            }
            flushText();
            Run r;
            r.kind = Run::Kind::Jump;
            r.target = trim(target);
            r.text = label;
            r.style = style();
            r.line = line;
            if (!hlp::isValidContextId(r.target))
                error(line, "jump " + quoted(std::string(s.substr(i, j - i))) + " needs a topic id");
            else if (inLabel && trim(label).empty())
                error(line, "jump to " + quoted(r.target) + " has an empty text");
            runs.push_back(std::move(r));
            i = j;
        } else {
            add(i, c);
            ++i;
        }
    }
    flushText();
    if (bold) error(boldLine, "'**' is not closed in this paragraph");
    if (code) error(codeLine, "'`' is not closed in this paragraph");

    // One blank between words: collapse runs of blanks, also across runs, and
    // drop blanks at the ends of the paragraph and of its lines.
    std::vector<Run> out;
    bool lastBlank = true;  // at the start nothing may begin with a blank
    for (Run& r : runs) {
        if (r.kind == Run::Kind::LineBreak) {
            if (!out.empty() && out.back().kind == Run::Kind::Text && !out.back().text.empty() &&
                out.back().text.back() == ' ')
                out.back().text.pop_back();
            out.push_back(r);
            lastBlank = true;
            continue;
        }
        std::string collapsed;
        bool blank = r.kind == Run::Kind::Jump ? true : lastBlank;
        for (char c : r.text) {
            if (isBlank(c)) {
                if (!blank) collapsed += ' ';
                blank = true;
            } else {
                collapsed += c;
                blank = false;
            }
        }
        if (r.kind == Run::Kind::Jump) {
            if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
            r.text = collapsed;
            out.push_back(std::move(r));
            lastBlank = false;
            continue;
        }
        lastBlank = blank;
        if (collapsed.empty()) continue;
        r.text = std::move(collapsed);
        if (!out.empty() && out.back().kind == Run::Kind::Text && out.back().style == r.style)
            out.back().text += r.text;
        else
            out.push_back(std::move(r));
    }
    while (!out.empty() && out.back().kind == Run::Kind::Text && !out.back().text.empty() &&
           out.back().text.back() == ' ') {
        out.back().text.pop_back();
        if (out.back().text.empty()) out.pop_back();
    }
    return out;
}

void Parser::flush() {
    if (!pending_.active) return;
    Pending p = std::move(pending_);
    pending_ = Pending{};
    Topic* topic = currentTopic();
    Paragraph para;
    para.kind = p.kind;
    para.label = p.label;
    para.line = p.segments.front().line;
    para.runs = parseInline(p.segments, p.kind == ParagraphKind::Lines ? '\n' : ' ');
    bool hasText = false;
    for (const Run& r : para.runs) hasText = hasText || r.kind != Run::Kind::LineBreak;
    if (!hasText) {
        if (p.kind != ParagraphKind::Lines && p.kind != ParagraphKind::Body)
            error(para.line, "list item without text");
        return;
    }
    topic->paragraphs.push_back(std::move(para));
}

void Parser::check() {
    if (doc_.title.empty()) error(0, "the source has no @title");
    if (doc_.topics.empty()) {
        error(0, "the source has no #topic");
        return;
    }
    if (doc_.title.size() > kWindowCaptionSize - 1)
        error(0, "@title is longer than the " + std::to_string(kWindowCaptionSize - 1) +
                     " characters that the help window's caption holds");

    // Context ids: unique, also apart from letter case, and with distinct hashes.
    struct Known {
        std::string id;
        int line;
        std::size_t topic;
    };
    std::map<std::uint32_t, Known> byHash;
    auto addId = [&](const std::string& id, int line, std::size_t topic) {
        if (!hlp::isValidContextId(id)) {
            error(line, "topic id " + quoted(id) + " may hold only letters, digits, '.' and '_'");
            return;
        }
        if (id.size() > kMaxIdLength) {
            error(line, "topic id " + quoted(id) + " is longer than 255 characters");
            return;
        }
        std::uint32_t h = hlp::contextHash(id);
        auto it = byHash.find(h);
        if (it == byHash.end()) {
            byHash[h] = {id, line, topic};
        } else if (hlp::equalsIgnoringCase(it->second.id, id)) {
            error(line, "duplicate topic id " + quoted(id) + " (first defined on line " +
                            std::to_string(it->second.line) + ")");
        } else {
            error(line, "topic id " + quoted(id) + " has the same hash as " + quoted(it->second.id) +
                            " (line " + std::to_string(it->second.line) + "); choose another id");
        }
    };
    for (std::size_t t = 0; t < doc_.topics.size(); ++t) {
        const Topic& topic = doc_.topics[t];
        if (topic.id.empty()) continue;
        addId(topic.id, topic.line, t);
        for (const auto& [alias, line] : topic.aliases) addId(alias, line, t);
        if (topic.title.size() > kMaxTitleLength)
            error(topic.line, "the title of topic " + quoted(topic.id) + " is longer than 255 characters");
    }
    auto lookup = [&](const std::string& id) -> const Known* {
        auto it = byHash.find(hlp::contextHash(id));
        if (it == byHash.end() || !hlp::equalsIgnoringCase(it->second.id, id)) return nullptr;
        return &it->second;
    };

    // Index entries: each topic's title and keywords; one topic per entry.
    struct Entry {
        std::size_t topic;
        int line;
    };
    std::map<std::string, Entry> index;  // by folded text
    auto fold = [](const std::string& s) {
        std::string f = s;
        for (char& c : f) c = static_cast<char>(hlp::foldCp1252(static_cast<std::uint8_t>(c)));
        return f;
    };
    for (std::size_t t = 0; t < doc_.topics.size(); ++t) {
        const Topic& topic = doc_.topics[t];
        std::vector<Keyword> entries;
        if (!topic.title.empty()) entries.push_back({topic.title, topic.line});
        entries.insert(entries.end(), topic.keywords.begin(), topic.keywords.end());
        for (const Keyword& k : entries) {
            if (k.text.size() > kMaxKeywordLength) {
                error(k.line, "keyword " + quoted(k.text.substr(0, 40)) + "... is longer than 255 characters");
                continue;
            }
            auto [it, added] = index.insert({fold(k.text), {t, k.line}});
            if (!added && it->second.topic != t) {
                const Topic& other = doc_.topics[it->second.topic];
                error(k.line, "index entry " + quoted(k.text) + " already leads to topic " +
                                  quoted(other.id) + " (line " + std::to_string(it->second.line) +
                                  "); an index entry may lead to one topic only");
            }
        }
    }

    // Numeric ids.
    std::map<std::uint32_t, const Topic*> maps;
    for (const Topic& topic : doc_.topics) {
        if (!topic.mapId) continue;
        auto [it, added] = maps.insert({*topic.mapId, &topic});
        if (!added)
            error(topic.mapLine, "numeric id " + std::to_string(*topic.mapId) + " is already used by topic " +
                                     quoted(it->second->id) + " (line " + std::to_string(it->second->mapLine) + ")");
    }

    // Jumps: known targets; a jump without text shows the target's title.
    for (Topic& topic : doc_.topics) {
        for (Paragraph& para : topic.paragraphs) {
            for (Run& r : para.runs) {
                if (r.kind != Run::Kind::Jump || !hlp::isValidContextId(r.target)) continue;
                const Known* k = lookup(r.target);
                if (!k) {
                    error(r.line, "unknown jump target " + quoted(r.target));
                    continue;
                }
                if (r.text.empty()) r.text = doc_.topics[k->topic].title;
            }
        }
    }

    if (!doc_.contentsId.empty() && !lookup(doc_.contentsId))
        error(doc_.contentsLine, "@contents names the unknown topic " + quoted(doc_.contentsId));

    for (const OutlineEntry& e : doc_.outline)
        if (!e.target.empty() && !lookup(e.target))
            error(e.line, "outline page " + quoted(e.text) + " names the unknown topic " + quoted(e.target));
}

}  // namespace

bool parseHelpSource(const std::string& fileName, const std::string& bytes, HelpDoc& doc,
                     std::vector<Diagnostic>& diags, const Definitions& definitions) {
    std::size_t before = diags.size();
    doc = HelpDoc{};
    doc.file = fileName;
    Parser parser(doc, diags, definitions);
    parser.parse(bytes);
    parser.check();
    return diags.size() == before;
}

}  // namespace hlpc

// What the build step checks beyond the source format: that every sheet fits the viewer's
// text box, that it speaks to the player and not about how it was researched, and which
// kind of sheet each one is (for the counts it prints). The rules are described in
// cheat/README.md.
#pragma once
#include <cctype>
#include <string>
#include <vector>

#include "cheat/core/CheatCatalogue.h"

namespace cheatcheck {

// The text box holds this many characters: the default text limit of a multi-line edit
// control, which the viewer leaves as it is.
constexpr size_t kSheetLimit = 30000;
// Characters of Courier 9.75 pt on one line of the text box (601 pixels wide, less its
// border, scroll bar and margins: 570 pixels of 8-pixel characters, the last one not
// used by the control's line breaking).
constexpr size_t kBoxColumns = 70;

// The first body line of a sheet without codes, and the end of the first body line of a
// sheet that gives another platform's codes only.
inline const char* const kNoCodesLine = "No cheat codes are known for this game.";
inline const char* const kOtherPlatformTail = " (no PC codes are known):";

enum class SheetKind { PcCodes, OtherPlatformOnly, NoCodes };

struct SheetCounts {
    int pcCodes = 0, otherPlatformOnly = 0, noCodes = 0;
};

inline std::vector<std::string> SheetLines(const std::string& sheet) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = sheet.find("\r\n", start);
        lines.push_back(sheet.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 2;
    }
}

// Index of the first body line: after the header, the empty line or the credit line with
// the empty line after it; lines.size() when the sheet has no body.
inline size_t FirstBodyLine(const std::vector<std::string>& lines) {
    size_t i = 1;
    if (i < lines.size() && lines[i].rfind("Thanks to ", 0) == 0) ++i;
    while (i < lines.size() && lines[i].empty()) ++i;
    return i;
}

inline bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

inline SheetKind Classify(const cheat::CheatEntry& entry) {
    const auto lines = SheetLines(entry.sheet);
    const size_t body = FirstBodyLine(lines);
    if (body < lines.size() && lines[body] == kNoCodesLine) return SheetKind::NoCodes;
    if (body < lines.size() && EndsWith(lines[body], kOtherPlatformTail)) return SheetKind::OtherPlatformOnly;
    return SheetKind::PcCodes;
}

inline SheetCounts Count(const std::vector<cheat::CheatEntry>& entries) {
    SheetCounts c;
    for (const auto& e : entries) {
        switch (Classify(e)) {
            case SheetKind::PcCodes: ++c.pcCodes; break;
            case SheetKind::OtherPlatformOnly: ++c.otherPlatformOnly; break;
            case SheetKind::NoCodes: ++c.noCodes; break;
        }
    }
    return c;
}

// Column (from 1) where the code of a code line ends, or 0 for a line without a code: the
// code is everything before the first hyphen or equals sign that stands between blanks.
inline size_t CodeEnd(const std::string& line) {
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        if ((line[i] == '-' || line[i] == '=') && line[i - 1] == ' ' && line[i + 1] == ' ') {
            size_t end = i - 1;
            while (end > 0 && line[end - 1] == ' ') --end;
            return end;  // 0 when the line starts with blanks and the separator
        }
    }
    return 0;
}

// Length of the longest run of characters without a blank: the text box breaks such a
// run in the middle once it is longer than a line.
inline size_t LongestWord(const std::string& line) {
    size_t longest = 0, run = 0;
    for (char c : line) {
        run = c == ' ' ? 0 : run + 1;
        if (run > longest) longest = run;
    }
    return longest;
}

// Refuses a sheet the text box cannot hold and a line it would break inside a code:
// a code that ends past the box's last column (the box wraps before it, so the code and
// its hyphen part) or a word longer than a whole line of the box.
inline void CheckFit(const std::vector<cheat::CheatEntry>& entries) {
    for (const auto& e : entries) {
        const std::string game = "the sheet of \"" + e.name + "\"";
        if (e.sheet.size() > kSheetLimit)
            throw cheat::ECatalogueSource("catalogue line " + std::to_string(e.line) + ": " + game + " has " +
                                          std::to_string(e.sheet.size()) + " characters, more than the " +
                                          std::to_string(kSheetLimit) + " its text box holds");
        const auto lines = SheetLines(e.sheet);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string where = "catalogue line " + std::to_string(e.line + 1 + i) + ": in " + game + ", ";
            if (LongestWord(lines[i]) > kBoxColumns)
                throw cheat::ECatalogueSource(where + "a word of " + std::to_string(LongestWord(lines[i])) +
                                              " characters is longer than a line of the text box (" +
                                              std::to_string(kBoxColumns) + " columns)");
            const size_t end = CodeEnd(lines[i]);
            if (end > kBoxColumns)
                throw cheat::ECatalogueSource(where + "the code ends in column " + std::to_string(end) +
                                              ", past the " + std::to_string(kBoxColumns) +
                                              " columns of a line of the text box");
        }
    }
}

// Words and phrases that only a note about our research uses: which sources were read,
// how many witnesses a code has, which port or rebuilt program it was read from. A player
// wants the codes or nothing; such notes belong in cheat/sources.txt. Compared in lower
// case; this list is the only place that names them.
inline const char* const kResearchWords[] = {
    "fan page",       "fan site",    "witness",  "second source",       "sources read",
    "source port",    "re-implementation",       "reimplementation",    "decompiled",
    "reverse-engineered", "our source", "no source", "the sources",      "confirmed by",
    "no second",      "encyclopaedia", "modern web",
};

// A code that only a page written long after the game gives ends its code line with this
// mark; anywhere else (in prose, a label, the middle of a line) the mark would read as a
// note about the sheet rather than about the code.
inline const char* const kUnconfirmedMark = " (unconfirmed)";

inline std::string Lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Refuses, naming the game and the line, a sheet line that talks about sources or
// research, and an "unconfirmed" mark that is not the end of a code line.
inline void CheckWording(const std::vector<cheat::CheatEntry>& entries) {
    for (const auto& e : entries) {
        const auto lines = SheetLines(e.sheet);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string where =
                "catalogue line " + std::to_string(e.line + 1 + i) + ": in the sheet of \"" + e.name + "\", ";
            const std::string lower = Lowered(lines[i]);
            for (const char* word : kResearchWords)
                if (lower.find(word) != std::string::npos)
                    throw cheat::ECatalogueSource(where + "the line talks about sources or research (\"" + word +
                                                  "\"): " + lines[i]);
            // Once only, in this spelling, as the last thing on a line that has a code.
            const size_t found = lower.find("unconfirmed");
            if (found == std::string::npos) continue;
            const std::string mark = kUnconfirmedMark;
            const bool atEnd = EndsWith(lines[i], mark) && found == lines[i].size() - mark.size() + 2 &&
                               CodeEnd(lines[i]) > 0;
            if (!atEnd)
                throw cheat::ECatalogueSource(where + "the mark \"(unconfirmed)\" must stand at the end of a code line: " +
                                              lines[i]);
        }
    }
}

}  // namespace cheatcheck

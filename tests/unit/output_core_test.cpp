// The text export layouts and the print plan.
#include <gtest/gtest.h>

#include "output/core/PrintPlan.h"
#include "output/core/TextExport.h"

namespace span {
namespace {

winui::GridCells table(const std::vector<std::vector<std::string>>& rows) {
    winui::GridCells cells(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) cells.set(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    return cells;
}

TEST(TextExport, NoCity) {
    const winui::GridCells empty(2, 2);
    EXPECT_EQ(FieldWidth(empty), 1);
    EXPECT_EQ(ExportText(empty, "Kilometers", 1), "Distances are Kilometers\r\n\r\n  \r\n  \r\n");
    EXPECT_EQ(ExportText(empty, "Miles", 2), "Distances are Miles\r\n\r\n\"\",\"\"\r\n\"\",\"\"\r\n");
}

TEST(TextExport, OneCity) {
    const auto paris = table({{"", "Paris"}, {"Paris", ""}});
    EXPECT_EQ(FieldWidth(paris), 6);
    EXPECT_EQ(ExportText(paris, "Kilometers", 1), "Distances are Kilometers\r\n\r\n       Paris\r\n Paris      \r\n");
}

TEST(TextExport, CommasStayInsideQuotes) {
    const auto t = table({{"", "Rome", "Oslo"}, {"Rome", "", "20,015"}, {"Oslo", "20,015", ""}});
    EXPECT_EQ(ExportText(t, "Nautical Miles", 2),
              "Distances are Nautical Miles\r\n\r\n\"\",\"Rome\",\"Oslo\"\r\n\"Rome\",\"\",\"20,015\"\r\n"
              "\"Oslo\",\"20,015\",\"\"\r\n");
    // Quotes inside a cell are written as they are.
    EXPECT_EQ(ExportText(table({{"", "A\"B"}, {"A\"B", ""}}), "Miles", 3),
              "Distances are Miles\r\n\r\n\"\",\"A\"B\"\r\n\"A\"B\",\"\"\r\n");
}

// The words of a line, split at spaces.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while ((i = line.find_first_not_of(' ', i)) != std::string::npos) {
        const size_t end = line.find(' ', i);
        out.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
        i = end;
    }
    return out;
}

// Names shorter than their distances: the field takes the longest distance plus 1, so
// that every number stands apart; names at least as long keep the field of the longest
// name plus 1, as before.
TEST(TextExport, TheFieldHoldsTheLongestDistanceWithASpaceBeforeIt) {
    struct Case {
        std::vector<std::vector<std::string>> rows;
        int width;
    };
    const Case cases[] = {
        {{{"", "Apia", "Aden", "Baku"},
          {"Apia", "", "16,063", "15,041"},
          {"Aden", "16,063", "", "3,111"},
          {"Baku", "15,041", "3,111", ""}},
         7},
        {{{"", "Rome", "Oslo"}, {"Rome", "", "20,015"}, {"Oslo", "20,015", ""}}, 7},
        // A distance as long as the names' field, which would touch the name before it.
        {{{"", "Abcd", "Efg"}, {"Abcd", "", "6,171"}, {"Efg", "6,171", ""}}, 6},
        // Names longer than every distance: the longest name plus 1, as before.
        {{{"", "Abcdefghi", "Jklmnopqrs"}, {"Abcdefghi", "", "621"}, {"Jklmnopqrs", "621", ""}}, 11},
        {{{"", "Abcdefghij", "Klmnop", "Qrst"},
          {"Abcdefghij", "", "19,849", "10,696"},
          {"Klmnop", "19,849", "", "9,531"},
          {"Qrst", "10,696", "9,531", ""}},
         11},
    };
    for (const Case& c : cases) {
        const auto t = table(c.rows);
        EXPECT_EQ(FieldWidth(t), c.width) << c.rows[0][1];
        const std::string text = ExportText(t, "Kilometers", 1);
        std::vector<std::string> lines;
        for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        ASSERT_EQ(lines.size(), c.rows.size() + 2);
        for (size_t r = 0; r < c.rows.size(); ++r) {
            const std::string& line = lines[r + 2];
            EXPECT_EQ(line.size(), c.rows.size() * static_cast<size_t>(c.width)) << line;
            // Every cell that holds a text is a word of its own, in its order.
            std::vector<std::string> expected;
            for (const std::string& cell : c.rows[r])
                if (!cell.empty()) expected.push_back(cell);
            EXPECT_EQ(words(line), expected) << line;
        }
    }
    EXPECT_EQ(ExportText(table(cases[0].rows), "Kilometers", 1),
              "Distances are Kilometers\r\n\r\n"
              "          Apia   Aden   Baku\r\n"
              "   Apia        16,063 15,041\r\n"
              "   Aden 16,063         3,111\r\n"
              "   Baku 15,041  3,111       \r\n");
}

// A text longer than the field, which only a header cell of the row-header column can
// hold (its names are not measured), is written whole and shifts the cells after it.
TEST(TextExport, ALongerTextIsWrittenWhole) {
    const auto t = table({{"", "Rome"}, {"Rome and more", "5"}});
    EXPECT_EQ(FieldWidth(t), 5);
    EXPECT_EQ(ExportText(t, "Miles", 1), "Distances are Miles\r\n\r\n      Rome\r\nRome and more    5\r\n");
}

TEST(TextExport, WrittenInPiecesGivesTheSameBytes) {
    const auto t = table({{"", "Rome", "Oslo"}, {"Rome", "", "20,015"}, {"Oslo", "20,015", ""}});
    for (int layout : {1, 2}) {
        std::vector<std::string> pieces;
        winui::PieceWriter out([&](const char* data, size_t size) { pieces.emplace_back(data, size); }, 8);
        WriteExportText(t, "Miles", layout, out);
        std::string joined;
        for (const auto& p : pieces) joined += p;
        EXPECT_EQ(joined, ExportText(t, "Miles", layout));
        EXPECT_GT(pieces.size(), 3u);
        EXPECT_EQ(out.written(), joined.size());
    }
}

// Which cells land on which page, as (col, row) lists.
std::vector<std::vector<std::pair<int, int>>> cellsByPage(const std::vector<PrintedPage>& pages) {
    std::vector<std::vector<std::pair<int, int>>> out;
    for (const auto& p : pages) {
        out.emplace_back();
        for (const auto& c : p.cells) out.back().emplace_back(c.col, c.row);
    }
    return out;
}

TEST(PrintPlan, OneBandOverSeveralPagesWithoutAnEmptyLastPage) {
    PrintLayout l{1000, 400, 50, 200, 3, 8};  // k = 5 covers the 3 columns
    const auto pages = PlanTextPrint(l);
    // First page: rows start at 200 and go on while y + h <= 400: rows 0..3 (y 200..350);
    // the second page takes rows 4..7 from y = 100.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].title);
    EXPECT_FALSE(pages[1].title);
    EXPECT_EQ(pages[0].cells.size(), 4u * 3);
    EXPECT_EQ(pages[0].cells[0].y, 200);
    EXPECT_EQ(pages[0].cells[0].right, 200);
    EXPECT_EQ(pages[0].cells[2].right, 600);
    EXPECT_EQ(pages[1].cells.front().y, 100);  // continuation pages start at 100
    EXPECT_EQ(pages[1].cells.size(), 4u * 3);
    EXPECT_EQ(pages[1].cells.back().row, 7);
    EXPECT_EQ(pages[1].cells.back().y, 250);
}

TEST(PrintPlan, ExactMultipleOfTheBandWidthMakesNoExtraBand) {
    PrintLayout l{1000, 5000, 50, 250, 8, 8};  // k = 4, two bands of exactly 4 columns
    const auto pages = cellsByPage(PlanTextPrint(l));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].front(), std::make_pair(0, 0));
    EXPECT_EQ(pages[0].back(), std::make_pair(3, 7));
    EXPECT_EQ(pages[1].front(), std::make_pair(4, 0));  // the header row heads every band
    EXPECT_EQ(pages[1].back(), std::make_pair(7, 7));
    EXPECT_EQ(PlanTextPrint(l)[1].cells.front().right, 250);  // counted from 1 within its band
}

TEST(PrintPlan, NoCityGivesTheTitleAndTwoRowsOnOnePage) {
    const auto pages = PlanTextPrint({2400, 3400, 40, 6, 2, 2});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].title);
    EXPECT_EQ(pages[0].cells.size(), 4u);
}

TEST(PrintPlan, PageBreakInsideASecondBand) {
    PrintLayout l{500, 300, 50, 200, 4, 6};  // k = 2: bands {0,1} and {2,3}
    const auto pages = cellsByPage(PlanTextPrint(l));
    // Band 1 page 1: rows 0..1 (y 200, 250); page 2: rows 2..5 (100..250).
    // Band 2 page 3: rows 0..3 (100..250); page 4: rows 4..5.
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].size(), 4u);
    EXPECT_EQ(pages[1].size(), 8u);
    EXPECT_EQ(pages[2].front(), std::make_pair(2, 0));
    EXPECT_EQ(pages[2].size(), 8u);
    EXPECT_EQ(pages[3].back(), std::make_pair(3, 5));
}

TEST(PrintPlan, AColumnWiderThanThePageGetsABandOfItsOwn) {
    PrintLayout l{500, 5000, 50, 800, 3, 3};
    EXPECT_EQ(ColumnsPerBand(l), 1);
    const auto pages = PlanTextPrint(l);
    EXPECT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2].cells.front().col, 2);
}

TEST(PrintPlan, TheWholeShippedTableIsPlannedPageByPage) {
    // 4,769 x 4,769 cells on A4 at 300 dpi: every cell once, each page within its height.
    const PrintLayout l{2479, 3508, 50, 190, 4769, 4769};
    TextPrintPages plan(l);
    PrintedPage page;
    uint64_t cells = 0, pages = 0;
    bool fits = true;
    while (plan.next(page)) {
        ++pages;
        cells += page.cells.size();
        for (const PrintedCell& c : page.cells) fits = fits && c.y + l.lineHeight <= l.pageHeight;
    }
    EXPECT_EQ(cells, 4769ull * 4769ull);
    EXPECT_TRUE(fits);
    const uint64_t bands = (4769 + 12) / 13, perPage = (3508 - 100) / 50;
    EXPECT_EQ(pages, bands * ((4769 + perPage - 1) / perPage));
}

}  // namespace
}  // namespace span

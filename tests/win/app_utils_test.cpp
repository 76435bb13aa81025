// The Win32 side of the utilities and constants: the date-keeping copy on real files,
// fonts, the Windows version and the folders.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/AppConsts.h"
#include "app/AppUtils.h"
#include "win_test_support.h"
#include "winui/Program.h"

namespace {

using wintest::ReadFileBytes;
using wintest::WriteFileBytes;

FILETIME oldDate() {
    SYSTEMTIME st{1997, 6, 0, 14, 10, 30, 0, 0};
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    return ft;
}

bool sameTime(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

TEST(CopyFileKeepDate, CopiesBytesAndDateForSeveralSizes) {
    wintest::TempFolder dir;
    for (size_t size : {size_t{0}, size_t{1}, size_t{8191}, size_t{8192}, size_t{20000}}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
        const std::string source = dir.file("src" + std::to_string(size) + ".bin");
        const std::string target = dir.file("dst" + std::to_string(size) + ".bin");
        WriteFileBytes(source, bytes);
        wintest::SetLastWriteTime(source, oldDate());
        span::CopyFileKeepDate(source, target);
        EXPECT_EQ(ReadFileBytes(target), bytes) << size;
        EXPECT_TRUE(sameTime(wintest::LastWriteTime(target), oldDate())) << size;
    }
}

TEST(CopyFileKeepDate, ReplacesALongerTargetCompletely) {
    wintest::TempFolder dir;
    WriteFileBytes(dir.file("a"), "short");
    WriteFileBytes(dir.file("b"), std::string(10000, 'L'));
    span::CopyFileKeepDate(dir.file("a"), dir.file("b"));
    EXPECT_EQ(ReadFileBytes(dir.file("b")), "short");
}

TEST(CopyFileKeepDate, RelativeNamesAreTakenAgainstTheCurrentFolder) {
    wintest::TempFolder dir;
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA(dir.path().c_str());
    WriteFileBytes(dir.file("rel.txt"), "relative");
    span::CopyFileKeepDate("rel.txt", "rel-copy.txt");
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(ReadFileBytes(dir.file("rel-copy.txt")), "relative");
}

TEST(CopyFileKeepDate, UnreadableSourceRaisesAndLeavesTheTargetAlone) {
    wintest::TempFolder dir;
    WriteFileBytes(dir.file("locked"), "source");
    WriteFileBytes(dir.file("target"), "keep me");
    HANDLE lock = CreateFileA(dir.file("locked").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_THROW(span::CopyFileKeepDate(dir.file("locked"), dir.file("target")), span::EInOutError);
    CloseHandle(lock);
    EXPECT_THROW(span::CopyFileKeepDate(dir.file("missing"), dir.file("target")), span::EInOutError);
    EXPECT_EQ(ReadFileBytes(dir.file("target")), "keep me");
}

TEST(CopyFileKeepDate, TargetThatCannotBeCreatedRaisesEvenForAnEmptySource) {
    wintest::TempFolder dir;
    WriteFileBytes(dir.file("empty"), "");
    EXPECT_THROW(span::CopyFileKeepDate(dir.file("empty"), dir.file("no such folder\\x")), span::EInOutError);
}

TEST(Fonts, RecordRoundTripAndStyleRules) {
    winui::Font font("Arial", 12);
    font.setStyle(true, false, true, true);  // underline and strike-out set beforehand
    span::FontFromRecord(font, {"Courier New", 10, false, true});
    EXPECT_EQ(font.name(), "Courier New");
    EXPECT_EQ(font.size(), 10);
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    span::TFonts record;
    span::FontToRecord(record, font);
    EXPECT_EQ(record.Name, "Courier New");
    EXPECT_EQ(record.Size, 10);
    EXPECT_FALSE(record.Bold);
    EXPECT_TRUE(record.Italic);
    LOGFONTA lf{};
    ASSERT_TRUE(GetObjectA(font.handle(), sizeof lf, &lf));
    EXPECT_TRUE(lf.lfItalic);
    EXPECT_FALSE(lf.lfUnderline);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
}

TEST(System, WinVersionMatchesTheSystemsNumbers) {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(span::WinVersion(), static_cast<int>(info.dwMajorVersion * 100 + info.dwMinorVersion));
    EXPECT_GE(span::WinVersion(), 400);
    // The runs on a prefix that reports an older Windows name the number it must give.
    if (const char* expected = std::getenv("SPAN_EXPECT_WINVERSION"))
        EXPECT_EQ(span::WinVersion(), std::atoi(expected));
}

TEST(System, FoldersEndInExactlyOneBackslash) {
    for (const std::string& folder : {span::AppPath, span::WinDir, span::SysDir}) {
        ASSERT_GE(folder.size(), 3u) << folder;
        EXPECT_EQ(folder.back(), '\\') << folder;
        EXPECT_NE(folder[folder.size() - 2], '\\') << folder;
    }
    EXPECT_EQ(winui::ProgramFileName().rfind(span::AppPath, 0), 0u);
    EXPECT_EQ(span::AppName, "Pellam Spanmark 97");
    EXPECT_EQ(span::RegKey, "Software\\Pellamworks\\Spanmark 97");
}

TEST(System, FilterCharsUsesTheLocalesCapitals) {
    EXPECT_EQ(span::FilterChars("&Nautical Miles", " ABCDEFGHIJKLMNOPQRSTUVWXYZ/"), "Nautical Miles");
    EXPECT_EQ(span::FilterChars("abc", "ABC"), "abc");
}

}  // namespace

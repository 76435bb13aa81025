// Replacing a file's content: the old or the new content, whole, and nothing left over.
#include <gtest/gtest.h>

#include "win_test_support.h"
#include "winui/Error.h"
#include "winui/Files.h"
#include "winui/core/FolderPath.h"

namespace {

TEST(Files, ReplaceFileContentSwapsInTheNewContent) {
    wintest::TempFolder dir;
    const std::string file = dir.file("data.txt");
    winui::ReplaceFileContent(file, "first");  // no file yet
    EXPECT_EQ(wintest::ReadFileBytes(file), "first");
    wintest::WriteFileBytes(file, std::string(50000, 'x'));
    winui::ReplaceFileContent(file, "second");
    EXPECT_EQ(wintest::ReadFileBytes(file), "second");
    EXPECT_FALSE(winui::FileExists(winui::TemporaryNameFor(file)));
    EXPECT_EQ(winui::ReadWholeFile(file), "second");
}

TEST(Files, ReadOnlyOrLockedTargetFailsAndKeepsTheOldContent) {
    wintest::TempFolder dir;
    const std::string file = dir.file("data.txt");
    wintest::WriteFileBytes(file, "old");
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_THROW(winui::ReplaceFileContent(file, "new"), winui::WinError);
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(wintest::ReadFileBytes(file), "old");
    EXPECT_FALSE(winui::FileExists(winui::TemporaryNameFor(file)));

    HANDLE holder = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_THROW(winui::ReplaceFileContent(file, "new"), winui::WinError);
    CloseHandle(holder);
    EXPECT_EQ(wintest::ReadFileBytes(file), "old");
    EXPECT_FALSE(winui::FileExists(winui::TemporaryNameFor(file)));
}

// The new content's name was the file's name and ".new": a file whose path was near
// the system's limit could not be replaced at all ("File name is too long.").
TEST(Files, AFileWhosePathIsAsLongAsTheSystemTakesIsReplaced) {
    wintest::TempFolder dir;
    std::string folder = dir.file("");
    while (folder.size() + 100 < 240) {
        folder += std::string(99, 'd') + "\\";
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    }
    const std::string file = folder + std::string(259 - folder.size() - 4, 'f') + ".dat";
    ASSERT_EQ(file.size(), 259u);
    wintest::WriteFileBytes(file, "old");
    ASSERT_EQ(wintest::ReadFileBytes(file), "old");
    winui::ReplaceFileContent(file, "new");
    EXPECT_EQ(wintest::ReadFileBytes(file), "new");
    EXPECT_FALSE(winui::FileExists(winui::TemporaryNameFor(file)));
}

TEST(Files, LeftoversOfACutShortWriteGoUnlessInUse) {
    wintest::TempFolder dir;
    const std::string file = dir.file("table.txt");
    const std::string leftover = winui::TemporaryNameFor(file);
    wintest::WriteFileBytes(leftover, "half");
    winui::RemoveLeftoverOf(file);
    EXPECT_FALSE(winui::FileExists(leftover));
    winui::RemoveLeftoverOf(file);  // none: nothing happens
    wintest::WriteFileBytes(leftover, "being written");
    HANDLE writer = CreateFileA(leftover.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    winui::RemoveLeftoverOf(file);
    CloseHandle(writer);
    EXPECT_EQ(wintest::ReadFileBytes(leftover), "being written");
}

TEST(Files, SameFileWhateverTheNamesSpelling) {
    wintest::TempFolder dir;
    const std::string file = dir.file("cities.dat");
    wintest::WriteFileBytes(file, "x");
    wintest::WriteFileBytes(dir.file("other.dat"), "x");
    char shortName[MAX_PATH] = {};
    GetShortPathNameA(file.c_str(), shortName, MAX_PATH);
    std::string upper = file;
    CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    EXPECT_TRUE(winui::SameFile(file, file));
    EXPECT_TRUE(winui::SameFile(upper, file));
    EXPECT_TRUE(winui::SameFile(shortName, file));
    EXPECT_TRUE(winui::SameFile(dir.file(".\\cities.dat"), file));
    EXPECT_FALSE(winui::SameFile(dir.file("other.dat"), file));
    EXPECT_FALSE(winui::SameFile(dir.file("missing.dat"), file));
}

TEST(Files, ReadingAMissingFileRaisesWithTheSystemsText) {
    try {
        winui::ReadWholeFile("C:\\no such folder\\no such file.dat");
        FAIL() << "no exception";
    } catch (const winui::WinError& e) {
        EXPECT_NE(std::string(e.what()), "");
    }
}

}  // namespace

// The folder list's path arithmetic: normal form, the levels down from the root, the
// captions and the order of sub-folders.
#include <gtest/gtest.h>

#include "winui/core/FolderPath.h"

namespace winui {
namespace {

TEST(FolderPath, NormalFormKeepsOnlyTheRootsBackslash) {
    EXPECT_EQ(NormalFolder("C:\\Program Files\\"), "C:\\Program Files");
    EXPECT_EQ(NormalFolder("C:\\Program Files"), "C:\\Program Files");
    EXPECT_EQ(NormalFolder("C:\\"), "C:\\");
    EXPECT_EQ(NormalFolder("C:"), "C:\\");
    EXPECT_EQ(NormalFolder("\\\\server\\share\\"), "\\\\server\\share");
}

TEST(FolderPath, LevelsRunFromTheRootDown) {
    const std::vector<std::string> deep = {"C:\\", "C:\\Program Files", "C:\\Program Files\\Common Files"};
    EXPECT_EQ(FolderLevels("C:\\Program Files\\Common Files\\"), deep);
    EXPECT_EQ(FolderLevels("D:\\"), std::vector<std::string>{"D:\\"});
    const std::vector<std::string> network = {"\\\\server\\share", "\\\\server\\share\\Apps"};
    EXPECT_EQ(FolderLevels("\\\\server\\share\\Apps"), network);
    EXPECT_TRUE(FolderLevels("").empty());
}

TEST(FolderPath, CaptionsAndOrder) {
    EXPECT_EQ(FolderCaption("C:\\"), "C:\\");
    EXPECT_EQ(FolderCaption("C:\\Program Files\\Common Files"), "Common Files");
    EXPECT_EQ(FolderCaption("\\\\server\\share"), "\\\\server\\share");
    std::vector<std::string> names = {"windows", "Program Files", "users", "ProgramData", "\xC4rger", "Apps"};
    SortFolderNames(names);
    const std::vector<std::string> sorted = {"Apps", "Program Files", "ProgramData", "users", "windows", "\xC4rger"};
    EXPECT_EQ(names, sorted);
}

TEST(FolderPath, TheNewContentsNameIsAsLongAsTheFilesOwn) {
    const struct {
        const char* file;
        const char* temporary;
    } rows[] = {
        {"C:\\Program Files\\Pellam Spanmark 97\\cities.dat", "C:\\Program Files\\Pellam Spanmark 97\\cities.da~"},
        {"C:\\table.txt", "C:\\table.tx~"},
        {"C:\\backup~", "C:\\backup$"},
        {"a", "~"},
        {"", ""},
        {"C:\\", ""},
        {"C:", ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(TemporaryNameFor(r.file), r.temporary) << r.file;
        if (*r.temporary) {
            EXPECT_EQ(std::string(r.temporary).size(), std::string(r.file).size());
        }
    }
}

}  // namespace
}  // namespace winui

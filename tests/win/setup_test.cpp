// The setup side in-process: the embedded resources, the wizard's welcome text and
// buttons, the file list, the installation step on folders of the test, the shortcut
// writer and the removal entry with its fallback to the user's list.
#include <gtest/gtest.h>

#include <cstdlib>

#include <richedit.h>

#include "app/AppConsts.h"
#include "resources/ResourceIds.h"
#include "setup/INSTALLV3.h"
#include "win_test_support.h"
#include "winui/Bitmaps.h"
#include "winui/Error.h"
#include "winui/Files.h"
#include "winui/Registry.h"
#include "winui/Resources.h"
#include "winui/ShellLink.h"

namespace {

using span::TfrmInstall;
using wintest::ReadFileBytes;

TEST(SetupResources, ProgramCarriesTheCleanupProgramAndTheWelcomeText) {
    // The test program is built from the same resource script as the program.
    const std::string cleanup = winui::RawDataResource(RES_CLEANUP_PROGRAM);
    EXPECT_EQ(cleanup, ReadFileBytes(span::AppPath + "pwUninstall.exe"));
    EXPECT_EQ(cleanup.substr(0, 2), "MZ");
    const std::string welcome = winui::RawDataResource(RES_WELCOME_TEXT);
    EXPECT_EQ(welcome.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(welcome.find("Welcome to %s Setup!"), std::string::npos);
    EXPECT_THROW(winui::RawDataResource(99), winui::WinError);
}

// The page index of the wizard's page control.
int page(TfrmInstall& w) { return w.pagMain->activePageIndex(); }
// Whether the control is set to show (the wizard itself is not on the screen here).
bool shown(const winui::Control& c) { return (GetWindowLongA(c.handle(), GWL_STYLE) & WS_VISIBLE) != 0; }

TEST(SetupWizard, WelcomeTextIsFilledInAndKeepsItsFormatting) {
    TfrmInstall w;
    EXPECT_EQ(w.text(), "Pellam Spanmark 97 Setup");
    EXPECT_EQ(page(w), 0);
    int welcome = -1;
    for (int i = 0; i < w.rtfIntro->lineCount(); ++i) {
        EXPECT_EQ(w.rtfIntro->line(i).find("%s"), std::string::npos) << i;
        if (w.rtfIntro->line(i) == "Welcome to Pellam Spanmark 97 Setup!") welcome = i;
    }
    ASSERT_GE(welcome, 0);
    // The filled-in line is still 11 pt bold dark red Arial.
    const LRESULT start = SendMessageA(w.rtfIntro->handle(), EM_LINEINDEX, welcome, 0);
    CHARRANGE range{static_cast<LONG>(start), static_cast<LONG>(start + 36)};
    SendMessageA(w.rtfIntro->handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMATA format{};
    format.cbSize = sizeof format;
    SendMessageA(w.rtfIntro->handle(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_TRUE(format.dwMask & CFM_BOLD);
    EXPECT_TRUE(format.dwEffects & CFE_BOLD);
    EXPECT_TRUE(format.dwMask & CFM_COLOR);
    EXPECT_EQ(format.crTextColor, RGB(128, 0, 0));
    EXPECT_EQ(format.yHeight, 220);  // twips
    EXPECT_STREQ(format.szFaceName, "Arial");
}

TEST(SetupWizard, CaptionsAreFilledOnceAndOptionsStartChecked) {
    TfrmInstall w;
    EXPECT_EQ(w.lblDestination->text(), "Please select a parent folder for Pellam Spanmark 97. Click on Next to proceed.");
    EXPECT_EQ(w.chkStartMenu->text(), "Add Pellam Spanmark 97 to the Start Menu");
    EXPECT_EQ(w.chkDesktop->text(), "Add Pellam Spanmark 97 icon to the Desktop");
    EXPECT_EQ(w.chkOnWinStartup->text(), "Run Pellam Spanmark 97 on Windows startup");
    EXPECT_EQ(w.lblFinish2->text(), "Click on Finish to install Pellam Spanmark 97.");
    EXPECT_EQ(w.lblWWW2->text(), span::WebAddress);
    EXPECT_TRUE(w.chkStartMenu->checked() && w.chkDesktop->checked() && w.chkOnWinStartup->checked());
    EXPECT_EQ(w.pagMain->pageCount(), 7);
}

TEST(SetupWizard, FolderDriveRootAndTheRebuiltFileList) {
    TfrmInstall w;
    w.flbInstallTo->setDirectory("C:\\");
    EXPECT_EQ(w.lblInstallTo->text(), "C:\\Pellam Spanmark 97");  // one backslash after the drive
    w.btnControls(*w.btnBack);  // nothing before the welcome page
    EXPECT_EQ(page(w), 0);
    for (int i = 0; i < 3; ++i) w.btnControls(*w.btnNext);
    ASSERT_EQ(page(w), 3);
    EXPECT_EQ(w.btnNext->text(), "Finish");
    ASSERT_EQ(w.lstFinish->count(), 8);
    EXPECT_EQ(w.lstFinish->item(0), "C:\\Pellam Spanmark 97\\Spanmark97.exe");
    EXPECT_EQ(w.lstFinish->item(7), "C:\\Pellam Spanmark 97\\Cities.dat");

    // Back to the folder, another parent, forward again: the list follows.
    w.btnControls(*w.btnBack);
    w.btnControls(*w.btnBack);
    ASSERT_EQ(page(w), 1);
    EXPECT_EQ(w.btnNext->text(), "Next >");
    w.drvInstallTo->setDrive('c');
    EXPECT_EQ(w.drvInstallTo->drive(), 'C');
    w.flbInstallTo->setDirectory("C:\\windows");
    EXPECT_EQ(w.lblInstallTo->text(), "C:\\windows\\Pellam Spanmark 97");
    w.btnControls(*w.btnNext);
    w.btnControls(*w.btnNext);
    ASSERT_EQ(w.lstFinish->count(), 8);
    EXPECT_EQ(w.lstFinish->item(1), "C:\\windows\\Pellam Spanmark 97\\Setup.exe");

    // A result page as sender shows it, with Close alone.
    w.btnControls(*w.tabPosResult);
    EXPECT_EQ(page(w), 4);
    EXPECT_FALSE(shown(*w.btnNext) || shown(*w.btnBack));
    EXPECT_EQ(w.btnCancel->text(), "Close");
}

TEST(SetupWizard, CancelAsksAndNoKeepsTheWizard) {
    TfrmInstall w;
    HWND hwnd = w.handle();
    wintest::MessageBoxWatcher no("Confirm", 10000, IDNO);
    w.btnControls(*w.btnCancel);
    EXPECT_EQ(no.wait(), "Are you sure you want to cancel the installation of Pellam Spanmark 97?");
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(page(w), 0);
}

// An install folder under a folder of the test, with a distribution of eight small files.
class InstallStep : public ::testing::Test {
protected:
    void SetUp() override {
        for (size_t i = 0; i < span::DistFiles.size(); ++i) {
            wintest::WriteFileBytes(source.file(span::DistFiles[i]), "file " + std::to_string(i));
            wintest::SetLastWriteTime(source.file(span::DistFiles[i]), date(1997, 5));
        }
        saved = {span::DistLocations, span::WinDir};
    }
    void TearDown() override {
        span::DistLocations = saved.first;
        span::WinDir = saved.second;
        span::DeleteRemovalEntries(HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER);
    }
    static FILETIME date(int year, int month) {
        SYSTEMTIME st{static_cast<WORD>(year), static_cast<WORD>(month), 0, 10, 12, 0, 0, 0};
        FILETIME ft;
        SystemTimeToFileTime(&st, &ft);
        return ft;
    }
    // The wizard on the file list for the parent folder, without shortcuts.
    void toFileList(TfrmInstall& w, const std::string& parent) const {
        w.sourceFolder = source.path().substr(0, source.path().size() - 1);
        w.flbInstallTo->setDirectory(parent);
        for (auto* c : {w.chkStartMenu, w.chkDesktop, w.chkOnWinStartup}) c->setChecked(false);
        for (int i = 0; i < 3; ++i) w.btnControls(*w.btnNext);
    }
    wintest::TempFolder source, parent, windows;
    std::pair<std::string, std::string> saved;
};

TEST_F(InstallStep, CopiesWithDatesRegistersAndShowsThePositiveResult) {
    TfrmInstall w;
    toFileList(w, parent.path());
    w.btnControls(*w.btnNext);  // Finish
    EXPECT_EQ(page(w), 4);
    const std::string folder = parent.path() + "Pellam Spanmark 97";
    for (size_t i = 0; i < span::DistFiles.size(); ++i) {
        const std::string installed = folder + "\\" + span::DistFiles[i];
        EXPECT_EQ(ReadFileBytes(installed), "file " + std::to_string(i));
        const FILETIME a = wintest::LastWriteTime(installed), b = date(1997, 5);
        EXPECT_EQ(CompareFileTime(&a, &b), 0) << installed;
    }
    winui::RegistryKey entry;
    ASSERT_EQ(entry.openForRead(HKEY_LOCAL_MACHINE, span::RemovalEntryKey(span::AppName)), ERROR_SUCCESS);
    EXPECT_EQ(entry.read("DisplayName").text, "Pellam Spanmark 97");
    EXPECT_EQ(entry.read("UninstallString").text, "\"" + folder + "\\win_tests.exe\" Uninstall");
}

TEST_F(InstallStep, OlderSharedFileIsOnlyReplacedWhenTheUserAgrees) {
    span::DistLocations = "01000001";  // Setup.exe and Cities.dat belong in the Windows folder
    span::WinDir = windows.path();
    wintest::WriteFileBytes(windows.file("Setup.exe"), "older");
    wintest::SetLastWriteTime(windows.file("Setup.exe"), date(1996, 1));
    wintest::WriteFileBytes(windows.file("Cities.dat"), "newer");
    wintest::SetLastWriteTime(windows.file("Cities.dat"), date(1999, 1));
    {
        TfrmInstall w;
        toFileList(w, parent.path());
        EXPECT_EQ(w.lstFinish->item(1), windows.path() + "Setup.exe");
        wintest::MessageBoxWatcher no("Confirm", 10000, IDNO);
        w.btnControls(*w.btnNext);
        EXPECT_EQ(no.wait(), "The file \"" + windows.path() +
                                 "Setup.exe\" already exists, but Pellam Spanmark 97 has a newer version of this "
                                 "file.\n\nWould you like to install this file?");
        EXPECT_EQ(page(w), 4);  // a declined file is no failure
        EXPECT_EQ(ReadFileBytes(windows.file("Setup.exe")), "older");
        EXPECT_EQ(ReadFileBytes(windows.file("Cities.dat")), "file 7");  // as new or newer: replaced unasked
    }
    wintest::WriteFileBytes(windows.file("Setup.exe"), "older");
    wintest::SetLastWriteTime(windows.file("Setup.exe"), date(1996, 1));
    wintest::TempFolder otherParent;  // no question about an existing folder this time
    TfrmInstall w;
    toFileList(w, otherParent.path());
    wintest::MessageBoxWatcher yes("Confirm", 10000, IDYES);
    w.btnControls(*w.btnNext);
    EXPECT_NE(yes.wait(), "");
    EXPECT_EQ(page(w), 4);
    EXPECT_EQ(ReadFileBytes(windows.file("Setup.exe")), "file 1");
}

TEST_F(InstallStep, LinkThatCannotBeWrittenEndsOnTheNegativePageWithoutAddress) {
    const char* key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    winui::RegistryKey folders;
    ASSERT_EQ(folders.openOrCreate(HKEY_CURRENT_USER, key), ERROR_SUCCESS);
    const std::string desktop = folders.read("Desktop").text;
    folders.writeString("Desktop", source.file("no such folder"));
    TfrmInstall w;
    toFileList(w, parent.path());
    w.chkDesktop->setChecked(true);  // the only link, into a folder that is not there
    w.btnControls(*w.btnNext);
    folders.writeString("Desktop", desktop);
    EXPECT_EQ(page(w), 5);
    EXPECT_EQ(w.lblNegResult->text(),
              "Could not create one or more of the shortcuts you specified. Please do so manually or run Setup again.");
    EXPECT_EQ(w.lblWWW1->text(), "");
    EXPECT_EQ(ReadFileBytes(parent.path() + "Pellam Spanmark 97\\Readme.txt"), "file 6");  // the files are in
}

TEST_F(InstallStep, FilesThatCannotBeCopiedGetNoRemovalEntryNoLinksAndThePageSaysWhat) {
    // A folder whose path leaves no room for the file names: it can be made, but the
    // program file (and most others) cannot be written into it.
    const std::string deep = parent.path() + std::string(250 - parent.path().size() - 19, 'd');
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr)) << deep.size();
    const std::string folder = deep + "\\Pellam Spanmark 97";
    ASSERT_EQ(folder.size(), 250u);
    wintest::TempFolder desktop;
    const char* key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    winui::RegistryKey folders;
    ASSERT_EQ(folders.openOrCreate(HKEY_CURRENT_USER, key), ERROR_SUCCESS);
    const std::string savedDesktop = folders.read("Desktop").text;
    folders.writeString("Desktop", desktop.path().substr(0, desktop.path().size() - 1));
    TfrmInstall w;
    toFileList(w, deep);
    w.chkDesktop->setChecked(true);
    w.btnControls(*w.btnNext);
    folders.writeString("Desktop", savedDesktop);

    EXPECT_EQ(page(w), 5);
    EXPECT_FALSE(winui::FileExists(folder + "\\Spanmark97.exe"));
    winui::RegistryKey entry;
    EXPECT_NE(entry.openForRead(HKEY_LOCAL_MACHINE, span::RemovalEntryKey(span::AppName)), ERROR_SUCCESS);
    EXPECT_NE(entry.openForRead(HKEY_CURRENT_USER, span::RemovalEntryKey(span::AppName)), ERROR_SUCCESS);
    EXPECT_FALSE(winui::FileExists(desktop.file("Pellam Spanmark 97.lnk")));
    const std::string text = w.lblNegResult->text();
    EXPECT_EQ(text.rfind("Could not find or copy one or more files to the target folder.", 0), 0u) << text;
    EXPECT_NE(text.find("Spanmark97.exe could not be copied: "), std::string::npos) << text;
    EXPECT_NE(text.find("The program was not registered for removal, and no shortcuts were made."), std::string::npos)
        << text;
    EXPECT_EQ(w.lblWWW1->text(), span::WebAddress);
    // The whole text shows, its last line too ("...from the following web" was the end
    // of it), and the address below it, on the page.
    EXPECT_GE(w.lblNegResult->height(), w.lblNegResult->wrappedTextHeight());
    EXPECT_GT(w.lblNegResult->wrappedTextHeight(), 110) << "the text is longer than the label was";
    EXPECT_GE(w.lblNegResult->top(), 8);
    EXPECT_GE(w.lblWWW1->top(), w.lblNegResult->top() + w.lblNegResult->height());
    EXPECT_LE(w.lblWWW1->top() + w.lblWWW1->height(), w.tabNegResult->clientHeight());
    if (const char* artifacts = std::getenv("SPAN_ARTIFACTS")) {
        ShowWindow(w.handle(), SW_SHOWNOACTIVATE);
        for (DWORD start = GetTickCount(); GetTickCount() - start < 500;) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            Sleep(20);
        }
        winui::SaveBitmapFile(winui::SnapshotOfScreen(w.handle()), std::string(artifacts) + "\\setup-long-folder-result.bmp");
    }
}

TEST_F(InstallStep, FolderThatCannotBeCreatedIsReportedAndTheUserChoosesAgain) {
    // Z: is the Linux root, and /sys takes no new folders even from root.
    ASSERT_FALSE(CreateDirectoryA("Z:\\sys\\spantest", nullptr));
    ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    TfrmInstall w;
    toFileList(w, "Z:\\sys");
    wintest::MessageBoxWatcher error("Error");
    w.btnControls(*w.btnNext);
    EXPECT_EQ(error.wait(), "The folder\n\nZ:\\sys\\Pellam Spanmark 97\n\ncannot be created: " +
                                winui::SystemMessage(ERROR_ACCESS_DENIED) +
                                "\n\nPlease select a different folder to install to.");
    EXPECT_EQ(page(w), 1);
    EXPECT_TRUE(shown(*w.btnBack) && shown(*w.btnNext));
    EXPECT_EQ(w.btnNext->text(), "Next >");
    winui::RegistryKey entry;
    EXPECT_NE(entry.openForRead(HKEY_LOCAL_MACHINE, span::RemovalEntryKey(span::AppName)), ERROR_SUCCESS);
}

TEST(ShortcutFile, WritesEveryFieldAndFailsWithItsOwnException) {
    wintest::TempFolder dir;
    TfrmInstall w;
    const std::string link = dir.file("Product.lnk");
    EXPECT_TRUE(w.createShortcutFile("A note", "C:\\windows\\notepad.exe", "C:\\windows", "/a b", "", link, 0,
                                     MAKEWORD('P', HOTKEYF_CONTROL)));
    winui::ComInit com;
    winui::ShellLink read;
    ASSERT_TRUE(SUCCEEDED(read.create()));
    ASSERT_TRUE(SUCCEEDED(read.load(link)));
    EXPECT_EQ(read.path(), "C:\\windows\\notepad.exe");
    EXPECT_EQ(read.workingDirectory(), "C:\\windows");
    EXPECT_EQ(read.arguments(), "/a b");
    EXPECT_EQ(read.description(), "A note");
    int index = 0;
    read.iconLocation(index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(read.hotkey(), MAKEWORD('P', HOTKEYF_CONTROL));

    EXPECT_THROW(w.createShortcutFile("", "C:\\windows\\notepad.exe", "", "", "", dir.file("no folder\\x.lnk"), 0, 0),
                 span::EPBShellLink);
}

// Roots of the test that stand in for the machine's and the user's registry.
class RemovalEntry : public ::testing::Test {
protected:
    static constexpr const char* kBase = "Software\\Pellamworks test roots";
    void SetUp() override {
        winui::RegistryKey base;
        ASSERT_EQ(base.openOrCreate(HKEY_CURRENT_USER, kBase), ERROR_SUCCESS);
    }
    void TearDown() override { winui::RegistryKey::DeleteTree(HKEY_CURRENT_USER, kBase); }
    // A root whose Uninstall key exists; a volatile one takes no lasting entries, as a
    // machine key takes none from a user without the right.
    HKEY root(const char* name, bool writable) {
        const std::string path = std::string(kBase) + "\\" + name;
        HKEY key = nullptr;
        const DWORD options = writable ? REG_OPTION_NON_VOLATILE : REG_OPTION_VOLATILE;
        std::string sub = path;
        for (const char* part : {"", "\\Software", "\\Microsoft", "\\Windows", "\\CurrentVersion", "\\Uninstall"}) {
            sub += part;
            HKEY k = nullptr;
            RegCreateKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &k, nullptr);
            if (k) RegCloseKey(k);
        }
        RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &key);
        keys.push_back(key);
        return key;
    }
    static std::string uninstallString(HKEY root) {
        winui::RegistryKey entry;
        if (entry.openForRead(root, span::RemovalEntryKey(span::AppName)) != ERROR_SUCCESS) return "<none>";
        return entry.read("UninstallString").text;
    }
    ~RemovalEntry() override {
        for (HKEY k : keys) RegCloseKey(k);
    }
    std::vector<HKEY> keys;
};

TEST_F(RemovalEntry, GoesToTheMachineListWhenItCanBeWritten) {
    HKEY machine = root("machine", true), user = root("user", true);
    EXPECT_EQ(span::WriteRemovalEntry(machine, user, "C:\\Program Files\\Pellam Spanmark 97", "Spanmark97.exe"),
              span::RemovalEntryPlace::Machine);
    EXPECT_EQ(uninstallString(machine), "\"C:\\Program Files\\Pellam Spanmark 97\\Spanmark97.exe\" Uninstall");
    EXPECT_EQ(uninstallString(user), "<none>");
}

TEST_F(RemovalEntry, FallsBackToTheUsersListAndUninstallRemovesEither) {
    HKEY machine = root("machine", false), user = root("user", true);
    EXPECT_EQ(span::WriteRemovalEntry(machine, user, "D:\\Pellam Spanmark 97", "Setup.exe"),
              span::RemovalEntryPlace::User);
    EXPECT_EQ(uninstallString(machine), "<none>");
    EXPECT_EQ(uninstallString(user), "\"D:\\Pellam Spanmark 97\\Setup.exe\" Uninstall");
    span::DeleteRemovalEntries(machine, user);
    EXPECT_EQ(uninstallString(user), "<none>");
}

TEST_F(RemovalEntry, MachineWithoutAListGetsNoEntry) {
    HKEY user = root("user", true);
    HKEY bare = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kBase) + "\\bare").c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &bare, nullptr);
    keys.push_back(bare);
    EXPECT_EQ(span::WriteRemovalEntry(bare, user, "C:\\P", "Spanmark97.exe"), span::RemovalEntryPlace::None);
    EXPECT_EQ(uninstallString(user), "<none>");
}

}  // namespace

// The uninstall run: the program removes its settings, its removal entry, its links
// and its files, writes out the cleanup program it carries and leaves it to delete
// the program file and folder once the program has ended.
#include <windows.h>
#include <shellapi.h>

#include "app/AppConsts.h"
#include "app/core/PathRules.h"
#include "resources/ResourceIds.h"
#include "setup/INSTALLV3.h"
#include "winui/Application.h"
#include "winui/Dialogs.h"
#include "winui/Error.h"
#include "winui/Files.h"
#include "winui/MessageDialog.h"
#include "winui/Program.h"
#include "winui/Registry.h"
#include "winui/Resources.h"
#include "winui/SystemFunctions.h"

namespace span {

namespace {
// Writes the cleanup program into the temporary folder; throws WinError when the file
// cannot be created or written (for one, while an earlier cleanup still runs from it).
std::string writeCleanupProgram() {
    char temp[256] = {};
    GetTempPathA(255, temp);
    const std::string file = std::string(temp) + "pwUninstall.exe";
    const std::string bytes = winui::RawDataResource(RES_CLEANUP_PROGRAM);
    winui::FileHandle out(
        CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out.valid()) winui::ThrowLastError();
    DWORD written = 0;
    if (!WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) winui::ThrowLastError();
    if (written != bytes.size()) throw winui::WinError(ERROR_DISK_FULL);
    return file;
}
}  // namespace

namespace {
// A copy of the program that runs from this folder would write its catalogue and
// settings back when it closes: it must be closed first. Says so and ends the program.
void refuseWhileACopyRuns(const std::string& programFolder) {
    HANDLE running = OpenMutexA(SYNCHRONIZE, FALSE, RunningMarkName(programFolder).c_str());
    if (!running) return;
    CloseHandle(running);
    winui::PlaySystemSound(winui::Sound::Exclamation);
    winui::MessageDialog(StillRunningText(AppName), winui::DialogType::Error);
    winui::Application::Instance().terminate();
    ExitProcess(1);
}
}  // namespace

void uninstall() {
    const std::string programFolder = withoutTrailingBackslash(AppPath);
    refuseWhileACopyRuns(programFolder);
    if (winui::MessageDialog(FormatOne("Are you sure you want to uninstall %s?", AppName),
                             winui::DialogType::Confirmation, winui::DialogButtons::YesCancel) != IDYES)
        return;
    // A copy may have been started while the question was open: asked again right
    // before anything is removed.
    refuseWhileACopyRuns(programFolder);

    winui::RegistryKey::DeleteTree(HKEY_CURRENT_USER, RegKey);
    DeleteRemovalEntries(HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER);

    const UninstallPlan plan =
        PlanUninstall(ReadShellFolders(), programFolder, winui::Application::Instance().helpFile(), DistFiles,
                      DistLocations, WinDir, SysDir, AppName);
    for (const std::string& link : plan.links) DeleteFileA(link.c_str());
    if (!plan.groupFolder.empty()) RemoveDirectoryA(plan.groupFolder.c_str());
    DeleteFileA(plan.helpIndexFile.c_str());
    // The running program file stays; the cleanup program deletes it.
    for (const std::string& file : plan.programFolderFiles) DeleteFileA(file.c_str());
    for (const UninstallPlan::SharedFile& shared : plan.sharedFiles) {
        const std::string question = FormatOne(
            "The file\n\n%s\n\nmay be used by another application. Do you want to delete it?", shared.name);
        if (winui::MessageDialog(question, winui::DialogType::Confirmation, winui::DialogButtons::YesNo) == IDYES &&
            !shared.path.empty())
            DeleteFileA(shared.path.c_str());
    }

    // Never reported as done while files stay: the program keeps its file and its
    // removal entry, so that the uninstall can be run again.
    const std::string module = winui::ProgramFileName();
    std::vector<std::string> remaining;
    for (const std::string& file : plan.programFolderFiles)
        if (lstrcmpiA(file.c_str(), module.c_str()) != 0 && winui::FileExists(file)) remaining.push_back(file);
    if (!remaining.empty()) {
        try {
            WriteRemovalEntry(HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, programFolder, ExtractFileName(module));
        } catch (const std::exception&) {
            // The message below still tells what is left.
        }
        winui::PlaySystemSound(winui::Sound::Exclamation);
        winui::MessageDialog(FilesRemainText(AppName, remaining), winui::DialogType::Error);
        winui::Application::Instance().terminate();
        ExitProcess(1);
    }

    const std::string cleanup = writeCleanupProgram();

    winui::PlaySystemSound(winui::Sound::Default);
    winui::MessageDialog(FormatOne("%s has been uninstalled.", AppName), winui::DialogType::Information);
    winui::Application::Instance().processMessages();

    char shortPath[256] = {};
    GetShortPathNameA(module.c_str(), shortPath, 255);
    winui::sysdll::ShellExecuteA(GetDesktopWindow(), nullptr, cleanup.c_str(), shortPath, nullptr, SW_SHOW);

    winui::Application::Instance().terminate();
    ExitProcess(0);
}

}  // namespace span

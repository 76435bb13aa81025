#include "winui/Application.h"

#include "winui/Form.h"
#include "winui/Locale.h"
#include "winui/core/FailureText.h"

namespace winui {

Application& Application::Instance() {
    static Application app;
    return app;
}

std::string Application::ReportText(const std::string& message) {
    std::string text = message;
    if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?') text += '.';
    return text;
}

void Application::showException(const std::exception& e) {
    HWND owner = mainForm_ ? mainForm_->handle() : nullptr;
    MessageBoxA(owner, ReportText(FailureInWords(e, Formats().thousandSeparator)).c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}

bool Application::handleOne(MSG& msg) {
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return false;
    }
    Form* form = Form::OwningForm(msg.hwnd);
    if (form && form->translateShortcut(msg)) return true;
    TranslateMessage(&msg);
    if (form && form->preprocessKey(msg)) return true;
    DispatchMessageA(&msg);
    return true;
}

bool Application::helpCommand(HWND owner, UINT command, ULONG_PTR data) {
    helpUsed_ = true;
    return WinHelpA(owner, helpFile_.c_str(), command, data) != FALSE;
}

void Application::quitHelp() {
    if (!helpUsed_) return;
    helpUsed_ = false;
    WinHelpA(nullptr, helpFile_.c_str(), HELP_QUIT, 0);
}

void Application::processMessages() {
    MSG msg;
    while (!terminated_ && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) handleOne(msg);
}

void Application::run() {
    MSG msg;
    while (!terminated_) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {
            terminated_ = true;
            break;
        }
        handleOne(msg);
    }
}

void Application::terminate() {
    terminated_ = true;
    PostQuitMessage(0);
}

void Application::minimize() {
    if (mainForm_) ShowWindow(mainForm_->handle(), SW_SHOWMINNOACTIVE);
}

}  // namespace winui

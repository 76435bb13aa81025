// Message dialogs and the system sounds that often come before them.
#pragma once
#include <windows.h>

#include <string>

namespace winui {

enum class Sound : UINT {
    Default = MB_OK,
    Question = MB_ICONQUESTION,
    Exclamation = MB_ICONEXCLAMATION,
    Stop = MB_ICONHAND,
};

inline void PlaySystemSound(Sound sound) { MessageBeep(static_cast<UINT>(sound)); }

// A message box owned by the active window of the program; returns the button id.
int MessageDlg(const std::string& text, const std::string& caption, UINT flags);

// The standard font dialog offering face, style and size only (no effects), preset
// with the choice; true and the new choice when the user confirms. With a largest size
// above 0 the dialog takes only sizes from smallest to largest.
struct FontChoice {
    std::string name;
    int size = 8;  // points
    bool bold = false, italic = false;
    int smallest = 0, largest = 0;  // points
};
bool ChooseFontDialog(HWND owner, FontChoice& choice);

}  // namespace winui

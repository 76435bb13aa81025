#include "winui/Dialogs.h"

#include "winui/Gdi.h"
#include "winui/SystemFunctions.h"

namespace winui {

int MessageDlg(const std::string& text, const std::string& caption, UINT flags) {
    return MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), flags);
}

bool ChooseFontDialog(HWND owner, FontChoice& choice) {
    const int dpi = ScreenDpiY();
    LOGFONTA lf{};
    lf.lfHeight = -MulDiv(choice.size, dpi, 72);
    lf.lfWeight = choice.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = choice.italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, choice.name.c_str(), LF_FACESIZE);
    CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (choice.largest > 0) {
        cf.Flags |= CF_LIMITSIZE;
        cf.nSizeMin = choice.smallest;
        cf.nSizeMax = choice.largest;
    }
    if (!sysdll::ChooseFontA(&cf)) return false;
    choice.name = lf.lfFaceName;
    choice.size = cf.iPointSize / 10;
    choice.bold = lf.lfWeight >= FW_BOLD;
    choice.italic = lf.lfItalic != 0;
    return true;
}

}  // namespace winui

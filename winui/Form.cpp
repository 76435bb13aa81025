#include "winui/Form.h"

#include <cctype>
#include <stdexcept>

#include "winui/Application.h"
#include "winui/Buttons.h"
#include "winui/DriveCombo.h"
#include "winui/FolderList.h"
#include "winui/PageControl.h"
#include "winui/RichEdit.h"
#include "winui/Error.h"
#include "winui/Locale.h"
#include "winui/StringGrid.h"
#include "winui/SystemFunctions.h"

namespace winui {

FormDef CentredFormDef(const char* className, const char* caption, int clientWidth, int clientHeight, DWORD style,
                       DWORD exStyle) {
    RECT r{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    const int w = r.right - r.left, h = r.bottom - r.top;
    return {className, caption, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2,
            w, h, "MS Sans Serif", -11, style, exStyle};
}

Form::Form(const FormDef& def, HWND owner) : Control(def.caption) {
    font_.reset(CreateFontA(def.fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, def.fontName));
    const bool systemPlaces = def.width == 0 || def.height == 0;
    const RECT bounds = systemPlaces ? RECT{static_cast<LONG>(CW_USEDEFAULT), static_cast<LONG>(CW_USEDEFAULT), 0, 0}
                                     : RECT{def.left, def.top, def.left + def.width, def.top + def.height};
    createOwn(def.className, def.style, def.exStyle, owner, bounds, def.caption, CS_DBLCLKS);
    setFont(font_.get());
}

Form::~Form() {
    if (hwnd_) DestroyWindow(hwnd_);
    controls_.clear();
}

void Form::setColor(COLORREF color) {
    background_ = SolidBrush(color);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

namespace {
template <class T>
std::unique_ptr<Control> made(const ControlDef& d, HWND parent) {
    auto control = std::make_unique<T>(d.name);
    control->create(parent, d);
    return control;
}

std::unique_ptr<Control> makeControl(const ControlDef& d, HWND parent) {
    switch (d.kind) {
        case Kind::Label: return made<Label>(d, parent);
        case Kind::Edit: return made<Edit>(d, parent);
        case Kind::ListBox: return made<ListBox>(d, parent);
        case Kind::TabControl: return made<TabControl>(d, parent);
        case Kind::Panel: return made<Panel>(d, parent);
        case Kind::StringGrid: return made<StringGrid>(d, parent);
        case Kind::ComboBox: return made<ComboBox>(d, parent);
        case Kind::Button: return made<Button>(d, parent);
        case Kind::Image: return made<Image>(d, parent);
        case Kind::CheckBox: return made<CheckBox>(d, parent);
        case Kind::RadioButton: return made<RadioButton>(d, parent);
        case Kind::GroupBox: return made<GroupBox>(d, parent);
        case Kind::RichEdit: return made<RichEdit>(d, parent);
        case Kind::DriveCombo: return made<DriveCombo>(d, parent);
        case Kind::FolderList: return made<FolderList>(d, parent);
        case Kind::PageControl: return made<PageControl>(d, parent);
        case Kind::TabSheet: return made<TabSheet>(d, parent);
    }
    throw std::logic_error(std::string("unknown control kind: ") + d.name);
}
}  // namespace

void Form::createControls(const ControlDef* defs, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const ControlDef& d = defs[i];
        HWND parent = hwnd_;
        if (*d.parent) {
            Control* p = findControl(d.parent);
            if (!p) throw std::logic_error(std::string("parent before child: ") + d.name);
            parent = p->handle();
        }
        controls_.push_back(makeControl(d, parent));
        if (auto* button = dynamic_cast<Button*>(controls_.back().get())) {
            if (d.options & optDefault) defaultButton = button;
            if (d.options & optCancel) cancelButton = button;
        }
    }
}

Control* Form::findControl(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->name() == name) return c.get();
    return nullptr;
}

void Form::setMenu(std::unique_ptr<Menu> menu) {
    menu_ = std::move(menu);
    SetMenu(hwnd_, menu_ ? menu_->handle() : nullptr);
}

void Form::setOwner(HWND owner) {
    SetWindowLongPtrA(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void Form::show() {
    Application& app = Application::Instance();
    if (!app.mainForm()) app.setMainForm(this);
    if (!shown_) {
        shown_ = true;
        if (onShow) onShow(*this);
    }
    ShowWindow(hwnd_, IsZoomed(hwnd_) ? SW_SHOWMAXIMIZED : SW_SHOW);
    SetForegroundWindow(hwnd_);
    if (activeControl) activeControl->setFocus();
}

void Form::close() { SendMessageA(hwnd_, WM_CLOSE, 0, 0); }

int Form::showModal() {
    modalResult = 0;
    modal_ = true;
    HWND owner = GetWindow(hwnd_, GW_OWNER);
    if (owner) EnableWindow(owner, FALSE);
    show();
    Application& app = Application::Instance();
    MSG msg;
    while (modalResult == 0 && hwnd_ && IsWindowVisible(hwnd_)) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            PostQuitMessage(0);  // hand the quit on to the main loop
            break;
        }
        app.handleOne(msg);
    }
    if (owner) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
    modal_ = false;
    return modalResult;
}

WindowState Form::windowState() const {
    if (IsIconic(hwnd_)) return WindowState::Minimized;
    if (IsZoomed(hwnd_)) return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setWindowState(WindowState state) {
    const int cmd = state == WindowState::Maximized   ? SW_MAXIMIZE
                    : state == WindowState::Minimized ? SW_MINIMIZE
                                                      : SW_RESTORE;
    ShowWindow(hwnd_, cmd);
}

Form* Form::OwningForm(HWND hwnd) {
    if (!hwnd) return nullptr;
    return dynamic_cast<Form*>(FromHandle(sysdll::GetRootWindow(hwnd)));
}

bool Form::translateShortcut(MSG& msg) {
    if (!menu_ || !menu_->accelerators()) return false;
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    return TranslateAcceleratorA(hwnd_, menu_->accelerators(), &msg) != 0;
}

bool Form::labelAccelerator(char ch) {
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const auto& c : controls_) {
        auto* label = dynamic_cast<Label*>(c.get());
        if (label && label->focusControl && label->visible() && label->accelerator() == wanted) {
            label->focusControl->setFocus();
            return true;
        }
        auto* button = dynamic_cast<Button*>(c.get());
        if (button && button->visible() && IsWindowEnabled(button->handle()) && button->accelerator() == wanted) {
            button->setFocus();
            button->click();
            return true;
        }
    }
    return false;
}

bool Form::pressDialogButton(MSG& msg) {
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE)) return false;
    HWND focus = GetFocus();
    // An open drop-down list takes these keys itself.
    for (HWND h = focus; h && h != hwnd_; h = GetParent(h)) {
        char cls[16] = {};
        GetClassNameA(h, cls, sizeof cls);
        if (lstrcmpiA(cls, "ComboBox") == 0 && SendMessageA(h, CB_GETDROPPEDSTATE, 0, 0)) return false;
    }
    Button* target = nullptr;
    if (msg.wParam == VK_ESCAPE) {
        target = cancelButton;
    } else {
        auto* focused = dynamic_cast<Button*>(FromHandle(focus));  // a push button presses itself
        target = focused ? focused : defaultButton;
    }
    if (!target) return false;
    MSG pending;  // the character of the key would make an edit beep
    PeekMessageA(&pending, msg.hwnd, WM_CHAR, WM_CHAR, PM_REMOVE);
    target->click();
    return true;
}

bool Form::isAccelerator(char ch) const {
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (!wanted) return false;
    for (const auto& c : controls_) {
        const auto* label = dynamic_cast<const Label*>(c.get());
        if (label && label->focusControl && label->accelerator() == wanted) return true;
        const auto* button = dynamic_cast<const Button*>(c.get());
        if (button && button->accelerator() == wanted) return true;
    }
    if (menu_) {
        for (const auto& item : menu_->items()) {
            if (item->level() != 0) continue;
            const std::string& caption = item->caption();
            const auto amp = caption.find('&');
            if (amp != std::string::npos && amp + 1 < caption.size() &&
                std::toupper(static_cast<unsigned char>(caption[amp + 1])) == static_cast<unsigned char>(wanted))
                return true;
        }
    }
    return false;
}

bool Form::preprocessKey(MSG& msg) {
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            if (keyPreview && onKeyDown) {
                WORD key = static_cast<WORD>(msg.wParam);
                onKeyDown(*this, key, KeyboardShiftState());
                if (key == 0) {
                    // An Alt key that the form used: its character still reaches the menu
                    // bar and the labels when it is one of their accelerators; otherwise
                    // it is dropped, or the system would beep for a menu it cannot find.
                    if (msg.message == WM_SYSKEYDOWN) {
                        const char ch = static_cast<char>(MapVirtualKeyA(static_cast<UINT>(msg.wParam), MAPVK_VK_TO_CHAR));
                        if (!isAccelerator(ch)) {
                            MSG pending;
                            PeekMessageA(&pending, msg.hwnd, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);
                        }
                    }
                    return true;
                }
            }
            if (pressDialogButton(msg)) return true;
            if (msg.wParam == VK_TAB && msg.message == WM_KEYDOWN && GetKeyState(VK_CONTROL) >= 0) {
                const bool back = GetKeyState(VK_SHIFT) < 0;
                if (HWND next = GetNextDlgTabItem(hwnd_, GetFocus(), back)) SetFocus(next);
                return true;
            }
            return false;
        }
        case WM_SYSCHAR:
            return labelAccelerator(static_cast<char>(msg.wParam));
        default:
            return false;
    }
}

LRESULT Form::handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (lParam == 0 && menu_) {
                if (MenuItem* item = menu_->byCommand(LOWORD(wParam))) {
                    if (item->onClick) item->onClick(*item);
                    return 0;
                }
            }
            break;
        case WM_INITMENUPOPUP:
            if (menu_ && !HIWORD(lParam)) {
                MenuItem* item = menu_->bySubmenu(reinterpret_cast<HMENU>(wParam));
                if (item && item->onClick) item->onClick(*item);
            }
            return 0;
        case WM_SIZE: {
            const LRESULT result = Control::handleMessage(msg, wParam, lParam);
            if (onResize) onResize(*this);
            return result;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                savedFocus_ = GetFocus();
            } else if (!HIWORD(wParam)) {
                HWND target = savedFocus_ && IsChild(hwnd_, savedFocus_) ? savedFocus_
                              : activeControl                           ? activeControl->handle()
                                                                        : nullptr;
                if (target) SetFocus(target);
                return 0;
            }
            break;
        case WM_GETFONT:  // the form's font is the one its controls take
            return reinterpret_cast<LRESULT>(font_.get());
        case WM_ERASEBKGND:
            if (background_) {
                RECT r{};
                GetClientRect(hwnd_, &r);
                FillRect(reinterpret_cast<HDC>(wParam), &r, background_.get());
                return 1;
            }
            break;
        case WM_SETTINGCHANGE:
            if (Application::Instance().updateFormatSettings()) ReloadFormats();
            break;
        case WM_CLOSE: {
            CloseAction action = modal_ ? CloseAction::Hide : CloseAction::Free;
            if (onClose) onClose(*this, action);
            if (action == CloseAction::None) return 0;
            if (modal_) {
                if (modalResult == 0) modalResult = IDCANCEL;
                return 0;
            }
            if (action == CloseAction::Hide) {
                ShowWindow(hwnd_, SW_HIDE);
                return 0;
            }
            DestroyWindow(hwnd_);
            return 0;
        }
        case WM_DESTROY:
            if (Application::Instance().mainForm() == this) {
                Application::Instance().setMainForm(nullptr);
                PostQuitMessage(0);
            }
            break;
        default:
            break;
    }
    return Control::handleMessage(msg, wParam, lParam);
}

}  // namespace winui

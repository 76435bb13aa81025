#include "winui/PageControl.h"

#include <algorithm>

#include "winui/SystemFunctions.h"

namespace winui {

PageControl::~PageControl() {
    for (TabSheet* p : pages_) p->owner_ = nullptr;
}

int PageControl::indexOf(const TabSheet* page) const {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

void PageControl::setActivePage(TabSheet* page) {
    if (indexOf(page) < 0) return;
    HWND focus = GetFocus();
    const bool focusOnOldPage = active_ && focus && IsChild(active_->handle(), focus);
    active_ = page;
    for (TabSheet* p : pages_) {
        if (p != page) continue;
        SetWindowPos(p->handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    }
    for (TabSheet* p : pages_)
        if (p != page) ShowWindow(p->handle(), SW_HIDE);
    // The focus would stay on a hidden control: hand it to the first one of the new page.
    if (focusOnOldPage) {
        if (HWND first = GetNextDlgTabItem(page->handle(), nullptr, FALSE)) SetFocus(first);
        else SetFocus(sysdll::GetRootWindow(hwnd_));
    }
}

TabSheet::~TabSheet() {
    if (owner_) {
        auto& pages = owner_->pages_;
        pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
        if (owner_->active_ == this) owner_->active_ = nullptr;
    }
}

void TabSheet::create(HWND parent, const ControlDef& d) {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    createOwn("WinuiTabSheet", style, WS_EX_CONTROLPARENT, parent,
              RECT{d.left, d.top, d.left + d.width, d.top + d.height}, name(), CS_DBLCLKS);
    setFont(InheritedFont(parent));
    align = Align::Client;
    owner_ = dynamic_cast<PageControl*>(FromHandle(parent));
    if (owner_) owner_->pages_.push_back(this);
    if (owner_) owner_->realign();
}

}  // namespace winui

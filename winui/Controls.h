// Controls over the standard Win32 classes, and the panel of our own.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "winui/Control.h"
#include "winui/Gdi.h"

namespace winui {

// One row of a window definition: which control, where (pixels at 96 dpi, relative to
// the parent's client area), with which caption and options.
enum class Kind { Label, Edit, ListBox, TabControl, Panel, StringGrid, ComboBox, Button, Image,
                  // setup windows (winui/Buttons.h, RichEdit.h, DriveCombo.h, FolderList.h, PageControl.h)
                  CheckBox, RadioButton, GroupBox, RichEdit, DriveCombo, FolderList, PageControl, TabSheet };
struct ControlDef {
    Kind kind;
    const char* name;
    const char* parent;  // "" for the form itself
    int left, top, width, height;
    const char* caption;
    unsigned options;    // kind-specific flags below
};
constexpr unsigned optTabStop = 1, optHidden = 2, optAlignBottom = 4, optAlignClient = 8,
                   optMultiSelect = 16, optBevelRaised = 32, optSizeWECursor = 64,
                   optAutoSize = 128, optUpArrowCursor = 256, optBorderSingle = 512,
                   optTextRight = 1024, optWindowColor = 2048, optWordWrap = 4096,
                   optMultiLine = 8192, optReadOnly = 16384, optVScroll = 32768, optSorted = 65536;
// Centred text (labels) or picture (images); a lowered bevel of width 2 (panels); the
// button that Enter presses, and the one that Esc presses.
constexpr unsigned optCentered = 1u << 17, optBevelLowered = 1u << 18, optDefault = 1u << 19, optCancel = 1u << 20;
// A list box that scrolls sideways when its entries are wider than it.
constexpr unsigned optHScroll = 1u << 21;

// The accelerator letter of a caption ("&Change" gives 'C'), upper case; 0 for none.
char AcceleratorOf(const std::string& caption);

class Label : public Control {
public:
    explicit Label(const std::string& name) : Control(name) {}
    void create(HWND parent, const ControlDef& def);
    // The control that the caption's accelerator focuses.
    Control* focusControl = nullptr;
    // The accelerator letter of the caption (upper case), or 0.
    char accelerator() const;
    // Sizes the label to its text in its font; a right-aligned one keeps its right edge.
    void autoSize();
    // The height that its text takes in its font when wrapped at its width.
    int wrappedTextHeight() const;
    void setText(const std::string& text) {
        Control::setText(text);
        if (autoSize_) autoSize();
    }
    // Text and background colours (the button face and text by default).
    void setColors(COLORREF text, COLORREF background);
    // The font (the caller owns it); an auto-sized label sizes itself to it again.
    void setFont(HFONT font) {
        Control::setFont(font);
        if (autoSize_) autoSize();
    }

protected:
    // A press and release of the left button over the label fires onClick.
    LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool onControlColor(HDC dc, HBRUSH& brush) override;
    bool autoSize_ = false;
    bool transparent_ = false;
    bool pressed_ = false;
    HCURSOR cursor_ = nullptr;
    COLORREF text_ = GetSysColor(COLOR_BTNTEXT), back_ = GetSysColor(COLOR_BTNFACE);
    BrushHandle brush_;
};

class Edit : public Control {
public:
    explicit Edit(const std::string& name) : Control(name) {}
    void create(HWND parent, const ControlDef& def);

private:
    bool onCommandNotify(WORD code) override;
    bool onControlColor(HDC dc, HBRUSH& brush) override;
    bool readOnly_ = false;
};

// A drop-down combo box: an edit field with a list, sorted by the system on request.
// onClick fires when the user picks an item with the mouse or moves with the arrow keys.
class ComboBox : public Control {
public:
    explicit ComboBox(const std::string& name) : Control(name) {}
    void create(HWND parent, const ControlDef& def);
    void addItem(const std::string& text);
    int count() const;
    std::string item(int index) const;
    int itemIndex() const;
    // The picked item while onClick runs (the edit field follows only afterwards).
    std::string pickedText() const;

private:
    bool onCommandNotify(WORD code) override;
};

// A push button, or by its options a check box, radio button or group box.
class Button : public Control {
public:
    explicit Button(const std::string& name) : Control(name) {}
    void create(HWND parent, const ControlDef& def);
    // Pressing the button sets its form's modal result to this (0 leaves it).
    int modalResult = 0;
    // Presses the button as a click does, when it is visible and enabled.
    void click();
    // The accelerator letter of the caption (upper case), or 0.
    char accelerator() const;

protected:
    LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool onCommandNotify(WORD code) override;
};

// A picture from the program's bitmap resources; the control takes the picture's size.
// A press and release of the left button over it fires onClick.
class Image : public Control {
public:
    explicit Image(const std::string& name) : Control(name) {}
    void create(HWND parent, const ControlDef& def);
    void setBitmapResource(int id);
    // The colour around a centred picture (the button face by default).
    void setColor(COLORREF color);

protected:
    LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool onControlColor(HDC dc, HBRUSH& brush) override;
    BitmapHandle bitmap_;
    BrushHandle brush_;
    bool pressed_ = false;
};

class ListBox : public Control {
public:
    explicit ListBox(const std::string& name) : Control(name) {}
    void create(HWND parent, const ControlDef& def);

    int count() const;
    void clear();
    // Adds every text in one batch, with redrawing off and the storage reserved. When
    // the list cannot take them all, it is emptied and WinError says how many it took.
    void addItems(const std::vector<std::string>& texts);
    std::string item(int index) const;
    bool selected(int index) const;
    // Throws WinError when the list refuses (the entry is not there, or no memory).
    void setSelected(int index, bool selected);
    // Indices of the selected entries, in list order, read in one call.
    std::vector<int> selectedIndices() const;
    // The entry with the focus rectangle.
    int itemIndex() const;
    void setItemIndex(int index);
    int topIndex() const;
    void setTopIndex(int index);
    void setItemHeight(int height);

private:
    void fitHorizontalExtent();  // with a horizontal scroll bar: as wide as the widest entry
    bool hScroll_ = false;
};

class TabControl : public Control {
public:
    explicit TabControl(const std::string& name) : Control(name) {}
    void create(HWND parent, const ControlDef& def);
    void addTab(const std::string& text);
    int tabCount() const;
    std::string tabText(int index) const;
    int tabIndex() const;
    void setTabIndex(int index);  // does not fire onChange, as a program change should not
    // The area inside the frame (and below the tabs) that aligned children share.
    RECT displayRect() const override;

private:
    bool onNotify(NMHDR& header, LRESULT& result) override;
};

enum class Bevel { None, Lowered, Raised };

class Panel : public Control {
public:
    explicit Panel(const std::string& name) : Control(name) {}
    ~Panel() override;
    void create(HWND parent, const ControlDef& def);
    bool bevelRaised() const { return raised_; }
    void setBevelRaised(bool raised);
    // A wider frame in place of the one-pixel raised bevel, drawn from the edge inward:
    // the outer bevel, a border of the panel's colour, the inner bevel; each bevel is
    // bevelWidth pixels wide.
    void setFrame(Bevel outer, Bevel inner, int bevelWidth, int borderWidth);
    void setColor(COLORREF color);
    void setCaption(const std::string& caption);
    const std::string& caption() const { return caption_; }
    // The tooltip shown while the pointer rests on the panel; empty for none.
    void setHint(const std::string& hint);
    const std::string& hint() const { return hint_; }
    // Inside a lowered bevel, aligned children keep clear of it.
    RECT displayRect() const override;

protected:
    LRESULT handleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void onPaint(HDC dc, const RECT& dirty) override;

private:
    bool raised_ = false;
    bool lowered_ = false;
    bool framed_ = false;
    Bevel outer_ = Bevel::None, inner_ = Bevel::None;
    int bevelWidth_ = 1, borderWidth_ = 0;
    bool textRight_ = false;
    COLORREF color_ = GetSysColor(COLOR_BTNFACE);
    HCURSOR cursor_ = nullptr;
    std::string caption_, hint_;
    HWND tooltip_ = nullptr;
};

}  // namespace winui

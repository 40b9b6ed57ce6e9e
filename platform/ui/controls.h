#pragma once
// The standard controls: label, frame, command button, option button, check box, combo box,
// list box, text box, progress bar, image, picture box, menu entry, line, timer and image
// list. Each answers the properties of its kind as the windows use them; the list view,
// tree view and flex grid have headers of their own.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/control.h"

class QAction;
class QTimer;
class QImage;

namespace korva::platform::ui {

// Alignment of texts in labels and text boxes.
enum TextAlignment : int32_t { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
// Check box states.
enum CheckValue : int32_t { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

class Label : public ControlOf<Label> {
public:
    explicit Label(const ControlSite& site);
    std::string TypeName() const override { return "Label"; }
    std::string Caption() const override { return m_caption; }
    void setCaption(const std::string& value) override;
    Variant Value() const override { return Caption(); }
    void setValue(const Variant& value) override { setCaption(value.toString()); }
    int32_t Alignment() const;
    void setAlignment(int32_t value);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool value);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool value);
    int32_t BorderStyle() const;
    void setBorderStyle(int32_t value);
    void copyPropertiesFrom(const Control& other) override;

    ~Label() override;

private:
    void applySizing();
    // Sizes a label that sizes itself to its caption: a caption already measured with the
    // same font and sizing takes the size it took then (a progress text comes back to the
    // same few captions many times a second), any other is measured.
    void fitCaption();

    std::string m_caption;
    bool m_autoSize = false;
    bool m_wordWrap = false;
    struct Measures;
    std::unique_ptr<Measures> m_measures;
};

// A frame: a captioned box that holds other controls (pass it as their container).
class Frame : public ControlOf<Frame> {
public:
    explicit Frame(const ControlSite& site);
    std::string TypeName() const override { return "Frame"; }
    std::string Caption() const override;
    void setCaption(const std::string& value) override;
    Variant Value() const override { return Caption(); }
    void setValue(const Variant& value) override { setCaption(value.toString()); }
    void copyPropertiesFrom(const Control& other) override;
};

class CommandButton : public ControlOf<CommandButton> {
public:
    explicit CommandButton(const ControlSite& site);
    std::string TypeName() const override { return "CommandButton"; }
    std::string Caption() const override;
    void setCaption(const std::string& value) override;
    // Setting the value true presses the button (its Click runs).
    Variant Value() const override { return false; }
    void setValue(const Variant& value) override;
    // Enter presses the default button, Esc the cancel button, of the form.
    bool Default() const { return m_default; }
    void setDefault(bool value) { m_default = value; }
    bool Cancel() const { return m_cancel; }
    void setCancel(bool value) { m_cancel = value; }
    // A picture shown on the button (a file path; "" removes it).
    const std::string& Picture() const { return m_picture; }
    void setPicture(const std::string& file);
    // Presses the button as a click does.
    void press();
    void copyPropertiesFrom(const Control& other) override;

protected:
    bool keepsEnter() const override { return true; }
    bool isDefaultButton() const override { return m_default; }
    bool pressButton() override {
        press();
        return true;
    }

private:
    bool m_default = false;
    bool m_cancel = false;
    std::string m_picture;
};

class OptionButton : public ControlOf<OptionButton> {
public:
    explicit OptionButton(const ControlSite& site);
    std::string TypeName() const override { return "OptionButton"; }
    std::string Caption() const override;
    void setCaption(const std::string& value) override;
    // True when selected; selecting one clears the other option buttons of its container.
    Variant Value() const override;
    void setValue(const Variant& value) override;
    void copyPropertiesFrom(const Control& other) override;
};

class CheckBox : public ControlOf<CheckBox> {
public:
    explicit CheckBox(const ControlSite& site);
    std::string TypeName() const override { return "CheckBox"; }
    std::string Caption() const override;
    void setCaption(const std::string& value) override;
    // vbUnchecked, vbChecked or vbGrayed; another number is error 380.
    Variant Value() const override;
    void setValue(const Variant& value) override;
    void copyPropertiesFrom(const Control& other) override;
};

// What combo boxes and list boxes share: entries with item data, selected by ListIndex.
class ListControl : public Control {
public:
    void AddItem(const std::string& item, int32_t index = -1);
    void RemoveItem(int32_t index);
    void Clear();
    int32_t ListCount() const;
    std::string List(int32_t index) const;
    void setList(int32_t index, const std::string& item);
    // The selected entry, -1 when none; setting it runs Click.
    int32_t ListIndex() const;
    void setListIndex(int32_t index);
    int32_t ItemData(int32_t index) const;
    void setItemData(int32_t index, int32_t value);
    // The index of the entry added last.
    int32_t NewIndex() const { return m_newIndex; }
    // Entries are kept in text order (set before adding them).
    bool Sorted() const { return m_sorted; }
    void setSorted(bool value) { m_sorted = value; }
    void copyPropertiesFrom(const Control& other) override;

protected:
    using Control::Control;
    virtual int32_t count() const = 0;
    virtual std::string itemText(int32_t index) const = 0;
    virtual void insertItem(int32_t index, const std::string& item) = 0;
    virtual void setItemText(int32_t index, const std::string& item) = 0;
    virtual void removeItem(int32_t index) = 0;
    virtual void clearItems() = 0;
    virtual int32_t currentIndex() const = 0;
    virtual void setCurrentIndex(int32_t index) = 0;
    virtual Variant itemValue(int32_t index) const = 0;
    virtual void setItemValue(int32_t index, int32_t value) = 0;
    void checkIndex(int32_t index) const;

private:
    bool m_sorted = false;
    int32_t m_newIndex = -1;
};

// Combo box styles.
enum ComboStyle : int32_t { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

class ComboBox : public ControlOf<ComboBox, ListControl> {
public:
    explicit ComboBox(const ControlSite& site);
    std::string TypeName() const override { return "ComboBox"; }
    // The typed text (drop-down combo) or the selected entry's text (drop-down list); writing
    // a drop-down list's text selects the entry of that text (383 when there is none).
    std::string Text() const override;
    void setText(const std::string& value) override;
    Variant Value() const override { return Text(); }
    void setValue(const Variant& value) override { setText(value.toString()); }
    int32_t Style() const { return m_style; }
    void setStyle(int32_t style);
    void copyPropertiesFrom(const Control& other) override;

protected:
    int32_t count() const override;
    std::string itemText(int32_t index) const override;
    void insertItem(int32_t index, const std::string& item) override;
    void setItemText(int32_t index, const std::string& item) override;
    void removeItem(int32_t index) override;
    void clearItems() override;
    int32_t currentIndex() const override;
    void setCurrentIndex(int32_t index) override;
    Variant itemValue(int32_t index) const override;
    void setItemValue(int32_t index, int32_t value) override;

private:
    int32_t m_style = vbComboDropdown;
};

// List box selection modes.
enum ListMultiSelect : int32_t {
    vbMultiSelectNone = 0,
    vbMultiSelectSimple = 1,
    vbMultiSelectExtended = 2
};

class ListBox : public ControlOf<ListBox, ListControl> {
public:
    explicit ListBox(const ControlSite& site);
    std::string TypeName() const override { return "ListBox"; }
    // The selected entry's text ("" when none).
    std::string Text() const override;
    void setText(const std::string& value) override;
    Variant Value() const override { return Text(); }
    void setValue(const Variant& value) override { setText(value.toString()); }
    int32_t MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(int32_t value);
    bool Selected(int32_t index) const;
    void setSelected(int32_t index, bool value);
    int32_t SelCount() const;
    int32_t TopIndex() const;
    void setTopIndex(int32_t index);
    // True while the Click being run comes from a key that moved the selection, not from
    // the mouse or the program (a folder list opens a folder on a click, not on each key).
    bool ClickByKeys() const { return m_clickByKeys; }
    void copyPropertiesFrom(const Control& other) override;

protected:
    int32_t count() const override;
    std::string itemText(int32_t index) const override;
    void insertItem(int32_t index, const std::string& item) override;
    void setItemText(int32_t index, const std::string& item) override;
    void removeItem(int32_t index) override;
    void clearItems() override;
    int32_t currentIndex() const override;
    void setCurrentIndex(int32_t index) override;
    Variant itemValue(int32_t index) const override;
    void setItemValue(int32_t index, int32_t value) override;

private:
    int32_t m_multiSelect = vbMultiSelectNone;
    bool m_clickByKeys = false;
};

// Scroll bars of a multi-line text box.
enum ScrollBarsKind : int32_t { vbSBNone = 0, vbHorizontal = 1, vbVertical = 2, vbBoth = 3 };

class TextBox : public ControlOf<TextBox> {
public:
    explicit TextBox(const ControlSite& site);
    std::string TypeName() const override { return "TextBox"; }
    std::string Text() const override;
    // Writing the text runs Change, as typing does.
    void setText(const std::string& value) override;
    Variant Value() const override { return Text(); }
    void setValue(const Variant& value) override { setText(value.toString()); }
    // Several lines (Enter is then the text box's own key).
    bool MultiLine() const { return m_multiLine; }
    void setMultiLine(bool value);
    int32_t ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int32_t value);
    // Characters at most; 0: no limit.
    int32_t MaxLength() const { return m_maxLength; }
    void setMaxLength(int32_t value);
    bool Locked() const;
    void setLocked(bool value);
    const std::string& PasswordChar() const { return m_passwordChar; }
    void setPasswordChar(const std::string& value);
    int32_t Alignment() const { return m_alignment; }
    void setAlignment(int32_t value);
    // The selection, in characters from 0.
    int32_t SelStart() const;
    void setSelStart(int32_t value);
    int32_t SelLength() const;
    void setSelLength(int32_t value);
    std::string SelText() const;
    void setSelText(const std::string& value);
    void copyPropertiesFrom(const Control& other) override;

protected:
    bool keepsEnter() const override { return m_multiLine; }

private:
    void makeEditor();
    bool m_multiLine = false;
    int32_t m_scrollBars = vbSBNone;
    int32_t m_maxLength = 0;
    int32_t m_alignment = vbLeftJustify;
    std::string m_passwordChar;
};

// A progress bar draws a new value at once when the screen showed its last picture a frame
// ago or more; a value given sooner waits, undrawn, for the event loop to draw it at the next
// frame, with whatever value the bar holds by then: a loop that advances the bar many times a
// frame draws it once a frame, as the screen can show it.
class ProgressBar : public ControlOf<ProgressBar> {
public:
    explicit ProgressBar(const ControlSite& site);
    ~ProgressBar() override;
    std::string TypeName() const override { return "ProgressBar"; }
    double Min() const { return m_min; }
    void setMin(double value);
    double Max() const { return m_max; }
    void setMax(double value);
    // Between Min and Max (380 outside).
    Variant Value() const override { return m_value; }
    void setValue(const Variant& value) override;
    void copyPropertiesFrom(const Control& other) override;
    // Draws at once a value that waits for its frame (before its window goes).
    void drawPending();

private:
    void show();
    double m_min = 0, m_max = 100, m_value = 0;
    std::chrono::steady_clock::time_point m_lastDrawn;
    std::unique_ptr<QTimer> m_nextFrame;  // running while a value waits
};

// A picture from a file (BMP, PNG, JPEG, SVG). Without Stretch the control takes the
// picture's size.
class Image : public ControlOf<Image> {
public:
    explicit Image(const ControlSite& site);
    std::string TypeName() const override { return "Image"; }
    // The file shown; "" removes the picture; a missing file is error 53, an unreadable
    // one 481.
    const std::string& Picture() const { return m_picture; }
    void setPicture(const std::string& file);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool value);
    void copyPropertiesFrom(const Control& other) override;

private:
    std::string m_picture;
    bool m_stretch = false;
};

// A picture box: holds a picture and other controls (pass it as their container), and is
// drawn on: pictures and texts at positions in twips from its top left corner (15 twips a
// pixel), in its font and ForeColor. What is drawn lies on the picture until Cls; it becomes
// the picture itself with setPictureFromImage, so a later Cls keeps it.
class PictureBox : public ControlOf<PictureBox> {
public:
    explicit PictureBox(const ControlSite& site);
    ~PictureBox() override;
    std::string TypeName() const override { return "PictureBox"; }
    // The picture file loaded ("" when none, or when the picture is the drawn image).
    const std::string& Picture() const { return m_picture; }
    // Loads a picture file (BMP, PNG, JPEG or SVG, an SVG in the size it declares); "" removes
    // the picture. A missing file is error 53, an unreadable one 481. With AutoSize the box
    // takes the picture's size.
    void setPicture(const std::string& file);
    void copyPropertiesFrom(const Control& other) override;

    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool value) { m_autoRedraw = value; }
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool value);
    bool FontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool value) { m_fontTransparent = value; }
    int32_t ForeColor() const override { return m_foreColor; }
    void setForeColor(int32_t color) override { m_foreColor = color; }
    double CurrentX() const { return m_x; }
    void setCurrentX(double twips) { m_x = twips; }
    double CurrentY() const { return m_y; }
    void setCurrentY(double twips) { m_y = twips; }

    // Clears what was drawn back to the picture; the position goes to (0, 0).
    void Cls();
    // Draws a picture file with its top left corner at (x, y); a negative width or height
    // takes the picture's own size. Errors as setPicture.
    void PaintPicture(const std::string& file, double x, double y, double width = -1,
                      double height = -1);
    // Draws the text with its top at the current position, in the box's font; with newLine
    // the position goes to the start of the next line, else it stays after the text.
    void Print(const std::string& text, bool newLine = true);
    double TextWidth(const std::string& text) const;
    double TextHeight(const std::string& text = "X") const;
    // Picture = Image: what is drawn becomes the picture.
    void setPictureFromImage();

    // What the box shows: the picture and what is drawn on it.
    const QImage& image() const;

private:
    void ensureCanvas();
    void changed();
    std::string m_picture;
    std::unique_ptr<QImage> m_base;    // the picture
    std::unique_ptr<QImage> m_canvas;  // the picture and what is drawn on it
    bool m_autoRedraw = false;
    bool m_autoSize = false;
    bool m_fontTransparent = true;
    bool m_refreshPending = false;
    int32_t m_foreColor = 0;
    double m_x = 0, m_y = 0;
};

// A menu entry; an entry made with another entry as its container is in that entry's
// submenu. The caption "-" makes a separator.
// Flags of Menu::PopupMenu.
enum PopupMenuFlags : int32_t { vbPopupMenuLeftAlign = 0, vbPopupMenuRightAlign = 8 };

class Menu : public ControlOf<Menu> {
public:
    explicit Menu(const ControlSite& site);
    ~Menu() override;
    std::string TypeName() const override { return "Menu"; }
    std::string Caption() const override;
    void setCaption(const std::string& value) override;
    bool Enabled() const override;
    void setEnabled(bool value) override;
    bool Visible() const override;
    void setVisible(bool value) override;
    bool Checked() const;
    void setChecked(bool value);
    // Pops the entry's items up at the mouse pointer and waits until the menu closes; the
    // item chosen has run its onClick by then. With vbPopupMenuRightAlign the menu's right
    // edge stands at the pointer. An entry without items shows nothing.
    void PopupMenu(int32_t flags = 0);
    // The Qt action of the entry (tests trigger it).
    QAction* action() const { return m_action; }
    void copyPropertiesFrom(const Control& other) override;

private:
    friend class Form;
    void addToParent();
    QAction* m_action = nullptr;
};

// A straight line between (X1, Y1) and (X2, Y2), in twips. It has no Enabled, no
// Left/Top/Width/Height and no ToolTipText.
class Line : public ControlOf<Line> {
public:
    explicit Line(const ControlSite& site);
    std::string TypeName() const override { return "Line"; }
    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    void setPoints(double x1, double y1, double x2, double y2);
    int32_t BorderColor() const { return m_color; }
    void setBorderColor(int32_t color);
    bool Enabled() const override { raiseNotSupported(); }
    void setEnabled(bool) override { raiseNotSupported(); }
    double Left() const override { raiseNotSupported(); }
    double Top() const override { raiseNotSupported(); }
    double Width() const override { raiseNotSupported(); }
    double Height() const override { raiseNotSupported(); }
    void setLeft(double) override { raiseNotSupported(); }
    void setTop(double) override { raiseNotSupported(); }
    void setWidth(double) override { raiseNotSupported(); }
    void setHeight(double) override { raiseNotSupported(); }
    std::string ToolTipText() const override { raiseNotSupported(); }
    void setToolTipText(const std::string&) override { raiseNotSupported(); }
    void copyPropertiesFrom(const Control& other) override;

private:
    void place();
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    int32_t m_color = 0;
};

// A timer: runs onTimer every Interval milliseconds while it is enabled and the interval is
// above 0. It has no widget.
class Timer : public ControlOf<Timer> {
public:
    explicit Timer(const ControlSite& site);
    ~Timer() override;
    std::string TypeName() const override { return "Timer"; }
    bool Enabled() const override { return m_enabled; }
    void setEnabled(bool value) override;
    int32_t Interval() const { return m_interval; }
    void setInterval(int32_t milliseconds);
    std::function<void()> onTimer;
    void copyPropertiesFrom(const Control& other) override;

private:
    void restart();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_enabled = true;
    int32_t m_interval = 0;
};

// An image list: pictures by position (from 1) and key, for list views and tree views.
class ImageList : public ControlOf<ImageList> {
public:
    explicit ImageList(const ControlSite& site);
    std::string TypeName() const override { return "ImageList"; }
    // Adds a picture file under an optional key; returns its position.
    int32_t Add(const std::string& file, const std::string& key = {});
    int32_t Count() const { return static_cast<int32_t>(m_files.size()); }
    // The file at a position or under a key ("" when there is none).
    std::string file(int32_t index) const;
    std::string file(const std::string& key) const;
    void copyPropertiesFrom(const Control& other) override;

private:
    std::vector<std::pair<std::string, std::string>> m_files;  // key, file
};

}  // namespace korva::platform::ui

#pragma once
// The controls of a form, as the system's windows expect them: each control has a name and,
// as an element of a control array, an index; its properties (Caption, Text, Value, Enabled,
// Visible, Tag, ToolTipText, Left/Top/Width/Height in twips, font) are read and written as
// members. A property that a kind of control lacks fails with run-time error 438, as the
// Windows run-time does, so code that reaches controls generically can pass over it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/variant.h"

class QWidget;

namespace korva::platform::ui {

class Form;

// Screen geometry: 15 twips per pixel.
constexpr int32_t kTwipsPerPixel = 15;
int32_t twipsToPixels(double twips);
double pixelsToTwips(int32_t pixels);

// Run-time failure numbers of forms and controls.
namespace uierr {
constexpr int32_t InvalidPropertyValue = 380;
constexpr int32_t PropertyReadOnly = 383;
constexpr int32_t NotAnArray = 343;
constexpr int32_t ElementDoesNotExist = 340;
constexpr int32_t ElementAlreadyExists = 360;
constexpr int32_t CannotUnloadDesignControl = 362;
constexpr int32_t FormAlreadyShown = 400;
constexpr int32_t NotSupported = 438;
constexpr int32_t ControlNotFound = 730;
constexpr int32_t KeyNotUnique = 35602;
constexpr int32_t IndexOutOfBounds = 35600;
constexpr int32_t ElementNotFound = 35601;
}  // namespace uierr

// Raises run-time error 438 ("Object doesn't support this property or method").
[[noreturn]] void raiseNotSupported();
// Raises run-time error 380 ("Invalid property value").
[[noreturn]] void raiseInvalidValue();

// Colours are 0x00BBGGRR as the Windows run-time keeps them.
constexpr int32_t rgb(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }

// Where a new control goes: its form, its name and index (-1: not an array element), and its
// container (a frame or picture box; nullptr: the form itself).
struct ControlSite {
    Form* form = nullptr;
    std::string name;
    int32_t index = -1;
    class Control* container = nullptr;
};

// The Qt widget in which a control made at `site` is placed.
QWidget* parentWidgetOf(const ControlSite& site);

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The kind of control, as TypeName gives it ("TextBox", "Label", …).
    virtual std::string TypeName() const = 0;

    const std::string& Name() const { return m_name; }
    // The index within the control array; error 343 for a control outside an array.
    int32_t Index() const;
    bool isArrayElement() const { return m_index >= 0; }
    // The index, or -1 outside an array.
    int32_t arrayIndex() const { return m_index; }
    Form& form() const { return *m_form; }
    // The frame or picture box that holds the control; nullptr for the form itself.
    Control* Container() const { return m_container; }

    // Position and size in twips, relative to the container.
    virtual double Left() const;
    virtual double Top() const;
    virtual double Width() const;
    virtual double Height() const;
    virtual void setLeft(double twips);
    virtual void setTop(double twips);
    virtual void setWidth(double twips);
    virtual void setHeight(double twips);
    // Moves and sizes at once; a negative width or height keeps the current one.
    void Move(double left, double top, double width = -1, double height = -1);

    virtual bool Enabled() const;
    virtual void setEnabled(bool value);
    virtual bool Visible() const;
    virtual void setVisible(bool value);
    virtual const std::string& Tag() const { return m_tag; }
    virtual void setTag(const std::string& value) { m_tag = value; }
    virtual std::string ToolTipText() const;
    virtual void setToolTipText(const std::string& value);
    virtual bool TabStop() const;
    virtual void setTabStop(bool value);

    // Properties that only some kinds have (438 otherwise).
    virtual std::string Caption() const;
    virtual void setCaption(const std::string& value);
    virtual std::string Text() const;
    virtual void setText(const std::string& value);
    // The control's default property: a text box's Text, a check box's Value, a label's
    // Caption, …; written from any value that converts to it.
    virtual Variant Value() const;
    virtual void setValue(const Variant& value);

    // Font of the control's texts. Names map to the installed metric-compatible fonts.
    virtual std::string FontName() const;
    virtual void setFontName(const std::string& name);
    virtual double FontSize() const;
    virtual void setFontSize(double points);
    virtual bool FontBold() const;
    virtual void setFontBold(bool value);
    virtual bool FontItalic() const;
    virtual void setFontItalic(bool value);
    virtual bool FontUnderline() const;
    virtual void setFontUnderline(bool value);
    virtual int32_t ForeColor() const;
    virtual void setForeColor(int32_t color);
    virtual int32_t BackColor() const;
    virtual void setBackColor(int32_t color);

    virtual void SetFocus();
    virtual void Refresh();

    // Events, as the windows handle them.
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onChange;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    // The character typed (its ANSI code); setting it to 0 swallows the key, another code
    // types that character instead.
    std::function<void(int16_t& keyAscii)> onKeyPress;
    std::function<void(int16_t& keyCode, int16_t shift)> onKeyDown;
    // Mouse buttons (1 left, 2 right, 4 middle, added up while several are held), shift keys
    // (1 Shift, 2 Ctrl, 4 Alt) and the position inside the control, in twips. A move is
    // reported while a button is held, and without one over picture boxes and images.
    using MouseHandler = std::function<void(int16_t button, int16_t shift, double x, double y)>;
    MouseHandler onMouseDown;
    MouseHandler onMouseMove;
    MouseHandler onMouseUp;

    // The Qt widget that shows the control (nullptr for the kinds that have none).
    QWidget* widget() const;
    // The widget inside which child controls are placed (frames and picture boxes).
    virtual QWidget* childArea() const;

    // A new, empty control of the same kind at `site` (the Load of a control-array element).
    virtual std::unique_ptr<Control> createElement(const ControlSite& site) const;
    // Copies the design properties of `other` (same kind) into this control.
    virtual void copyPropertiesFrom(const Control& other);

protected:
    Control(const ControlSite& site, QWidget* widget);
    // Replaces the widget that shows the control (the old one is deleted).
    void replaceWidget(QWidget* widget);
    // Fires an event handler, swallowing nothing: the handler is the window's own code.
    static void fire(const std::function<void()>& handler) {
        if (handler) handler();
    }
    // Connects the widget's focus and key events to the handlers above.
    void watchWidget(QWidget* widget);
    // Whether Enter is the control's own key (multi-line text boxes, buttons): Enter is then
    // not turned into Tab.
    virtual bool keepsEnter() const { return false; }
    // How the form's Enter and Esc keys reach its buttons: whether the control is the form's
    // default button, and pressing it as a click does (false, and nothing done, for a
    // control that is no button).
    virtual bool isDefaultButton() const { return false; }
    virtual bool pressButton() { return false; }
    // The pixel rectangle that Left/Top/Width/Height stand for; the default is the widget's
    // geometry within its parent.
    virtual void pixelRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const;
    virtual void setPixelRect(int32_t x, int32_t y, int32_t w, int32_t h);

private:
    friend class Form;
    friend class ControlEventFilter;
    struct State;
    State& state() const;
    void setTwips(double left, double top, double width, double height);
    void currentTwips(double& left, double& top, double& width, double& height) const;

    Form* m_form;
    std::string m_name;
    int32_t m_index;
    Control* m_container;
    std::string m_tag;
    std::unique_ptr<State> m_state;
};

// Implements the cloning members for a concrete kind of control.
template <class Derived, class Base = Control>
class ControlOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Control> createElement(const ControlSite& site) const override {
        return std::make_unique<Derived>(site);
    }
};

// The mouse pointer shown over the whole screen (Screen.MousePointer).
enum MousePointerShape : int32_t { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };
int32_t screenMousePointer();
void setScreenMousePointer(int32_t pointer);

// Keeps the hourglass while it lives and restores the previous pointer.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;

private:
    int32_t m_saved;
};

// Processes the pending window messages (DoEvents).
void DoEvents();
// Waits `milliseconds` while window messages are processed (Sleep with DoEvents).
void sleepProcessingEvents(int32_t milliseconds);
// Waits while `flag` is true, looking at it every `intervalMs` milliseconds and processing
// window messages between looks: the wait on a modeless window's `booActivo`.
void waitWhile(const bool& flag, int32_t intervalMs = 100);
// Waits until `done` answers true, looking every `intervalMs` milliseconds.
void waitUntil(const std::function<bool()>& done, int32_t intervalMs = 100);
// A Tab key press sent to the control that has the focus (moves the focus on).
void sendTab();

}  // namespace korva::platform::ui

#pragma once
// A form: a window with its controls, found by name and, for control arrays, by name and
// index. A form is loaded (its Form_Load runs) when first shown, is shown modal or
// modeless, and is unloaded by code or by its close button; Form_QueryUnload and
// Form_Unload may cancel the unloading. The form itself answers the common control
// properties (Caption, Enabled, Visible, Tag, Left/Top/Width/Height in twips of its outer
// frame), so code that captions or sizes "a control or the form" treats both alike. The outer
// size is the one the forms were designed with: the client area and the border and caption
// that the platform they were designed on gives the form's border style, whatever frame the
// window manager draws; so the client area that a size leaves is the same on every desktop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ui/control.h"

class QWidget;
class QMenuBar;
class QSize;

namespace korva::platform::ui {

// Show styles.
enum FormShowStyle : int32_t { vbModeless = 0, vbModal = 1 };
// Why a form is being unloaded (UnloadMode of Form_QueryUnload).
enum UnloadMode : int32_t {
    vbFormControlMenu = 0,
    vbFormCode = 1,
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4,
    vbFormOwner = 5,
};
// Border styles.
enum FormBorderStyle : int32_t {
    vbBSNone = 0,
    vbFixedSingle = 1,
    vbSizable = 2,
    vbFixedDialog = 3,
};

// Window states.
enum FormWindowState : int32_t { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

struct FormOptions {
    bool mdiChild = false;
    int32_t borderStyle = vbSizable;
};

class MdiForm;

class Form : public Control {
public:
    explicit Form(std::string name, FormOptions options = {});
    ~Form() override;

    std::string TypeName() const override { return Name(); }

    // --- the controls ---
    // Creates a control of kind T named `name` (element `index` of a control array when
    // index >= 0), inside `container` (a frame or picture box) or on the form. A name that is
    // taken (a plain control, or the same array element) fails with error 360.
    template <class T>
    T& add(const std::string& name, int32_t index = -1, Control* container = nullptr) {
        static_assert(std::is_base_of_v<Control, T>);
        auto control = std::make_unique<T>(site(name, index, container));
        T& ref = *control;
        adopt(std::move(control));
        return ref;
    }
    // Every control of the form, in the order they were made (the Controls collection).
    std::vector<Control*> Controls() const;
    int32_t ControlCount() const;
    // The plain control of that name (730 when missing, 343 for the name of an array).
    Control& control(const std::string& name) const;
    // The element `index` of a control array (730 for an unknown name, 340 for a missing
    // element).
    Control& control(const std::string& name, int32_t index) const;
    // The same lookups answering nullptr instead of failing; index -1 is a plain control.
    Control* findControl(const std::string& name, int32_t index = -1) const;
    // The elements of a control array, by increasing index (empty when there is none).
    std::vector<Control*> controlArray(const std::string& name) const;
    // Loads a new element of a control array at run time: a copy of the array's lowest
    // element, hidden. 360 when the element exists, 730 when there is no such array.
    Control& LoadControl(const std::string& name, int32_t index);
    // Unloads an element that LoadControl made (362 for an element made with the form).
    void UnloadControl(const std::string& name, int32_t index);
    // The control that has the focus, or nullptr.
    Control* ActiveControl() const;
    // The focus order: each control of `order` follows the one before it when Tab is
    // pressed; the first keeps its place.
    void setTabOrder(const std::vector<Control*>& order);
    // Puts `control` into the focus order right after `previous`.
    void placeInTabOrderAfter(const Control& previous, Control& control);
    // The controls that Tab can reach, in the order it reaches them, hidden and disabled
    // ones included.
    std::vector<Control*> TabOrder() const;

    // --- the window ---
    std::string Caption() const override;
    void setCaption(const std::string& value) override;
    bool MDIChild() const { return m_options.mdiChild; }
    int32_t BorderStyle() const { return m_options.borderStyle; }
    bool Visible() const override;
    void setVisible(bool value) override;
    std::string ToolTipText() const override;
    void setToolTipText(const std::string& value) override;
    bool TabStop() const override;
    void setTabStop(bool value) override;
    // The inner area in twips (without border, caption and menu bar).
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Normal, minimized or maximized; a state given before the window shows is the one it
    // opens in.
    int32_t WindowState() const;
    void setWindowState(int32_t value);
    // Sizes the window so that its inner area is `width` x `height` twips (ScaleWidth and
    // ScaleHeight then give them), whatever frame the window manager draws around it.
    void setClientSize(double width, double height);
    // Keys reach Form_KeyPress before the control that has the focus.
    bool KeyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool value) { m_keyPreview = value; }
    // Enter moves the focus on as Tab does (in every control but multi-line text boxes and
    // buttons).
    bool EnterAsTab() const { return m_enterAsTab; }
    void setEnterAsTab(bool value) { m_enterAsTab = value; }

    // Places the window at the centre of the screen, `p_dblBajar` twips lower, keeping its size.
    void CentrarEnPantalla(double p_dblBajar = 0);

    // --- life ---
    // Loads the form (Form_Load runs once until the form is unloaded).
    void Load();
    bool isLoaded() const { return m_loaded; }
    // Shows the form; vbModal waits, processing window messages, until it is hidden or
    // unloaded. 400 when a shown form is shown modal. A window that nothing has placed (still
    // at the screen's top-left corner) opens centred over the active window, or over the
    // screen when there is none.
    void Show(int32_t style = vbModeless);
    void Hide();
    // Unloads the form: Form_QueryUnload and Form_Unload run and may cancel; false when
    // cancelled. Unloading hides the form; showing it again loads it again.
    bool Unload(int32_t mode = vbFormCode);
    // Whether the form is being shown modal.
    bool isModal() const { return m_modalDepth > 0; }
    // The window that the form's window belongs to while it is shown: the one that was
    // active (or modal) when it was shown, else the main window; nullptr for a child window
    // of the main window, or when there was none. An owned window stays over its owner.
    QWidget* owner() const;
    // The shown top-level forms whose owner is this form's window.
    std::vector<Form*> ownedForms() const;
    // The cancel and default buttons (CommandButton::Cancel, ::Default), nullptr when none.
    Control* cancelButton() const;
    Control* defaultButton() const;
    // Called with every form shown modal, once it is up and before the wait for it begins,
    // so that tests can drive the modal windows a program opens; none by default.
    static std::function<void(Form&)>& modalShown();
    // The main window that holds the form as a child (nullptr outside an MDI main window).
    MdiForm* mdiParent() const { return m_mdiParent; }

    // The Qt window of the form, the area in which its controls stand, and its menu bar
    // (made when first asked for).
    QWidget* window() const;
    QWidget* clientArea() const;
    QMenuBar* menuBar();
    QWidget* childArea() const override;

protected:
    // The form's events; the defaults do nothing.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // The window lost the activation (another window or none is active now).
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int32_t& cancel, int32_t unloadMode) {}
    virtual void Form_Unload(int32_t& cancel) {}
    virtual void Form_KeyPress(int16_t& keyAscii) {}

    void pixelRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const override;
    void setPixelRect(int32_t x, int32_t y, int32_t w, int32_t h) override;

private:
    friend class FormWindow;
    friend class ControlEventFilter;
    friend class MdiForm;
    friend class Control;
    Form(std::string name, FormOptions options, bool mdiContainer);
    ControlSite site(const std::string& name, int32_t index, Control* container);
    QWidget* outerWidget() const;
    QSize clientSize() const;
    void quitModalLoops();
    void fitShownWindow();
    void watchFraming(QWidget* outer);
    // The window system may have told the window's frame (it was moved or resized).
    void frameMayBeKnown();
    // True from the start of the form's destruction: by then a derived form's members are
    // gone, so its controls' event handlers must not run any more.
    bool beingDestroyed() const;
    void adopt(std::unique_ptr<Control> control);
    void forget(Control* control);
    void runActivate();
    void runDeactivate();
    void runResize();
    bool queryClose();
    void finishUnload();
    bool keyPress(Control* target, int16_t& keyAscii);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    FormOptions m_options;
    bool m_loaded = false;
    bool m_keyPreview = false;
    bool m_enterAsTab = false;
    int32_t m_modalDepth = 0;
    MdiForm* m_mdiParent = nullptr;
};

// The main window of a multiple-document interface: child forms (FormOptions::mdiChild)
// shown while it exists appear inside it.
class MdiForm : public Form {
public:
    explicit MdiForm(std::string name);
    ~MdiForm() override;
    // The child forms shown inside, in the order they were shown.
    std::vector<Form*> children() const;
    Form* ActiveForm() const;
    // The MDI main window in use (the last one made), or nullptr.
    static MdiForm* current();

private:
    friend class Form;
    void addChild(Form& child);
    void removeChild(Form& child);
    struct Mdi;
    std::unique_ptr<Mdi> m_mdi;
};

// The windows of another program that this program's windows belong to while no window of its
// own owns them: `windowId` is its X11 window id in decimal (as ownerWindowId gives it);
// empty, or off X11, none.
void setOutsideOwner(const std::string& windowId);
// The X11 window id (decimal) of the window that a window shown now would belong to, for a
// program started now to own its windows by (empty off X11 or when there is none).
std::string ownerWindowId();
// The same for a given form's window (empty off X11 or while the form is not shown).
std::string windowIdOf(const Form& form);
// The window that a dialog which is not a form (a message box, a file dialog) shown now belongs
// to: the modal window on top, else the active window, else the main window; nullptr when none.
QWidget* dialogOwner();
// A dialog without an owner of this program belongs to the outside owner, if there is one.
void ownByOutsideOwner(QWidget* dialog);

// The size of the screen (its available area) in twips.
double ScreenWidth();
double ScreenHeight();

}  // namespace korva::platform::ui

#include "platform/ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/internal/activation.h"
#include "platform/ui/internal/child_keys.h"
#include "platform/ui/internal/window_frames.h"
#include "platform/ui/listview.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/title_bar.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/treeview.h"

namespace korva::platform::ui {

// The Qt window of a form: hands the close button, resizing and activation to the form.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form) : m_form(form) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        if (m_form.queryClose())
            e->accept();
        else
            e->ignore();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        m_form.frameMayBeKnown();
        m_form.runResize();
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        m_form.frameMayBeKnown();
    }
    // The focus given to the main window goes on to its active child window, which the keys
    // are for.
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        focusOnChild();
    }
    // The child window that the main window's keys are for; none when the form is no main
    // window.
    QMdiSubWindow* currentChild() const {
        if (!dynamic_cast<MdiForm*>(&m_form)) return nullptr;
        return keyboardChild(static_cast<QMdiArea*>(m_form.clientArea()));
    }
    void focusOnChild() {
        if (QMdiSubWindow* sub = currentChild()) takeKeyboard(sub);
    }
    // A window manager frames a window before it maps it: by its first drawing the frame is
    // known.
    void paintEvent(QPaintEvent* e) override {
        QWidget::paintEvent(e);
        m_form.frameMayBeKnown();
    }
    // A disabled window that passes on the activation it is given (installActivationRules)
    // takes none: its form is not told it is activated, nor, later, deactivated.
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() != QEvent::ActivationChange) return;
        if (!isActiveWindow()) {
            if (std::exchange(m_toldActive, false)) m_form.runDeactivate();
            return;
        }
        focusGoesBackTo(nullptr);
        // The main window made active again gives the keys to its child window, once the window
        // system has put the focus back where it was.
        if (currentChild())
            QTimer::singleShot(0, this, [this] {
                if (isActiveWindow()) focusOnChild();
            });
        if (passesActivationOn(this)) return;
        m_toldActive = true;
        m_form.runActivate();
    }
    void hideEvent(QHideEvent* e) override {
        QWidget::hideEvent(e);
        m_form.quitModalLoops();
    }
    // Escape and Enter that no control took: Escape presses the cancel button, Enter the
    // default button, as in every dialog.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
            QWidget::keyPressEvent(e);
            return;
        }
        Control* button = nullptr;
        if (e->key() == Qt::Key_Escape) button = m_form.cancelButton();
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            button = m_form.defaultButton();
        if (auto* b = dynamic_cast<CommandButton*>(button); b && b->widget()->isEnabled()) {
            b->press();
            e->accept();
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    Form& m_form;
    bool m_toldActive = false;  // the form was told it is activated, and not yet deactivated
};

// What the design made of a control, which unloading the form gives back to it.
struct DesignedControl {
    Control* control = nullptr;
    double left = 0, top = 0, width = 0, height = 0;
    bool placed = false;  // it has a place (lines and timers have none)
    bool visible = true;
    bool enabled = true;
    std::optional<std::string> caption;
    bool emptyList = false;  // a list box or combo box without entries
    bool noColumns = false;  // a list view without column headings
    bool noItems = false;    // a list view, tree view without entries
};

struct Form::Impl {
    QPointer<FormWindow> window;
    QWidget* client = nullptr;
    QMenuBar* menuBar = nullptr;
    QVBoxLayout* layout = nullptr;
    std::vector<std::unique_ptr<Control>> controls;       // in the order made
    std::map<std::string, std::vector<Control*>> byName;  // folded name -> elements
    std::set<const Control*> loadedAtRunTime;
    std::vector<QEventLoop*> modalLoops;
    QPointer<QWidget> owner;
    // Where the window was placed while the window system did not know its frame (before the
    // showing, and under a window manager until it has framed the window), as its outer
    // rectangle then: placed there again once the frame is known.
    std::optional<QRect> pendingPlace;
    // The showing still waits for its frame: the window is fitted again once it comes.
    bool fitOnFrame = false;
    // Looks for the frame now and then while the showing waits for it (not every window
    // manager's framing reaches the window as an event).
    QTimer* frameWatch = nullptr;
    int frameLooks = 0;
    // The showing placed the window centred, so a later fit keeps it centred.
    bool centred = false;
    // A centred window widened while the window manager framed it is centred again at every
    // look until its place settles, not once.
    bool centreUntilSettled = false;
    // The showing opens the window maximized.
    bool openMaximized = false;
    // The look at the frame until which the place is given again after the frame became known
    // (a window manager may still move a window that it has just framed); -1 before.
    int placeUntil = -1;
    // The showing has widened and fitted the window with its frame known.
    bool fittedOnFrame = false;
    bool fitting = false;
    bool unloading = false;
    bool destroying = false;
    std::string caption;
    // The design, taken at the first load: the form's caption and size (outer, in pixels, as
    // Width and Height give it) and its controls.
    bool designTaken = false;
    std::vector<DesignedControl> design;
    QSize designSize;
    Qt::WindowStates designState;
    // A form loaded again after its design came back is resized to its shown size, as at
    // its first showing, when it is shown.
    bool resizeWhenShown = false;
};

namespace {
// The title that the window system gets for a caption. An empty one would be replaced by
// the program's name, or by the window manager's "Untitled": a blank keeps the bar empty.
QString windowTitleFor(const std::string& caption) {
    return caption.empty() ? QStringLiteral(" ") : q(caption);
}

}  // namespace

QWidget* parentWidgetOf(const ControlSite& site) {
    if (site.container) return site.container->childArea();
    return site.form ? site.form->clientArea() : nullptr;
}

namespace {
// Every form that exists, so that a window can tell which windows it owns. Never destroyed: a
// form that a static object holds goes at the program's exit, in any order with this list, and
// takes itself off it then.
std::vector<Form*>& allForms() {
    static auto* forms = new std::vector<Form*>;
    return *forms;
}

std::string folded(const std::string& name) { return text::FoldCase(text::Trim(name)); }

[[noreturn]] void raiseNotFound(const std::string& name) {
    raise(uierr::ControlNotFound, "Control '" + name + "' not found");
}
[[noreturn]] void raiseAlreadyLoaded() {
    raise(uierr::ElementAlreadyExists, "Object already loaded");
}
}  // namespace

Form::Form(std::string name, FormOptions options) : Form(std::move(name), options, false) {}

Form::Form(std::string name, FormOptions options, bool mdiContainer)
    : Control(ControlSite{this, std::move(name), -1, nullptr}, nullptr),
      m_impl(std::make_unique<Impl>()),
      m_options(options) {
    auto* window = new FormWindow(*this);
    m_impl->window = window;
    m_impl->layout = new QVBoxLayout(window);
    m_impl->layout->setContentsMargins(0, 0, 0, 0);
    m_impl->layout->setSpacing(0);
    if (mdiContainer) {
        auto* area = new QMdiArea(window);
        m_impl->client = area;
    } else {
        m_impl->client = new QWidget(window);
    }
    m_impl->layout->addWidget(m_impl->client, 1);
    if (options.borderStyle == vbFixedDialog || options.borderStyle == vbFixedSingle)
        window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    if (options.borderStyle == vbBSNone) window->setWindowFlag(Qt::FramelessWindowHint);
    window->resize(320, 240);
    window->setWindowTitle(windowTitleFor({}));
    replaceWidget(window);
    allForms().push_back(this);
    installActivationRules();
}

Form::~Form() {
    m_impl->destroying = true;
    std::erase(allForms(), this);
    if (m_mdiParent) m_mdiParent->removeChild(*this);
    quitModalLoops();
    while (!m_impl->controls.empty()) m_impl->controls.pop_back();
    delete m_impl->window.data();
}

bool Form::beingDestroyed() const { return m_impl->destroying; }

QWidget* Form::window() const { return m_impl->window.data(); }
QWidget* Form::clientArea() const { return m_impl->client; }
QWidget* Form::childArea() const { return m_impl->client; }

QMenuBar* Form::menuBar() {
    if (!m_impl->menuBar) {
        m_impl->menuBar = new QMenuBar(window());
        m_impl->layout->setMenuBar(m_impl->menuBar);
    }
    return m_impl->menuBar;
}

// --- the controls ---

ControlSite Form::site(const std::string& name, int32_t index, Control* container) {
    if (container && &container->form() != this) raiseInvalidValue();
    return ControlSite{this, name, index, container};
}

void Form::adopt(std::unique_ptr<Control> control) {
    auto& elements = m_impl->byName[folded(control->Name())];
    const int32_t index = control->arrayIndex();
    for (Control* e : elements)
        if (index < 0 || e->arrayIndex() < 0 || e->arrayIndex() == index) raiseAlreadyLoaded();
    auto at = std::find_if(elements.begin(), elements.end(),
                           [&](Control* e) { return e->arrayIndex() > index; });
    elements.insert(at, control.get());
    if (QWidget* w = control->widget()) w->show();
    m_impl->controls.push_back(std::move(control));
}

void Form::forget(Control* control) {
    auto it = m_impl->byName.find(folded(control->Name()));
    if (it != m_impl->byName.end()) {
        std::erase(it->second, control);
        if (it->second.empty()) m_impl->byName.erase(it);
    }
    m_impl->loadedAtRunTime.erase(control);
    std::erase_if(m_impl->design, [&](const DesignedControl& d) { return d.control == control; });
    // Controls inside it go with it, before it.
    std::vector<Control*> inside;
    for (const auto& c : m_impl->controls)
        if (c->Container() == control) inside.push_back(c.get());
    for (auto it = inside.rbegin(); it != inside.rend(); ++it) forget(*it);
    std::erase_if(m_impl->controls,
                  [&](const std::unique_ptr<Control>& c) { return c.get() == control; });
}

std::vector<Control*> Form::Controls() const {
    std::vector<Control*> all;
    all.reserve(m_impl->controls.size());
    for (const auto& c : m_impl->controls) all.push_back(c.get());
    return all;
}

int32_t Form::ControlCount() const { return static_cast<int32_t>(m_impl->controls.size()); }

Control* Form::findControl(const std::string& name, int32_t index) const {
    auto it = m_impl->byName.find(folded(name));
    if (it == m_impl->byName.end()) return nullptr;
    for (Control* e : it->second)
        if (e->arrayIndex() == (index < 0 ? -1 : index)) return e;
    return nullptr;
}

Control& Form::control(const std::string& name) const {
    auto it = m_impl->byName.find(folded(name));
    if (it == m_impl->byName.end()) raiseNotFound(name);
    Control* first = it->second.front();
    if (first->arrayIndex() >= 0) raise(uierr::NotAnArray, "Object not an array");
    return *first;
}

Control& Form::control(const std::string& name, int32_t index) const {
    auto it = m_impl->byName.find(folded(name));
    if (it == m_impl->byName.end()) raiseNotFound(name);
    if (it->second.front()->arrayIndex() < 0) raise(uierr::NotAnArray, "Object not an array");
    for (Control* e : it->second)
        if (e->arrayIndex() == index) return *e;
    raise(uierr::ElementDoesNotExist,
          "Control array element '" + std::to_string(index) + "' doesn't exist");
}

std::vector<Control*> Form::controlArray(const std::string& name) const {
    auto it = m_impl->byName.find(folded(name));
    if (it == m_impl->byName.end() || it->second.front()->arrayIndex() < 0) return {};
    return it->second;
}

Control& Form::LoadControl(const std::string& name, int32_t index) {
    auto it = m_impl->byName.find(folded(name));
    if (it == m_impl->byName.end()) raiseNotFound(name);
    Control* model = it->second.front();
    if (model->arrayIndex() < 0) raise(uierr::NotAnArray, "Object not an array");
    if (index < 0) raiseInvalidValue();
    if (findControl(name, index)) raiseAlreadyLoaded();
    std::unique_ptr<Control> element =
        model->createElement(site(model->Name(), index, model->Container()));
    element->copyPropertiesFrom(*model);
    Control& ref = *element;
    adopt(std::move(element));
    m_impl->loadedAtRunTime.insert(&ref);
    if (ref.widget()) ref.widget()->hide();
    return ref;
}

void Form::UnloadControl(const std::string& name, int32_t index) {
    Control& element = control(name, index);
    if (!m_impl->loadedAtRunTime.count(&element))
        raise(uierr::CannotUnloadDesignControl, "Can't unload controls created at design time");
    forget(&element);
}

Control* Form::ActiveControl() const {
    QWidget* focus = QApplication::focusWidget();
    for (; focus; focus = focus->parentWidget())
        for (const auto& c : m_impl->controls)
            if (c->widget() == focus) return c.get();
    return nullptr;
}

void Form::setTabOrder(const std::vector<Control*>& order) {
    for (size_t i = 1; i < order.size(); ++i) placeInTabOrderAfter(*order[i - 1], *order[i]);
}

void Form::placeInTabOrderAfter(const Control& previous, Control& control) {
    QWidget* before = previous.widget();
    QWidget* after = control.widget();
    if (!before || !after || before == after) raiseInvalidValue();
    QWidget::setTabOrder(before, after);
}

std::vector<Control*> Form::TabOrder() const {
    std::map<const QWidget*, Control*> byWidget;
    for (const auto& c : m_impl->controls)
        if (c->widget()) byWidget[c->widget()] = c.get();
    std::vector<Control*> order;
    QWidget* start = window();
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        // A control's own widget, or one inside it (the edit box of a combo).
        Control* owner = nullptr;
        for (const QWidget* up = w; up && up != start && !owner; up = up->parentWidget()) {
            auto it = byWidget.find(up);
            if (it != byWidget.end()) owner = it->second;
        }
        if (owner && std::find(order.begin(), order.end(), owner) == order.end())
            order.push_back(owner);
    }
    return order;
}

// Escape presses only the button made the window's cancel button; a window without one
// closes nothing on Escape.
Control* Form::cancelButton() const {
    for (const auto& c : m_impl->controls)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->Cancel()) return b;
    return nullptr;
}

Control* Form::defaultButton() const {
    for (const auto& c : m_impl->controls)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->Default()) return b;
    return nullptr;
}

// --- the window ---

std::string Form::Caption() const { return m_impl->caption; }
void Form::setCaption(const std::string& value) {
    m_impl->caption = value;
    window()->setWindowTitle(windowTitleFor(value));
    // A window already shown widens for a longer title as it would have at its showing: its
    // client area keeps its width, and the place that the widening and the screen give it is
    // the one that it is placed at again while the window manager frames it (a centred window
    // is centred again until its place settles: the sizes that the window system tells
    // meanwhile may be those it had before).
    if (QWidget* outer = outerWidget(); outer->isWindow() && outer->isVisible()) {
        const bool fitting = std::exchange(m_impl->fitting, true);
        const bool widened = widenForTitle(outer, !m_impl->fittedOnFrame);
        fitIntoScreen(outer, false);
        if (m_impl->pendingPlace) {
            m_impl->pendingPlace = outerRect(outer);
            if (widened && m_impl->centred) m_impl->centreUntilSettled = true;
        }
        m_impl->fitting = fitting;
    }
}
std::string Form::ToolTipText() const { raiseNotSupported(); }
void Form::setToolTipText(const std::string&) { raiseNotSupported(); }
bool Form::TabStop() const { raiseNotSupported(); }
void Form::setTabStop(bool) { raiseNotSupported(); }

bool Form::Visible() const { return outerWidget()->isVisible(); }
void Form::setVisible(bool value) {
    if (value)
        Show(vbModeless);
    else
        Hide();
}

QWidget* Form::outerWidget() const {
    QWidget* w = window();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
    return w;
}

// The window's outer size is the one that its client area has on the platform the forms were
// designed on, its border and caption added (designFrame), whatever frame the window manager
// draws; its place is that of the frame on the screen. A window widened for its title is the
// window of its design standing in the middle of the wider one, its client area's: the margins
// beside the client area count neither in its width nor in its place, so that a form that lays
// out its controls by its width keeps them where its design puts them. A child window of the
// main window stands in the main window's frame of it the same way.
void Form::pixelRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const {
    QWidget* outer = outerWidget();
    const QMargins frame = designFrame(m_options.borderStyle);
    QSize inner = outer->size();
    QPoint at = outer->pos();
    if (outer->isWindow()) {
        const QMargins title = titleMargins(outer);
        at = outerRect(outer).topLeft() + QPoint(title.left(), 0);
        inner = inner.shrunkBy(title);
    } else {
        inner = inner.shrunkBy(outer->contentsMargins());
    }
    x = at.x();
    y = at.y();
    w = inner.width() + frame.left() + frame.right();
    h = inner.height() + frame.top() + frame.bottom();
}

void Form::setPixelRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    QWidget* outer = outerWidget();
    const QMargins frame = designFrame(m_options.borderStyle);
    const QSize inner(std::max(0, w - frame.left() - frame.right()),
                      std::max(0, h - frame.top() - frame.bottom()));
    if (!outer->isWindow()) {
        outer->setGeometry(QRect(QPoint(x, y), inner.grownBy(outer->contentsMargins())));
        return;
    }
    // A new width is the design's own: it takes the place of the title's margins (a move that
    // keeps the width keeps them, beside the client area).
    int32_t oldX = 0, oldY = 0, oldW = 0, oldH = 0;
    pixelRect(oldX, oldY, oldW, oldH);
    const bool newWidth = w != oldW;
    if (newWidth) clearTitleMargins(outer);
    const QMargins title = titleMargins(outer);
    moveOuter(outer, QPoint(x - title.left(), y));
    outer->resize(inner.grownBy(title));
    // Until the window system tells the window's frame, the place is read against the frame
    // it is expected to have, and given again once the frame is known.
    if (frameKnown(outer) && outer->isVisible())
        m_impl->pendingPlace.reset();
    else
        m_impl->pendingPlace = outerRect(outer);
    if (newWidth && outer->isVisible()) widenForTitle(outer);
}

void Form::setClientSize(double width, double height) {
    const int newWidth = twipsToPixels(width), newHeight = twipsToPixels(height);
    // A new width takes the place of the margins that a window widened for its title has beside
    // its client area.
    if (outerWidget()->isWindow() && newWidth != clientSize().width())
        clearTitleMargins(outerWidget());
    const QSize now = clientSize();
    int32_t x = 0, y = 0, w = 0, h = 0;
    pixelRect(x, y, w, h);
    setPixelRect(x, y, w + newWidth - now.width(), h + newHeight - now.height());
}

// The client area's size: the window's inner size less the menu bar and the title's margins.
// A hidden window's layout does not follow its resizing until it shows, so it is reckoned.
QSize Form::clientSize() const {
    QWidget* w = window();
    QLayout* layout = w->layout();
    if (w->isVisible() || !layout) {
        if (layout) layout->activate();
        return clientArea()->size();
    }
    const QMargins m = layout->contentsMargins();
    int width = w->width() - m.left() - m.right();
    int height = w->height() - m.top() - m.bottom();
    if (m_impl->menuBar && !m_impl->menuBar->isHidden()) {
        const QMenuBar* bar = m_impl->menuBar;
        const int barHeight =
            bar->hasHeightForWidth() ? bar->heightForWidth(w->width()) : bar->sizeHint().height();
        height -= std::clamp(barHeight, bar->minimumHeight(), bar->maximumHeight());
    }
    return QSize(std::max(0, width), std::max(0, height));
}

int32_t Form::WindowState() const {
    const Qt::WindowStates state = outerWidget()->windowState();
    if (state & Qt::WindowMinimized) return vbMinimized;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) return vbMaximized;
    return vbNormal;
}

void Form::setWindowState(int32_t value) {
    if (value != vbNormal && value != vbMinimized && value != vbMaximized) raiseInvalidValue();
    QWidget* outer = outerWidget();
    Qt::WindowStates state =
        outer->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (value == vbMinimized) state |= Qt::WindowMinimized;
    if (value == vbMaximized) state |= Qt::WindowMaximized;
    outer->setWindowState(state);
}

double Form::ScaleWidth() const { return pixelsToTwips(clientSize().width()); }
double Form::ScaleHeight() const { return pixelsToTwips(clientSize().height()); }

// --- life ---

namespace {
// Reads a property that a kind of control may lack (438), keeping the default otherwise.
template <class F>
void ifSupported(F&& f) {
    try {
        f();
    } catch (const RuntimeError&) {
    }
}

DesignedControl designOf(Control& c) {
    DesignedControl d;
    d.control = &c;
    QWidget* w = c.widget();
    if (!w) return d;
    // A bar aligned to its container's top takes its place from the container, not the design.
    const auto* bar = dynamic_cast<const Toolbar*>(&c);
    if (!bar || bar->Align() == vbAlignNone)
        ifSupported([&] {
            d.left = c.Left();
            d.top = c.Top();
            d.width = c.Width();
            d.height = c.Height();
            d.placed = true;
        });
    d.visible = w->isVisibleTo(w->parentWidget());
    d.enabled = w->isEnabled();
    ifSupported([&] { d.caption = c.Caption(); });
    if (auto* list = dynamic_cast<ListControl*>(&c)) d.emptyList = list->ListCount() == 0;
    if (auto* view = dynamic_cast<ListView*>(&c)) {
        d.noColumns = view->ColumnHeaderCount() == 0;
        d.noItems = view->ListItemCount() == 0;
    }
    if (auto* tree = dynamic_cast<TreeView*>(&c)) d.noItems = tree->NodeCount() == 0;
    return d;
}

// Gives a control back what the design made of it, without running its event handlers.
void restoreControl(const DesignedControl& d) {
    Control& c = *d.control;
    QWidget* w = c.widget();
    if (!w) return;
    const QSignalBlocker quiet(w);
    auto click = std::exchange(c.onClick, nullptr);
    auto change = std::exchange(c.onChange, nullptr);
    if (d.emptyList)
        if (auto* list = dynamic_cast<ListControl*>(&c); list && list->ListCount() > 0)
            list->Clear();
    if (auto* view = dynamic_cast<ListView*>(&c)) {
        auto itemClick = std::exchange(view->onItemClick, nullptr);
        auto itemCheck = std::exchange(view->onItemCheck, nullptr);
        if (d.noItems && view->ListItemCount() > 0) view->clearListItems();
        if (d.noColumns && view->ColumnHeaderCount() > 0) view->clearColumnHeaders();
        view->onItemClick = std::move(itemClick);
        view->onItemCheck = std::move(itemCheck);
    }
    if (auto* tree = dynamic_cast<TreeView*>(&c); tree && d.noItems && tree->NodeCount() > 0) {
        auto nodeClick = std::exchange(tree->onNodeClick, nullptr);
        tree->clearNodes();
        tree->onNodeClick = std::move(nodeClick);
    }
    if (d.caption)
        ifSupported([&] {
            if (c.Caption() != *d.caption) c.setCaption(*d.caption);
        });
    if (d.placed)
        ifSupported([&] {
            if (c.Left() != d.left || c.Top() != d.top || c.Width() != d.width ||
                c.Height() != d.height)
                c.Move(d.left, d.top, d.width, d.height);
        });
    if (w->isVisibleTo(w->parentWidget()) != d.visible) w->setVisible(d.visible);
    if (w->isEnabled() != d.enabled) w->setEnabled(d.enabled);
    c.onClick = std::move(click);
    c.onChange = std::move(change);
}
}  // namespace

void Form::Load() {
    if (m_loaded) return;
    m_loaded = true;
    if (!m_impl->designTaken) {
        // What the form is before its first load is its design, which every unloading gives
        // back, as the next load expects it.
        m_impl->designTaken = true;
        int32_t x = 0, y = 0, w = 0, h = 0;
        pixelRect(x, y, w, h);
        m_impl->designSize = QSize(w, h);
        m_impl->designState = outerWidget()->windowState();
        for (const auto& c : m_impl->controls) m_impl->design.push_back(designOf(*c));
    }
    Form_Load();
}

double ScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? pixelsToTwips(screen->availableGeometry().width()) : 0;
}
double ScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? pixelsToTwips(screen->availableGeometry().height()) : 0;
}

void Form::CentrarEnPantalla(double p_dblBajar) {
    Move((ScreenWidth() - Width()) / 2, (ScreenHeight() - Height()) / 2 + p_dblBajar, Width(),
         Height());
}

void Form::Show(int32_t style) {
    Load();
    if (!m_loaded) return;  // Form_Load unloaded it
    if (m_options.mdiChild && !m_mdiParent && MdiForm::current())
        MdiForm::current()->addChild(*this);
    QWidget* outer = outerWidget();
    const bool opening = outer->isWindow() && !outer->isVisible();
    if (opening) {
        // The main window belongs to nobody.
        const bool main = dynamic_cast<MdiForm*>(this) != nullptr;
        m_impl->owner = main ? nullptr : ownerFor(outer);
        QWindow* parent = main ? nullptr : transientParentFor(m_impl->owner);
        setWindowKind(outer, parent != nullptr, m_options.borderStyle);
        outer->createWinId();
        if (QWindow* handle = outer->windowHandle()) handle->setTransientParent(parent);
    }
    widenForTitle(outer);
    fitIntoScreen(outer, true);
    const bool centred = placeUnplacedWindow(outer);
    if (opening) m_impl->centred = centred;
    fitIntoScreen(outer, false);
    // The place that the window opens at is given again once the window manager has framed
    // it, which may have read it before it knew the frame.
    if (opening) m_impl->pendingPlace = outerRect(outer);
    if (style != vbModal) {
        outer->show();
        if (opening) watchFraming(outer);
        // The first showing after the design came back tells the form its size, as the first
        // one did, whether or not the window changed its size since.
        if (std::exchange(m_impl->resizeWhenShown, false)) runResize();
        outer->raise();
        if (outer->isWindow())
            outer->activateWindow();
        else if (auto* sub = qobject_cast<QMdiSubWindow*>(outer))
            takeKeyboard(sub);
        return;
    }
    if (outer->isVisible())
        raise(uierr::FormAlreadyShown, "Form already displayed; can't show modally");
    window()->setWindowModality(Qt::ApplicationModal);
    outer->show();
    // Over every other window, its owner included, also where no window manager stacks it.
    outer->raise();
    if (opening) watchFraming(outer);
    if (std::exchange(m_impl->resizeWhenShown, false)) runResize();
    outer->activateWindow();
    if (const auto& observer = modalShown()) observer(*this);
    QEventLoop loop;
    m_impl->modalLoops.push_back(&loop);
    ++m_modalDepth;
    if (outer->isVisible()) loop.exec();
    --m_modalDepth;
    std::erase(m_impl->modalLoops, &loop);
    if (window()) window()->setWindowModality(Qt::NonModal);
}

// A window just shown takes the size asked for before, is widened for its title and fitted
// into the screen: now if its frame is known, else again once the window system tells it.
// A window that has just opened waits for the window manager's frame: its place, its size
// and whether it opened maximized are given again once the frame is known.
void Form::watchFraming(QWidget* outer) {
    m_impl->frameLooks = 0;
    m_impl->openMaximized = outer->windowState() & Qt::WindowMaximized;
    m_impl->placeUntil = -1;
    m_impl->fittedOnFrame = false;
    m_impl->centreUntilSettled = false;
    fitShownWindow();
}

void Form::fitShownWindow() {
    QWidget* outer = outerWidget();
    if (!outer->isWindow()) return;
    m_impl->fitOnFrame = !frameKnown(outer);
    // A window opened maximized that the window system has framed without maximizing it is
    // told its state again, now and then, while the frame is watched.
    if (m_impl->openMaximized && !m_impl->fitOnFrame && !fillsScreen(outer)) {
        const QWindow* handle = outer->windowHandle();
        if (handle && handle->isExposed() && m_impl->frameLooks % 10 == 0) tellMaximized(outer);
        m_impl->fitOnFrame = true;
    }
    // A window that the code placed before its frame was known is placed again for a while
    // once it is (a centred one is centred again once, unless widened while it was framed).
    if (!m_impl->fitOnFrame && m_impl->pendingPlace &&
        (!m_impl->centred || m_impl->centreUntilSettled)) {
        if (m_impl->placeUntil < 0) m_impl->placeUntil = m_impl->frameLooks + 10;
        if (m_impl->frameLooks < m_impl->placeUntil) {
            m_impl->fitOnFrame = true;
        } else {
            m_impl->pendingPlace.reset();
            m_impl->placeUntil = -1;
        }
    }
    const bool maximizedWindow =
        m_impl->openMaximized || outer->windowState() & Qt::WindowMaximized;
    if (m_impl->fitOnFrame && !(m_impl->frameWatch && m_impl->frameWatch->isActive())) {
        if (!m_impl->frameWatch) {
            m_impl->frameWatch = new QTimer(window());
            m_impl->frameWatch->setInterval(50);
            QObject::connect(m_impl->frameWatch, &QTimer::timeout, window(), [this] {
                if (!m_impl->fitOnFrame || ++m_impl->frameLooks > 100)
                    m_impl->frameWatch->stop();
                else
                    frameMayBeKnown();
            });
        }
        m_impl->frameLooks = 0;
        m_impl->frameWatch->start();
    }
    if (maximizedWindow) {
        m_impl->pendingPlace.reset();
        return;
    }
    m_impl->fitting = true;
    applyPendingPlace(outer, m_impl->pendingPlace, m_impl->centred);
    if (m_impl->centred && !m_impl->centreUntilSettled && frameKnown(outer))
        m_impl->pendingPlace.reset();
    // Widened and fitted once with the frame known, at the place then given again while it
    // settles; while the place settles, only placed, and widened again where the window system
    // has not yet given it the width its title asked for (it may tell the sizes the window had
    // before first, and a size it tells is the window's minimum until it tells another).
    if (widenForTitle(outer, true) || !m_impl->fittedOnFrame) {
        fitIntoScreen(outer, false);
        if (m_impl->pendingPlace) m_impl->pendingPlace = outerRect(outer);
        m_impl->fittedOnFrame = frameKnown(outer);
    }
    m_impl->fitting = false;
}

void Form::frameMayBeKnown() {
    if (!m_impl->fitOnFrame || m_impl->fitting) return;
    QWidget* outer = outerWidget();
    if (!outer->isWindow() || !outer->isVisible() || !frameKnown(outer)) return;
    fitShownWindow();
}

QWidget* Form::owner() const {
    const QWidget* outer = outerWidget();
    return outer->isWindow() && outer->isVisible() ? m_impl->owner.data() : nullptr;
}

std::vector<Form*> Form::ownedForms() const {
    std::vector<Form*> owned;
    for (Form* f : allForms())
        if (f != this && f->owner() && f->owner() == window()->window()) owned.push_back(f);
    return owned;
}

std::function<void(Form&)>& Form::modalShown() {
    static std::function<void(Form&)> observer;
    return observer;
}

// A window that closes with the activation gives it back to the window it belongs to
// (installActivationRules); a child window of the main window gives the keyboard to the child
// under it.
void Form::Hide() {
    m_impl->fitOnFrame = false;
    QWidget* outer = outerWidget();
    auto* sub = qobject_cast<QMdiSubWindow*>(outer);
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    const QWidget* focus = QApplication::focusWidget();
    const bool activeChild =
        area && (area->currentSubWindow() == sub || (focus && sub->isAncestorOf(focus)));
    outer->hide();
    // The child window under it takes the keyboard, as the active child window does.
    if (activeChild) {
        const QList<QMdiSubWindow*> stacked = area->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stacked.rbegin(); it != stacked.rend(); ++it) {
            if (*it == sub || !(*it)->isVisible()) continue;
            takeKeyboard(*it);
            break;
        }
    }
    quitModalLoops();
}

void Form::quitModalLoops() {
    for (QEventLoop* loop : m_impl->modalLoops) loop->quit();
}

bool Form::Unload(int32_t mode) {
    if (!m_loaded && !Visible()) return true;
    int32_t cancel = 0;
    Form_QueryUnload(cancel, mode);
    if (cancel != 0) return false;
    Form_Unload(cancel);
    if (cancel != 0) return false;
    finishUnload();
    return true;
}

bool Form::queryClose() {
    if (m_impl->unloading) return true;
    return Unload(vbFormControlMenu);
}

// An unloaded form comes back as its design made it: the control-array elements loaded at run
// time go, lists are as empty as the design left them, and every control has its design's
// caption, place, size, visibility and availability again; the form its size and window state
// (its caption, which the code may still read, stays until the next load sets its own).
void Form::finishUnload() {
    m_loaded = false;
    m_impl->unloading = true;
    Hide();
    m_impl->unloading = false;
    if (!m_impl->designTaken || m_impl->destroying) return;
    std::vector<Control*> loaded;
    for (const Control* c : m_impl->loadedAtRunTime) {
        const bool designed = std::any_of(m_impl->design.begin(), m_impl->design.end(),
                                          [&](const DesignedControl& d) { return d.control == c; });
        if (!designed) loaded.push_back(const_cast<Control*>(c));
    }
    for (Control* c : loaded)
        if (m_impl->loadedAtRunTime.count(c)) forget(c);
    for (const DesignedControl& d : m_impl->design) restoreControl(d);
    m_impl->resizeWhenShown = true;
    QWidget* outer = outerWidget();
    if (outer->isWindow() && !outer->isVisible() && outer->windowState() != m_impl->designState)
        outer->setWindowState(m_impl->designState);
    int32_t x = 0, y = 0, w = 0, h = 0;
    pixelRect(x, y, w, h);
    if (outer->isWindow() && !outer->isVisible() && QSize(w, h) != m_impl->designSize)
        setPixelRect(x, y, m_impl->designSize.width(), m_impl->designSize.height());
}

void Form::runActivate() {
    if (m_loaded) Form_Activate();
}

void Form::runDeactivate() {
    if (m_loaded) Form_Deactivate();
}

void Form::runResize() {
    if (m_loaded) Form_Resize();
}

bool Form::keyPress(Control*, int16_t& keyAscii) {
    if (m_keyPreview) Form_KeyPress(keyAscii);
    return keyAscii != 0;
}

// --- MDI main window ---

struct MdiForm::Mdi {
    std::vector<std::pair<Form*, QMdiSubWindow*>> children;
};

namespace {
MdiForm*& currentMdi() {
    static MdiForm* mdi = nullptr;
    return mdi;
}
}  // namespace

MdiForm::MdiForm(std::string name)
    : Form(std::move(name), FormOptions{}, true), m_mdi(std::make_unique<Mdi>()) {
    currentMdi() = this;
    auto* area = static_cast<QMdiArea*>(clientArea());
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [this](QMdiSubWindow* sub) {
        for (auto& [form, s] : m_mdi->children)
            if (s == sub && sub) form->runActivate();
    });
}

MdiForm::~MdiForm() {
    if (currentMdi() == this) currentMdi() = nullptr;
    for (auto& [form, sub] : m_mdi->children) {
        form->m_mdiParent = nullptr;
        QWidget* w = sub->widget();
        sub->setWidget(nullptr);
        if (w) w->setParent(nullptr);
        delete sub;
    }
    m_mdi->children.clear();
}

MdiForm* MdiForm::current() { return currentMdi(); }

void MdiForm::addChild(Form& child) {
    installChildAccessKeys();
    auto* area = static_cast<QMdiArea*>(clientArea());
    // The place that the form was given before it became a child is its frame's, and the
    // size of its client area stays.
    const QRect place = child.m_impl->pendingPlace.value_or(child.window()->geometry());
    child.m_impl->pendingPlace.reset();
    const QSize inner = child.window()->size();
    auto* sub = new QMdiSubWindow(area);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWidget(child.window());
    area->addSubWindow(sub);
    sub->setGeometry(QRect(place.topLeft(), inner.grownBy(sub->contentsMargins())));
    child.m_mdiParent = this;
    m_mdi->children.emplace_back(&child, sub);
}

void MdiForm::removeChild(Form& child) {
    auto it = std::find_if(m_mdi->children.begin(), m_mdi->children.end(),
                           [&](const auto& p) { return p.first == &child; });
    if (it == m_mdi->children.end()) return;
    QMdiSubWindow* sub = it->second;
    m_mdi->children.erase(it);
    child.m_mdiParent = nullptr;
    QWidget* w = sub->widget();
    sub->setWidget(nullptr);
    if (w) w->setParent(nullptr);
    delete sub;
}

std::vector<Form*> MdiForm::children() const {
    std::vector<Form*> forms;
    for (const auto& [form, sub] : m_mdi->children) forms.push_back(form);
    return forms;
}

Form* MdiForm::ActiveForm() const {
    auto* area = static_cast<QMdiArea*>(clientArea());
    QMdiSubWindow* active = area->activeSubWindow();
    for (const auto& [form, sub] : m_mdi->children)
        if (sub == active) return form;
    return nullptr;
}

}  // namespace korva::platform::ui

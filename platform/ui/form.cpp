#include "platform/ui/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/title_bar.h"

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
        m_form.runResize();
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (e->type() == QEvent::ActivationChange) {
            if (isActiveWindow())
                m_form.runActivate();
            else
                m_form.runDeactivate();
        }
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
    // The outer size asked for before the window system knew the frame (before the first
    // showing): applied again once it is shown, so that every showing has that outer size.
    std::optional<QRect> pendingOuter;
    bool unloading = false;
    bool destroying = false;
    std::string caption;
};

namespace {
// The title that the window system gets for a caption. An empty one would be replaced by
// the program's name, or by the window manager's "Untitled": a blank keeps the bar empty.
QString windowTitleFor(const std::string& caption) {
    return caption.empty() ? QStringLiteral(" ") : q(caption);
}

void widenForTitle(QWidget* outer);
void clearTitleMargins(QWidget* outer);
void fitIntoScreen(QWidget* outer, bool sizeOnly);
}  // namespace

QWidget* parentWidgetOf(const ControlSite& site) {
    if (site.container) return site.container->childArea();
    return site.form ? site.form->clientArea() : nullptr;
}

namespace {
// Every form that exists, so that a window can tell which windows it owns.
std::vector<Form*>& allForms() {
    static std::vector<Form*> forms;
    return forms;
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

namespace {
// Whether a button's caption says that it cancels ("&Cancelar", "Utzi", …), access key and
// the design placeholder's trailing "_" aside.
bool cancelsByCaption(const std::string& caption) {
    std::string t = text::Trim(caption);
    std::erase(t, '&');
    if (!t.empty() && t.back() == '_') t.pop_back();
    t = text::FoldCase(text::Trim(t));
    for (const std::string& word :
         {std::string("cancelar"), std::string("utzi"), std::string("ezeztatu"),
          std::string("cancel"), text::FoldCase(buttonCaptions().cancel)})
        if (t == word) return true;
    return false;
}
}  // namespace

Control* Form::cancelButton() const {
    for (const auto& c : m_impl->controls)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->Cancel()) return b;
    // A dialog whose Cancel button was not marked so still closes with Escape.
    for (const auto& c : m_impl->controls)
        if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && cancelsByCaption(b->Caption()))
            return b;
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
    // A window already shown widens for a longer title.
    if (QWidget* outer = outerWidget(); outer->isWindow() && outer->isVisible()) {
        widenForTitle(outer);
        fitIntoScreen(outer, false);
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

void Form::pixelRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const {
    QWidget* outer = outerWidget();
    QRect r = outer->isWindow() ? outer->frameGeometry() : outer->geometry();
    x = r.x();
    y = r.y();
    w = r.width();
    h = r.height();
}

void Form::setPixelRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    QWidget* outer = outerWidget();
    if (!outer->isWindow()) {
        outer->setGeometry(x, y, w, h);
        return;
    }
    QRect frame = outer->frameGeometry(), inner = outer->geometry();
    // A new width is the design's own: it takes the place of the title's margins (a move that
    // keeps the width keeps them).
    const bool newWidth = w != frame.width();
    if (newWidth) clearTitleMargins(outer);
    int32_t extraW = frame.width() - inner.width(), extraH = frame.height() - inner.height();
    outer->move(x, y);
    outer->resize(std::max(0, w - extraW), std::max(0, h - extraH));
    if (!outer->testAttribute(Qt::WA_WState_ExplicitShowHide) || frame == inner)
        m_impl->pendingOuter = QRect(x, y, w, h);
    else
        m_impl->pendingOuter.reset();
    if (newWidth && outer->isVisible()) widenForTitle(outer);
}

double Form::ScaleWidth() const {
    if (auto* l = window()->layout()) l->activate();
    return pixelsToTwips(clientArea()->width());
}
double Form::ScaleHeight() const {
    if (auto* l = window()->layout()) l->activate();
    return pixelsToTwips(clientArea()->height());
}

// --- life ---

void Form::Load() {
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

namespace {
// A top-level window still at (0, 0) goes over the centre of the active window (or of the
// screen), as dialogs open on Windows.
bool placeUnplacedWindow(QWidget* outer) {
    if (!outer->isWindow() || outer->isVisible() || outer->pos() != QPoint(0, 0)) return false;
    QRect over;
    if (QWidget* active = QApplication::activeWindow(); active && active != outer)
        over = active->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    if (over.isEmpty()) return false;
    const QSize size = outer->frameGeometry().size();
    QPoint at = over.center() - QPoint(size.width() / 2, size.height() / 2);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        at.setX(
            std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
        at.setY(
            std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    }
    outer->move(at);
    return true;
}

// A top-level window at least as wide as its title needs (titleBarWidth never asks for more
// than the screen): the window grows evenly on both sides, so that a centred window stays
// centred, and its client area keeps its width in the middle of it, so that the form's own
// layout and ScaleWidth stay as designed. A maximized window is left as it is, and so is a
// window without a border, which shows no title.
void widenForTitle(QWidget* outer) {
    QLayout* layout = outer->layout();
    if (!outer->isWindow() || !layout || outer->isMaximized() || outer->isFullScreen() ||
        outer->windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    const QMargins margins = layout->contentsMargins();
    const int added = margins.left() + margins.right();
    const QRect frame = outer->frameGeometry(), inner = outer->geometry();
    const int growth = std::max(0, titleBarWidth(outer->windowTitle()) - (frame.width() - added));
    if (growth == added) return;
    layout->setContentsMargins(growth / 2, margins.top(), growth - growth / 2, margins.bottom());
    const int change = growth - added;
    outer->resize(inner.width() + change, inner.height());
    if (outer->isVisible() || outer->pos() != QPoint(0, 0))
        outer->move(frame.x() - change / 2, frame.y());
}

// The margins that widenForTitle put beside the client area, which a new size given by the
// form's code replaces.
int titleMargins(const QWidget* outer) {
    const QLayout* layout = outer->layout();
    if (!layout) return 0;
    return layout->contentsMargins().left() + layout->contentsMargins().right();
}

void clearTitleMargins(QWidget* outer) {
    if (QLayout* layout = outer->layout()) {
        const QMargins m = layout->contentsMargins();
        layout->setContentsMargins(0, m.top(), 0, m.bottom());
    }
}

// Gives a window shown for the first time the outer size asked for before its frame was
// known.
void applyPendingOuterSize(QWidget* outer, std::optional<QRect>& pending, bool keepCentre) {
    if (!pending || !outer->isWindow() || !outer->isVisible()) return;
    const QRect frame = outer->frameGeometry(), inner = outer->geometry();
    if (frame == inner) return;  // the frame is not known yet
    const QRect wanted = *pending;
    pending.reset();
    const int32_t extraW = frame.width() - inner.width(), extraH = frame.height() - inner.height();
    const QPoint centre = frame.center();
    outer->resize(std::max(0, wanted.width() - extraW) + titleMargins(outer),
                  std::max(0, wanted.height() - extraH));
    // A window centred over another stays centred.
    if (keepCentre) outer->move(outer->pos() + (centre - outer->frameGeometry().center()));
}

// A top-level window never larger than the screen's available area, nor standing outside it.
void fitIntoScreen(QWidget* outer, bool sizeOnly) {
    if (!outer->isWindow()) return;
    const QScreen* screen = outer->screen() ? outer->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    if (area.isEmpty()) return;
    const QRect frame = outer->frameGeometry(), inner = outer->geometry();
    const int extraW = frame.width() - inner.width(), extraH = frame.height() - inner.height();
    const int w = std::min(inner.width(), std::max(1, area.width() - extraW));
    const int h = std::min(inner.height(), std::max(1, area.height() - extraH));
    if (w != inner.width() || h != inner.height()) outer->resize(w, h);
    if (sizeOnly) return;
    const QSize size = outer->frameGeometry().size();
    const QPoint at(
        std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())),
        std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    if (at != frame.topLeft()) outer->move(at);
}

// The window that a top-level window being shown belongs to: the modal window on top, else
// the active window, else the main window.
QWidget* ownerFor(QWidget* outer) {
    auto usable = [outer](QWidget* w) {
        return w && w != outer && w->isVisible() && !outer->isAncestorOf(w);
    };
    if (QWidget* modal = QApplication::activeModalWidget(); usable(modal)) return modal;
    if (QWidget* active = QApplication::activeWindow(); usable(active)) return active;
    if (MdiForm* main = MdiForm::current(); main && usable(main->window()->window()))
        return main->window()->window();
    return nullptr;
}
}  // namespace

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
    if (outer->isWindow() && !outer->isVisible()) {
        m_impl->owner = ownerFor(outer);
        outer->createWinId();
        if (QWindow* handle = outer->windowHandle())
            handle->setTransientParent(m_impl->owner ? m_impl->owner->windowHandle() : nullptr);
    }
    widenForTitle(outer);
    fitIntoScreen(outer, true);
    const bool centred = placeUnplacedWindow(outer);
    fitIntoScreen(outer, false);
    if (style != vbModal) {
        outer->show();
        applyPendingOuterSize(outer, m_impl->pendingOuter, centred);
        widenForTitle(outer);  // the frame is known now
        fitIntoScreen(outer, false);
        outer->raise();
        if (outer->isWindow()) outer->activateWindow();
        return;
    }
    if (outer->isVisible())
        raise(uierr::FormAlreadyShown, "Form already displayed; can't show modally");
    window()->setWindowModality(Qt::ApplicationModal);
    outer->show();
    // Over every other window, its owner included, also where no window manager stacks it.
    outer->raise();
    applyPendingOuterSize(outer, m_impl->pendingOuter, centred);
    widenForTitle(outer);
    fitIntoScreen(outer, false);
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

void Form::Hide() {
    outerWidget()->hide();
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

void Form::finishUnload() {
    m_loaded = false;
    m_impl->unloading = true;
    Hide();
    m_impl->unloading = false;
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
    auto* area = static_cast<QMdiArea*>(clientArea());
    // The place and size that the form was given before it became a child are its frame's.
    const QRect geometry = child.window()->geometry();
    auto* sub = new QMdiSubWindow(area);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWidget(child.window());
    area->addSubWindow(sub);
    sub->setGeometry(geometry);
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

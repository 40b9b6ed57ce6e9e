/*
 * Shows a row of buttons in a QToolBar, with each button object steering one QAction of that bar.
 * A button's number is its place in m_buttons, so lookups are linear searches. Changes of caption,
 * picture or visibility end in follow(), which fits the bar to its contents again and, when
 * top-aligned, to its container; the container's resizes reach follow() through an event filter.
 * Clicks go from the action's triggered signal to onButtonClick.
 */
#include "platform/ui/toolbar.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>

#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_file.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

// Keeps a top-aligned bar at its container's top, as wide as the container.
class Toolbar::Follower : public QObject {
public:
    Follower(Toolbar& bar, QObject* parent) : QObject(parent), m_bar(bar) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) m_bar.follow();
        // The event is only watched: returning true would keep the container from handling its own
        // resize.
        return false;
    }

private:
    Toolbar& m_bar;
};

namespace {
QToolBar* barOf(QWidget* w) { return static_cast<QToolBar*>(w); }
}  // namespace

ToolbarButton::ToolbarButton(Toolbar& bar, std::string key) : m_bar(bar), m_key(std::move(key)) {}

int32_t ToolbarButton::Index() const {
    // The number comes from the place in the vector: the button held at offset 2 answers 3.
    for (size_t i = 0; i < m_bar.m_buttons.size(); ++i)
        if (m_bar.m_buttons[i].get() == this) return static_cast<int32_t>(i + 1);
    return 0;
}
std::string ToolbarButton::Caption() const { return m_caption; }
void ToolbarButton::setCaption(const std::string& value) {
    // The text is kept as given, "&" included, because the Qt button's own text leaves out the
    // access-key mark.
    m_caption = value;
    m_action->setText(q(value));
    m_bar.follow();
}
std::string ToolbarButton::ToolTipText() const { return utf8(m_action->toolTip()); }
void ToolbarButton::setToolTipText(const std::string& value) { m_action->setToolTip(q(value)); }
bool ToolbarButton::Enabled() const { return m_action->isEnabled(); }
void ToolbarButton::setEnabled(bool value) { m_action->setEnabled(value); }
bool ToolbarButton::Visible() const { return m_action->isVisible(); }
void ToolbarButton::setVisible(bool value) {
    m_action->setVisible(value);
    m_bar.follow();
}
void ToolbarButton::setImage(int32_t position) {
    // With no image list the count is 0, so only position 0 passes. The check precedes the
    // assignment, so a refused position leaves the old picture.
    const int32_t count = m_bar.m_images ? m_bar.m_images->Count() : 0;
    if (position < 0 || position > count) raise(uierr::IndexOutOfBounds, "Index out of bounds");
    m_image = position;
    m_bar.showPicture(*this);
}
QToolButton* ToolbarButton::widget() const {
    return qobject_cast<QToolButton*>(barOf(m_bar.widget())->widgetForAction(m_action));
}

Toolbar::Toolbar(const ControlSite& site) : ControlOf(site, new QToolBar(parentWidgetOf(site))) {
    auto* bar = barOf(widget());
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    if (QWidget* parent = bar->parentWidget()) {
        // The bar is the follower's parent, so Qt deletes the follower along with the bar.
        m_follower = new Follower(*this, bar);
        parent->installEventFilter(m_follower);
    }
    follow();
}

Toolbar::~Toolbar() {
    // The follower holds a reference to this object, so it must stop hearing the container's
    // resizes before the object goes.
    if (QWidget* bar = widget(); bar && bar->parentWidget() && m_follower)
        bar->parentWidget()->removeEventFilter(m_follower);
}

void Toolbar::setImageList(ImageList* list) {
    m_images = list;
    for (auto& b : m_buttons) {
        // A button on picture 3 drops to 0 when the new list holds two; with no list, all drop to
        // 0.
        if (!m_images || b->m_image > m_images->Count()) b->m_image = 0;
        showPicture(*b);
    }
}

void Toolbar::setAlign(int32_t value) {
    if (value != vbAlignNone && value != vbAlignTop) raiseInvalidValue();
    m_align = value;
    follow();
}

ToolbarButton& Toolbar::AddButton(const std::string& key, const std::string& caption,
                                  int32_t image) {
    // Checked before anything is created, so a duplicate key leaves the bar unchanged.
    if (!key.empty())
        for (const auto& b : m_buttons)
            if (text::EqualsNoCase(b->m_key, key))
                raise(uierr::KeyNotUnique, "Key is not unique in collection");
    auto button = std::unique_ptr<ToolbarButton>(new ToolbarButton(*this, key));
    ToolbarButton& ref = *button;
    ref.m_action = barOf(widget())->addAction(QString());
    // Capturing the reference holds up when m_buttons grows, since the vector moves the pointers
    // and not the buttons.
    QObject::connect(ref.m_action, &QAction::triggered, [this, &ref] {
        if (onButtonClick) onButtonClick(ref);
    });
    m_buttons.push_back(std::move(button));
    ref.setCaption(caption);
    ref.setImage(image);
    return ref;
}

ToolbarButton& Toolbar::Button(int32_t index) const {
    if (index < 1 || index > ButtonCount()) raise(uierr::IndexOutOfBounds, "Index out of bounds");
    return *m_buttons[static_cast<size_t>(index - 1)];
}

ToolbarButton& Toolbar::Button(const std::string& key) const {
    // Buttons without a key are skipped, so looking up "" ends in the error.
    for (const auto& b : m_buttons)
        if (!b->m_key.empty() && text::EqualsNoCase(b->m_key, key)) return *b;
    raise(uierr::ElementNotFound, "Element not found");
}

void Toolbar::showPicture(ToolbarButton& button) {
    QIcon icon;
    if (m_images && button.m_image > 0) icon = QIcon(loadPicture(m_images->file(button.m_image)));
    button.m_action->setIcon(icon);
    follow();
}

void Toolbar::follow() {
    QWidget* bar = widget();
    if (!bar) return;
    bar->adjustSize();
    if (m_align != vbAlignTop || !bar->parentWidget()) return;
    // The container's width replaces the one adjustSize() chose; the height stays what the buttons
    // ask for.
    bar->setGeometry(0, 0, bar->parentWidget()->width(), bar->sizeHint().height());
}

}  // namespace korva::platform::ui

#include "platform/ui/internal/child_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

namespace korva::platform::ui {

QMdiSubWindow* keyboardChild(QMdiArea* area) {
    if (QMdiSubWindow* sub = area->currentSubWindow(); sub && sub->isVisible()) return sub;
    const QList<QMdiSubWindow*> stacked = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stacked.rbegin(); it != stacked.rend(); ++it)
        if ((*it)->isVisible()) return *it;
    return nullptr;
}

void takeKeyboard(QMdiSubWindow* sub) {
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    QWidget* inner = sub->widget();
    if (!inner) return;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && inner->isAncestorOf(focus)) return;
    // The control it last had the focus on, else its first.
    if (QWidget* last = inner->focusWidget();
        last && inner->isAncestorOf(last) && last->isEnabled() && last->isVisible()) {
        last->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* w = inner->nextInFocusChain(); w && w != inner; w = w->nextInFocusChain()) {
        if (inner->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisible()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

namespace {
// The Alt key of a button of the active child window is that button's, also where a menu of
// the main window has the same letter: the user works in the child, whose buttons come first,
// as they do on the platform the windows were designed on. Without it the key would go to one
// of the two by turns, the menu first.
class ChildAccessKeys : public QObject {
public:
    static void install() {
        static ChildAccessKeys* keys = nullptr;  // kept until the program ends
        if (!keys) QCoreApplication::instance()->installEventFilter(keys = new ChildAccessKeys);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // An open menu takes its own keys.
        if (k->modifiers() != Qt::AltModifier || QApplication::activePopupWidget()) return false;
        if (e->type() == QEvent::KeyPress) {
            // The press of a key that a button took already.
            return std::exchange(m_taken, 0) == k->key();
        }
        QAbstractButton* button = buttonOf(QKeySequence(k->keyCombination()));
        if (!button) return false;
        m_taken = k->key();
        button->animateClick();
        e->accept();
        return true;
    }

private:
    static QAbstractButton* buttonOf(const QKeySequence& key) {
        // Before the focus comes back to an active window, the keys are that window's.
        QWidget* w = QApplication::focusWidget();
        if (!w) w = QApplication::activeWindow();
        while (w && !qobject_cast<QMdiSubWindow*>(w) && !w->isWindow()) w = w->parentWidget();
        auto* sub = qobject_cast<QMdiSubWindow*>(w);
        // The focus on the main window itself (its area, a child's frame) is its active
        // child's.
        if (!sub && w)
            if (auto* area = w->findChild<QMdiArea*>()) sub = keyboardChild(area);
        if (!sub || !sub->isVisible() || !sub->widget()) return nullptr;
        for (QAbstractButton* b : sub->widget()->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == key)
                return b;
        return nullptr;
    }
    int m_taken = 0;
};
}  // namespace

void installChildAccessKeys() { ChildAccessKeys::install(); }

}  // namespace korva::platform::ui

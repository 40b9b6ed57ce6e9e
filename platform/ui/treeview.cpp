/*
 * Keeps two structures in step: m_nodes, which owns the nodes in the order they were added, and
 * the QTreeWidget items, which hold the hierarchy. Each Node has a pointer to its item, and the
 * item carries the Node's address in its user data, so nodeOf() can turn what Qt reports back into
 * a Node. Kinship and position are asked of the items, index and key of the vector. Nodes must
 * leave through removeNode() or clearNodes(), which take descendants before their ancestors.
 */
#include "platform/ui/treeview.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

// The base tree set up as a plain one-column list of nodes: no header, one selection at a time,
// and no editing of texts by the user.
class TreeView::Tree : public QTreeWidget {
public:
    explicit Tree(QWidget* parent) : QTreeWidget(parent) {
        setColumnCount(1);
        setHeaderHidden(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
};

// --- Node ---

Node::Node(TreeView& owner, std::string key, QTreeWidgetItem* item)
    : m_owner(owner), m_key(std::move(key)), m_item(item) {}

Node::~Node() {
    // Children are taken out first: each node deletes only its own item.
    while (m_item->childCount() > 0) m_item->takeChild(0);
    // Deleting an item also takes it out of its parent or tree, which is how a removed node
    // disappears from view.
    delete m_item;
}

int32_t Node::Index() const {
    // Counts in the order of adding, not of display. Removing node 2 turns node 3 into node 2, so
    // an index is not a lasting handle.
    for (size_t i = 0; i < m_owner.m_nodes.size(); ++i)
        if (m_owner.m_nodes[i].get() == this) return static_cast<int32_t>(i) + 1;
    return 0;
}
std::string Node::Text() const { return utf8(m_item->text(0)); }
void Node::setText(const std::string& value) { m_item->setText(0, q(value)); }
bool Node::Expanded() const { return m_item->isExpanded(); }
void Node::setExpanded(bool value) { m_item->setExpanded(value); }
bool Node::Bold() const { return m_item->font(0).bold(); }
void Node::setBold(bool value) {
    QFont f = m_item->font(0);
    f.setBold(value);
    m_item->setFont(0, f);
}
int32_t Node::ForeColor() const {
    QBrush b = m_item->foreground(0);
    // An item whose colour was never set has an empty brush; the node then answers with the tree's
    // own colour.
    return b.style() == Qt::NoBrush ? m_owner.ForeColor() : colorToBgr(b.color());
}
void Node::setForeColor(int32_t color) { m_item->setForeground(0, QBrush(bgrToColor(color))); }
bool Node::Selected() const { return m_item->isSelected(); }
void Node::setSelected(bool value) {
    if (value)
        m_owner.tree()->setCurrentItem(m_item);
    else
        m_item->setSelected(false);
}
void Node::setImage(const Variant& value) {
    m_image = value;
    m_owner.applyImage(*this);
}
// A root item has no parent item, and nodeOf() passes that null on, which ends the upward walk in
// FullPath().
Node* Node::Parent() const { return m_owner.nodeOf(m_item->parent()); }
Node* Node::Child() const {
    return m_item->childCount() > 0 ? m_owner.nodeOf(m_item->child(0)) : nullptr;
}
namespace {
QTreeWidgetItem* sibling(QTreeWidget* tree, QTreeWidgetItem* item, int offset) {
    QTreeWidgetItem* parent = item->parent();
    // Root items have no parent item to ask, so the tree itself gives their place and number. For
    // the first sibling an offset of -1 gives place -1, and the result is null.
    int at = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    int n = parent ? parent->childCount() : tree->topLevelItemCount();
    int other = at + offset;
    if (other < 0 || other >= n) return nullptr;
    return parent ? parent->child(other) : tree->topLevelItem(other);
}
}  // namespace
Node* Node::Next() const { return m_owner.nodeOf(sibling(m_owner.tree(), m_item, 1)); }
Node* Node::Previous() const { return m_owner.nodeOf(sibling(m_owner.tree(), m_item, -1)); }
int32_t Node::Children() const { return m_item->childCount(); }
std::string Node::FullPath() const {
    std::string path = Text();
    // Builds the path from the node upwards: for C inside B inside A it goes from "C" to "B\C" to
    // "A\B\C".
    for (Node* p = Parent(); p; p = p->Parent()) path = p->Text() + "\\" + path;
    return path;
}
void Node::EnsureVisible() {
    // Opens the ancestors but not the node itself. Each one that was closed reports through
    // onExpand, as if the user had opened it.
    for (QTreeWidgetItem* p = m_item->parent(); p; p = p->parent()) p->setExpanded(true);
    m_owner.tree()->scrollToItem(m_item);
}

// --- TreeView ---

TreeView::TreeView(const ControlSite& site) : ControlOf(site, new Tree(parentWidgetOf(site))) {
    Tree* t = tree();
    // The general click handler runs before the node's own. With the tree as the connection's
    // context object, the connection ends when the widget is destroyed.
    QObject::connect(t, &QTreeWidget::itemClicked, t, [this](QTreeWidgetItem* item, int) {
        fire(onClick);
        if (Node* n = nodeOf(item); n && onNodeClick) onNodeClick(*n);
    });
    QObject::connect(t, &QTreeWidget::itemDoubleClicked, t,
                     [this](QTreeWidgetItem*, int) { fire(onDblClick); });
    QObject::connect(t, &QTreeWidget::itemExpanded, t, [this](QTreeWidgetItem* item) {
        if (Node* n = nodeOf(item); n && onExpand) onExpand(*n);
    });
    QObject::connect(t, &QTreeWidget::itemCollapsed, t, [this](QTreeWidgetItem* item) {
        if (Node* n = nodeOf(item); n && onCollapse) onCollapse(*n);
    });
}

// Goes through removeNode() so that each item is deleted by its own Node, descendants first, and
// the widget has none left to delete.
TreeView::~TreeView() { clearNodes(); }

TreeView::Tree* TreeView::tree() const { return static_cast<Tree*>(widget()); }

Node* TreeView::nodeOf(QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    // The address was stored by addNode(). It stays valid while the item exists, because the Node
    // deletes the item in its own destructor.
    return reinterpret_cast<Node*>(item->data(0, Qt::UserRole).value<quintptr>());
}

Node& TreeView::addNode(const std::string& relative, int32_t relationship, const std::string& key,
                        const std::string& text, const Variant& image) {
    // The relationship, the key and the relative are all checked before anything is created, so a
    // refused call leaves the tree as it was. Empty keys are not compared and may repeat.
    if (relationship < tvwFirst || relationship > tvwChild) raiseInvalidValue();
    if (!key.empty() && findNode(key))
        raise(uierr::KeyNotUnique, "Key is not unique in collection");
    Node* rel = nullptr;
    if (!relative.empty()) {
        rel = findNode(relative);
        if (!rel) raise(uierr::ElementNotFound, "Element not found");
    }
    Tree* t = tree();
    // Made without a parent, so the item stays out of the tree until its text and its link to the
    // Node are in place.
    auto* item = new QTreeWidgetItem();
    item->setText(0, q(text));
    auto node = std::unique_ptr<Node>(new Node(*this, key, item));
    item->setData(0, Qt::UserRole,
                  QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(node.get())));
    QTreeWidgetItem* parent = nullptr;
    int at = -1;
    if (!rel) {
        // With no relative, only tvwFirst goes to the front; every other relationship, tvwChild
        // included, adds a root at the end.
        at = relationship == tvwFirst ? 0 : t->topLevelItemCount();
    } else if (relationship == tvwChild) {
        parent = rel->m_item;
        at = parent->childCount();
    } else {
        parent = rel->m_item->parent();
        int relAt =
            parent ? parent->indexOfChild(rel->m_item) : t->indexOfTopLevelItem(rel->m_item);
        int n = parent ? parent->childCount() : t->topLevelItemCount();
        // With the relative at place 1 of three siblings, first gives 0, last 3, next 2 and
        // previous 1. Inserting at the relative's own place pushes it one further down.
        at = relationship == tvwFirst  ? 0
             : relationship == tvwLast ? n
             : relationship == tvwNext ? relAt + 1
                                       : relAt;
    }
    if (parent)
        parent->insertChild(at, item);
    else
        t->insertTopLevelItem(at, item);
    // Taken before the pointer is moved into m_nodes; the Node itself does not move, so the
    // reference stays good.
    Node& ref = *node;
    m_nodes.push_back(std::move(node));
    ref.m_image = image;
    applyImage(ref);
    return ref;
}

Node& TreeView::Nodes(int32_t index) const {
    if (index < 1 || index > NodeCount()) raise(uierr::IndexOutOfBounds, "Index out of bounds");
    return *m_nodes[static_cast<size_t>(index - 1)];
}

Node& TreeView::Nodes(const std::string& key) const {
    Node* n = findNode(key);
    if (!n) raise(uierr::ElementNotFound, "Element not found");
    return *n;
}

Node* TreeView::findNode(const std::string& key) const {
    // Nodes without a key cannot be looked up, and addNode() relies on this when it checks for
    // duplicates.
    if (key.empty()) return nullptr;
    for (const auto& n : m_nodes)
        if (text::EqualsNoCase(n->m_key, key)) return n.get();
    return nullptr;
}

void TreeView::removeNode(Node& node) {
    // Children first, deepest first.
    while (node.m_item->childCount() > 0) removeNode(*nodeOf(node.m_item->child(0)));
    // Erasing the pointer destroys the Node and its item, so the caller's reference is dead
    // afterwards and the nodes added later move down one index.
    std::erase_if(m_nodes, [&](const std::unique_ptr<Node>& n) { return n.get() == &node; });
}

void TreeView::clearNodes() {
    while (tree()->topLevelItemCount() > 0) removeNode(*nodeOf(tree()->topLevelItem(0)));
}

Node* TreeView::SelectedItem() const {
    QTreeWidgetItem* current = tree()->currentItem();
    // An item can stay current after it has been deselected, so being current is not enough to
    // count as selected.
    return current && current->isSelected() ? nodeOf(current) : nullptr;
}

void TreeView::setSelectedItem(Node* node) {
    if (node)
        node->setSelected(true);
    else
        tree()->clearSelection();
}

Node* TreeView::firstRoot() const {
    return tree()->topLevelItemCount() > 0 ? nodeOf(tree()->topLevelItem(0)) : nullptr;
}

void TreeView::setHideSelection(bool value) {
    m_hideSelection = value;
    Tree* t = tree();
    QPalette p = t->palette();
    if (!value) {
        // Gives the inactive state the active highlight colours, so the selection stays as visible
        // when the tree is inactive.
        p.setColor(QPalette::Inactive, QPalette::Highlight,
                   p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   p.color(QPalette::Active, QPalette::HighlightedText));
    }
    t->setPalette(p);
}

void TreeView::applyImage(Node& node) {
    std::string file;
    // A numeric image is a position in the list, and other values are keys. With no list or no
    // image the file name stays empty, and the empty icon clears what was shown before.
    if (m_images && !node.m_image.isEmpty())
        file = node.m_image.isNumeric() ? m_images->file(node.m_image.toLong())
                                        : m_images->file(node.m_image.toString());
    node.m_item->setIcon(0, file.empty() ? QIcon() : QIcon(q(file)));
}

void TreeView::copyPropertiesFrom(const Control& other) {
    Control::copyPropertiesFrom(other);
    // The cast is unchecked, so the caller must pass another TreeView. The image list is shared,
    // not duplicated, and no nodes are copied here.
    const auto& o = static_cast<const TreeView&>(other);
    m_images = o.m_images;
    setHideSelection(o.m_hideSelection);
}

}  // namespace korva::platform::ui

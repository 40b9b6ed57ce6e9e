#pragma once
// The tree view of the common controls: nodes with key, text, tag, image, bold and colour,
// added relative to another node (first, last, next, previous or child), expanded or
// collapsed, selected.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/control.h"

class QTreeWidgetItem;

namespace korva::platform::ui {

class TreeView;
class ImageList;

enum TreeRelationship : int32_t {
    tvwFirst = 0,
    tvwLast = 1,
    tvwNext = 2,
    tvwPrevious = 3,
    tvwChild = 4,
};

class Node {
public:
    ~Node();
    const std::string& Key() const { return m_key; }
    // 1-based, in the order the nodes were added.
    int32_t Index() const;
    std::string Text() const;
    void setText(const std::string& value);
    const std::string& Tag() const { return m_tag; }
    void setTag(const std::string& value) { m_tag = value; }
    bool Expanded() const;
    void setExpanded(bool value);
    bool Bold() const;
    void setBold(bool value);
    int32_t ForeColor() const;
    void setForeColor(int32_t color);
    bool Selected() const;
    void setSelected(bool value);
    const Variant& Image() const { return m_image; }
    void setImage(const Variant& value);
    // Relatives: nullptr where there is none.
    Node* Parent() const;
    Node* Child() const;  // the first child
    Node* Next() const;
    Node* Previous() const;
    int32_t Children() const;
    // The texts from the root down, joined by "\".
    std::string FullPath() const;
    void EnsureVisible();

private:
    friend class TreeView;
    Node(TreeView& owner, std::string key, QTreeWidgetItem* item);
    TreeView& m_owner;
    std::string m_key;
    std::string m_tag;
    Variant m_image;
    QTreeWidgetItem* m_item;
};

class TreeView : public ControlOf<TreeView> {
public:
    explicit TreeView(const ControlSite& site);
    ~TreeView() override;
    std::string TypeName() const override { return "TreeView"; }

    // Adds a node: with no relative, at the root (tvwFirst or tvwLast); otherwise first/last
    // among the relative's siblings, next to or before it, or as its last child. A key in use
    // is 35602; an unknown relative 35601.
    Node& addNode(const std::string& relative = {}, int32_t relationship = tvwLast,
                  const std::string& key = {}, const std::string& text = {},
                  const Variant& image = {});
    int32_t NodeCount() const { return static_cast<int32_t>(m_nodes.size()); }
    // The node with that index (1-based, in the order added) or key.
    Node& Nodes(int32_t index) const;
    Node& Nodes(const std::string& key) const;
    Node* findNode(const std::string& key) const;
    // Removes a node and everything below it.
    void removeNode(Node& node);
    void clearNodes();
    Node* SelectedItem() const;
    void setSelectedItem(Node* node);
    // The first root node (nullptr when empty).
    Node* firstRoot() const;
    ImageList* ImageListRef() const { return m_images; }
    void setImageList(ImageList* list) { m_images = list; }
    bool HideSelection() const { return m_hideSelection; }
    void setHideSelection(bool value);

    std::function<void(Node&)> onNodeClick;
    std::function<void(Node&)> onExpand;
    std::function<void(Node&)> onCollapse;

    void copyPropertiesFrom(const Control& other) override;

private:
    friend class Node;
    class Tree;
    Tree* tree() const;
    Node* nodeOf(QTreeWidgetItem* item) const;
    void applyImage(Node& node);
    std::vector<std::unique_ptr<Node>> m_nodes;  // in the order added
    ImageList* m_images = nullptr;
    bool m_hideSelection = true;
};

}  // namespace korva::platform::ui

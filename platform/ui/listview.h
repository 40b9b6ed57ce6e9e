#pragma once
// The list view of the common controls, as the windows use it in report view: column
// headers (key, text, width in twips, alignment, icon, tag, index, position) and rows with
// sub-items (key, text, icons, tag, bold, colour, selected, ticked). While Sorted is on the
// rows stand in the text order of the SortKey column (compared without regard to case).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

class QTreeWidgetItem;

namespace korva::platform::ui {

class ListView;
class ImageList;

enum ListViewView : int32_t { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
enum ListLabelEdit : int32_t { lvwAutomatic = 0, lvwManual = 1 };
enum ListColumnAlignment : int32_t { lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2 };
enum ListSortOrder : int32_t { lvwAscending = 0, lvwDescending = 1 };

class ColumnHeader {
public:
    const std::string& Key() const { return m_key; }
    // 1-based, in the order the headers were added.
    int32_t Index() const;
    // 1-based place from the left on the screen.
    int32_t Position() const;
    std::string Text() const;
    void setText(const std::string& value);
    double Width() const;
    void setWidth(double twips);
    int32_t Alignment() const { return m_alignment; }
    void setAlignment(int32_t value);
    int32_t Icon() const { return m_icon; }
    // An image of the list's small icons (0: none), drawn beside the header's text.
    void setIcon(int32_t value);
    const std::string& Tag() const { return m_tag; }
    void setTag(const std::string& value) { m_tag = value; }

private:
    friend class ListView;
    ColumnHeader(ListView& owner, std::string key) : m_owner(owner), m_key(std::move(key)) {}
    int32_t column() const;  // 0-based column of the control
    ListView& m_owner;
    std::string m_key;
    int32_t m_alignment = lvwColumnLeft;
    int32_t m_icon = 0;
    std::string m_tag;
    double m_width = -1;
};

// A cell after the first of a row.
class ListSubItem {
public:
    std::string Text() const;
    void setText(const std::string& value);
    bool Bold() const;
    void setBold(bool value);
    int32_t ForeColor() const;
    void setForeColor(int32_t color);
    const std::string& Tag() const { return m_tag; }
    void setTag(const std::string& value) { m_tag = value; }
    int32_t Index() const { return m_column; }

private:
    friend class ListItem;
    friend class ListView;
    ListSubItem(class ListItem& item, int32_t column) : m_item(item), m_column(column) {}
    class ListItem& m_item;
    int32_t m_column;  // 1-based sub-item number = 0-based column of the control
    std::string m_tag;
};

class ListItem {
public:
    ~ListItem();
    const std::string& Key() const { return m_key; }
    // 1-based place in the order shown.
    int32_t Index() const;
    std::string Text() const;
    void setText(const std::string& value);
    const std::string& Tag() const { return m_tag; }
    void setTag(const std::string& value) { m_tag = value; }
    bool Bold() const;
    void setBold(bool value);
    int32_t ForeColor() const;
    void setForeColor(int32_t color);
    bool Selected() const;
    void setSelected(bool value);
    bool Checked() const;
    void setChecked(bool value);
    // An icon number or an image key of the list's image lists (Empty: none).
    const Variant& Icon() const { return m_icon; }
    void setIcon(const Variant& value);
    const Variant& SmallIcon() const { return m_smallIcon; }
    void setSmallIcon(const Variant& value);
    // Sub-items 1..n (the columns after the first); texts of sub-items not added read "".
    std::string SubItems(int32_t index) const;
    void setSubItems(int32_t index, const std::string& value);
    // Adds the next sub-item (380 beyond the last column header); returns it.
    ListSubItem& addSubItem(const std::string& text);
    int32_t ListSubItemCount() const { return m_subItemCount; }
    ListSubItem& ListSubItems(int32_t index);
    void EnsureVisible();

private:
    friend class ListView;
    friend class ListSubItem;
    ListItem(ListView& owner, std::string key, QTreeWidgetItem* item);
    void changed(int32_t column);
    ListView& m_owner;
    std::string m_key;
    std::string m_tag;
    Variant m_icon, m_smallIcon;
    QTreeWidgetItem* m_item;
    // The sub-items made so far: as many as m_subItemCount once one has been asked for.
    std::vector<std::unique_ptr<ListSubItem>> m_subItems;
    int32_t m_subItemCount = 0;
};

class ListView : public ControlOf<ListView> {
public:
    explicit ListView(const ControlSite& site);
    ~ListView() override;
    std::string TypeName() const override { return "ListView"; }

    // --- column headers ---
    // Adds a header at `index` (1-based; -1: at the end). A key in use is error 35602.
    ColumnHeader& addColumnHeader(const std::string& key = {}, const std::string& text = {},
                                  double width = -1, int32_t alignment = lvwColumnLeft,
                                  int32_t icon = 0, int32_t index = -1);
    int32_t ColumnHeaderCount() const { return static_cast<int32_t>(m_headers.size()); }
    // The header with that index (1-based), or that key; 35600 when missing.
    ColumnHeader& ColumnHeaders(int32_t index) const;
    ColumnHeader& ColumnHeaders(const std::string& key) const;
    void clearColumnHeaders();

    // --- rows ---
    // Adds a row at `index` (1-based; -1: at the end, or its sorted place). A key in use
    // (compared without regard to case) is error 35602.
    ListItem& addListItem(const std::string& key = {}, const std::string& text = {},
                          const Variant& icon = {}, const Variant& smallIcon = {},
                          int32_t index = -1);
    // Adds a whole row as addListItem, then deselecting it, giving it `tag`, `bold` and the
    // colour `foreColor` (-1: none) and adding `texts[1..]` as its sub-items, each with the
    // row's boldness and colour, would; the row is complete before it joins the list, so that
    // a long fill costs no notification per cell. More texts than headers is error 380 and
    // adds nothing.
    ListItem& addFilledListItem(const std::string& key, const std::vector<std::string>& texts,
                                const Variant& icon, const std::string& tag, bool bold,
                                int32_t foreColor);
    // The same with the texts where the caller holds them.
    ListItem& addFilledListItem(const std::string& key, std::span<const std::string_view> texts,
                                const Variant& icon, const std::string& tag, bool bold,
                                int32_t foreColor);
    // Between beginFill and endFill the rows of addFilledListItem are held and join the list
    // together (in their sorted place when Sorted is on); anything that reads or changes the
    // rows in between sees them joined first.
    void beginFill();
    void endFill();
    int32_t ListItemCount() const;
    // The row with that index (1-based, in the order shown), or that key; 35600 when missing.
    ListItem& ListItems(int32_t index) const;
    ListItem& ListItems(const std::string& key) const;
    ListItem* findListItem(const std::string& key) const;
    void removeListItem(int32_t index);
    void clearListItems();
    // The selected row that has the focus (with multiple selection, the current row); nullptr
    // when no row is selected.
    ListItem* SelectedItem() const;
    void setSelectedItem(ListItem* item);

    // --- appearance and behaviour ---
    int32_t View() const { return m_view; }
    void setView(int32_t value);
    int32_t LabelEdit() const { return m_labelEdit; }
    void setLabelEdit(int32_t value) { m_labelEdit = value; }
    bool MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool value);
    bool FullRowSelect() const;
    void setFullRowSelect(bool value);
    bool GridLines() const { return m_gridLines; }
    void setGridLines(bool value);
    bool HideSelection() const { return m_hideSelection; }
    void setHideSelection(bool value);
    bool HideColumnHeaders() const;
    void setHideColumnHeaders(bool value);
    bool Checkboxes() const { return m_checkboxes; }
    void setCheckboxes(bool value);
    bool Sorted() const { return m_sorted; }
    void setSorted(bool value);
    // The sort column, 0-based (0 is the first header's column).
    int32_t SortKey() const { return m_sortKey; }
    void setSortKey(int32_t value);
    int32_t SortOrder() const { return m_sortOrder; }
    void setSortOrder(int32_t value);
    ImageList* Icons() const { return m_icons; }
    void setIcons(ImageList* list) { m_icons = list; }
    ImageList* SmallIcons() const { return m_smallIcons; }
    void setSmallIcons(ImageList* list);

    // Events.
    std::function<void(ColumnHeader&)> onColumnClick;
    std::function<void(ListItem&)> onItemClick;
    std::function<void(ListItem&)> onItemCheck;
    // A mouse button pressed over the list: button 1 left, 2 right, 4 middle; shift 1 Shift,
    // 2 Ctrl, 4 Alt; x and y in twips from the list's top-left corner. After the press has
    // moved the selection as it does.
    std::function<void(int16_t button, int16_t shift, double x, double y)> onMouseDown;
    // A row's text dropped on the list (dragged from this list or another one whose drag is
    // on), with the row under the drop point (nullptr: none).
    std::function<void(const std::string& text, ListItem* target)> onDragDrop;
    // Rows can be dragged out of the list (their first column's text goes with them) and
    // texts dropped onto it; nothing moves by itself, onDragDrop decides.
    bool DragDrop() const { return m_dragDrop; }
    void setDragDrop(bool value);
    // The row whose area holds the point (twips from the list's top-left corner), or nullptr.
    ListItem* HitTest(double x, double y) const;

    void copyPropertiesFrom(const Control& other) override;

private:
    friend class ColumnHeader;
    friend class ListItem;
    friend class ListSubItem;
    class Tree;
    class Row;
    Tree* tree() const;
    Tree* bareTree() const;
    void releasePending();
    ListItem* itemOf(QTreeWidgetItem* item) const;
    void applyAlignment(int32_t column);
    void applyIcon(ListItem& item);
    void applyHeaderIcon(const ColumnHeader& header);
    void resort();
    void place(ListItem& item);
    int32_t sortedPosition(const ListItem& item) const;
    std::string sortText(const ListItem& item) const;
    bool less(const std::string& ka, const std::string& kb) const;
    void decorate(QTreeWidgetItem* item, int32_t column);

    std::vector<std::unique_ptr<ColumnHeader>> m_headers;  // in index order
    std::vector<std::unique_ptr<ListItem>> m_items;        // in the order added
    int32_t m_view = lvwIcon;
    int32_t m_labelEdit = lvwAutomatic;
    bool m_multiSelect = false;
    bool m_gridLines = false;
    bool m_hideSelection = true;
    bool m_checkboxes = false;
    bool m_sorted = false;
    int32_t m_sortKey = 0;
    int32_t m_sortOrder = lvwAscending;
    bool m_filling = false;
    bool m_holding = false;
    std::vector<ListItem*> m_pending;  // rows added since beginFill, not yet in the list
    bool m_dragDrop = false;
    ImageList* m_icons = nullptr;
    ImageList* m_smallIcons = nullptr;
};

}  // namespace korva::platform::ui

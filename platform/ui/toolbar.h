#pragma once
// A toolbar: a row of buttons, each with a key, a caption under its picture (a position in
// the toolbar's image list), a tooltip and its own Enabled and Visible state; a click reports
// the button. Aligned to the top, the bar stands at its container's top and takes its width.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/control.h"

class QAction;
class QToolButton;

namespace korva::platform::ui {

class ImageList;
class Toolbar;

// Where a toolbar stands.
enum AlignConstants : int32_t { vbAlignNone = 0, vbAlignTop = 1 };

class ToolbarButton {
public:
    ToolbarButton(const ToolbarButton&) = delete;
    ToolbarButton& operator=(const ToolbarButton&) = delete;

    // Position in the toolbar, from 1.
    int32_t Index() const;
    const std::string& Key() const { return m_key; }
    std::string Caption() const;
    void setCaption(const std::string& value);
    std::string ToolTipText() const;
    void setToolTipText(const std::string& value);
    bool Enabled() const;
    void setEnabled(bool value);
    bool Visible() const;
    void setVisible(bool value);
    // The picture's position in the toolbar's image list (0: none); 35600 outside the list.
    int32_t Image() const { return m_image; }
    void setImage(int32_t position);
    const std::string& Tag() const { return m_tag; }
    void setTag(const std::string& value) { m_tag = value; }

    // The Qt button that shows it (tests press it).
    QToolButton* widget() const;

private:
    friend class Toolbar;
    ToolbarButton(Toolbar& bar, std::string key);
    Toolbar& m_bar;
    std::string m_key;
    std::string m_caption;
    std::string m_tag;
    int32_t m_image = 0;
    QAction* m_action = nullptr;
};

class Toolbar : public ControlOf<Toolbar> {
public:
    explicit Toolbar(const ControlSite& site);
    ~Toolbar() override;
    std::string TypeName() const override { return "Toolbar"; }

    // The image list whose pictures the buttons show (not owned; nullptr: none).
    ImageList* imageList() const { return m_images; }
    void setImageList(ImageList* list);
    int32_t Align() const { return m_align; }
    void setAlign(int32_t value);

    // Adds a button at the end. A key that another button has (letter case aside) is error
    // 35602; an empty key may repeat.
    ToolbarButton& AddButton(const std::string& key, const std::string& caption = {},
                             int32_t image = 0);
    int32_t ButtonCount() const { return static_cast<int32_t>(m_buttons.size()); }
    // By position from 1 (35600 outside) or by key (35601 for a key that no button has).
    ToolbarButton& Button(int32_t index) const;
    ToolbarButton& Button(const std::string& key) const;

    // A button was clicked (only an enabled, visible one can be).
    std::function<void(ToolbarButton&)> onButtonClick;

private:
    friend class ToolbarButton;
    class Follower;
    void follow();
    void showPicture(ToolbarButton& button);
    std::vector<std::unique_ptr<ToolbarButton>> m_buttons;
    ImageList* m_images = nullptr;
    int32_t m_align = vbAlignTop;
    Follower* m_follower = nullptr;
};

}  // namespace korva::platform::ui

#pragma once
// The editor of a document's two free texts, the allegations and the documentation: it shows
// the text it is given, lets the user change it, and reports whether the user accepted. It
// neither reads nor stores anything itself. Enter breaks the line inside the text.
#include <cstdint>
#include <string>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class CommandButton;
class TextBox;
}  // namespace korva::platform::ui

namespace korva {
inline namespace attached {

class F_ALEG_DOCU : public platform::ui::Form {
public:
    // The longest text the editor takes.
    static constexpr int32_t kMaxTexto = 65000;

    F_ALEG_DOCU();
    ~F_ALEG_DOCU() override;

    bool booAlegacion = false;      // true: the allegations; false: the documentation
    bool booDocumentacion = false;  // the callers' opposite of booAlegacion
    std::string strTexto;           // in: the text to edit; out, after accept: the edited text
    std::string strIdioma;          // "E" Basque, otherwise Spanish
    bool booAceptar = false;        // closed with the accept button

    // The buttons: 0 accept, 1 cancel.
    void cmd_Click(int32_t p_intIndex);

    platform::ui::TextBox& txtMemo() const { return *m_txtMemo; }
    platform::ui::CommandButton& cmd(int32_t p_intIndex) const { return *m_cmd[p_intIndex]; }

protected:
    void Form_Load() override;

private:
    platform::ui::TextBox* m_txtMemo;
    platform::ui::CommandButton* m_cmd[2];
};

}  // namespace attached
}  // namespace korva

// The multi-line text box keeps the line ends of what is written to it.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

class Ventana : public Form {
public:
    Ventana() : Form("frmTexto") {
        Move(0, 0, 6000, 4000);
        auto& t = add<TextBox>("txtVersion");
        t.setMultiLine(true);
        t.Move(120, 120, 4000, 2000);
    }
    TextBox& caja() { return static_cast<TextBox&>(control("txtVersion")); }
};

TEST(TextBoxMultiLine, ReadsBackWhatWasWrittenLineEndsAndAll) {
    korva::testing::ensureQtApp();
    Ventana v;
    v.Load();
    const char* const textos[] = {"uno\r\n\r\ndos", "uno\ndos", "fin\r\n", "\r\n", "", "una línea"};
    for (const char* t : textos) {
        SCOPED_TRACE(t);
        v.caja().setText(t);
        EXPECT_EQ(v.caja().Text(), t);
        EXPECT_EQ(v.caja().Value().toString(), t);
    }
    // Turned into a one-line box and back, the text stays as it was written.
    v.caja().setText("a\r\nb");
    v.caja().setScrollBars(vbVertical);
    EXPECT_EQ(v.caja().Text(), "a\r\nb");
    v.Unload();
}

TEST(TextBoxMultiLine, LinesTheUserTypesEndInCrLf) {
    korva::testing::ensureQtApp();
    Ventana v;
    v.Load();
    v.caja().setText("uno\r\ndos");
    auto* editor = qobject_cast<QPlainTextEdit*>(v.caja().widget());
    ASSERT_NE(editor, nullptr);
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText("\ntres");  // as typing Enter and the word does
    EXPECT_EQ(v.caja().Text(), "uno\r\ndos\r\ntres");
    v.Unload();
}

}  // namespace
}  // namespace korva::platform::ui

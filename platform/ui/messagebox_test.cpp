#include "platform/ui/messagebox.h"

#include <gtest/gtest.h>

#include "platform/ui/operation.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

using korva::testing::sink;

// Restores the application title a test changes.
class AppTitle {
public:
    explicit AppTitle(const std::string& title) : m_saved(appTitle()) { setAppTitle(title); }
    ~AppTitle() { setAppTitle(m_saved); }

private:
    std::string m_saved;
};

TEST(MessageBox, TheSinkRecordsEveryBoxWithTheAppTitleForUntitledOnes) {
    auto& s = sink();
    AppTitle app("Declaración y Liquidación");
    MsgBox("Texto", vbYesNo | vbQuestion | vbDefaultButton2, "Oskariko Valdo Konseria");
    MsgBox("Sin título");
    MsgBoxNoTitle("Título vacío", vbInformation);
    ASSERT_EQ(s.shown().size(), 3u);
    const auto& first = s.shown()[0];
    EXPECT_EQ(first.kind, "msgbox");
    EXPECT_EQ(first.text, "Texto");
    EXPECT_EQ(first.title, "Oskariko Valdo Konseria");
    EXPECT_EQ(first.style, vbYesNo | vbQuestion | vbDefaultButton2);
    EXPECT_EQ(first.answer, vbNo);
    EXPECT_EQ(s.shown()[1].title, "Declaración y Liquidación");
    EXPECT_EQ(s.shown()[1].style, vbOKOnly);
    // A box can carry no title at all.
    EXPECT_EQ(s.shown()[2].title, "");
    EXPECT_EQ(s.shown()[2].style, vbInformation);
    s.clear();
    EXPECT_TRUE(s.shown().empty());
}

TEST(MessageBox, UnscriptedBoxesAreAnsweredByTheirDefaultButton) {
    struct Case {
        int32_t style;
        int32_t answer;
    };
    const Case cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel, vbOK},
        {vbOKCancel | vbDefaultButton2, vbCancel},
        {vbAbortRetryIgnore, vbAbort},
        {vbAbortRetryIgnore | vbDefaultButton2, vbRetry},
        {vbAbortRetryIgnore | vbDefaultButton3, vbIgnore},
        {vbYesNoCancel | vbExclamation, vbYes},
        {vbYesNoCancel | vbDefaultButton3, vbCancel},
        {vbYesNo | vbCritical | vbDefaultButton2, vbNo},
        {vbRetryCancel | vbDefaultButton2, vbCancel},
        {vbYesNo | vbDefaultButton3, vbYes},  // no third button: the first
    };
    sink();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(MsgBox("?", c.style), c.answer);
    }
    MessageBoxRequest r{"", vbYesNoCancel | vbQuestion | vbDefaultButton2, ""};
    EXPECT_EQ(r.buttons(), vbYesNoCancel);
    EXPECT_EQ(r.icon(), vbQuestion);
    EXPECT_EQ(r.defaultButton(), vbDefaultButton2);
}

TEST(MessageBox, ScriptedAnswersComeInOrderThenTheDefaults) {
    auto& s = sink();
    s.answer(vbNo);
    s.answer(vbCancel);
    EXPECT_EQ(MsgBox("1", vbYesNo), vbNo);
    EXPECT_EQ(MsgBox("2", vbYesNoCancel), vbCancel);
    EXPECT_EQ(MsgBox("3", vbYesNo), vbYes);
    EXPECT_EQ(s.shown()[1].answer, vbCancel);
}

TEST(MessageBox, InputBoxesTellCancelFromAnEmptyAnswer) {
    auto& s = sink();
    AppTitle app("Korva");
    s.answerText(std::string("ñandú"));
    s.answerText(std::nullopt);
    s.answerText(std::string());
    EXPECT_EQ(InputBox("Nombre", "Título", "def"), "ñandú");
    EXPECT_EQ(InputBoxEx("Nombre"), std::nullopt);
    EXPECT_EQ(InputBoxEx("Nombre"), std::optional<std::string>(""));
    EXPECT_EQ(InputBox("Nombre", "", "por defecto"), "por defecto");  // script exhausted
    ASSERT_EQ(s.shown().size(), 4u);
    EXPECT_EQ(s.shown()[0].kind, "inputbox");
    EXPECT_EQ(s.shown()[0].title, "Título");
    EXPECT_EQ(s.shown()[1].title, "Korva");
    EXPECT_EQ(s.shown()[1].answer, vbCancel);
    EXPECT_EQ(s.shown()[2].answer, vbOK);
    EXPECT_EQ(s.shown()[3].answerText, "por defecto");
}

TEST(Operation, AFailedStepShowsItsBoxAndTheNextStepStillRuns) {
    auto& s = sink();
    Operation op("Cargar Campos");
    std::string ran;
    op.step([&] { ran += "1"; });
    op.step([&] { raise(err::SubscriptOutOfRange); });
    op.step([&] { ran += "3"; });
    op.stepIfOk([&] { ran += "4"; });  // skipped: an earlier step failed
    op.step([&] { throw std::runtime_error("otro fallo"); });
    EXPECT_EQ(ran, "13");
    EXPECT_FALSE(op.ok());
    ASSERT_EQ(s.shown().size(), 2u);
    EXPECT_EQ(s.shown()[0].text, "Subscript out of range");
    EXPECT_EQ(s.shown()[0].title, "Cargar Campos");
    EXPECT_EQ(s.shown()[0].style, vbOKOnly | vbInformation);
    EXPECT_EQ(s.shown()[1].text, "otro fallo");
}

TEST(Operation, OwnFailuresSilentFailuresAndSilentSteps) {
    auto& s = sink();
    Operation ok("Sin fallos");
    ok.stepIfOk([] {});
    EXPECT_TRUE(ok.ok());
    Operation own("Propio");
    own.fail("No se encuentra el fichero");
    EXPECT_FALSE(own.ok());
    Operation quiet("Callado");
    quiet.failSilently();
    EXPECT_FALSE(quiet.ok());
    EXPECT_EQ(quiet.title(), "Callado");
    EXPECT_TRUE(silently([] {}));
    EXPECT_FALSE(silently([] { raise(err::Overflow); }));
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].title, "Propio");
    EXPECT_EQ(s.shown()[0].text, "No se encuentra el fichero");
}

}  // namespace
}  // namespace korva::platform::ui

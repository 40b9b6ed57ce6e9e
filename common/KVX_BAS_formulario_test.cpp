/*
 * Exercises saving, switching and restoring the enabled state of a window's controls on a small
 * window built afresh for each scenario. Each test saves a snapshot, changes the window or the
 * snapshot, and compares the four states given by estados() with the expected ones. The cases also
 * cover leftover snapshot entries, modes outside 1 to 3 and entries whose control is gone.
 */
#include <gtest/gtest.h>

#include "common/KVX_BAS.h"
#include "platform/trace/trace.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
namespace ui = platform::ui;

// A window with a control array of three buttons (the second disabled), a text box and a line.
class Ventana : public ui::Form {
public:
    // Button 1 starts disabled, so a restore that simply enabled everything would be noticed.
    Ventana() : Form("frmPrueba") {
        for (int32_t i = 0; i < 3; ++i) add<ui::CommandButton>("cmd", i);
        add<ui::TextBox>("txt");
        add<ui::Line>("lin");
        control("cmd", 1).setEnabled(false);
    }
    // Gives the states in the order cmd 0, cmd 1, cmd 2, txt; the line is left out, so the
    // expected vectors have four values and not five.
    std::vector<bool> estados() {
        std::vector<bool> out;
        for (int32_t i = 0; i < 3; ++i) out.push_back(control("cmd", i).Enabled());
        out.push_back(control("txt").Enabled());
        return out;
    }
};

class EstadoFormulario : public ::testing::Test {
protected:
    void SetUp() override { korva::testing::ensureQtApp(); }
};

TEST_F(EstadoFormulario, SnapshotHoldsOneEntryPerControlInOrder) {
    Ventana frm;
    Collection estado;
    // This leftover must vanish: with it the count checked below would be 6 instead of 5.
    estado.Add("resto de una vez anterior");
    const std::string log = platform::trace::logFile();
    // The log may already hold text, so its size is noted first and only what the save appends is
    // searched.
    const size_t antes = korva::testing::readFile(log).size();
    KVX_BAS::GuardarEstadoFormulario(frm, estado, false);
    // A control outside an array has no index, and that is no failure for the trace log.
    const std::string lineas = korva::testing::readFile(log).substr(antes);
    EXPECT_EQ(lineas.find("Object not an array"), std::string::npos) << lineas;
    struct Esperado {
        const char* nombre;
        int32_t indice;
        bool habilitado;
    };
    const Esperado esperados[] = {{"cmd", 0, true},
                                  {"cmd", 1, false},
                                  {"cmd", 2, true},
                                  {"txt", -1, true},
                                  {"lin", -1, false}};
    ASSERT_EQ(estado.Count(), 5);
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Collection positions start at 1 while the expected array starts at 0.
        auto entrada = estado.Item(i + 1).toCollection();
        EXPECT_EQ(entrada->Key(1), "NAME");
        EXPECT_EQ(entrada->Key(2), "INDEX");
        EXPECT_EQ(entrada->Key(3), "ENABLED");
        EXPECT_EQ(entrada->Item("NAME").toString(), esperados[i].nombre);
        EXPECT_EQ(entrada->Item("INDEX").toLong(), esperados[i].indice);
        // The enabled value is compared for the buttons and the text box (i == 3) but not for the
        // line, whose value in the table is only a filler.
        if (esperados[i].indice >= 0 || i == 3) {
            EXPECT_EQ(entrada->Item("ENABLED").toBool(), esperados[i].habilitado);
        }
    }
    // Saving without the disable flag leaves the window as it was.
    EXPECT_EQ(frm.estados(), (std::vector<bool>{true, false, true, true}));
}

TEST_F(EstadoFormulario, DisableAndRestoreBringBackOnlyWhatWasEnabled) {
    Ventana frm;
    Collection estado;
    KVX_BAS::GuardarEstadoFormulario(frm, estado, true);
    EXPECT_EQ(frm.estados(), (std::vector<bool>{false, false, false, false}));
    KVX_BAS::RecuperarEstadoFormulario(frm, estado);
    // Button 1 was disabled when saved and stays so, while the other three come back enabled.
    EXPECT_EQ(frm.estados(), (std::vector<bool>{true, false, true, true}));
}

TEST_F(EstadoFormulario, ModesSwitchEveryControl) {
    struct Caso {
        int32_t modo;
        std::vector<bool> tras;
    };
    // Each expected vector starts from {true, false, false, true}: button 1 is disabled by the
    // window and button 2 after the save. Mode 3 therefore gives button 2 its saved true back,
    // whereas modes 4 and 0 leave it false.
    const Caso casos[] = {
        {1, {true, true, true, true}},
        {2, {false, false, false, false}},
        {3, {true, false, true, true}},
        {4, {true, false, false, true}},  // an unknown mode changes nothing
        {0, {true, false, false, true}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        Ventana frm;
        Collection estado;
        KVX_BAS::GuardarEstadoFormulario(frm, estado, false);
        frm.control("cmd", 2).setEnabled(false);
        KVX_BAS::EstablecerEstadoFormulario(frm, estado, c.modo);
        EXPECT_EQ(frm.estados(), c.tras);
    }
}

TEST_F(EstadoFormulario, ARemovedControlDoesNotStopTheOthers) {
    Ventana frm;
    // A fourth button enters the snapshot and is unloaded afterwards, which leaves an entry whose
    // control no longer exists.
    frm.LoadControl("cmd", 3);
    Collection estado;
    KVX_BAS::GuardarEstadoFormulario(frm, estado, true);
    frm.UnloadControl("cmd", 3);
    // An entry naming a control the window never had.
    auto ajeno = Collection::make();
    ajeno->Add("noExiste", "NAME");
    ajeno->Add(-1, "INDEX");
    ajeno->Add(true, "ENABLED");
    // Placed first, so the failing lookup comes before every genuine entry and would block them
    // all if it stopped the loop.
    estado.AddBefore(ajeno, "", 1);
    KVX_BAS::RecuperarEstadoFormulario(frm, estado);
    EXPECT_EQ(frm.estados(), (std::vector<bool>{true, false, true, true}));
}

}  // namespace
}  // namespace korva

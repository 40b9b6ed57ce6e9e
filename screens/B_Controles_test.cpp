/*
 * Checks the finding, reading, writing, captioning and set-up of controls on an F_FICHA form, one
 * test for each concern. Message boxes land in a scripted sink, and the tests compare their titles
 * to tell a refused word from one that is passed over in silence. Reading the titles also empties
 * the sink, so each such check covers only the boxes shown since the one before.
 */
#include "screens/B_Controles.h"

#include <gtest/gtest.h>

#include "screens/screens_testing.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using screens_test::F_FICHA;

// Base classes are constructed before members, so the ConQt part is in place when the form is
// built.
class ControlesTest : public ::testing::Test, screens_test::ConQt {
protected:
    void SetUp() override { box = &korva::testing::sink(); }
    std::string leer(ui::Control& c, const std::string& tipo) {
        // Starts as "x" so that a read which left the value untouched would not pass for an empty
        // result.
        std::string v = "x";
        B_Controles::RecuperarValorControl(c, tipo, v);
        return v;
    }
    // Gives the titles in the order shown and clears the sink, so a second call in a row returns
    // an empty list.
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const auto& b : box->shown()) out.push_back(b.title);
        box->clear();
        return out;
    }
    ui::ScriptedSink* box = nullptr;
    F_FICHA form;
};

TEST_F(ControlesTest, FindsTheFormAPlainControlOrAnArrayMember) {
    ui::Control* c = nullptr;
    EXPECT_TRUE(B_Controles::booAsignarControl(form, "nada", 7, "FORM", c));
    EXPECT_EQ(c, &form);
    EXPECT_TRUE(B_Controles::booAsignarControl(form, "txtNombre", -1, "TEXTBOX", c));
    EXPECT_EQ(c, form.txtNombre);
    EXPECT_TRUE(B_Controles::booAsignarControl(form, "txt", 2, "CUSTOM_TEXTBOX", c));
    EXPECT_EQ(c, form.txt[2]);
    // Two different failures: a name that does not exist, and a plain control asked for as member
    // 0 of an array. Afterwards c must still point to the last control found.
    EXPECT_FALSE(B_Controles::booAsignarControl(form, "txtNo", -1, "TEXTBOX", c));
    EXPECT_FALSE(B_Controles::booAsignarControl(form, "txtNombre", 0, "TEXTBOX", c));
    EXPECT_EQ(c, form.txt[2]);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Asignar control", "Asignar control"}));
}

TEST_F(ControlesTest, ReadsAndWritesByTheTypeWord) {
    // The cases share controls and run in order. "abc" and "" expect "7" from the combo because
    // the case before them left that entry selected, so moving them changes the result.
    struct Caso {
        ui::Control* control;
        const char* tipo;
        const char* escrito;
        const char* leido;
    };
    const Caso casos[] = {
        {form.txtNombre, " textbox ", "  ab ", "ab"},
        {form.txt[0], "CUSTOM_TEXTBOX", " cd ", "cd"},
        {form.txtProvincia, "CUSTOM_SINO", "S", "S"},
        {form.chkActivo, "CHECK", "s", "S"},
        {form.chkActivo, "CHECK", "", "N"},
        {form.optModo, "OPTION", "", "S"},
        {form.optModo, "OPTION", "n", "N"},
        {form.cboTipo, "COMBO", "7", "7"},
        {form.cboTipo, "COMBO", "abc", "7"},
        {form.cboTipo, "COMBO", "", "7"},
        {form.cboTipo, "COMBO", "1", "1"},
        {form.lblEstado, "label", " Listo ", "Listo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + ":" + c.escrito);
        B_Controles::AsignarValorControl(*c.control, c.tipo, c.escrito);
        EXPECT_EQ(leer(*c.control, c.tipo), c.leido);
    }
    // The last combo case wrote "1", which is the data of entry 0; the lines below set the index
    // directly to test reading without writing.
    EXPECT_EQ(form.cboTipo->ListIndex(), 0);
    form.cboTipo->setListIndex(1);
    EXPECT_EQ(leer(*form.cboTipo, "COMBO"), "7");
    EXPECT_EQ(form.cboTipo->ListIndex(), 1);  // the first entry of data 7
    form.cboTipo->setListIndex(-1);
    EXPECT_EQ(leer(*form.cboTipo, "COMBO"), "");
    form.chkActivo->setValue(ui::vbGrayed);
    EXPECT_EQ(leer(*form.chkActivo, "CHECK"), "N");
    EXPECT_TRUE(titles().empty());
}

TEST_F(ControlesTest, RefusesWordsWithoutAValue) {
    // A button has a caption but no value, so one write and two reads of unhandled words give the
    // three boxes expected below.
    B_Controles::AsignarValorControl(*form.cmd, "BOTON", "x");
    EXPECT_EQ(leer(*form.cmd, "BOTON"), "");
    EXPECT_EQ(leer(form, "OTRO"), "");
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"Asignar Valor", "Recuperar Valor", "Recuperar Valor"}));
    B_Controles::AsignarDescripcionControl(*form.cmd, "boton", "&Aceptar");
    EXPECT_EQ(form.cmd->Caption(), "&Aceptar");
    // A text box takes no description: its text stays empty and no box appears, unlike the unknown
    // word "RARO" below.
    B_Controles::AsignarDescripcionControl(*form.txtNombre, "TEXTBOX", "no");
    EXPECT_EQ(form.txtNombre->Text(), "");
    EXPECT_TRUE(titles().empty());
    B_Controles::AsignarDescripcionControl(*form.txtNombre, "RARO", "no");
    // Looks at the sink directly because titles() would drop the message text; the check above has
    // just emptied it, so exactly one box is due.
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].text,
              "No se encuentra el tipo de control 'RARO' del control 'txtNombre'");
}

TEST_F(ControlesTest, SetsUpOnlyWhatEachWordTakes) {
    // The same arguments go to every control, so what differs afterwards comes from the type word
    // alone.
    auto iniciar = [&](ui::Control& c, const char* tipo) {
        B_Controles::InicializarControl(c, tipo, " der ", "importe", true, true, 12, "Ayuda", 2, 11,
                                        false, true, false, true, "-", "0");
    };
    iniciar(*form.txt[1], "CUSTOM_TEXTBOX");
    ctlTextBox& caja = *form.txt[1];
    EXPECT_EQ(caja.lngMaxLength(), 12);
    EXPECT_EQ(caja.strFormato(), "IMPORTE");
    EXPECT_EQ(caja.lngDecimales, 2);
    EXPECT_EQ(caja.lngNumeroMaximoDigitos, 11);
    EXPECT_EQ(caja.ToolTipText(), "Ayuda");
    EXPECT_EQ(caja.Alignment(), 1);
    EXPECT_FALSE(caja.booCualquierCaracter);
    EXPECT_TRUE(caja.booAlfabeticos && caja.booEspacios && !caja.booDigitos);
    EXPECT_EQ(caja.strProhibidos, "0");
    // Digits are accepted although booDigitos was passed as false, so the flags alone do not
    // settle this list.
    EXPECT_EQ(caja.strCaracteresAceptados(), "0123456789,.-");

    iniciar(*form.txtNombre, "TEXTBOX");
    EXPECT_EQ(form.txtNombre->MaxLength(), 12);
    EXPECT_EQ(form.txtNombre->Alignment(), 1);
    iniciar(*form.txtProvincia, "textbox");  // not recognised: only the tool tip
    EXPECT_EQ(form.txtProvincia->MaxLength(), 0);
    EXPECT_EQ(form.txtProvincia->ToolTipText(), "Ayuda");
    iniciar(*form.lblEstado, "LABEL");
    EXPECT_EQ(form.lblEstado->ToolTipText(), "Ayuda");
    EXPECT_TRUE(titles().empty());
    // For a form the tool tip is the only thing the set-up attempts, and that step gives the
    // single box.
    iniciar(form, "FORM");
    EXPECT_EQ(titles(), std::vector<std::string>{"Inicializar Control"});
    EXPECT_EQ(B_Controles::intCodigoAlineacion(" cen"), 2);
    EXPECT_EQ(B_Controles::intCodigoAlineacion(""), 0);
}

}  // namespace
}  // namespace korva

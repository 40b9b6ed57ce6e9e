// The field edit dialog: its captions from the import manager's message table and the two
// numeric boxes.
#include "intake/F_MOD_CAMPO.h"

#include <gtest/gtest.h>

#include "intake/intake_testing.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "testing/support.h"

namespace korva {
namespace {

// Drives the dialog against a manager loaded from a small import database that SetUp builds in a
// temporary folder. The message rows go in first, then the manager loads them, and the dialog gets
// its manager before it is shown, so that the texts are at hand when the window loads. The tests
// read the controls and call their handlers directly.
class ModCampoTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        const std::string bdl = intake_test::crearBDImportacion(dir.str());
        auto bd = platform::db::OpenDatabase(bdl);
        bd->Execute(
            "INSERT INTO IMPORTACION_MENSAJES VALUES ('M_REGISTRO', 'Registro:', 'Erregistroa:'), "
            "('M_CAMPO', 'Campo:', 'Eremua:'), ('M_POSICION_INICIAL', 'Inicio:', 'Hasiera:'), "
            "('M_AVISO_POSICION', 'Aviso', 'Oharra'), ('M_LONGITUD', 'Longitud:', 'Luzera:'), "
            "('M_AVISO_LONGITUD', 'Fija', 'Finkoa'), ('M_ACEPTAR', '&Aceptar', '&Onartu')");
        bd->Close();
        // Has to come before booInicializar, which hands the language to the message table. With
        // "E" the third value of each row above is used, so M_REGISTRO reads "Erregistroa:".
        gestor.strIdioma = "E";
        ASSERT_TRUE(gestor.booInicializar(bdl));
        sink = &korva::testing::sink();
        ventana = std::make_unique<F_MOD_CAMPO>();
        ventana->objGestorImportacion = &gestor;
        ventana->Show(platform::ui::vbModeless);
    }
    korva::testing::TempDir dir;
    // Declared before the dialog, which holds a plain pointer to it: members are destroyed in
    // reverse order, so the dialog goes first.
    clsGesImportacion gestor;
    platform::ui::ScriptedSink* sink = nullptr;
    std::unique_ptr<F_MOD_CAMPO> ventana;
};

TEST_F(ModCampoTest, CaptionsComeFromTheMessageTableInTheLanguage) {
    EXPECT_EQ(ventana->control("lbl", 0).Caption(), "Erregistroa:");
    EXPECT_EQ(ventana->control("lbl", 6).Caption(), "Finkoa");
    EXPECT_EQ(ventana->control("cmd", 0).Caption(), "&Onartu");
    EXPECT_EQ(ventana->control("cmd", 1).Caption(), "eus:M_CANCELAR");
    EXPECT_EQ(ventana->control("lblDato", 3).Caption(), "Cantidad");  // no code of its own
    // The one code missing from the table: the table's own not-found box, and (the import
    // manager's build of 14.103) an empty caption.
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_NE(sink->shown()[0].text.find("M_LONGITUD_MAXIMA"), std::string::npos);
    EXPECT_EQ(ventana->control("lbl", 5).Caption(), "");
}

TEST_F(ModCampoTest, LeavingABoxLeavesTheNumberItsTextBeginsWith) {
    // Each pair is the text typed and the text expected once the focus leaves. Blanks in front are
    // dropped, and a text that begins with no number becomes 0.
    const std::pair<const char*, const char*> casos[] = {
        {"12abc", "12"}, {"abc", "0"}, {"", "0"}, {" 7", "7"}, {"3.5x", "3.5"}};
    for (const auto& [entrada, salida] : casos) {
        SCOPED_TRACE(entrada);
        for (int32_t i = 0; i < 2; ++i) {
            auto& t = ventana->control("txt", i);
            t.setText(entrada);
            t.onLostFocus();
            EXPECT_EQ(t.Text(), salida);
        }
    }
}

}  // namespace
}  // namespace korva

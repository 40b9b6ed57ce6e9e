/*
 * Tests that the definitions loaded from DEFINICIONES_PAN put the right captions on a form for
 * each language, and that rows which cannot be applied do not stop the others.
 */
#include "screens/clsDefinicionPantalla.h"

#include <gtest/gtest.h>

#include "screens/screens_testing.h"

namespace korva {
namespace {

using screens_test::F_FICHA;
using screens_test::ScreensTest;

class CaptionsTest : public ScreensTest {
protected:
    // Looks the definition up in the loaded collection, so cargarPantallas has to succeed first.
    clsDefinicionPantalla& definicion() {
        return *pantallas.Definiciones->Item("F_FICHA").as<clsDefinicionPantalla>();
    }
    F_FICHA form;
};

TEST_F(CaptionsTest, AppliesTheCaptionsOfTheLanguage) {
    ASSERT_TRUE(cargarPantallas());
    struct Caso {
        const char* idioma;
        const char* titulo;
        const char* boton;
        const char* marco;
    };
    // Only "E" exactly gives Basque. The frame's Basque caption is expected empty, so there is no
    // falling back on the Spanish text.
    const Caso casos[] = {{"E", "Fitxa", "&Onartu", ""},
                          {"e", "Ficha", "&Aceptar", "Datos"},
                          {"EUS", "Ficha", "&Aceptar", "Datos"},
                          {"", "Ficha", "&Aceptar", "Datos"}};
    // The form is shared by the cases and "E" comes first, so the Spanish case after it must
    // overwrite the Basque captions.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        definicion().booInicializarPantalla(form, c.idioma, false);
        EXPECT_EQ(form.Caption(), c.titulo);
        EXPECT_EQ(form.cmd->Caption(), c.boton);
        EXPECT_EQ(form.fraDatos->Caption(), c.marco);
        EXPECT_EQ(form.txtNombre->Text(), "");  // a text box takes no caption
    }
    EXPECT_TRUE(boxes().empty());
}

class CaptionsBadRowTest : public CaptionsTest {
protected:
    // Leaves cmd with a single row whose INDICE is empty, and adds a row for chkActivo, which is
    // no array, also without index.
    std::string extraSQL() const override {
        return "DELETE FROM DEFINICIONES_PAN WHERE CONTROL = 'cmd'; "
               "INSERT INTO DEFINICIONES_PAN VALUES ('F_FICHA', 'chkActivo', '', 'x', 'x', "
               "'CHECK'), ('F_FICHA', 'cmd', '', 'Botón', 'Botoia', 'BOTON')";
    }
};

TEST_F(CaptionsBadRowTest, AnEmptyIndexNamesArrayMemberZeroAndBadRowsAreSkipped) {
    ASSERT_TRUE(cargarPantallas());
    definicion().booInicializarPantalla(form, "C", true);
    EXPECT_EQ(form.cmd->Caption(), "Botón");         // the later row, member 0 of the array
    EXPECT_EQ(form.chkActivo->Caption(), "Activo");  // the row without index failed
    EXPECT_EQ(form.lblEstado->Caption(), "Estado");
    // The index read as 0 fails on the plain check box and gives one box. Rows come in order of
    // CONTROL, so cmd and lblEstado, captioned after chkActivo, show that the loop went on.
    EXPECT_EQ(boxes(), std::vector<std::string>{"Asignar control|Object not an array"});
}

}  // namespace
}  // namespace korva

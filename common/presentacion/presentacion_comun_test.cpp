// The filing manager's builds of the common helpers: the year window, the settings and
// program-start utilities, the object store and the control manager.
#include <gtest/gtest.h>

#include "common/presentacion/B_Utilidades_Comun.h"
#include "common/presentacion/clsManejadorControles.h"
#include "common/presentacion/clsMiniGesObj.h"
#include "common/presentacion/clsValFecha.h"
#include "platform/core/date.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
namespace util = presentacion::B_Utilidades_Comun;

// Fixes the platform clock at 1 June of the given year while the object lives. The destructor
// hands over an empty function, so the lambda with the fixed year does not outlast its block.
class RelojFijo {
public:
    explicit RelojFijo(int32_t ano) {
        platform::setClock([ano] { return platform::Date::fromParts(ano, 6, 1); });
    }
    ~RelojFijo() { platform::setClock({}); }
};

TEST(PresentacionValFecha, YearWindowComparesWithTheReferenceYear) {
    struct Caso {
        int32_t reloj;
        const char* fecha;
        int32_t ano;
        bool valida;
    };
    // With the clock at 2008 the pivot is 2008 % 2000 = 8: 08 is not above 8 and stays in 2008,
    // while 09 is above it and becomes 1909. 29/02/00 also tests the century, because 2000 was a
    // leap year and 1900 was not. Three-digit years turn between 499, read as 2499, and 500, read
    // as 1500. With the clock at 1999 the expected turn lies between 20 and 21.
    const Caso casos[] = {
        {2008, "15/06/08", 2008, true}, {2008, "15/06/09", 1909, true},
        {2008, "15/06/50", 1950, true}, {2008, "29/02/00", 2000, true},
        {2008, "1/1/8", 2008, true},    {2008, "1/1/499", 2499, true},
        {2008, "1/1/500", 1500, true},  {2008, "1/1/1777", 1777, true},
        {1999, "1/1/20", 2020, true},   {1999, "1/1/21", 1921, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.fecha) + " @" + std::to_string(c.reloj));
        // The clock is set before the validator is built, so the row's year applies whether the
        // validator reads it on construction or when the value is assigned.
        RelojFijo reloj(c.reloj);
        presentacion::clsValFecha v;
        v.strValor(c.fecha);
        EXPECT_EQ(v.intAno_con_siglo(), c.ano);
        EXPECT_EQ(v.booVal_Correcto(), c.valida);
    }
    // The common validator still gives 2009 for the year after the reference.
    RelojFijo reloj(2008);
    // Inside korva the unqualified name finds the base class, not the presentacion one. Its pivot
    // for 2008 is 9, and 09 is not above 9.
    clsValFecha comun;
    comun.strValor("15/06/09");
    EXPECT_EQ(comun.intAno_con_siglo(), 2009);
}

// Points KORVA_WINDIR at a temporary folder, so that "($WINDIR)" in these tests leads there and
// not to a real system folder. The message boxes go to the scripted sink, where the tests count
// them and read their titles.
class PresentacionUtilidades : public ::testing::Test {
protected:
    void SetUp() override {
        box = &korva::testing::sink();
        setenv("KORVA_WINDIR", dir.str().c_str(), 1);
    }
    korva::testing::TempDir dir;
    ui::ScriptedSink* box = nullptr;
};

TEST_F(PresentacionUtilidades, SettingsPaths) {
    struct Caso {
        const char* carpeta;
        const char* fichero;
        std::string ruta;
    };
    // The placeholder counts only when it is the whole folder, blanks and letter case aside, so
    // "x($WINDIR)" stays as literal text. A blank folder gives "/KVO.INI" here, while
    // varRutaFichero in desk takes the current folder.
    const Caso casos[] = {
        {"/datos", "KVO.INI", "/datos/KVO.INI"},
        {"/datos/", " KVO.INI ", "/datos/KVO.INI"},
        {" ($windir) ", "KVO.INI", dir.str() + "/KVO.INI"},
        {"x($WINDIR)", "KVO.INI", "x($WINDIR)/KVO.INI"},
        {"  ", "KVO.INI", "/KVO.INI"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.carpeta);
        EXPECT_EQ(util::RutaFicheroINI(c.carpeta, c.fichero).toString(), c.ruta);
    }
    EXPECT_EQ(util::strIzquierda("abc", 0), "");
    EXPECT_EQ(util::strIzquierda("abc", -2), "");
    EXPECT_EQ(util::strIzquierda("abc", 9), "abc");
}

TEST_F(PresentacionUtilidades, SettingsKeysRoundTripWithDefaults) {
    // This reading has to come before the first write: it covers the default for a file that does
    // not exist yet.
    EXPECT_EQ(util::strLeerINI("($WINDIR)", "KVO.INI", "S", "K", "def"), "def");
    util::EscribirINI("($WINDIR)", "KVO.INI", "S", "K", "valor");
    // Section and key were written in upper case and are found in lower case.
    EXPECT_EQ(util::strLeerINI("($WINDIR)", "KVO.INI", "s", "k", "def"), "valor");
    util::EscribirINI("($WINDIR)", "KVO.INI", "S", "Largo", std::string(1500, 'x'));
    // 1500 characters were written; the reading stops at 1023.
    EXPECT_EQ(util::strLeerINI("($WINDIR)", "KVO.INI", "S", "Largo", "").size(), 1023u);
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(PresentacionUtilidades, ProgramStartReportsTheExitStatus) {
    // -5 lies outside the 0 to 255 that a process can return, so finding it again proves that a
    // blank program name leaves the output untouched.
    int32_t codigo = -5;
    EXPECT_TRUE(util::booLanzarProceso("  ", {}, true, 1, &codigo));
    EXPECT_EQ(codigo, -5);  // nothing started
    EXPECT_TRUE(util::booLanzarProceso("/bin/sh", {"-c", "exit 0"}, true, 1, &codigo));
    EXPECT_EQ(codigo, 0);
    // A program that ran and ended with 3 gives false but shows no box. The box is kept for a
    // program that could not be started, as in the last case below.
    EXPECT_FALSE(util::booLanzarProceso("/bin/sh", {"-c", "exit 3"}, true, 1, &codigo));
    EXPECT_EQ(codigo, 3);
    EXPECT_TRUE(box->shown().empty());
    // The wait really waits: the file exists once the call is back.
    const std::string marca = dir.str() + "/hecho";
    // The sleep holds the file back for 0.2 seconds, so a call that returned at once would find it
    // missing. The status pointer is left out here, which is allowed.
    EXPECT_TRUE(
        util::booLanzarProceso("/bin/sh", {"-c", "sleep 0.2; touch '" + marca + "'"}, true, 1));
    EXPECT_TRUE(std::filesystem::exists(marca));

    EXPECT_FALSE(util::booLanzarProceso(dir.str() + "/no_existe", {}, true, 1, &codigo));
    // Asserted rather than expected, because the next line indexes the first box.
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "booLanzarProceso");
}

TEST(PresentacionMiniGesObj, FlagDefaultsAndSeparators) {
    korva::testing::sink();
    presentacion::clsMiniGesObj s;
    ASSERT_TRUE(s.booAgregarObjeto("obj", "Objeto"));
    // The object was registered as "obj" and is addressed as "OBJ": names match in any letter
    // case.
    EXPECT_TRUE(s.booAgregarPropiedad("OBJ", "a", "A", "BOO", false, "True"));
    EXPECT_TRUE(s.booAgregarPropiedad("OBJ", "b", "B", "LNG", false, "", "", ""));
    EXPECT_TRUE(s.booAgregarPropiedad("OBJ", "c", "C", "STR", false, " x "));
    platform::Collection valores;
    // Fills valores from the properties declared so far: A takes its default "True", B has an
    // empty default and reads as 0, and C keeps its blanks. D and E are declared later and are
    // asked only for their separators.
    ASSERT_TRUE(s.booCrearObjeto("obj", valores));
    EXPECT_TRUE(s.booValor(valores, "OBJ", "A"));
    EXPECT_EQ(s.lngValor(valores, "OBJ", "B"), 0);
    EXPECT_EQ(s.strValor(valores, "OBJ", "C"), " x ");
    // Without a separator, or with an empty one, it is "'" whatever the type; a blank is kept.
    EXPECT_TRUE(s.booAgregarPropiedad("OBJ", "d", "D", "LNG", false, "1"));
    EXPECT_TRUE(s.booAgregarPropiedad("OBJ", "e", "E", "CUR", false, "", "", " "));
    EXPECT_EQ(s.strPropiedadSeparadorBD("OBJ", "A"), "'");
    EXPECT_EQ(s.strPropiedadSeparadorBD("OBJ", "B"), "'");
    EXPECT_EQ(s.strPropiedadSeparadorBD("OBJ", "C"), "'");
    EXPECT_EQ(s.strPropiedadSeparadorBD("OBJ", "D"), "'");
    EXPECT_EQ(s.strPropiedadSeparadorBD("OBJ", "E"), " ");
    EXPECT_EQ(s.strPropiedadCampoBD("OBJ", "B"), "B");
    s.lngValor(valores, "OBJ", "B", 7);
    EXPECT_EQ(s.lngValor(valores, "OBJ", "B"), 7);
    // Positions count from 1, so Count() is the last one. B was declared between A and C, so
    // finding it there shows that the write moved it.
    EXPECT_EQ(valores.Key(valores.Count()), "B");  // a write puts the item last
}

TEST(PresentacionManejador, DefaultsToTheLibrarySettingsFileAndStretches) {
    // Qt needs its application object before the first widget is built, so this comes before the
    // form and its controls.
    korva::testing::ensureQtApp();
    korva::testing::sink();
    presentacion::clsManejadorControles m;
    EXPECT_EQ(m.strFicheroConfiguracion, platform::fs::userSettingsFile("Korva_Dispatch.INI"));
    ui::Form frm("frm");
    frm.setWidth(9000);
    frm.setHeight(6000);
    auto& lista = frm.add<ui::ListBox>("lst");
    lista.Move(100, 100, 3000, 2000);
    // The form is registered while it is still 9000 wide, which gives Resize a width to measure
    // the growth from. The form then grows by 300, and the divisor 2 passes half of that to the
    // list: 3000 + 150 = 3150.
    m.InicializarFormularioNormal(frm);
    m.AsignarControlAdaptable(lista, true, false, false, false, 2);
    frm.setWidth(9300);
    m.Resize(frm);
    EXPECT_NEAR(lista.Width(), 3150, 15);
}

// A remembered control whose value cannot be read writes back what was read from the file,
// or the default; the records after it in the pass are not written.
TEST(PresentacionManejador, AValueThatCannotBeReadWritesBackTheOneRead) {
    korva::testing::ensureQtApp();
    auto& boxes = korva::testing::sink();
    korva::testing::TempDir dir;
    const std::string ini = dir.str() + "/recuerdos.ini";
    platform::ini::writeString(ini, "S", "Guardada", "del fichero");
    presentacion::clsManejadorControles m(ini);
    ui::Form frm("frm");
    auto& marco = frm.add<ui::Timer>("timSinValor");  // a timer has no value to read
    auto& otroMarco = frm.add<ui::Timer>("timOtro");
    auto& texto = frm.add<ui::TextBox>("txtDespues");
    texto.setText("nuevo");
    m.InicializarFormularioNormal(frm);
    // The order of these calls matters: the text box comes after the two timers, so its record is
    // one of those that a failed reading leaves unwritten.
    m.AsignarControlConMemoria(marco, "S", "SinClave", "por defecto");
    m.AsignarControlConMemoria(otroMarco, "S", "Guardada", "otro defecto");
    m.AsignarControlConMemoria(texto, "S", "Despues", "");
    // Drops any box shown during the set-up, so that the first one found below comes from the
    // saving.
    boxes.clear();
    m.GuardarControlesConMemoria(frm);
    EXPECT_EQ(platform::ini::readString(ini, "S", "SinClave", "?"), "por defecto");
    // The key already held this text, so it reads the same whether rewritten or left alone; "otro
    // defecto" would mean that the default had replaced the stored value.
    EXPECT_EQ(platform::ini::readString(ini, "S", "Guardada", "?"), "del fichero");
    // The "?" is the default of this reading and shows that the key is absent, which an empty
    // default could not tell from an empty value.
    EXPECT_EQ(platform::ini::readString(ini, "S", "Despues", "?"), "?");
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown()[0].title, "Guardar Controles con Memoria");
    boxes.clear();
}

}  // namespace
}  // namespace korva

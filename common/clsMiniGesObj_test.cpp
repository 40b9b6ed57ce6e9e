/*
 * Tests the object store by defining a small object, working on instances of it and comparing both
 * the answers and the exact boxes shown. The fixture covers the common build with four properties,
 * one of each type; the last test stands apart and covers the build in maindesk, whose rules for
 * flags and separators differ. The boxes go to a shared scripted sink, so a test that counts them
 * depends on the sink having been cleared beforehand.
 */
#include "common/clsMiniGesObj.h"

#include <gtest/gtest.h>

#include "common/maindesk/clsMiniGesObj.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::Currency;
namespace ui = platform::ui;

// Each test gets a fresh store holding OBJ1, with its properties in the order STRNOMBRE, LNGINDEX,
// CURIMPORTE, BOOACTIVO. Several tests rely on that order and on the count of four.
class clsMiniGesObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        box = &testing::sink();
        // The stray blanks and mixed case here and in " LNG " and "str" are deliberate: later
        // tests find everything under trimmed, upper-case names.
        ASSERT_TRUE(s.booAgregarObjeto(" obj1 ", "Registro", "TABLA1"));
        ASSERT_TRUE(s.booAgregarPropiedad("OBJ1", "strNombre", " Nombre ", "str", true, ""));
        ASSERT_TRUE(s.booAgregarPropiedad("OBJ1", "lngIndex", "Índice", " LNG ", false, "-1"));
        ASSERT_TRUE(
            s.booAgregarPropiedad("OBJ1", "curImporte", "Importe", "CUR", true, "", "IMPORTE_BD"));
        ASSERT_TRUE(s.booAgregarPropiedad("OBJ1", "booActivo", "Activo", "BOO", true, " x "));
        // Each test starts from an empty list, so its counts cover only the boxes it causes
        // itself.
        box->clear();
    }
    // The boxes shown so far, as "title|text".
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : box->shown()) out.push_back(b.title + "|" + b.text);
        return out;
    }
    clsMiniGesObj s;
    ui::ScriptedSink* box = nullptr;
};

TEST_F(clsMiniGesObjTest, DefinitionsKeepNamesTypesDefaultsAndSeparators) {
    EXPECT_EQ(s.strObjetoTabla("obj1"), "TABLA1");
    EXPECT_EQ(s.strPropiedadDescripcion("OBJ1", "STRNOMBRE"), "Nombre");
    EXPECT_EQ(s.strPropiedadTipo("OBJ1", "lngindex"), "LNG");
    EXPECT_EQ(s.strPropiedadValorDefecto("OBJ1", "LNGINDEX"), "-1");
    EXPECT_EQ(s.strPropiedadValorDefecto("OBJ1", "CURIMPORTE"), "0");
    EXPECT_EQ(s.strPropiedadValorDefecto("OBJ1", "BOOACTIVO"), "True");
    EXPECT_EQ(s.strPropiedadCampoBD("OBJ1", "LNGINDEX"), "LNGINDEX");
    EXPECT_EQ(s.strPropiedadCampoBD("OBJ1", "CURIMPORTE"), "IMPORTE_BD");
    EXPECT_EQ(s.booPropiedadObligatorio("OBJ1", "STRNOMBRE"), "True");
    // Separators by type when none is given; an explicit empty one stays empty.
    EXPECT_EQ(s.strPropiedadSeparadorBD("OBJ1", "STRNOMBRE"), "'");
    EXPECT_EQ(s.strPropiedadSeparadorBD("OBJ1", "LNGINDEX"), "");
    EXPECT_EQ(s.strPropiedadSeparadorBD("OBJ1", "BOOACTIVO"), "'");
    // Both trailing arguments are passed as empty: the column then falls back to the property
    // name, while the empty separator is kept.
    ASSERT_TRUE(s.booAgregarPropiedad("OBJ1", "strVacio", "", "STR", false, " a ", "", ""));
    EXPECT_EQ(s.strPropiedadSeparadorBD("OBJ1", "STRVACIO"), "");
    EXPECT_EQ(s.strPropiedadValorDefecto("OBJ1", "STRVACIO"), " a ");
    EXPECT_TRUE(box->shown().empty());
    // The definition readers take names as passed: a blank in front misses.
    EXPECT_EQ(s.strObjetoTabla(" OBJ1"), "");
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Tabla del objeto");
}

struct BoolDefault {
    const char* text;
    bool value;
};
// "SI" shows that the whole text must match and not just its first letter; "1" and "True" show
// that ordinary flag texts count as false in this build.
const BoolDefault kBoolDefaults[] = {{"s", true},  {" X ", true},   {"S", true}, {"SI", false},
                                     {"1", false}, {"True", false}, {"", false}};

TEST_F(clsMiniGesObjTest, FlagDefaultsAreSOrX) {
    int n = 0;
    for (const auto& c : kBoolDefaults) {
        SCOPED_TRACE(c.text);
        // A new name each round, B0 to B6, because a repeated property would be refused.
        std::string prop = "B" + std::to_string(n++);
        ASSERT_TRUE(s.booAgregarPropiedad("OBJ1", prop, "", "BOO", false, c.text));
        Collection v;
        ASSERT_TRUE(s.booCrearObjeto("OBJ1", v));
        EXPECT_EQ(s.booValor(v, "OBJ1", prop), c.value);
    }
}

TEST_F(clsMiniGesObjTest, RefusedDefinitionsChangeNothing) {
    // Differs from OBJ1 only in case, so it is a duplicate, and the first description must
    // survive.
    EXPECT_FALSE(s.booAgregarObjeto("Obj1", "otra"));
    EXPECT_EQ(s.colObjetos()->Item("OBJ1").toCollection()->Item("OBJ_DESCRIPCION").toString(),
              "Registro");
    EXPECT_FALSE(s.booAgregarPropiedad("nada", "prop", "", "STR", false, ""));
    EXPECT_FALSE(s.booAgregarPropiedad("OBJ1", "x", "", " txt ", false, ""));
    // Two ways for a conversion to fail: text that is no number, and 99999999999, which is above
    // the 32-bit limit of 2147483647.
    EXPECT_FALSE(s.booAgregarPropiedad("OBJ1", "lngMal", "", "LNG", false, "doce"));
    EXPECT_FALSE(s.booAgregarPropiedad("OBJ1", "lngEnorme", "", "LNG", false, "99999999999"));
    EXPECT_FALSE(s.booAgregarPropiedad("OBJ1", "STRNOMBRE", "otra vez", "STR", false, ""));
    auto b = boxes();
    // Six refusals give seven boxes, because the unknown object NADA shows the lookup error and
    // then the notice.
    ASSERT_EQ(b.size(), 7u);
    EXPECT_EQ(b[0].substr(0, 15), "Agregar Objeto|");
    EXPECT_EQ(b[1].substr(0, 18), "Agregar Propiedad|");
    EXPECT_EQ(b[2], "|Antes de agregar la propiedad 'PROP', debe crear el objeto 'NADA'.");
    EXPECT_EQ(b[3], "|La propiedad 'X' tiene un tipo desconocido: 'TXT'.");
    EXPECT_EQ(b[4].substr(0, 18), "Agregar Propiedad|");
    EXPECT_EQ(b[5].substr(0, 18), "Agregar Propiedad|");
    EXPECT_EQ(b[6].substr(0, 18), "Agregar Propiedad|");
    EXPECT_EQ(s.colPropiedades("OBJ1")->Count(), 4);
    EXPECT_EQ(s.strPropiedadDescripcion("OBJ1", "STRNOMBRE"), "Nombre");
}

TEST_F(clsMiniGesObjTest, InstancesAreMadeWithDefaultsAndTypedValues) {
    Collection v;
    // A leftover item that booCrearObjeto must clear, or the count below would be 5.
    v.Add("resto");
    ASSERT_TRUE(s.booCrearObjeto(" obj1", v));
    ASSERT_EQ(v.Count(), 4);
    EXPECT_EQ(v.Key(1), "STRNOMBRE");
    EXPECT_EQ(v.Item(2).toLong(), -1);
    s.strValor(v, "obj1", "strNombre", " Ana O'Neil ");
    // The item was first of four; a write removes it and adds it again, so it moves to position 4.
    EXPECT_EQ(v.Key(4), "STRNOMBRE");  // a written item stands last
    // A plain read keeps the outer blanks; only the SQL form below trims them and doubles the
    // quote.
    EXPECT_EQ(s.strValor(v, "OBJ1", "STRNOMBRE"), " Ana O'Neil ");
    EXPECT_EQ(s.strValorSQL(v, "OBJ1", "STRNOMBRE"), "Ana O''Neil");
    s.curValor(v, "OBJ1", "curImporte", Currency::parse("-1234.5"));
    EXPECT_EQ(s.curValor(v, "OBJ1", "CURIMPORTE"), Currency::parse("-1234.5"));
    EXPECT_EQ(s.strValorSQL(v, "OBJ1", "CURIMPORTE"), "-1234.5");
    s.booValor(v, "OBJ1", "booActivo", false);
    EXPECT_EQ(s.strValorSQL(v, "OBJ1", "BOOACTIVO"), "");
    s.lngValor(v, "OBJ1", "lngIndex", 7);
    EXPECT_EQ(s.strValorSQL(v, "OBJ1", "LNGINDEX"), "7");
    EXPECT_TRUE(box->shown().empty());

    // The failed call still empties v, and it shows two boxes: the lookup error and the notice.
    EXPECT_FALSE(s.booCrearObjeto("OTRO", v));
    EXPECT_EQ(v.Count(), 0);
    auto b = boxes();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].substr(0, 13), "Crear Objeto|");
    EXPECT_EQ(b[1], "|No se encuentra la definición del objeto 'OTRO'");
}

TEST_F(clsMiniGesObjTest, TypeChecksRefuseWrongKindsAndMissingItems) {
    Collection v;
    ASSERT_TRUE(s.booCrearObjeto("OBJ1", v));
    // A wrong type is refused on writing and on reading with one box each, and the text stays at
    // its empty default.
    s.lngValor(v, "OBJ1", "strNombre", 5);
    EXPECT_EQ(s.lngValor(v, "OBJ1", "strNombre"), 0);
    EXPECT_EQ(s.strValor(v, "OBJ1", "STRNOMBRE"), "");
    s.strValor(v, "NADA", "strNombre", "x");
    s.strValor(v, "OBJ1", "strOtro", "x");
    v.Remove("LNGINDEX");
    EXPECT_EQ(s.lngValor(v, "OBJ1", "LNGINDEX"), 0);
    // Writing does not bring back a removed item: it fails and the property stays absent.
    s.lngValor(v, "OBJ1", "LNGINDEX", 3);
    EXPECT_FALSE(v.Exists("LNGINDEX"));
    auto b = boxes();
    // Two boxes come from the type mismatches, and two from each of the four lookups that fail:
    // object NADA, property STROTRO, and the read and the write of the removed item.
    ASSERT_EQ(b.size(), 10u);
    const std::string tipo =
        "|El tipo de la propiedad 'STRNOMBRE' del objeto 'OBJ1' es 'STR' pretende utilizarla "
        "como 'LNG'";
    EXPECT_EQ(b[0], tipo);
    EXPECT_EQ(b[1], tipo);
    EXPECT_EQ(b[2].substr(0, 14), "Tipo Correcto|");
    EXPECT_EQ(b[3], "|El objeto 'NADA' no se encuentra definido.");
    EXPECT_EQ(b[5], "|La propiedad 'STROTRO' del objeto 'OBJ1' no se encuentra definida.");
    EXPECT_EQ(b[6].substr(0, 21), "Property get lngValor");
    EXPECT_EQ(b[7], "|No se encuentra la propiedad 'LNGINDEX' del objeto 'OBJ1'.");
    EXPECT_EQ(b[8].substr(0, 21), "Property Let lngValor");
    EXPECT_EQ(b[9], b[7]);
}

TEST_F(clsMiniGesObjTest, MandatoryDataAndErrors) {
    Collection v, errores;
    ASSERT_TRUE(s.booCrearObjeto("OBJ1", v));
    // Blanks alone count as missing, since validation trims the text.
    s.strValor(v, "OBJ1", "strNombre", "   ");
    // An old entry, which validation must clear before it adds its own.
    errores.Add("de antes");
    // The flag is never missing; the text and the amount are.
    EXPECT_FALSE(s.booValidarDatosObligatorios("OBJ1", v, errores));
    ASSERT_EQ(errores.Count(), 2);
    // STRNOMBRE comes first although the write above moved its value to the end of v: the errors
    // follow the order of the definition.
    auto e = errores.Item(1).toCollection();
    EXPECT_EQ(e->Item("CAMPO").toString(), "STRNOMBRE");
    EXPECT_EQ(e->Item("DESCRIPCION").toString(), "Nombre");
    EXPECT_EQ(e->Item("ERROR").toString(), "Falta dato obligatorio.");
    EXPECT_EQ(errores.Item(2).toCollection()->Item("CAMPO").toString(), "CURIMPORTE");
    s.MostrarError("Validar", *e);
    s.strValor(v, "OBJ1", "strNombre", "Ana");
    // A fraction below one is still data; only an amount of zero is missing.
    s.curValor(v, "OBJ1", "curImporte", Currency::parse("0.5"));
    EXPECT_TRUE(s.booValidarDatosObligatorios("OBJ1", v, errores));
    EXPECT_EQ(errores.Count(), 0);
    // An object that is not defined is refused, not passed as having no missing data.
    EXPECT_FALSE(s.booValidarDatosObligatorios("NADA", v, errores));
    EXPECT_EQ(errores.Count(), 0);
    // With an empty description the box has no field line, just the error.
    Collection sinDescripcion;
    sinDescripcion.Add("X", "CAMPO");
    sinDescripcion.Add("", "DESCRIPCION");
    sinDescripcion.Add("Mal", "ERROR");
    s.MostrarError("Otro", sinDescripcion);
    auto b = boxes();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0], "Validar|Campo: Nombre\r\nError: Falta dato obligatorio.");
    EXPECT_EQ(b[1].substr(0, 23), "Obtener colPropiedades|");
    EXPECT_EQ(b[2], "Otro|Error: Mal");
}

TEST_F(clsMiniGesObjTest, PossibleValuesAndPropertyLists) {
    EXPECT_TRUE(s.booAgregarValorPosible("OBJ1", "STRNOMBRE", "A", "Alfa"));
    // Codes differing only in case collide, so the first value stays alone in the list.
    EXPECT_FALSE(s.booAgregarValorPosible("OBJ1", "STRNOMBRE", "a", "Otra"));
    EXPECT_EQ(s.colValoresPosibles("OBJ1", "STRNOMBRE")->Count(), 1);
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].text.substr(0, 26), "Agregar Valor  (a,Otra).\r\n");
    auto lista = s.colPropiedades("OBJ1");
    EXPECT_EQ(lista->Item(1).toString(), "STRNOMBRE");
    // Clearing the returned list must not touch the definitions, as the count of four confirms.
    lista->Clear();
    EXPECT_EQ(s.colPropiedades("OBJ1")->Count(), 4);
}

// The main program's build: flags read as flags, "'" for an empty separator, the caller's
// variables receiving column and separator, readers through colPropiedades.
TEST(clsMiniGesObjPrincipal, DefinesPropertiesItsOwnWay) {
    auto& box = testing::sink();
    maindesk::clsMiniGesObj s;
    ASSERT_TRUE(s.booAgregarObjeto("OBJ2", "Con memoria"));
    std::string campo, separador;
    ASSERT_TRUE(
        s.booAgregarPropiedad("OBJ2", "lngIndex", "Índice", "lng", true, "", campo, separador));
    // Both variables went in empty and come back filled. The quote is chosen although the type is
    // "LNG", where the common build would keep the empty separator.
    EXPECT_EQ(campo, "LNGINDEX");
    EXPECT_EQ(separador, "'");
    ASSERT_TRUE(s.booAgregarPropiedad("OBJ2", "booUno", "", "BOO", false, ""));
    ASSERT_TRUE(s.booAgregarPropiedad("OBJ2", "booDos", "", "BOO", false, "True"));
    // "S" is refused here although the common build takes it as true. Together with the duplicate
    // below, three properties remain.
    EXPECT_FALSE(s.booAgregarPropiedad("OBJ2", "booTres", "", "BOO", false, "S"));
    EXPECT_FALSE(s.booAgregarPropiedad("OBJ2", "lngIndex", "", "LNG", false, "1"));
    Collection v;
    ASSERT_TRUE(s.booCrearObjeto("OBJ2", v));
    EXPECT_EQ(v.Count(), 3);
    EXPECT_EQ(s.lngValor(v, "OBJ2", "LNGINDEX"), 0);
    EXPECT_FALSE(s.booValor(v, "OBJ2", "BOOUNO"));
    EXPECT_TRUE(s.booValor(v, "OBJ2", "BOODOS"));
    EXPECT_EQ(s.strPropiedadTipo("OBJ2", "LNGINDEX"), "LNG");
    // LNGINDEX was defined first, so position 1 finds it.
    EXPECT_EQ(s.strPropiedadTipo("OBJ2", 1), "LNG");  // by position too
    EXPECT_TRUE(s.booPropiedadObligatorio("OBJ2", "LNGINDEX"));
    EXPECT_EQ(s.strPropiedadSeparadorBD("OBJ2", "BOOUNO"), "'");
    // In this build colPropiedades gives the definitions under their names, not a plain list of
    // names as in the common build.
    ASSERT_EQ(s.colPropiedades("OBJ2")->Item("BOODOS").toCollection()->Item("PR_TIPO").toString(),
              "BOO");
    // Drops the boxes of the two refused properties so that the count below starts at zero.
    box.clear();
    EXPECT_EQ(s.strPropiedadTipo("OBJ2", "NADA"), "");
    EXPECT_EQ(s.strPropiedadTipo("OTRO", "LNGINDEX"), "");
    // The unknown property shows one box. The unknown object shows two, the first from
    // colPropiedades and the second from the reader that called it.
    ASSERT_EQ(box.shown().size(), 3u);
    EXPECT_EQ(box.shown()[0].title, "Tipo de Propiedad");
    EXPECT_EQ(box.shown()[1].title, "Obtener colPropiedades");
    EXPECT_EQ(box.shown()[2].title, "Tipo de Propiedad");
}

}  // namespace
}  // namespace korva

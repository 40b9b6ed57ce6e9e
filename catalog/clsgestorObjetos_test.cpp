/*
 * Runs the object catalog against a small definition table: rows are written to the database, the
 * catalog loads them, and tests compare what the calls answer with the message boxes they show.
 * Recorded boxes pile up until clearBoxes, so a box count covers the calls since the last
 * clearing. Objects built from the loaded defaults are then read, assigned, copied and gathered by
 * form position. The usual order is to load, create the object, clear the boxes that creation
 * leaves, and only then make the call under test.
 */
#include "catalog/clsgestorObjetos.h"

#include <functional>

#include "catalog/catalog_testing.h"
#include "platform/core/currency.h"
#include "platform/ui/messagebox.h"

namespace korva {
namespace {

using catalog_test::CatalogTest;
using catalog_test::Fila;
using platform::Collection;
using platform::Currency;
using platform::Variant;
using platform::VarType;

// Joins title and text in the form boxes() lists them, so that one vector comparison covers the
// number, order, titles and texts of the boxes.
std::string titled(const std::string& title, const std::string& text) { return title + "|" + text; }
// A box shown without a title of its own is expected under the application's title, as with the
// load errors that name the object.
std::string untitled(const std::string& text) { return platform::ui::appTitle() + "|" + text; }

// ---- Loading and the definitions ----

TEST_F(CatalogTest, EmptyTableLoadsWithoutObjects) {
    EXPECT_TRUE(cargar({}, false));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(catalogo.lngNumObjetos(), 0);
    // With no definitions loaded, a getter answers its type's empty value and shows one box. The
    // title depends on the getter, which is how the two boxes below are told apart.
    EXPECT_EQ(catalogo.strTipoMemoria("DECLARANTE", "NIF"), "");
    EXPECT_EQ(catalogo.lngNumero("DECLARANTE", "NIF"), 0);
    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown()[0].title, "Tipo");
    EXPECT_EQ(box->shown()[1].title, "Numero");
}

TEST_F(CatalogTest, DefinitionsComeInNameOrderAndRowsInOrdenOrder) {
    // The rows go in out of order on purpose: ZETA comes with 2, 1, 3 and must be listed as A, B,
    // C. O'BRIEN carries an apostrophe, so the query for a single object must cope with a quote
    // inside the name.
    ASSERT_TRUE(cargar({{"ZETA", 2, "B", "STR"},
                        {"ALFA", 1, "X", "LNG"},
                        {"ZETA", 1, "A", "STR"},
                        {"ZETA", 3, "C", "STR"},
                        {"O'BRIEN", 1, "Y", "STR"}}));
    ASSERT_EQ(catalogo.lngNumObjetos(), 3);
    EXPECT_EQ(catalogo.strNombreObjeto(1), "ALFA");
    EXPECT_EQ(catalogo.strNombreObjeto(2), "O'BRIEN");
    EXPECT_EQ(catalogo.strNombreObjeto(3), "ZETA");
    Collection lista;
    // Names are found whatever their case: "zeta" reaches ZETA here, and "o'brien" with "y"
    // reaches O'BRIEN and Y below.
    catalogo.ObtenerListaPropiedades("zeta", lista);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.Item(1).toString(), "A");
    EXPECT_EQ(lista.Item(3).toString(), "C");
    EXPECT_EQ(catalogo.strTipoMemoria("o'brien", "y"), "STR");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(CatalogTest, RepeatedBoxNumberFailsTheLoadAndTheFirstHolderKeepsIt) {
    // Objects load in name order, so A.P takes number 7 first. B.Q's " 7 " counts as the same
    // number despite its blanks and is refused by the index, while the empty and "0" numbers of R
    // and S mean no box number and never collide with each other.
    EXPECT_FALSE(cargar({{"A", 1, "P", "LNG", {{"PARTIDA", "7"}}},
                         {"B", 1, "Q", "LNG", {{"PARTIDA", " 7 "}}},
                         {"B", 2, "R", "LNG", {{"PARTIDA", ""}}},
                         {"B", 3, "S", "LNG", {{"PARTIDA", "0"}}}},
                        false));
    EXPECT_EQ(
        boxes(),
        (std::vector<std::string>{
            titled("Agregar Indice", "Hay dos propiedades con el mismo número de partida '7'"),
            untitled("Error al cargar el objeto 'B'.")}));
    std::string objeto, propiedad;
    EXPECT_TRUE(catalogo.booObtenerObjetoyPropiedadPorPartida(7, objeto, propiedad));
    EXPECT_EQ(objeto + "." + propiedad, "A.P");
    // Both properties stay loaded, and so do the rows after the repeated number.
    EXPECT_EQ(catalogo.lngPartida("B", "Q"), 7);
    EXPECT_EQ(catalogo.strTipoMemoria("B", "S"), "LNG");
    EXPECT_FALSE(catalogo.booExisteNumeroPartida(0));
    // Asking for 0 fails and also empties both output texts, which still held A and P from the
    // lookup of 7. A caller can't rely on its old values after a failed lookup.
    EXPECT_FALSE(catalogo.booObtenerObjetoyPropiedadPorPartida(0, objeto, propiedad));
    EXPECT_EQ(objeto + propiedad, "");
}

TEST_F(CatalogTest, RepeatedPropertyNameStopsThatObject) {
    // "nif" collides with "NIF" because property names ignore case. Loading of A stops at that
    // row, so NOMBRE is not read and A keeps one property, yet A stays in the catalog and B still
    // loads.
    EXPECT_FALSE(cargar({{"A", 1, "NIF", "STR"},
                         {"A", 2, "nif", "STR"},
                         {"A", 3, "NOMBRE", "STR"},
                         {"B", 1, "X", "STR"}},
                        false));
    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown()[0].title, "Cargar Propiedad");
    EXPECT_EQ(box->shown()[1].text, "Error al cargar el objeto 'A'.");
    EXPECT_EQ(box->shown()[1].style, platform::ui::vbOKOnly);
    EXPECT_EQ(catalogo.lngNumObjetos(), 2);
    Collection lista;
    catalogo.ObtenerListaPropiedades("A", lista);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(catalogo.strTipoMemoria("B", "X"), "STR");
}

TEST_F(CatalogTest, FailedNamesQueryFailsTheLoad) {
    // The table does not exist, so the query for the names itself fails: the load answers false,
    // shows at least one box and leaves no objects.
    EXPECT_FALSE(catalogo.booCargarGestorObjetos(*database, "NO_EXISTE"));
    ASSERT_FALSE(box->shown().empty());
    EXPECT_EQ(catalogo.lngNumObjetos(), 0);
}

TEST_F(CatalogTest, SecondLoadReplacesDefinitionsAndIndex) {
    ASSERT_TRUE(cargar({{"A", 1, "P", "LNG", {{"PARTIDA", "3"}}}}));
    // Emptying the table leaves only B for the second load. Number 3 must then be gone from the
    // index as well as A from the definitions; an index that outlived the load would still point
    // at a property that no longer exists.
    database->Execute("DELETE FROM OBJETOS");
    ASSERT_TRUE(cargar({{"B", 1, "Q", "LNG", {{"PARTIDA", "4"}}}}));
    EXPECT_EQ(catalogo.lngNumObjetos(), 1);
    EXPECT_FALSE(catalogo.booExisteNumeroPartida(3));
    EXPECT_TRUE(catalogo.booExisteNumeroPartida(4));
}

// Each attribute getter: its column, its titles for an object and for a property that is not
// defined, and what it answers for the row below.
struct Getter {
    const char* name;
    std::function<Variant(clsgestorObjetos&, const std::string&, const std::string&)> ask;
    const char* objectTitle;
    const char* propertyTitle;
    Variant expected;
};

// The numbers all differ (13, 15, 16, 12, 40, 21, 3), so a getter that reads a neighbouring column
// is caught. Blanks and lower case are deliberate: type, mode and tag texts come back trimmed and
// in capitals, whereas the description keeps its trailing blank.
const Fila kAtributos = {"OBJ",
                         1,
                         "P",
                         " cur ",
                         {{"NUM", "13"},
                          {"LON_EXT", "15"},
                          {"LON_SAL", "16"},
                          {"CONTADOR", "12"},
                          {"CONTADOR_ALTERNATIVO", "40"},
                          {"PARTIDA", " 21 "},
                          {"SUBPARTIDA", "x"},
                          {"TIPO_DATO", " importe"},
                          {"DECIMALES", " 3 "},
                          {"TIPO_EXT", "p00im"},
                          {"TIPO_SAL", "sal"},
                          {"ADMITE_NEG", "s"},
                          {"MODALIDAD", "m1"},
                          {"TAG", "txt_x"},
                          {"DES_CAS", "Importe "},
                          {"DES_EUS", "Zenbatekoa"}}};

TEST_F(CatalogTest, AttributeGettersReadTheirColumnsAndShowTheirTitles) {
    ASSERT_TRUE(cargar({kAtributos}));
    using C = clsgestorObjetos;
    // Each entry gives the expected box title for an unknown object and then for an unknown
    // property. The titles are compared exactly and are not unique: "Partida" serves strTipoDato,
    // lngPartida and intDecimales when the object is unknown.
    const Getter getters[] = {
        {"strTipoMemoria", [](C& c, auto& o, auto& p) { return Variant(c.strTipoMemoria(o, p)); },
         "Tipo", "Tipo Memoria", "CUR"},
        {"strTipoExterno", [](C& c, auto& o, auto& p) { return Variant(c.strTipoExterno(o, p)); },
         "Tipo externo", "Tipo Externo", "P00IM"},
        {"strTipoSalida", [](C& c, auto& o, auto& p) { return Variant(c.strTipoSalida(o, p)); },
         "Tipo salida", "Tipo Salida", "SAL"},
        {"strModalidad", [](C& c, auto& o, auto& p) { return Variant(c.strModalidad(o, p)); },
         "Modalidad", "Modalidad", "M1"},
        {"strTag", [](C& c, auto& o, auto& p) { return Variant(c.strTag(o, p)); }, "TAG", "Tag",
         "TXT_X"},
        {"strTipoDato", [](C& c, auto& o, auto& p) { return Variant(c.strTipoDato(o, p)); },
         "Partida", "Tipo Dato", "IMPORTE"},
        {"booSubPartida", [](C& c, auto& o, auto& p) { return Variant(c.booSubPartida(o, p)); },
         "SubPartida", "SubPartida", true},
        {"lngContador", [](C& c, auto& o, auto& p) { return Variant(c.lngContador(o, p)); },
         "Contador", "Contador", int32_t{12}},
        {"lngContadorAlternativo",
         [](C& c, auto& o, auto& p) { return Variant(c.lngContadorAlternativo(o, p)); },
         "Comprobar Admite Negativos", "Contador", int32_t{40}},
        {"lngPartida", [](C& c, auto& o, auto& p) { return Variant(c.lngPartida(o, p)); },
         "Partida", "Partida", int32_t{21}},
        {"intDecimales", [](C& c, auto& o, auto& p) { return Variant(c.intDecimales(o, p)); },
         "Partida", "Decimales", int32_t{3}},
        {"lngNumero", [](C& c, auto& o, auto& p) { return Variant(c.lngNumero(o, p)); }, "Numero",
         "Longitud del campo", int32_t{13}},
        {"lngLongitudExterna",
         [](C& c, auto& o, auto& p) { return Variant(c.lngLongitudExterna(o, p)); },
         "Longitud externa", "Longitud externa del campo", int32_t{15}},
        {"lngLongitudSalida",
         [](C& c, auto& o, auto& p) { return Variant(c.lngLongitudSalida(o, p)); },
         "Longitud salida", "Longitud salida del campo", int32_t{16}},
        {"booAdmiteNegativo",
         [](C& c, auto& o, auto& p) { return Variant(c.booAdmiteNegativo(o, p)); },
         "Comprobar Admite Negativos", "Admite Negativo", true},
        {"strDescripcion",
         [](C& c, auto& o, auto& p) { return Variant(c.strDescripcion(o, p, "C")); },
         "Obtener Descripción", "Descripcion", "Importe "},
    };
    for (const auto& g : getters) {
        SCOPED_TRACE(g.name);
        // Boxes from the previous getter must go first, because this round expects none after the
        // good call and exactly two after the failing ones.
        clearBoxes();
        Variant v = g.ask(catalogo, "obj", "p");
        EXPECT_EQ(v.type(), g.expected.type());
        EXPECT_TRUE(v == g.expected) << v.toString();
        EXPECT_TRUE(boxes().empty());

        // The unknown object is asked before the unknown property; the box indexes below depend on
        // this order.
        Variant empty = g.ask(catalogo, "NADA", "p");
        Variant missing = g.ask(catalogo, "OBJ", "NADA");
        EXPECT_TRUE(empty == missing);
        // The expected value must differ from the failure value, otherwise a getter that failed to
        // read the row could pass as correct. New entries therefore need a value that is not 0,
        // false or empty.
        EXPECT_FALSE(empty == g.expected);
        ASSERT_EQ(box->shown().size(), 2u);
        EXPECT_EQ(box->shown()[0].title, g.objectTitle);
        EXPECT_EQ(box->shown()[1].title, g.propertyTitle);
    }
}

TEST_F(CatalogTest, DescriptionByLanguageAndEmptyNumbers) {
    ASSERT_TRUE(
        cargar({kAtributos,
                {"OBJ", 2, "VACIO", "STR", {{"NUM", ""}, {"PARTIDA", ""}, {"DECIMALES", ""}}}}));
    // The language is trimmed and compared without case, and only "E" selects DES_EUS. Anything
    // else falls back to DES_CAS, even "EUS" or an empty text.
    for (const char* idioma : {"E", "e", " E "})
        EXPECT_EQ(catalogo.strDescripcion("OBJ", "P", idioma), "Zenbatekoa") << idioma;
    for (const char* idioma : {"C", "EUS", ""})
        EXPECT_EQ(catalogo.strDescripcion("OBJ", "P", idioma), "Importe ") << idioma;
    // An empty PARTIDA or DECIMALES is a silent 0, but an empty NUM answers 0 and shows a box, so
    // the three columns do not share one rule for missing numbers.
    EXPECT_EQ(catalogo.lngPartida("OBJ", "VACIO"), 0);
    EXPECT_EQ(catalogo.intDecimales("OBJ", "VACIO"), 0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(catalogo.lngNumero("OBJ", "VACIO"), 0);
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Longitud del campo");
}

TEST_F(CatalogTest, PropertyListOfAnUnknownObjectIsLeftAlone) {
    ASSERT_TRUE(cargar({kAtributos}));
    Collection lista;
    lista.Add("antes");
    // An unknown object fails before the list is touched, so "antes" survives. The known object
    // below empties the list first: it ends with P alone, not with two entries.
    catalogo.ObtenerListaPropiedades("NADA", lista);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(box->shown().at(0).title, "Obtener Lista Propiedades");
    catalogo.ObtenerListaPropiedades("OBJ", lista);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Item(1).toString(), "P");
}

TEST_F(CatalogTest, VersionGetters) {
    EXPECT_EQ(catalogo.VersionMajor(), 1);
    EXPECT_EQ(catalogo.VersionMinor(), 0);
    EXPECT_EQ(catalogo.VersionRevision(), 0);
    EXPECT_FALSE(catalogo.VersionPath().empty());
}

// ---- In-memory objects and typed values ----

const std::vector<Fila> kValores = {
    {"V", 1, "A", "LNG", {{"VAL_DEF", "12"}, {"CONTADOR", "12"}}},
    {"V", 2, "B", "CUR", {{"VAL_DEF", "3.5"}, {"DECIMALES", "2"}, {"OBLIGATORIO", "S"}}},
    {"V", 3, "C", "BOO", {{"VAL_DEF", "S"}, {"OBLIGATORIO", "S"}}},
    {"V", 4, "D", "STR", {{"VAL_DEF", " x "}, {"OBLIGATORIO", " s "}}},
    {"V", 5, "E", "FEC"},
    {"V", 6, "F", "BOO", {{"VAL_DEF", "s"}}},
    {"V", 7, "G", "LNG", {{"VAL_DEF", "2.5"}, {"OBLIGATORIO", "N"}}},
    {"V", 8, "H", "STR"},
};

TEST_F(CatalogTest, NewObjectHoldsTheDefaults) {
    ASSERT_TRUE(cargar(kValores));
    Collection objeto;
    // This entry stands for leftovers of another object; it must disappear, since creation starts
    // by emptying the collection.
    objeto.Add("otro", "OTRO");
    // Creation answers true although E has the unknown type FEC: that property only costs a box
    // and is left out, so eight definitions give seven values.
    EXPECT_TRUE(catalogo.booCrearObjeto("v", objeto));
    EXPECT_EQ(
        boxes(),
        (std::vector<std::string>{titled("Crear Objeto", "Propiedad de tipo desconocido 'FEC'")}));
    EXPECT_EQ(objeto.Count(), 7);
    EXPECT_FALSE(objeto.Exists("OTRO"));
    EXPECT_FALSE(objeto.Exists("E"));
    EXPECT_TRUE(objeto.Item("A") == Variant(int32_t{12}));
    EXPECT_EQ(objeto.Item("B").type(), VarType::Currency);
    EXPECT_EQ(objeto.Item("B").toCurrency(), Currency::parse("3.5"));
    // Flag defaults depend on case: "S" gives true for C, while "s" gives false for F.
    EXPECT_TRUE(objeto.Item("C") == Variant(true));
    EXPECT_TRUE(objeto.Item("D") == Variant("x"));
    EXPECT_TRUE(objeto.Item("F") == Variant(false));
    // The default "2.5" becomes 2 in a whole number, so the half is not rounded up to 3.
    EXPECT_TRUE(objeto.Item("G") == Variant(int32_t{2}));
    EXPECT_TRUE(objeto.Item("H") == Variant(""));
    EXPECT_EQ(catalogo.varValorDefecto("V", "A").type(), VarType::Long);

    clearBoxes();
    // The definition is looked up before the collection is emptied, so an unknown object leaves
    // the seven existing values alone.
    EXPECT_FALSE(catalogo.booCrearObjeto("NADA", objeto));
    EXPECT_EQ(objeto.Count(), 7);
    EXPECT_EQ(box->shown().at(0).title, "Crear Objeto");
    EXPECT_TRUE(catalogo.varValorDefecto("NADA", "A") == Variant(""));
    EXPECT_EQ(box->shown().at(1).title, "Valor Por defecto de una Propiedad");
}

TEST_F(CatalogTest, AssignmentChecksTheTypeBeforeItReplaces) {
    ASSERT_TRUE(cargar(kValores));
    Collection objeto;
    catalogo.booCrearObjeto("V", objeto);
    clearBoxes();

    // A holds a LNG, and a text is refused by its type alone, without trying to convert it.
    EXPECT_FALSE(catalogo.AsignarValor("V", "A", std::string("texto"), objeto));
    EXPECT_EQ(boxes(),
              (std::vector<std::string>{titled("Asignar Valor",
                                               "Intenta asignar a la propiedad 'A' del objeto 'V' "
                                               "una variable que no es del tipo 'LNG'")}));
    // The refused value leaves the old one in place.
    EXPECT_TRUE(objeto.Item("A") == Variant(int32_t{12}));

    clearBoxes();
    // Z is not defined in V, so nothing is stored: assignment never adds a property the definition
    // lacks.
    EXPECT_FALSE(catalogo.AsignarValor("V", "Z", int32_t{1}, objeto));
    EXPECT_EQ(box->shown().at(0).title, "Asignar Valor");
    EXPECT_FALSE(objeto.Exists("Z"));
    EXPECT_FALSE(catalogo.AsignarValor("NADA", "A", int32_t{1}, objeto));
    EXPECT_TRUE(objeto.Item("A") == Variant(int32_t{12}));

    clearBoxes();
    // The caller writes "a" but the value is stored under "A", and it is now the last entry. Code
    // that walks an object by position must expect this shift after an assignment.
    EXPECT_TRUE(catalogo.AsignarValor("V", "a", int32_t{99}, objeto));
    EXPECT_TRUE(objeto.Item(objeto.Count()) == Variant(int32_t{99}));
    EXPECT_EQ(objeto.Key(objeto.Count()), "A");
    EXPECT_TRUE(catalogo.AsignarValor("V", "B", Currency::parse("0.01"), objeto));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(CatalogTest, ReadingChecksTheDestinationType) {
    ASSERT_TRUE(cargar(kValores));
    Collection objeto;
    catalogo.booCrearObjeto("V", objeto);
    clearBoxes();
    // The destination is input as well as output: the type it carries before the call decides
    // whether the value may be copied. Holding a text, it can't receive the LNG property A.
    Variant destino = std::string("antes");
    EXPECT_FALSE(catalogo.RecuperarValor("V", "A", destino, objeto));
    EXPECT_EQ(boxes(),
              (std::vector<std::string>{titled("Recuperar Valor",
                                               "Intenta recuperar la propiedad 'A' del objeto 'V' "
                                               "una variable que no es del tipo 'LNG'")}));
    EXPECT_TRUE(destino == Variant("antes"));

    Variant numero = int32_t{0};
    EXPECT_TRUE(catalogo.RecuperarValor("V", "A", numero, objeto));
    EXPECT_TRUE(numero == Variant(int32_t{12}));
    // A stays defined but is missing from this object. The read fails with a box, and the
    // destination keeps the 12 from the call before.
    objeto.Remove("A");
    clearBoxes();
    EXPECT_FALSE(catalogo.RecuperarValor("V", "A", numero, objeto));
    EXPECT_EQ(box->shown().at(0).title, "Recuperar Valor");
    EXPECT_TRUE(numero == Variant(int32_t{12}));
}

TEST_F(CatalogTest, EmptyAndMandatoryValues) {
    ASSERT_TRUE(cargar(kValores));
    Collection objeto;
    catalogo.booCrearObjeto("V", objeto);
    clearBoxes();
    // Each case pairs a property with a value of its own memory type, because the loop stores it
    // through AsignarValor and a refused value would end the test. D is mandatory although its
    // OBLIGATORIO is " s ", so that column is read trimmed and without case.
    struct Case {
        const char* propiedad;
        Variant valor;
        bool vacio;
        bool falta;  // mandatory and empty
    } cases[] = {
        {"B", Currency(), true, true},
        {"B", Currency::parse("0.01"), false, false},
        {"A", int32_t{0}, true, false},  // not mandatory
        {"G", int32_t{0}, true, false},
        {"D", std::string("   "), true, true},
        {"D", std::string(" a "), false, false},
        {"H", std::string(""), true, false},
        {"C", false, false, false},  // a flag is never empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.propiedad) + "=" + c.valor.toString());
        // The value goes into the object first, since both checks read it from there. For example,
        // D with three blanks counts as empty and is reported missing, while H with an empty text
        // is empty but not mandatory.
        ASSERT_TRUE(catalogo.AsignarValor("V", c.propiedad, c.valor, objeto));
        EXPECT_EQ(catalogo.booVacio("V", c.propiedad, objeto), c.vacio);
        EXPECT_EQ(catalogo.booErrorDatoObligatorio("V", c.propiedad, objeto), c.falta);
    }
    EXPECT_TRUE(boxes().empty());
    // An unknown type is answered as not empty, with a box; a false here does not prove that a
    // value is present.
    EXPECT_FALSE(catalogo.booVacio("V", "E", objeto));
    EXPECT_EQ(box->shown().at(0).text,
              "La propiedad 'E' del objeto 'V' tiene un tipo desconocido 'FEC'");
    EXPECT_EQ(box->shown().at(0).title, "Gestor de Objetos");
    EXPECT_FALSE(catalogo.booErrorDatoObligatorio("NADA", "A", objeto));
}

TEST_F(CatalogTest, FormPositionKeyAndValueList) {
    ASSERT_TRUE(cargar(kValores));
    Collection objeto;
    catalogo.booCrearObjeto("V", objeto);
    std::string key = "sin tocar";
    // The key is "K_" plus the counter, so 12 gives "K_12". B has no counter: the call answers
    // false and leaves the key untouched, so callers must test the answer before using it.
    EXPECT_TRUE(catalogo.booContador("V", "A", objeto, key));
    EXPECT_EQ(key, "K_12");
    key = "sin tocar";
    EXPECT_FALSE(catalogo.booContador("V", "B", objeto, key));
    EXPECT_EQ(key, "sin tocar");

    Collection lista;
    lista.Add("antes");
    clearBoxes();
    // The list is emptied first, so "antes" goes, and the answer carries nothing; the rows come
    // back through the list.
    EXPECT_TRUE(catalogo.ListaValores("V", objeto, lista, "C").isEmpty());
    // E is not in the object: that row fails and the list goes on.
    ASSERT_EQ(lista.Count(), 7);
    auto b = lista.Item(2).toCollection();
    EXPECT_EQ(b->Item("PROPIEDAD").toString(), "B");
    EXPECT_EQ(b->Item("VALOR").toString(), "3.5");
    EXPECT_EQ(lista.Item(3).toCollection()->Item("VALOR").toString(), "True");
    EXPECT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown().at(0).title, "Lista Valores");
    // Unlike ObtenerListaPropiedades, this call empties the list even when the object is unknown.
    catalogo.ListaValores("NADA", objeto, lista, "C");
    EXPECT_EQ(lista.Count(), 0);
}

// ---- Copying and grouping ----

TEST_F(CatalogTest, CopyMakesTheDestinationTheSourcesObject) {
    ASSERT_TRUE(cargar(kValores));
    Collection origen, destino;
    catalogo.booCrearObjeto("V", origen);
    // These values differ from the defaults 12 and "x", so a copy that merely created a fresh
    // object would be noticed.
    catalogo.AsignarValor("V", "A", int32_t{7}, origen);
    catalogo.AsignarValor("V", "D", std::string("copiado"), origen);
    destino.Add("x", "OTRA");
    clearBoxes();
    EXPECT_TRUE(catalogo.booCopiarObjeto("V", origen, destino));
    EXPECT_FALSE(destino.Exists("OTRA"));
    EXPECT_EQ(destino.Count(), 7);
    EXPECT_TRUE(destino.Item("A") == Variant(int32_t{7}));
    EXPECT_TRUE(destino.Item("D") == Variant("copiado"));
    // The property of memory type FEC is reported and passed over.
    EXPECT_EQ(boxes().back(),
              titled("Copiar Objeto",
                     "La propiedad 'E' del objeto 'V' tiene un tipo no tratable 'FEC'."));

    // A source without a property: reported, the copy goes on with the type's empty value.
    origen.Remove("A");
    clearBoxes();
    // The missing A arrives as 0, neither its default 12 nor the 7 left in the destination by the
    // first copy.
    EXPECT_TRUE(catalogo.booCopiarObjeto("V", origen, destino));
    EXPECT_TRUE(destino.Item("A") == Variant(int32_t{0}));
    EXPECT_TRUE(destino.Item("D") == Variant("copiado"));

    clearBoxes();
    EXPECT_FALSE(catalogo.booCopiarObjeto("NADA", origen, destino));
    EXPECT_EQ(box->shown().back().text, "No se encuentra el objeto 'NADA' en la lista de objetos.");
}

TEST_F(CatalogTest, AddingCopiesToCollectionsOfObjects) {
    ASSERT_TRUE(cargar({{"UNO", 1, "A", "LNG"}, {"DOS", 1, "B", "STR"}, {"TRES", 1, "C", "CUR"}}));
    Collection origen, destino;
    EXPECT_TRUE(catalogo.booAgregarObjetos(origen));
    ASSERT_EQ(origen.Count(), 3);
    // Objects are added in the name order of the definitions, so DOS comes before TRES and UNO,
    // whatever the order of the rows.
    EXPECT_EQ(origen.Key(1), "DOS");
    EXPECT_TRUE(origen.Item("TRES").toCollection()->Item("C") == Variant(Currency()));

    EXPECT_TRUE(catalogo.booAgregarObjeto_Col("UNO", origen, destino));
    // The destination is keyed by object name, so a second UNO is refused and the first one stays.
    EXPECT_FALSE(catalogo.booAgregarObjeto_Col("UNO", origen, destino));
    EXPECT_EQ(box->shown().back().text,
              "No se puedo agregar el objeto 'UNO' a la colección destino de objetos.\r\n"
              "Compruebe que no le ha agregado antes.");
    EXPECT_EQ(destino.Count(), 1);
    // The copy is a new object, not the source's.
    EXPECT_NE(destino.Item("UNO").toCollection(), origen.Item("UNO").toCollection());

    EXPECT_FALSE(catalogo.booAgregarObjeto_Col("CUATRO", origen, destino));
    EXPECT_EQ(destino.Count(), 1);

    Collection parcial;
    // DOS is already taken, so adding it fails and the answer is false, but TRES and UNO are still
    // added: one entry becomes three.
    parcial.Add(Collection::make(), "DOS");
    clearBoxes();
    EXPECT_FALSE(catalogo.booAgregarObjetos(parcial));
    EXPECT_EQ(parcial.Count(), 3);
    EXPECT_EQ(box->shown().at(0).title, "Agregar Objetos");
}

// The print and file collections of a definition follow the definition as it stands at each
// call: a row added since the last call, a catalog loaded again, and a counter that cannot be
// read shows its box at every call.
TEST_F(CatalogTest, MacCollectionsFollowTheDefinitionAtEveryCall) {
    // A.Y has an empty counter, which can't be read without a box, so A must be read row by row at
    // every call. B has only readable counters, so its list may be remembered between calls.
    ASSERT_TRUE(cargar({{"A", 1, "X", "STR", {{"TIPO_DATO", "TEXTO"}, {"CONTADOR", "5"}}},
                        {"A", 2, "Y", "STR", {{"TIPO_DATO", "TEXTO"}, {"CONTADOR", ""}}},
                        {"B", 1, "X", "STR", {{"TIPO_DATO", "TEXTO"}, {"CONTADOR", "5"}}}}));
    Collection a, b;
    catalogo.booCrearObjeto("A", a);
    catalogo.booCrearObjeto("B", b);
    catalogo.AsignarValor("A", "X", std::string("xa"), a);
    catalogo.AsignarValor("B", "X", std::string(" xb "), b);
    auto imp = [&](Collection& objeto, const char* nombre) {
        // A new collection for each call is needed because booObtenerMAC_IMP adds to what it is
        // given; a shared one would still hold the keys of the call before.
        Collection mac;
        EXPECT_TRUE(catalogo.booObtenerMAC_IMP(objeto, nombre, mac)) << nombre;
        std::string claves;
        for (int32_t i = 1; i <= mac.Count(); ++i) claves += mac.Item(i).toString() + ";";
        return claves;
    };
    // The second round is the one that matters: a list of positions remembered from the first
    // would no longer show the box.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        clearBoxes();
        EXPECT_EQ(imp(a, "A"), "xa;");
        ASSERT_EQ(box->shown().size(), 1u);
        EXPECT_EQ(box->shown()[0].title, "Contador");
    }
    clearBoxes();
    EXPECT_EQ(imp(b, "B"), "xb;");

    // The row goes straight into the loaded definition, after the call above has already used B's
    // list. The count of rows goes from 1 to 2, which must make the catalog read the list again.
    auto fila = Collection::make();
    fila->Add(std::string("W"), "CAMPO");
    fila->Add(std::string("TEXTO"), "TIPO_DATO");
    fila->Add(std::string("8"), "CONTADOR");
    fila->Add(std::string("0"), "CONTADOR_ALTERNATIVO");
    ASSERT_TRUE(catalogo.Objetos()->Item("B").as<clsDefinicionObjeto>()->booCargarPropiedad(fila));
    // The object b was built before W was defined, so it needs the value added by hand to match
    // the definition.
    b.Add(std::string("w"), "W");
    EXPECT_EQ(imp(b, "B"), "xb;w;");
    Collection fic;
    EXPECT_TRUE(catalogo.booObtenerMAC_FIC(b, "B", fic));
    EXPECT_EQ(fic.Count(), 2);
    EXPECT_EQ(fic.Item("K_8").toString(), "w");

    database->Execute("DELETE FROM OBJETOS");
    // The new B replaces the old definition and moves X from position 5 to 6. A list kept from the
    // old one would answer under K_5, and would still include W, which b holds but the new
    // definition does not.
    ASSERT_TRUE(cargar({{"B", 1, "X", "STR", {{"TIPO_DATO", "TEXTO"}, {"CONTADOR", "6"}}}}));
    Collection mac;
    EXPECT_TRUE(catalogo.booObtenerMAC_IMP(b, "B", mac));
    EXPECT_EQ(mac.Count(), 1);
    EXPECT_EQ(mac.Item("K_6").toString(), "xb");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(CatalogTest, CountAndNamesOfDefinitions) {
    EXPECT_EQ(catalogo.lngNumObjetos(), 0);
    ASSERT_TRUE(cargar({{"UNO", 1, "A", "LNG"}}));
    EXPECT_EQ(catalogo.strNombreObjeto(1), "UNO");
    // Positions count from 1, so 0, negative numbers and anything past the last definition give an
    // empty name without a box.
    for (int32_t n : {0, -1, 2}) EXPECT_EQ(catalogo.strNombreObjeto(n), "") << n;
    // The setter accepts a null collection; the count and the name lookup must then behave as for
    // an empty catalog.
    catalogo.Objetos(nullptr);
    EXPECT_EQ(catalogo.lngNumObjetos(), 0);
    EXPECT_EQ(catalogo.strNombreObjeto(1), "");
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace korva

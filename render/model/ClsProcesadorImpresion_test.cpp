// Loading the print definitions: documents, pages, marks, lists and fields, and the
// processor's settings.
#include "render/model/ClsProcesadorImpresion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "render/model/B_FUN_IMAGEN_codigos.h"
#include "render/model/clsDocumentoImpresion.h"
#include "render/model/model_testing.h"

namespace korva {
namespace {

using model_testing::Definiciones;
using platform::Collection;

// Checks what a processor reads from the print definition tables and how it reports rows it cannot
// accept. Most tests write rows with documento, pagina, campo and lista, start a processor with
// iniciar and then look at its pages, marks, fields and lists; rows must be in place before the
// start. Messages are collected in the box, so tests can tell a refused load from one that
// succeeds with a warning. Some tests skip the database and fill a field or document from a
// hand-made row. The last one loads a copy of the reference database.
class Carga : public Definiciones {};

// Codes are trimmed and put in upper case, both when loaded and when asked for, so "p2" becomes
// "P2" and " p1 " finds "P1".
TEST_F(Carga, LoadsThePagesOfTheDocumentInOrderAndSortsAnnexPages) {
    documento("DOC", "NET, TIPO");
    documento("OTRO");
    // The same row is reused, so a value set for one page carries over to the next unless it is
    // changed.
    Pagina p;
    p.id = "p2";
    // Written first but with the higher order, so P2 must come second.
    p.orden = 20;
    p.anexo = "a";
    pagina(p);
    p.id = "P1";
    p.orden = 10;
    p.anexo = "S";
    p.marcas = "net = s";
    pagina(p);
    // A code holding "NULL:" marks a row that is not loaded, which leaves two pages in this
    // document.
    p.id = "NULL:P3";
    p.orden = 30;
    pagina(p);
    p.doc = "OTRO";
    p.id = "Q1";
    // The mark left from the rows above must go: OTRO is created without marks, and an
    // unregistered one would fail the load of every document.
    p.marcas = "";
    pagina(p);

    ClsProcesadorImpresion pi;
    ASSERT_TRUE(iniciar(pi));
    EXPECT_TRUE(box->shown().empty());
    ASSERT_EQ(pi.lngNumPaginas(), 2);
    EXPECT_EQ(pi.strCodigoPagina(1), "P1");
    EXPECT_EQ(pi.strCodigoPagina(2), "P2");
    // Positions start at 1, and one past the end gives an empty code, not an error.
    EXPECT_EQ(pi.strCodigoPagina(3), "");
    // P2 with "a" counts as an annex page; P1 with "S" stays among the normal ones.
    EXPECT_EQ(pi.colPaginasAnexo()->Count(), 1);
    EXPECT_TRUE(pi.colPaginasAnexo()->Exists("P2"));
    EXPECT_TRUE(pi.colPaginasNormales()->Exists("P1"));
    EXPECT_EQ(pi.objPagina(" p1 ")->strMarca("NET"), "S");
    // A mark the document registers but the page does not set reads as empty.
    EXPECT_EQ(pi.objPagina("P1")->strMarca("tipo"), "");
    EXPECT_EQ(pi.objPagina("P2")->strMarca("NET"), "");

    // An empty document code loads every document.
    ClsProcesadorImpresion todos;
    ASSERT_TRUE(iniciar(todos, ""));
    // P1 and P2 of DOC plus Q1 of OTRO.
    EXPECT_EQ(todos.lngNumPaginas(), 3);
    // A code with no document loads nothing and still succeeds.
    ClsProcesadorImpresion ninguno;
    EXPECT_TRUE(iniciar(ninguno, "NADA"));
    EXPECT_EQ(ninguno.lngNumPaginas(), 0);
}

struct IdiomaCase {
    const char* idioma;
    const char* descripcion;
};
// "eus " and "E" choose the Basque text; an empty or unknown language falls back to Spanish.
const IdiomaCase kIdiomas[] = {
    {"eus ", "Orria"}, {"E", "Orria"}, {"CAS", "Página"}, {"", "Página"}, {"X", "Página"}};

TEST_F(Carga, TheLanguageChoosesTheDescriptionAndTheBackground) {
    documento("DOC");
    Pagina p;
    p.id = "P1";
    pagina(p);
    for (const auto& c : kIdiomas) {
        SCOPED_TRACE(c.idioma);
        // The language is given at the start, so each case needs a processor of its own.
        ClsProcesadorImpresion pi;
        ASSERT_TRUE(iniciar(pi, "DOC", c.idioma));
        EXPECT_EQ(pi.objPagina("P1")->strDescripcion, c.descripcion);
    }
}

// The start fails after the definitions were read: the page and the message object are there, but
// the folder stays empty. A false result therefore does not mean an empty processor.
TEST_F(Carga, AMissingBackgroundFolderFailsTheStartWithItsMessage) {
    documento("DOC");
    pagina("P1");
    ClsProcesadorImpresion pi;
    EXPECT_FALSE(pi.booIniciar(*db, "C", "DOC", dir.str() + "/NO", "APP", 1, 0, 0));
    EXPECT_EQ(textos(),
              std::vector<std::string>{"No se encuentra la carpeta '" + dir.str() + "/NO'."});
    EXPECT_EQ(pi.lngNumPaginas(), 1);
    EXPECT_TRUE(pi.objGesMensajes());
    EXPECT_EQ(pi.strCarpetaWMF(), "");
}

// "P1" and "p1 " become the same code. They belong to different documents, so they meet when all
// documents are loaded at once.
TEST_F(Carga, ADuplicatePageCodeFailsTheLoad) {
    documento("A");
    documento("B");
    Pagina p;
    p.doc = "A";
    p.id = "P1";
    pagina(p);
    p.doc = "B";
    p.id = "p1 ";
    pagina(p);
    ClsProcesadorImpresion pi;
    EXPECT_FALSE(iniciar(pi, ""));
    ASSERT_FALSE(box->shown().empty());
    EXPECT_EQ(box->shown().back().text,
              "Error en la carga de la definición de los impresos de '" + db->Name() + "'.");
}

// One MARCAS text and what loading it gives; net and tipo are compared when ok is true.
struct MarcaCase {
    const char* marcas;
    bool ok;
    const char* mensaje;  // "" when none
    const char* net;
    const char* tipo;
};
// A name without '=' has an empty value, and values read from the table turn to upper case. An
// empty part between two commas gives a message but the load goes on, while one after the last
// comma passes in silence. A second '=' or an unregistered name fails the load.
const MarcaCase kMarcas[] = {
    {"", true, "", "", ""},
    {" net = s ,  tipo=x ", true, "", "S", "X"},
    {"NET", true, "", "", ""},
    {"NET=S,,TIPO=A", true, "No se encuentra la marca '' en la página 'P4'.", "S", "A"},
    {"NET=S=X", false, "Error de sintaxis en la marca: 'NET=S=X'.", "", ""},
    {"OTRA=1,NET=S", false, "Marca no registrada: 'OTRA=1'.", "", ""},
    {"NET=S,", true, "", "S", ""},
};

TEST_F(Carga, PageMarksFollowTheirSyntaxAndTheDocumentsRegisteredNames) {
    documento("DOC", "NET,TIPO");
    int n = 0;
    for (const auto& c : kMarcas) {
        SCOPED_TRACE(c.marcas);
        Pagina p;
        // The code follows the row's position in kMarcas: the 'P4' in the fourth row's message
        // depends on it, so a row added above would shift it.
        p.id = "P" + std::to_string(++n);
        p.marcas = c.marcas;
        // Removes the previous case's page, since a page with bad marks would fail the following
        // loads too.
        db->Execute("DELETE FROM MI_DEFIMP_PAGINAS");
        pagina(p);
        box->clear();
        ClsProcesadorImpresion pi;
        EXPECT_EQ(iniciar(pi), c.ok);
        if (*c.mensaje) {
            // A failed load can add more messages, so the first one is compared and the count is a
            // minimum.
            ASSERT_GE(box->shown().size(), 1u);
            // The fill's own messages name the document and the page first.
            EXPECT_EQ(box->shown().front().text,
                      (c.ok ? "" : "Documento: 'DOC'.\r\nPágina: '" + p.id + "'.\r\n") + c.mensaje);
        } else {
            EXPECT_TRUE(box->shown().empty());
        }
        // After a failed load the page may not be there to ask.
        if (!c.ok) continue;
        auto pagina = pi.objPagina(p.id);
        EXPECT_EQ(pagina->strMarca("net"), c.net);
        EXPECT_EQ(pagina->strMarca("TIPO"), c.tipo);
    }
}

TEST_F(Carga, AMarkThatThePageLacksIsReportedAndAMarkKeepsTheValueSet) {
    documento("DOC", "NET");
    pagina("P1");
    ClsProcesadorImpresion pi;
    ASSERT_TRUE(iniciar(pi));
    auto p = pi.objPagina("P1");
    EXPECT_EQ(p->strMarca(" otra "), "");
    EXPECT_EQ(textos(),
              std::vector<std::string>{"No se encuentra la marca 'OTRA' en la página 'P1'."});
    // A value set from code keeps its case, unlike one read from the table.
    p->strMarca("net", "valor en minúsculas");
    EXPECT_EQ(p->strMarca("NET"), "valor en minúsculas");
}

// "NULL:" counts anywhere in the code and in any case, but the colon is required.
TEST_F(Carga, NullCodes) {
    EXPECT_TRUE(B_FUN_IMAGEN::booCodigoNulo("  null:A "));
    EXPECT_TRUE(B_FUN_IMAGEN::booCodigoNulo("XNULL:"));
    EXPECT_FALSE(B_FUN_IMAGEN::booCodigoNulo("NULL"));
    EXPECT_FALSE(B_FUN_IMAGEN::booCodigoNulo(""));
}

// Code and mark names are trimmed and matched in any case; the description is trimmed but keeps
// its letters.
TEST_F(Carga, RegisteredMarksOfADocument) {
    Collection fila;
    fila.Add(" doc ", "ID_DOCUMENTO");
    fila.Add(" Descripción ", "DESCRIPCION");
    fila.Add(" net , Tipo ", "MARCAS");
    clsDocumentoImpresion d;
    ASSERT_TRUE(d.booAsignarPopiedades(fila));
    EXPECT_EQ(d.strCodigo, "DOC");
    EXPECT_EQ(d.strDescripcion, "Descripción");
    EXPECT_TRUE(d.booMarcaRegistrada(" net "));
    EXPECT_TRUE(d.booMarcaRegistrada("TIPO"));
    // An empty name counts as registered, which fits the empty mark part that does not fail a
    // page's load.
    EXPECT_TRUE(d.booMarcaRegistrada(""));
    EXPECT_FALSE(d.booMarcaRegistrada("OTRA"));
}

// Fields are sorted by PY and then by PX: counter 2 at 300 comes first, then 1 and 3 at 500 with
// PX 100 and 900, and 4 at 900.
TEST_F(Carga, FieldsAreLoadedOnceInPlaceOrderWithoutTheListsFields) {
    documento("DOC");
    documento("OTRO");
    pagina("P1");
    campo({.pagina = "P1", .contador = 3, .px = 900, .py = 500});
    campo({.pagina = "P1", .contador = 1, .px = 100, .py = 500});
    campo({.pagina = "P1", .contador = 2, .px = 100, .py = 300});
    // Fields are matched by page code and not by document, so this one of OTRO is among P1's.
    campo({.doc = "OTRO", .pagina = "P1", .contador = 4, .px = 100, .py = 900});
    // It has the lowest PY but belongs to list L, so it is left out of the page's own fields.
    campo({.pagina = "P1", .contador = 5, .px = 100, .py = 100, .lstId = "L"});
    ClsProcesadorImpresion pi;
    ASSERT_TRUE(iniciar(pi));
    auto campos = pi.colCamposPagina("P1");
    ASSERT_TRUE(campos);
    std::vector<int32_t> contadores;
    for (auto& c : *campos) contadores.push_back(c.as<clsCampoImpresion>()->lngContador);
    EXPECT_EQ(contadores, (std::vector<int32_t>{2, 1, 3, 4}));
    // The fields stay loaded: a change of the table is not seen.
    db->Execute("DELETE FROM MI_DEFIMP_CAMPOS");
    EXPECT_EQ(pi.lngNumCampos("P1"), 4);
    // The page code is not trimmed here, unlike in objPagina, so a leading space finds nothing.
    EXPECT_EQ(pi.lngNumCampos(" P1"), 0);
    // Position 1 is the first field in place order, counter 2 at 100, 300.
    EXPECT_EQ(pi.strCamposGrid(pi, "p1", 1), "\t100\t300\t2\tN");
    EXPECT_TRUE(box->shown().empty());
}

// The first five members are the texts of the row, and those after ok are the settings they must
// produce.
struct CampoCase {
    const char* px;
    const char* tipo;
    const char* alineacion;
    const char* tabla;
    const char* vital;
    bool ok;
    int32_t lngPx;
    const char* strTipo;
    const char* strAlineacion;
    bool booTabla;
    bool booVital;
};
// Halves round to the even number: 150.5 gives 150 and 151.5 gives 152; an empty or non-numeric
// text gives 0. An alignment other than D or C ends as I. A field is vital unless the text is "N"
// in either case, so empty means vital. The unknown type "X" is the one refusal, and it leaves the
// type at TXT.
const CampoCase kCampos[] = {
    {"150.5", "q", "d ", "x", "N", true, 150, "NUM", "D", true, false},
    {"151.5", "$", "R", "N", "", true, 152, "IMP", "I", false, true},
    {"", "IMP", "", "", "S", true, 0, "IMP", "I", false, true},
    {"abc", "B", "C", "S", "n", true, 0, "BMP", "C", true, false},
    {"10", "X", "I", "N", "N", false, 10, "TXT", "I", false, false},
    {"10", "%", "I", "N", "N", true, 10, "NUM", "I", false, false},
};

TEST(clsCampoImpresion, FillsItsSettingsFromTheDefinitionRow) {
    for (const auto& c : kCampos) {
        SCOPED_TRACE(std::string(c.px) + "/" + c.tipo);
        // Taken again for each row: the row after the refused "X" expects to find no messages.
        auto& box = korva::testing::sink();
        Collection fila;
        fila.Add(c.px, "PX");
        fila.Add("200", "PY");
        fila.Add("5", "NUM");
        fila.Add("7", "CONTADORPARTIDA");
        fila.Add(" tag ", "TAG");
        fila.Add(c.vital, "VITAL");
        fila.Add(c.alineacion, "ALINEACION");
        fila.Add(c.tabla, "TABLA");
        fila.Add(c.tipo, "TIPO");
        fila.Add(" l1 ", "LST_ID");
        fila.Add("total", "LST_TIPO");
        clsCampoImpresion campo;
        EXPECT_EQ(campo.booAsignarPropiedades(&fila, false), c.ok);
        EXPECT_EQ(campo.lngPx, c.lngPx);
        EXPECT_EQ(campo.lngPy, 200);
        EXPECT_EQ(campo.strTipo, c.strTipo);
        EXPECT_EQ(campo.strAlineacion, c.strAlineacion);
        EXPECT_EQ(campo.booTabla, c.booTabla);
        EXPECT_EQ(campo.booVital(), c.booVital);
        EXPECT_EQ(campo.strTag, "TAG");
        EXPECT_EQ(campo.strLST_ID, "L1");
        EXPECT_EQ(campo.strLST_Tipo, "TOTAL");
        if (c.ok) {
            EXPECT_TRUE(box.shown().empty());
        } else {
            ASSERT_EQ(box.shown().size(), 1u);
            EXPECT_EQ(box.shown()[0].text,
                      "Error en el campo TIPO de la tabla de Definición de impresos: Valor "
                      "incorrecto 'X'.");
        }
    }
}

// The row has two columns. Reading goes on past the missing ones, so PX and TIPO are set even
// though the result is false.
TEST(clsCampoImpresion, AMissingColumnIsShownUnlessSilentAndTheOthersAreStillRead) {
    auto& box = korva::testing::sink();
    Collection fila;
    fila.Add("100", "PX");
    fila.Add("T", "TIPO");
    clsCampoImpresion campo;
    EXPECT_FALSE(campo.booAsignarPropiedades(&fila, false));
    EXPECT_EQ(campo.lngPx, 100);
    EXPECT_EQ(campo.strTipo, "TXT");
    EXPECT_FALSE(box.shown().empty());
    EXPECT_EQ(box.shown()[0].title, "Asignar Propiedades");
    box.clear();
    clsCampoImpresion silencioso;
    // In silent mode the same row gives true and no messages, so the result does not tell that
    // columns were missing.
    EXPECT_TRUE(silencioso.booAsignarPropiedades(&fila, true));
    EXPECT_TRUE(box.shown().empty());
    // Silence does not cover a missing row: a null pointer still gives false.
    EXPECT_FALSE(silencioso.booAsignarPropiedades(nullptr, true));
    silencioso.lngPx = 100;
    silencioso.lngPy = 200;
    silencioso.lngContador = 7;
    silencioso.strVital = "S";
    EXPECT_EQ(silencioso.strPropiedadesGrid(), "\t100\t200\t7\tS");
}

// A list that names another page as its annex shows up there as an external list, with its detail
// fields moved to the place given for that page.
TEST_F(Carga, ListsOfThePageAndTheListsThatNameItAsTheirAnnexPage) {
    documento("DOC");
    pagina("P1");
    pagina("P2");
    lista({.pagina = "P1",
           .id = "a",
           .adicional = "P2",
           .adiPx = 500,
           .adiPy = 4000,
           .adiLineas = 30});
    // B names P2 too, but gives neither a place nor a number of lines for it, and P2 does not get
    // it.
    lista({.pagina = "P1", .id = "B", .contador = 7, .adicional = "P2"});
    // A "NULL:" annex code is read as no annex page.
    lista({.pagina = "P2", .id = "C", .adicional = "NULL:P1"});
    // A list that names its own page, in any case, has no annex page either.
    lista({.pagina = "P2", .id = "D", .orientacion = "c", .adicional = "p2"});
    // Three detail fields and one total; the total is not carried to the annex page.
    for (auto [c, px, py, tipo] : {std::tuple{1, 100, 1000, "DETALLE"},
                                   {2, 800, 1000, "DETALLE"},
                                   {3, 1500, 1200, "DETALLE"},
                                   {4, 100, 3000, "TOTAL"}})
        campo({.pagina = "P1", .contador = c, .px = px, .py = py, .lstId = "A", .lstTipo = tipo});
    // Its counter 7 is the one list B refers to.
    campo({.pagina = "P1", .contador = 7, .px = 100, .py = 2000, .tabla = "S"});
    campo(
        {.pagina = "P2", .contador = 8, .px = 100, .py = 2000, .lstId = "C", .lstTipo = "DETALLE"});
    campo(
        {.pagina = "P2", .contador = 9, .px = 100, .py = 2000, .lstId = "D", .lstTipo = "DETALLE"});
    ClsProcesadorImpresion pi;
    ASSERT_TRUE(iniciar(pi));
    EXPECT_TRUE(box->shown().empty());

    auto p1 = pi.objPagina("P1");
    auto a = p1->objListaImpresion("a");
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->booExterna());
    EXPECT_EQ(a->strID_PaginaAnexo, "P2");
    // On its own page the list keeps its total field as well as the three detail fields.
    EXPECT_EQ(a->colCampos()->Count(), 4);
    ASSERT_TRUE(p1->objListaImpresion("B"));

    auto p2 = pi.objPagina("P2");
    EXPECT_EQ(p2->colListasImpresion()->Count(), 3);  // A (external), C and D
    EXPECT_FALSE(p2->colListasImpresion()->Exists("K_B"));
    auto externa = p2->objListaImpresion("A");
    ASSERT_TRUE(externa);
    EXPECT_TRUE(externa->booExterna());
    EXPECT_EQ(externa->lngLineas, 30);
    EXPECT_EQ(externa->strSublista_Tipo, "SIMPLE");
    std::vector<std::pair<int32_t, int32_t>> posiciones;
    for (auto& c : *externa->colCampos()) {
        auto campo = c.as<clsCampoImpresion>();
        posiciones.emplace_back(campo->lngPx, campo->lngPy);
    }
    // The detail field at 100, 1000 goes to 500, 4000, and the rest move by the same 400 and 3000:
    // 800, 1000 gives 1200, 4000 and 1500, 1200 gives 1900, 4200.
    EXPECT_EQ(posiciones,
              (std::vector<std::pair<int32_t, int32_t>>{{500, 4000}, {1200, 4000}, {1900, 4200}}));
    EXPECT_EQ(p2->objListaImpresion("C")->strID_PaginaAnexo, "");
    auto d = p2->objListaImpresion("D");
    EXPECT_EQ(d->strID_PaginaAnexo, "");
    // The orientation "c" sends the step of 200 across the page for D, while A goes down it.
    EXPECT_EQ(d->lngIncrementoX(), 200);
    EXPECT_EQ(d->lngIncrementoY(), 0);
    EXPECT_EQ(a->lngIncrementoX(), 0);
    EXPECT_EQ(a->lngIncrementoY(), 200);

    // Asking for a list the page lacks gives an empty pointer and a message.
    EXPECT_FALSE(p2->objListaImpresion("Z"));
    EXPECT_EQ(box->shown().back().text,
              "No se encuentra la lista de impresión 'Z' en la página 'P2'.");
}

// An older list has no fields that name it; it points by counter at a table field. Both table
// fields at PY 2000 belong to it, though its counter names just one.
TEST_F(Carga, AnOlderListWhoseCounterGuidesTwoTableFieldsFailsTheLoad) {
    documento("DOC");
    pagina("P1");
    lista({.pagina = "P1", .id = "T", .contador = 7});
    campo({.pagina = "P1", .contador = 7, .px = 100, .py = 2000, .tabla = "S"});
    campo({.doc = "DOC", .pagina = "P1", .contador = 8, .px = 300, .py = 2000, .tabla = "S"});
    ClsProcesadorImpresion ok;
    ASSERT_TRUE(iniciar(ok));
    EXPECT_EQ(ok.objPagina("P1")->objListaImpresion("T")->colCampos()->Count(), 2);

    // The repeated counter goes into a copy of the field table, which booIniciar reads through its
    // last argument.
    db->Execute("CREATE TABLE CAMPOS2 AS SELECT * FROM MI_DEFIMP_CAMPOS");
    // Copies every field with counter 7 and another place, so the list's counter no longer names a
    // single table field.
    db->Execute(
        "INSERT INTO CAMPOS2 SELECT ID_DOCUMENTO, ID_PAGINA, 7, 900, 2600, NUM, TIPO, "
        "ALINEACION, VITAL, TABLA, TAG, LST_ID, LST_VITAL, LST_TIPO FROM CAMPOS2");
    box->clear();
    ClsProcesadorImpresion pi;
    EXPECT_FALSE(pi.booIniciar(*db, "C", "DOC", wmf, "APP", 1, 0, 0, "MI_DEFIMP_DOCUMENTOS",
                               "MI_DEFIMP_PAGINAS", "CAMPOS2"));
    ASSERT_FALSE(box->shown().empty());
    EXPECT_EQ(
        box->shown().front().text,
        "La tabla 'T' de la página 'P1': Hay varios campos tipo tabla con el mismo contador: 7");
}

struct VersionCase {
    int32_t major, minor;
    const char* version;
};
// Major and minor take at least two digits each: 1 and 0 give "0100". A longer number is not cut,
// so 123 and 4 give "12304".
const VersionCase kVersiones[] = {{1, 0, "V0100"}, {2, 15, "V0215"}, {123, 4, "V12304"}};

TEST_F(Carga, VersionDevelopmentModeAndTheSettingsOfValues) {
    documento("DOC");
    for (const auto& c : kVersiones) {
        ClsProcesadorImpresion pi;
        ASSERT_TRUE(pi.booIniciar(*db, "C", "DOC", wmf, " app ", c.major, c.minor, 0));
        EXPECT_EQ(pi.strVersionAplicacion(), c.version);
        EXPECT_EQ(pi.strCodigoAplicacion(), "APP");
    }
    // A revision above zero means development; zero and negative ones do not.
    for (auto [revision, desarrollo] : {std::pair{0, false}, {-1, false}, {1, true}}) {
        ClsProcesadorImpresion pi;
        ASSERT_TRUE(iniciar(pi, "DOC", "C", revision));
        EXPECT_EQ(pi.booDesarrollo(), desarrollo) << revision;
    }
    // Never started, so the values checked first are the ones a processor is born with.
    ClsProcesadorImpresion pi;
    EXPECT_EQ(pi.strTipoLetra(), "COURIER NEW");
    EXPECT_EQ(pi.dblTamañoLetra(), 8);
    // A blank name gives "COURIER", which is not the initial "COURIER NEW".
    pi.TipoLetra("  ");
    EXPECT_EQ(pi.strTipoLetra(), "COURIER");
    pi.TamañoLetra("10.5");
    EXPECT_EQ(pi.dblTamañoLetra(), 10.5);
    // A text that is not a number keeps the previous size, but an empty one sets it to 0.
    pi.TamañoLetra("diez");
    EXPECT_EQ(pi.dblTamañoLetra(), 10.5);
    pi.TamañoLetra("");
    EXPECT_EQ(pi.dblTamañoLetra(), 0);
    box->clear();
    // 1 and 2 are accepted; the values on either side each give a message and leave the
    // orientation as it was.
    for (int32_t o : {0, 3}) pi.lngOrientacion(o);
    EXPECT_EQ(pi.lngOrientacion(), 1);
    EXPECT_EQ(textos(),
              (std::vector<std::string>{"Código de orientación de página incorrecto: 0",
                                        "Código de orientación de página incorrecto: 3"}));
    pi.lngOrientacion(2);
    EXPECT_EQ(pi.lngOrientacion(), 2);
    // The printer name is trimmed but keeps its case.
    pi.strImpresora("  PDF  ");
    EXPECT_EQ(pi.strImpresora(), "PDF");
}

// Holds the delivered definitions to fixed facts, so a change in the reference database's pages,
// marks or field counts shows here.
TEST(DefinicionesImpresas, TheReferenceDatabaseHoldsBothModelsWithTheirPagesAndBackgrounds) {
    auto& box = korva::testing::sink();
    korva::testing::TempDir dir;
    const std::string ref = dir.str() + "/QM480R08.MDB";
    // The test opens a copy in its own temporary folder and leaves the staged database alone.
    std::filesystem::copy_file(korva::testing::stageDir() + "/QM480R08.MDB", ref);
    auto db = platform::db::OpenDatabase(ref, false, true);
    const std::string wmf = korva::testing::stageDir() + "/MODIMP/_WMF";
    // Each model is loaded in both languages, because the background file is chosen by language
    // and must exist for each.
    for (const char* modelo : {"110", "111"})
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(std::string(modelo) + idioma);
            ClsProcesadorImpresion pi;
            ASSERT_TRUE(pi.booIniciar(*db, idioma, modelo, wmf, "Korvimdesk", 1, 0, 0));
            const std::string m = modelo;
            std::vector<std::string> codigos, especiales, net;
            for (auto& p : *pi.colPaginas()) {
                auto pagina = p.as<clsPaginaImpresion>();
                codigos.push_back(pagina->strCodigo);
                especiales.push_back(pagina->strEspecial);
                net.push_back(pagina->strMarca("NET"));
                EXPECT_TRUE(std::filesystem::exists(wmf + "/" + pagina->strFichero))
                    << pagina->strFichero;
                auto campos = pi.colCamposPagina(pagina->strCodigo);
                ASSERT_TRUE(campos);
                EXPECT_GT(campos->Count(), 0);
            }
            // Page codes are the model plus a suffix, in load order: for 110 they run 110A, 110I,
            // 110HI, 110HC, 110HL.
            EXPECT_EQ(codigos,
                      (std::vector<std::string>{m + "A", m + "I", m + "HI", m + "HC", m + "HL"}));
            // The three H pages are the special ones, and their mark equals the last letter of
            // their code.
            EXPECT_EQ(especiales, (std::vector<std::string>{"", "", "I", "C", "L"}));
            EXPECT_EQ(net, (std::vector<std::string>{"N", "S", "", "", ""}));
            auto lista = pi.objPagina(m + "HL")->objListaImpresion("LISTADO_INTERNET");
            ASSERT_TRUE(lista);
            EXPECT_EQ(lista->colCampos()->Count(), 6);
            EXPECT_EQ(lista->strID_PaginaAnexo, "");
            EXPECT_EQ(pi.lngNumCampos(m + "A"), 81);  // the barcode picture among them
        }
    // Checked after all four loads, so a warning from any of them fails the test.
    EXPECT_TRUE(box.shown().empty());
}

}  // namespace
}  // namespace korva

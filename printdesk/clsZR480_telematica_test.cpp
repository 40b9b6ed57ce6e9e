// Online filing inside the print program: the checks across the returns of a filing file,
// the file written or refused with its finding, the list of the summary sheet, the shortened
// file name, and the reference rows the filing file and its sheet are built from.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/KVX_BAS.h"
#include "markup/clsGestor_XML.h"
#include "platform/fs/files.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsGestorMensajes.h"
#include "printdesk/clsGestorParametros.h"
#include "printdesk/clsZR480.h"
#include "printdesk/declaracion_testing.h"
#include "printdesk/printdesk_testing.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

namespace fs = std::filesystem;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

// The filing values of one return, as the computed values leave them.
struct Valores {
    // The defaults let a case name only what differs. Two returns left at the defaults share the
    // same NIF and therefore count as a repeated declarant.
    const char* modelo = "110";
    const char* ejercicio = "2009";
    const char* periodo = "1T";
    const char* nif = "12345678Z";
};

// Connects a clsZR480 to a catalog, a file engine, messages and parameters over the test database,
// and builds returns for it in memory. A test usually gathers returns with reunidas, adds them
// with acumular when a file is to be written, and then reads the findings back through codigos and
// campo.
class Telematica : public pruebas::Servicios {
protected:
    // The expected message texts are read with the same language code, C.
    std::string lineasParametros() const override { return "IDIOMA=C\r\n"; }
    void SetUp() override {
        pruebas::Servicios::SetUp();
        // A failed assertion in the base SetUp only leaves that function, so without this check
        // the lines below would go on to use a database that may not be there.
        if (HasFatalFailure()) return;
        escritor = std::make_unique<pruebas::Escritor>(*bd);
        xml.strKVONET = dir.str() + "/KVONET.TXT";
        xml.lngMaxDeclaraciones = 101;
        // Both limits are far above what these tests need; the test of the limits uses writers of
        // its own.
        xml.lngMaxTamaño = 2000000;
        ASSERT_TRUE(xml.booCargarFormato(*bd, "MI_FORMATO_XML"));
        // clsZR480 gets plain addresses here, so each of these objects has to outlive its use by
        // zr.
        zr.clsGestorObjetos = &escritor->objetos();
        zr.clsProcesadorFicheros = &escritor->motor();
        zr.clsGestorErrores = &errores;
        zr.clsGestorMensajes = &mensajes;
        zr.clsGestorParametros = &parametros;
        zr.clsGestorXML = &xml;
    }

    // The objects of a return with its filing values.
    CollectionPtr declaracion(const Valores& v) {
        // booNuevo has to run first, because it creates the XMLIMP object that the values are then
        // stored in.
        auto objetos = Collection::make();
        clsDeclaracion110 d;
        EXPECT_TRUE(d.booNuevo(escritor->objetos(), *objetos));
        auto xmlimp = objetos->Item("XMLIMP").toCollection();
        auto& go = escritor->objetos();
        // Converts to a number only where the catalog says LNG, and stol throws if such a value is
        // not numeric. A property the catalog refuses is reported by name without stopping the
        // test.
        auto asignar = [&](const char* p, const std::string& valor) {
            const std::string tipo = go.strTipoMemoria("XMLIMP", p);
            EXPECT_TRUE(go.AsignarValor(
                "XMLIMP", p,
                tipo == "LNG" ? Variant(static_cast<int32_t>(std::stol(valor))) : Variant(valor),
                *xmlimp))
                << p;
        };
        asignar("XML_MODELO", v.modelo);
        asignar("XML_EJERCICIO", v.ejercicio);
        asignar("XML_PERIODO", v.periodo);
        asignar("XML_NIF", v.nif);
        // The period code stays 1 even for a return of period 2T, so the period finding in the
        // cases below can only come from XML_PERIODO.
        asignar("XML_COD_PERIODO", "1");
        return objetos;
    }
    // The returns are added without keys, so their position, counted from 1, is their filing
    // order.
    CollectionPtr reunidas(const std::vector<Valores>& p_valores) {
        auto r = Collection::make();
        for (const auto& v : p_valores) r->Add(Variant(declaracion(v)));
        return r;
    }
    // Adds each return to the writer and gives it the print records of one page.
    void acumular(Collection& p_colReunidas) {
        // An assertion that fails in here ends this method only; the calling test carries on with
        // the returns added so far.
        for (int32_t i = 1; i <= p_colReunidas.Count(); ++i) {
            Collection pdf;
            pdf.Add(Variant(std::string("PDF110 datos ") + std::to_string(i)));
            std::string impresos;
            ASSERT_TRUE(zr.booAcumularDeclaracionInternet(*p_colReunidas.Item(i).toCollection(),
                                                          pdf, impresos));
            ASSERT_TRUE(platform::fs::fileExists(impresos));
            EXPECT_EQ(fs::path(impresos).filename().string().substr(0, 3), "KVI");
            // The file named by the call is filled after the return has been added, and before the
            // tests ask for the filing file.
            platform::fs::writeLines(
                impresos, {"DOC: CODIGO_APLICACION='Korvimdesk' TIPO_EJEMPLAR='I'",
                           "PAG: COD_PAGINA='110I' NUM_CAMPOS='1' NUM_HOJA='1' GRUPO='1'",
                           "CAM: PX='100' PY='200' VALOR='X' TIPO='TXT'"});
        }
    }
    // Keeps the order in which the findings were raised, which the tests compare as well.
    static std::vector<std::string> codigos(Collection& p_colErrores) {
        std::vector<std::string> r;
        for (int32_t i = 1; i <= p_colErrores.Count(); ++i)
            r.push_back(p_colErrores.Item(i).toCollection()->Item("CODIGO").toString());
        return r;
    }
    static std::string campo(Collection& p_colErrores, int32_t i, const char* p_strCampo) {
        return p_colErrores.Item(i).toCollection()->Item(p_strCampo).toString();
    }
    // Gives the first column of each row as text. A failed query also gives an empty list, so it
    // is reported here; otherwise the tests that expect no rows would pass on a broken query.
    std::vector<std::string> columna(const std::string& sql) {
        std::vector<std::string> out;
        auto rows = KVX_BAS::colConsultaDAO(*bd, sql);
        EXPECT_TRUE(rows) << sql;
        if (rows)
            for (auto& r : *rows) out.push_back(r.toCollection()->Item(1).toString());
        return out;
    }

    // Declared before zr, so it is destroyed after it: members go in reverse order, and zr points
    // into the objects and the engine owned here.
    std::unique_ptr<pruebas::Escritor> escritor;
    korva::clsGestor_XML xml;
    clsZR480 zr;
};

// An empty list of codes means that the set is accepted.
struct Comprobacion {
    const char* caso;
    std::vector<Valores> declaraciones;
    std::vector<std::string> codigos;
};

// Runs each set through the checks and compares the result, the codes in their order and the
// effect on the file data. In the case with several findings the second return repeats the default
// NIF and differs in exercise and period, yet only 110 and 108 are expected: a different exercise
// leaves the period without a finding of its own.
TEST_F(Telematica, TheReturnsOfAFileAreCheckedAgainstTheFirst) {
    const Comprobacion casos[] = {
        {"three returns of one file", {{}, {.nif = "87654321X"}, {.nif = "11111111H"}}, {}},
        {"the same declarant twice, whatever its case and blanks",
         {{.nif = "12345678z"}, {.nif = " 12345678Z "}},
         {"110"}},
        {"a period of its own", {{}, {.periodo = "2T", .nif = "87654321X"}}, {"109"}},
        {"an exercise of its own", {{}, {.ejercicio = "2008", .nif = "87654321X"}}, {"108"}},
        // A model of its own stops the period check for the rest of the file; the exercise
        // is still checked.
        {"a model of its own",
         {{.modelo = "111"},
          {.modelo = "110", .nif = "87654321X"},
          {.modelo = "111", .periodo = "2T", .nif = "11111111H"},
          {.modelo = "111", .ejercicio = "2008", .nif = "22222222J"}},
         {"200", "108"}},
        {"a first return of another model", {{.modelo = "115"}}, {"005"}},
        {"a later return of another model",
         {{}, {.modelo = "115", .nif = "87654321X"}},
         {"005", "200"}},
        {"several findings of one return",
         {{}, {.ejercicio = "2008", .periodo = "2T"}},
         {"110", "108"}},
        {"no return at all", {}, {"217"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto lista = reunidas(c.declaraciones);
        Collection colErrores, colXML;
        // A leftover entry shows whether the file data were replaced: it must be gone after an
        // accepted set and still be there after a refused one.
        colXML.Add(Variant(std::string("antes")), "K_999");
        EXPECT_EQ(zr.booValidarModeloEjercicioPeriodoXML(*lista, colErrores, colXML),
                  c.codigos.empty());
        EXPECT_EQ(codigos(colErrores), c.codigos);
        for (int32_t i = 1; i <= colErrores.Count(); ++i) {
            EXPECT_EQ(campo(colErrores, i, "TIPO"), "GRV");
            EXPECT_EQ(campo(colErrores, i, "REFERENCIA"), "-----------");
        }
        // Findings are only collected; none of them may open a message box.
        EXPECT_TRUE(box->shown().empty());
        // The file data are taken from the first return only when nothing was found.
        EXPECT_EQ(colXML.Exists("K_999"), !c.codigos.empty());
    }
}

// Checks the variable part of the texts. The NIF is quoted as entered, not in the form used for
// comparing: the blank of the separator and the leading blank of the value give the two blanks
// before 12345678z.
TEST_F(Telematica, FindingsOfTheFileChecksSayWhatIsWrong) {
    Collection colErrores, colXML;
    auto lista = reunidas({{}, {.modelo = "115", .nif = " 12345678z"}});
    EXPECT_FALSE(zr.booValidarModeloEjercicioPeriodoXML(*lista, colErrores, colXML));
    ASSERT_EQ(codigos(colErrores), (std::vector<std::string>{"110", "005", "200"}));
    EXPECT_EQ(campo(colErrores, 1, "DESCRIPCION"),
              mensajes.strMensaje("110", "GRV", "C") + " ->  12345678z");
    // A later return of another model names the model of the first one.
    EXPECT_EQ(campo(colErrores, 2, "DESCRIPCION"), mensajes.strMensaje("005", "GRV", "C") + "110");
    // A single return has no earlier one to be measured against, so its 005 text ends without a
    // model.
    auto sola = reunidas({{.modelo = "115"}});
    Collection otros;
    EXPECT_FALSE(zr.booValidarModeloEjercicioPeriodoXML(*sola, otros, colXML));
    EXPECT_EQ(campo(otros, 1, "DESCRIPCION"), mensajes.strMensaje("005", "GRV", "C"));
    // The "no returns" finding has its own text in both languages.
    EXPECT_FALSE(mensajes.strMensaje("217", "GRV", "C").empty());
    EXPECT_FALSE(mensajes.strMensaje("217", "GRV", "E").empty());
    // Guards against one language being a copy of the other.
    EXPECT_NE(mensajes.strMensaje("217", "GRV", "C"), mensajes.strMensaje("217", "GRV", "E"));
}

// Only the first return gets an origin and a version, so values taken from the second would show
// up as a mismatch.
TEST_F(Telematica, TheFileDataOfTheHeaderComeFromTheFirstReturnByPosition) {
    auto lista = reunidas({{.modelo = "111", .periodo = "1T"}, {.modelo = "111", .nif = "1X"}});
    auto& go = escritor->objetos();
    auto xmlimp = lista->Item(1).toCollection()->Item("XMLIMP").toCollection();
    go.AsignarValor("XMLIMP", "XML_ORIGEN", Variant(std::string("I")), *xmlimp);
    go.AsignarValor("XMLIMP", "XML_VERSIONORIGEN", Variant(std::string("V0100")), *xmlimp);
    Collection colErrores, colXML;
    ASSERT_TRUE(zr.booValidarModeloEjercicioPeriodoXML(*lista, colErrores, colXML));
    // An exact count, so a stray extra entry fails as well as a lacking one.
    ASSERT_EQ(colXML.Count(), 5);
    const std::pair<const char*, const char*> esperados[] = {
        {"XML_MODELO", "111"}, {"XML_EJERCICIO", "2009"},      {"XML_COD_PERIODO", "1"},
        {"XML_ORIGEN", "I"},   {"XML_VERSIONORIGEN", "V0100"},
    };
    int32_t i = 0;
    for (const auto& [propiedad, valor] : esperados) {
        SCOPED_TRACE(propiedad);
        // The same key form that the list of the sheet uses: K_ and the catalog position of the
        // property.
        const std::string k = "K_" + std::to_string(go.lngContador("XMLIMP", propiedad));
        ASSERT_TRUE(colXML.Exists(k));
        EXPECT_EQ(colXML.Item(k).toString(), valor);
        // Reads the same value again by position, from 1 to 5, which is what proves the order; the
        // lookup by key would pass in any order.
        EXPECT_EQ(colXML.Item(++i).toString(), valor);  // in this order: the model first
    }
}

// One run of the writer: its two limits, the number of returns claimed as processed, and the
// finding expected from them.
struct Escritura {
    const char* caso;
    int32_t maxDeclaraciones;
    int32_t maxTamaño;
    int16_t esperadas;     // the number of returns the run processed
    const char* hallazgo;  // "" when the file is written
};

// Each case adds three returns and breaks at most one condition: three against a limit of 2 gives
// 163, a limit of 500 for the size gives 106, and 4 processed against 3 added gives 107. A refused
// run must also remove the file that already stood under the name.
TEST_F(Telematica, TheFileIsWrittenWholeOrNotAtAll) {
    const Escritura casos[] = {
        {"three returns", 101, 2000000, 3, ""},
        {"more returns than a file may hold", 2, 2000000, 3, "163"},
        {"a file larger than the limit", 101, 500, 3, "106"},
        {"a processed return that was not added", 101, 2000000, 4, "107"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Added returns are counted in the writer, so a new one for each case starts from zero and
        // takes the limits of that case.
        korva::clsGestor_XML escritorXML;
        escritorXML.strKVONET = dir.str() + "/KVONET.TXT";
        escritorXML.lngMaxDeclaraciones = c.maxDeclaraciones;
        escritorXML.lngMaxTamaño = c.maxTamaño;
        ASSERT_TRUE(escritorXML.booCargarFormato(*bd, "MI_FORMATO_XML"));
        zr.clsGestorXML = &escritorXML;
        auto lista = reunidas({{}, {.nif = "87654321X"}, {.nif = "11111111H"}});
        acumular(*lista);
        Collection colErrores, colXML;
        // Has to come before the file is generated, because it fills colXML with the header data
        // passed on below.
        ASSERT_TRUE(zr.booValidarModeloEjercicioPeriodoXML(*lista, colErrores, colXML));
        // A file of an earlier run stands under the name.
        std::string fichero = dir.write("envios/RETENCIONES.110", "un fichero anterior");
        zr.intNumeroDeclaracionProceso(c.esperadas);
        const bool escrito = *c.hallazgo == 0;
        EXPECT_EQ(zr.booGenerarFicheroInternet(fichero, *lista, colErrores, colXML), escrito);
        if (escrito) {
            EXPECT_TRUE(codigos(colErrores).empty());
            // PK is the signature that opens a ZIP archive, so the file is checked as an archive
            // and not as plain text.
            EXPECT_EQ(korva::testing::readFile(fichero).substr(0, 2), "PK");
        } else {
            ASSERT_EQ(codigos(colErrores), std::vector<std::string>{c.hallazgo});
            // The finding is numbered with the processed count, which is 4 in the last case
            // although only three returns were added.
            EXPECT_EQ(campo(colErrores, 1, "CORRELATIVO"), std::to_string(c.esperadas));
            EXPECT_EQ(campo(colErrores, 1, "REFERENCIA"), "----------");
            EXPECT_EQ(campo(colErrores, 1, "DESCRIPCION"),
                      mensajes.strMensaje(c.hallazgo, "GRV", "C"));
            EXPECT_FALSE(fs::exists(fichero));
        }
        // Nothing else is left beside the file.
        size_t otros = 0;
        // Catches working files left in the folder, after a written file as well as after a
        // refused one.
        for (const auto& e : fs::directory_iterator(dir.path() / "envios"))
            if (e.path().filename() != "RETENCIONES.110") ++otros;
        EXPECT_EQ(otros, 0u);
        // The writer of this case ends with the loop body, so zr must point back to the one owned
        // by the fixture before that.
        zr.clsGestorXML = &xml;
        fs::remove_all(dir.path() / "envios");
    }
}

// A false result does not mean that the return was left out: it is counted in the writer and has
// its print file all the same. A caller that adds it again after a false result would count it
// twice.
TEST_F(Telematica, AReturnIsAddedWithTheValuesThatCouldBeBuilt) {
    auto lista = reunidas({{}});
    // A return without its DEC110 object: its print values stop there.
    lista->Item(1).toCollection()->Remove("DEC110");
    Collection pdf;
    std::string impresos;
    EXPECT_FALSE(zr.booAcumularDeclaracionInternet(*lista->Item(1).toCollection(), pdf, impresos));
    EXPECT_EQ(xml.lngDeclaraciones(), 1);
    EXPECT_FALSE(impresos.empty());
}

// Only the third return has a result and a type, so these values also show that a row takes its
// data from its own return.
TEST_F(Telematica, TheSheetListsTheReturnsInFilingOrder) {
    auto lista = reunidas({{.nif = "12345678Z"}, {.nif = "87654321X"}, {.nif = "11111111H"}});
    auto& go = escritor->objetos();
    auto tercera = lista->Item(3).toCollection()->Item("XMLIMP").toCollection();
    go.AsignarValor("XMLIMP", "XML_RESULTADO", Variant(std::string("1.234,50")), *tercera);
    go.AsignarValor("XMLIMP", "XML_TIPO_RESULTADO", Variant(std::string("I")), *tercera);
    Collection listas;
    ASSERT_TRUE(zr.booCargarColeccionListado(*lista, listas));
    auto listado = listas.Item("LISTADO_INTERNET").toCollection();
    EXPECT_EQ(listado->Item("TOTALES").toCollection()->Count(), 0);
    auto filas = listado->Item("DATOS").toCollection();
    ASSERT_EQ(filas->Count(), 3);
    // The keys are the positions that the list page's fields print.
    const auto claves = columna(
        "SELECT 'K_' || CONTADORPARTIDA FROM MI_DEFIMP_CAMPOS WHERE ID_PAGINA = '110HL' "
        "AND LST_ID = 'LISTADO_INTERNET' ORDER BY PX");
    ASSERT_EQ(claves.size(), 6u);
    const char* nifs[] = {"12345678Z", "87654321X", "11111111H"};
    for (int32_t i = 1; i <= 3; ++i) {
        auto fila = filas->Item(i).toCollection();
        // Six is the running number plus the five catalog columns.
        ASSERT_EQ(fila->Count(), 6);
        for (const auto& k : claves) EXPECT_TRUE(fila->Exists(k)) << k;
        EXPECT_EQ(fila->Item(claves[0]).toString(), std::to_string(i));
        EXPECT_EQ(fila->Item(claves[1]).toString(), nifs[i - 1]);
    }
    EXPECT_EQ(filas->Item(3).toCollection()->Item(claves[4]).toString(), "1.234,50");
    EXPECT_EQ(filas->Item(3).toCollection()->Item(claves[5]).toString(), "I");
}

// Needs no fixture, since the function is static and works on its arguments alone. The path has 40
// characters. At 30 the tail gets 30 - 6 = 24 of them, and 18 is the smallest field that still has
// room for C:, the ellipsis and the whole name, so 12 gives the bare name and 10 only hashes.
TEST(strAbreviarRuta, ShortensTheMiddleOfThePath) {
    const std::string ruta = "C:/Datos/Declaraciones/2008/envio110.xml";
    const std::pair<int32_t, const char*> casos[] = {
        {50, "C:/Datos/Declaraciones/2008/envio110.xml"},
        // A path exactly as long as the field is shortened too.
        {40, "C:/...os/Declaraciones/2008/envio110.xml"},
        {30, "C:/...ciones/2008/envio110.xml"},
        {20, "C:/...8/envio110.xml"},
        {12, "envio110.xml"},
        {10, "##########"},
    };
    for (const auto& [n, esperado] : casos) {
        SCOPED_TRACE(n);
        EXPECT_EQ(clsZR480::strAbreviarRuta(ruta, n), esperado);
    }
    // A path from the root has an empty first part; letters count as one character each.
    EXPECT_EQ(clsZR480::strAbreviarRuta("/home/añoño/envíos/RETENCIONES.110", 25),
              "/...nvíos/RETENCIONES.110");
}

// The first three queries look for offending rows and must find none. Positions have to be unique
// because the values of the four objects share one list, where two properties with the same number
// would claim the same key; rows with position 0 are exempt. The last query sorts by column and
// then by height, so the four values of the file appear in between the six columns of the list.
TEST_F(Telematica, TheSummaryPagesPrintTheFilingValuesOfTheCatalog) {
    // Every field of a summary page names a position of the four objects of a return.
    EXPECT_EQ(columna("SELECT DISTINCT C.ID_PAGINA || ':' || C.CONTADORPARTIDA FROM "
                      "MI_DEFIMP_CAMPOS C JOIN MI_DEFIMP_PAGINAS P ON P.ID_PAGINA = C.ID_PAGINA "
                      "WHERE P.ESPECIAL IN ('I', 'C', 'L') AND C.CONTADORPARTIDA NOT IN (SELECT "
                      "CONTADOR FROM MI_OBJETOS WHERE OBJETO IN ('DECLARANTE', 'DEC110', "
                      "'OTROS', 'XMLIMP'))"),
              std::vector<std::string>{});
    // The positions are unique across the four objects, which are gathered into one list.
    EXPECT_EQ(columna("SELECT CONTADOR FROM MI_OBJETOS WHERE OBJETO IN ('DECLARANTE', "
                      "'DEC110', 'OTROS', 'XMLIMP') AND CONTADOR > 0 GROUP BY CONTADOR "
                      "HAVING COUNT(*) > 1"),
              std::vector<std::string>{});
    // The header of the filing file finds its values by the positions of their properties.
    EXPECT_EQ(columna("SELECT X.NOMBRE FROM MI_FORMATO_XML X WHERE X.TIPO_REG = 'R0' AND "
                      "X.PROPIEDAD IS NOT NULL AND CAST(X.CONTADOR AS INTEGER) NOT IN (SELECT "
                      "CONTADOR FROM MI_OBJETOS O WHERE O.OBJETO = X.OBJETO AND O.CAMPO = "
                      "X.PROPIEDAD)"),
              std::vector<std::string>{});
    // The list page prints the six columns of the list, the sheets the file's values.
    EXPECT_EQ(columna("SELECT O.CAMPO FROM MI_DEFIMP_CAMPOS C JOIN MI_OBJETOS O ON O.CONTADOR "
                      "= C.CONTADORPARTIDA AND O.OBJETO = 'XMLIMP' WHERE C.ID_PAGINA = '111HL' "
                      "ORDER BY C.PX, C.PY"),
              (std::vector<std::string>{"XML_NOM_FIC_AJUSTADO", "XML_FIC_FECHA", "XML_NUMERACION",
                                        "XML_NIF", "XML_NOMBRE", "XML_FIC_TAM", "XML_NUM_DEC",
                                        "XML_FORMA_PAGO", "XML_RESULTADO", "XML_TIPO_RESULTADO"}));
}

}  // namespace
}  // namespace korva::printdesk

/*
 * Runs clsGesPresentacion against a temporary copy of the reference and data databases, with the
 * message boxes caught by a scripted sink. The database tests follow one path: the fixture creates
 * 12 returns, nuevo() sets the manager's properties, booCargarConfiguracion fills its fields,
 * combos and messages, and then filters and sort order are changed and rows loaded. The personal
 * settings travel between managers through one INI file, so a test may close one manager and read
 * its choices with the next. The remaining tests need no configuration and use a bare manager:
 * common column values, the external print program, filing file names and the file window.
 */
#include "dispatch/clsGesPresentacion.h"

#include <gtest/gtest.h>

#include "common/KVX_FINI.h"
#include "common/clsGesMSG.h"
#include "dispatch/clsCampoConsulta.h"
#include "dispatch/clsComboConsulta.h"
#include "dispatch/presentacion_testing.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;

// Each test gets a new fixture, hence its own folder, databases and INI path; nothing stored by
// one test reaches the next.
class GestorPresentacion : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        // The sink is reached through a pointer the fixture does not own. Tests read the boxes
        // shown from it and queue the answers in advance.
        box = &korva::testing::sink();
        // Twelve returns give 7 declarants, two returns for each of the first six: the even index
        // is of 2007, the odd one of 2008. The row counts expected below depend on this number.
        bd = korva::testing::crearDevoluciones(korva::testing::stageDir(), dir.str(), 12);
        // Only the path is set here. A test that needs stored settings writes them before it loads
        // the configuration.
        ini = dir.str() + "/QM480_2008.INI";
    }
    // Returns a manager with its properties set but its configuration not loaded: the test must
    // call booCargarConfiguracion before it uses fields, combos or messages.
    std::unique_ptr<clsGesPresentacion> nuevo(const std::string& idioma = "C") {
        auto g = std::make_unique<clsGesPresentacion>();
        g->strIdioma = idioma;
        g->strBD = bd.strDatos;
        g->strConsulta = "LST03";
        g->strFicConfiguracion = ini;
        return g;
    }
    // The result shares ownership with the manager's collection, so a value set through it changes
    // the filter that the next query uses. An object of another type would come back as null.
    std::shared_ptr<clsCampoConsulta> campo(clsGesPresentacion& g, const char* nombre) {
        return std::dynamic_pointer_cast<clsCampoConsulta>(g.colCampos->Item(nombre).toObject());
    }
    std::vector<std::string> columna(clsGesPresentacion& g, const char* nombre) {
        std::vector<std::string> r;
        for (auto& f : *g.colDeclaraciones) r.push_back(f.toCollection()->Item(nombre).toString());
        return r;
    }
    korva::testing::TempDir dir;
    korva::testing::FicheroDevoluciones bd;
    std::string ini;
    platform::ui::ScriptedSink* box = nullptr;
};

TEST_F(GestorPresentacion, LoadsItsConfigurationFromTheReferenceDatabase) {
    auto g = nuevo();
    ASSERT_TRUE(g->booCargarConfiguracion(bd.strReferencia));
    EXPECT_TRUE(box->shown().empty());
    EXPECT_EQ(g->colCampos->Count(), 18);
    EXPECT_EQ(g->colCombos->Count(), 4);
    EXPECT_EQ(g->strListaOrdenacion(), "NIF del declarante, Ejercicio, Periodo");
    EXPECT_EQ(g->objGestorMensajes->strMensaje("M_SALIR"), "&Salir");
    ASSERT_TRUE(g->dtbW);
    // The language is changed on the message manager after loading, which shows that texts are
    // looked up by the language in force at the call, with no second load.
    g->objGestorMensajes->strIdioma = "E";
    EXPECT_EQ(g->objGestorMensajes->strMensaje("M_SALIR"), "&Irten");
}

// Filter values must travel as parameters and never inside the SQL text, so each case checks the
// statement, the parameter list and the rows that result from running both.
TEST_F(GestorPresentacion, FiltersAndSortOrderBuildTheQuery) {
    auto g = nuevo();
    ASSERT_TRUE(g->booCargarConfiguracion(bd.strReferencia));
    const std::string columnas =
        "NIF,NOMBRE,MODELO,EJERCICIO,PERIODO,TOTAL_RET,DEUDA_TRIB,FECHA,DESTINO,CONTADOR,RECARGO,"
        "DEUDA,"
        "APLAZAMIENTO,ENTIDAD,SUCURSAL,DC,CUENTA,HORA";
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, const char*>> filtros;
        std::vector<const char*> orden;
        std::string sql;
        std::vector<std::string> parametros;
        size_t filas;
    };
    // In the second case the filters are given as PERIODO, EJERCICIO, yet the WHERE clause and the
    // parameters follow the column order, and " 2008 " is trimmed. Its 2 rows are indexes 1 and 9:
    // odd, so of 2008, and with (i / 2) % 4 equal to 0, so of quarter 1T. ORDER BY, in contrast,
    // keeps the order chosen, as the third case shows.
    const Caso casos[] = {
        {"no filter, no order", {}, {}, "SELECT " + columnas + " FROM LST03", {}, 12},
        {"filters in field order whatever the order chosen",
         {{"PERIODO", "1T"}, {"EJERCICIO", " 2008 "}},
         {"NIF"},
         "SELECT " + columnas + " FROM LST03 WHERE EJERCICIO=? AND PERIODO=? ORDER BY NIF",
         {"2008", "1T"},
         2},
        {"a quote in a text value is only data",
         {{"NIF", "x' OR '1'='1"}},
         {"EJERCICIO", "NIF"},
         "SELECT " + columnas + " FROM LST03 WHERE NIF=? ORDER BY EJERCICIO,NIF",
         {"x' OR '1'='1"},
         0},
        {"blanks are no filter",
         {{"MODELO", "   "}},
         {},
         "SELECT " + columnas + " FROM LST03",
         {},
         12},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // One manager serves all the cases, so the filters and the sort order of the previous case
        // must be emptied first; otherwise they would add to this one.
        for (auto& item : *g->colCampos)
            std::dynamic_pointer_cast<clsCampoConsulta>(item.toObject())->strValorSeleccion.clear();
        for (const auto& [k, v] : c.filtros) campo(*g, k)->strValorSeleccion = v;
        g->colOrden->Clear();
        // The column name is also the key of the entry. The order of the Add calls becomes the
        // order of the ORDER BY list.
        for (const char* k : c.orden) g->colOrden->Add(campo(*g, k), k);
        EXPECT_EQ(g->strSQL_SELECT(), c.sql);
        std::vector<std::string> parametros;
        for (const auto& p : g->parametrosSeleccion()) parametros.push_back(p.toString());
        EXPECT_EQ(parametros, c.parametros);
        EXPECT_TRUE(g->booCargarDeclaraciones());
        EXPECT_EQ(static_cast<size_t>(g->colDeclaraciones->Count()), c.filas);
    }
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(GestorPresentacion, RowsKeepAmountsInTheirDatabaseForm) {
    auto g = nuevo();
    ASSERT_TRUE(g->booCargarConfiguracion(bd.strReferencia));
    g->colOrden->Clear();
    // Sorting by CONTADOR fixes which return is which row. Item counts from 1, so row 2 is the
    // return of index 1: 1000 + 1 with ".5" gives 1001.5, 1 % 5 with "00.25" gives 100.25, and 1 /
    // 2 is 0, the first declarant.
    g->colOrden->Add(campo(*g, "CONTADOR"), "CONTADOR");
    ASSERT_TRUE(g->booCargarDeclaraciones());
    auto fila = g->colDeclaraciones->Item(2).toCollection();
    EXPECT_EQ(fila->Item("TOTAL_RET").toString(), "1001.5");
    EXPECT_EQ(fila->Item("DEUDA_TRIB").toString(), "100.25");
    EXPECT_EQ(fila->Key(6), "TOTAL_RET");  // in its column position
    EXPECT_EQ(fila->Item("NOMBRE").toString(), "DECLARANTE 0");
}

// Three managers share the INI file in turn: the first saves its choices, the second fails to load
// and must leave them alone, the third must find them again.
TEST_F(GestorPresentacion, PersonalSettingsSurviveAndAFailedLoadKeepsThem) {
    {
        auto g = nuevo();
        ASSERT_TRUE(g->booCargarConfiguracion(bd.strReferencia));
        campo(*g, "EJERCICIO")->strValorSeleccion = "2008";
        g->colOrden->Clear();
        g->colOrden->Add(campo(*g, "NOMBRE"), "NOMBRE");
        g->Cerrar();
        g->Cerrar();  // a second close writes nothing more and fails nothing
    }
    const std::string S = "Gestion de Presentaciones - PRESENTACION";
    // The 18 fields are stored in numbered sections. EJERCICIO is the fourth column of the query,
    // so its filter value is looked for in Campo 4.
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(ini, S, "Numero Campos", ""), "18");
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(ini, S, "Campo Ordenacion 1", ""), "NOMBRE");
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(ini, "PRESENTACION - Campo 4", "Valor Seleccion", ""),
              "2008");
    {
        // A configuration database that cannot be opened: the load fails and nothing is saved.
        auto g = nuevo();
        EXPECT_FALSE(g->booCargarConfiguracion(dir.str() + "/no_existe.mdb"));
        // Closing after the failed load is the point of this block: saving the empty field list
        // here would replace the count of 18 and lose the user's filters.
        g->Cerrar();
    }
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(ini, S, "Numero Campos", ""), "18");
    auto g = nuevo();
    ASSERT_TRUE(g->booCargarConfiguracion(bd.strReferencia));
    // The INI file holds the column name NOMBRE, while the list shows the field's description.
    EXPECT_EQ(g->strListaOrdenacion(), "Nombre o razón social");
    EXPECT_EQ(campo(*g, "EJERCICIO")->strValorSeleccion, "2008");
}

// When the stored sort order names an unknown field, the user is told and the personal settings
// are not applied in part: the sort order stays empty and the filter X stored for NIF is not taken
// over either.
TEST_F(GestorPresentacion, AStoredSortFieldThatNoLongerExists) {
    const std::string S = "Gestion de Presentaciones - PRESENTACION";
    KVX_FINI::EscribirClaveINI(ini, S, "Numero Campos Ordenacion", "2");
    KVX_FINI::EscribirClaveINI(ini, S, "Campo Ordenacion 1", "YA_NO");
    KVX_FINI::EscribirClaveINI(ini, S, "Numero Campos", "1");
    KVX_FINI::EscribirClaveINI(ini, "PRESENTACION - Campo 1", "Nombre", "NIF");
    KVX_FINI::EscribirClaveINI(ini, "PRESENTACION - Campo 1", "Valor Seleccion", "X");
    auto g = nuevo();
    g->booCargarConfiguracion(bd.strReferencia);
    ASSERT_FALSE(box->shown().empty());
    EXPECT_EQ(box->shown()[0].title, "Cargar Configuracion Personal");
    EXPECT_EQ(g->colOrden->Count(), 0);
    EXPECT_EQ(campo(*g, "NIF")->strValorSeleccion, "");
}

// A column has a common value when its texts agree without regard to outer blanks or case. No rows
// or a single row count as agreement, and one differing row in the middle is enough to deny it.
TEST_F(GestorPresentacion, CommonValueOfAColumn) {
    auto filas = [](std::vector<const char*> valores) {
        auto c = Collection::make();
        for (const char* v : valores) {
            auto f = Collection::make();
            f->Add(std::string(v), "EJERCICIO");
            c->Add(f);
        }
        return c;
    };
    clsGesPresentacion g;
    struct Caso {
        std::vector<const char*> valores;
        bool comun;
    };
    const Caso casos[] = {{{}, true},
                          {{"2008"}, true},
                          {{"2008", " 2008"}, true},
                          {{"t", "T"}, true},
                          {{"2008", "2007", "2008"}, false}};
    for (const auto& c : casos)
        EXPECT_EQ(g.booComprobarCampoComun("EJERCICIO", *filas(c.valores)), c.comun);
    EXPECT_TRUE(box->shown().empty());
    // A column missing from the rows gives false. This check comes after the one on the sink,
    // which therefore says nothing about messages in this case.
    EXPECT_FALSE(g.booComprobarCampoComun("NO_HAY", *filas({"1", "2"})));
}

// Combo and field are linked both ways: choosing an entry sets the field's filter, and filling the
// control selects the entry that matches the filter. Entry 0 stands for no filter and empties it.
TEST_F(GestorPresentacion, FilterCombosOfferTheDistinctValues) {
    auto g = nuevo();
    ASSERT_TRUE(g->booCargarConfiguracion(bd.strReferencia));
    auto combo =
        std::dynamic_pointer_cast<clsComboConsulta>(g->colCombos->Item("EJERCICIO").toObject());
    ASSERT_EQ(combo->colValores->Count(), 3);  // all, 2007, 2008
    platform::ui::Form frm("frm");
    auto& cbo = frm.add<platform::ui::ComboBox>("cbo");
    combo->CargarComboBox(cbo);
    EXPECT_EQ(cbo.List(0), "(Todos)");
    EXPECT_EQ(cbo.List(2), "2008");
    EXPECT_EQ(cbo.ListIndex(), 0);
    combo->lngValorSeleccionado(2);
    EXPECT_EQ(campo(*g, "EJERCICIO")->strValorSeleccion, "2008");
    // The blanks show that the stored filter is trimmed before it is matched: " 2007 " selects
    // entry 1.
    campo(*g, "EJERCICIO")->strValorSeleccion = " 2007 ";
    combo->CargarComboBox(cbo);
    EXPECT_EQ(cbo.ListIndex(), 1);
    combo->lngValorSeleccionado(0);
    EXPECT_EQ(campo(*g, "EJERCICIO")->strValorSeleccion, "");
    // The combo has entries 0 to 2, so 9 is out of range and is reported in a message box.
    combo->lngValorSeleccionado(9);
    EXPECT_EQ(box->shown().back().title, "Property let Valor Seleccionado");
}

TEST_F(GestorPresentacion, PaymentFormSummary) {
    auto g = nuevo();
    ASSERT_TRUE(g->booCargarConfiguracion(bd.strReferencia));
    platform::ui::Form frm("frm");
    frm.Show();
    struct Caso {
        int32_t domi, cp;
        int32_t respuesta;
        bool cancelado;
        const char* texto;
    };
    // With both counts at zero no box appears and the run goes on. Otherwise there is one box with
    // a line for each count above zero; the line break belongs to the first line, so it remains
    // when that line stands alone.
    const Caso casos[] = {
        {0, 0, 0, false, nullptr},
        {2, 0, platform::ui::vbOK, false, "Declaraciones con domiciliación bancaria: 2\r\n"},
        {0, 3, platform::ui::vbOK, false, "Declaraciones con carta de pago: 3"},
        {1, 1, platform::ui::vbCancel, true,
         "Declaraciones con domiciliación bancaria: 1\r\nDeclaraciones con carta de pago: 1"},
    };
    for (const auto& c : casos) {
        box->clear();
        if (c.respuesta) box->answer(c.respuesta);
        // Starts as the opposite of the expected value, so a method that left the argument
        // untouched would fail the test.
        bool cancelado = !c.cancelado;
        g->MostrarMensajeDomiciliacionCartaPago(c.domi, c.cp, cancelado, &frm);
        EXPECT_EQ(cancelado, c.cancelado);
        EXPECT_TRUE(frm.Visible());
        if (!c.texto) {
            EXPECT_TRUE(box->shown().empty());
        } else {
            ASSERT_EQ(box->shown().size(), 1u);
            EXPECT_EQ(box->shown()[0].text, c.texto);
            EXPECT_EQ(box->shown()[0].title, "Formas de pago");
        }
    }
    frm.Unload();
}

TEST_F(GestorPresentacion, PrintProgramRunsWithArgumentsAndItsStatusCounts) {
    clsGesPresentacion g;
    int32_t codigo = -1;
    // The shell takes "x" as $0 and the next argument as $1. The comparison holds only if the name
    // with a blank arrives as one argument, not split in two.
    EXPECT_TRUE(g.booLlamarModuloImpresion(
        "/bin/sh", {"-c", "test \"$1\" = 'param file.txt'", "x", "param file.txt"}, &codigo));
    EXPECT_EQ(codigo, 0);
    EXPECT_FALSE(g.booLlamarModuloImpresion("/bin/sh", {"-c", "exit 4"}, &codigo));
    EXPECT_EQ(codigo, 4);
    // A blank program name counts as success, whereas a program that does not exist is a failure.
    EXPECT_TRUE(g.booLlamarModuloImpresion("   ", {}));
    EXPECT_FALSE(g.booLlamarModuloImpresion(dir.str() + "/Korvimdesk", {}));
}

TEST_F(GestorPresentacion, FilingFileNames) {
    clsGesPresentacion g;
    const std::string carpeta = dir.str() + "/Tramanet";
    korva::testing::TempDir vacia;
    // Takes counter 000001 for November 2008 and form 111, so the collective case with the same
    // year, period and form must go on to 000002.
    dir.write("Tramanet/2008M11cE000001.111", "");
    struct Caso {
        int16_t ejercicio;
        const char* periodicidad;
        int16_t periodo;
        int32_t declaraciones;
        const char* nif;
        const char* modelo;
        std::string carpeta;
        std::string nombre;
        const char* mensaje;
    };
    // A name is made of year, periodicity letter, two-digit period, a tag and the form as
    // extension. One return gives "i" and up to eight letters or digits of the tax id in capitals,
    // so "../b-12 34" becomes B1234 and no path characters get through; other counts give "cE" and
    // a six-digit counter. An annual period becomes 00 without a message, while a period out of
    // range also becomes 00 but is reported. An unknown periodicity becomes X and keeps its
    // period.
    const Caso casos[] = {
        {2008, "T", 2, 1, "B1234567X", "110", carpeta, carpeta + "/2008T02iB1234567.110", nullptr},
        {2008, "m", 11, 3, "", "111", carpeta, carpeta + "/2008M11cE000002.111", nullptr},
        {2008, "A", 3, 1, "12345", " 110 ", carpeta, carpeta + "/2008A00i12345.110", nullptr},
        {2008, "T", 5, 1, "1", "110", carpeta, carpeta + "/2008T00i1.110",
         "Número de periodo erróneo '5' para una periodicidad 'T'.(Se asume 0)."},
        {2008, "Q", 2, 1, "1", "110", carpeta, carpeta + "/2008X02i1.110",
         "Periodicidad para el nombre del fichero de internet incorrecta: 'Q'"},
        {2008, "M", 13, 1, "1", "110", carpeta, carpeta + "/2008M00i1.110",
         "Número de periodo erróneo '13' se asume 0"},
        {2008, "S", 1, 0, "", "110", vacia.str(), vacia.str() + "/2008S01cE000001.110", nullptr},
        {2008, "T", 1, 1, "../b-12 34", "110", carpeta, carpeta + "/2008T01iB1234.110", nullptr},
        // Ñ is a letter of a tax id; eight characters are kept, not eight bytes.
        {2008, "T", 1, 1, "ñ1234567", "110", carpeta, carpeta + "/2008T01iÑ1234567.110", nullptr},
        {2008, "T", 1, 1, "Ñ12345678", "110", carpeta, carpeta + "/2008T01iÑ1234567.110", nullptr},
        {2008, "T", 1, 1, "12ÑÑ-56789", "110", carpeta, carpeta + "/2008T01i12ÑÑ5678.110", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        box->clear();
        EXPECT_EQ(g.strNombreFicheroInternet(c.ejercicio, c.periodicidad, c.periodo,
                                             c.declaraciones, c.nif, c.modelo, c.carpeta),
                  c.nombre);
        if (c.mensaje) {
            ASSERT_EQ(box->shown().size(), 1u);
            EXPECT_EQ(box->shown()[0].text, c.mensaje);
        } else {
            EXPECT_TRUE(box->shown().empty());
        }
    }
}

// Counters 1 to 4999 are all occupied. The method must then give up with an empty name and one
// message, not reuse the name of an existing file.
TEST_F(GestorPresentacion, AFullCounterRangeGivesNoName) {
    clsGesPresentacion g;
    for (int i = 1; i <= 4999; ++i) {
        char nombre[64];
        std::snprintf(nombre, sizeof nombre, "llena/2008T01cE%06d.110", i);
        dir.write(nombre, "");
    }
    EXPECT_EQ(g.strNombreFicheroInternet(2008, "T", 1, 2, "", "110", dir.str() + "/llena"), "");
    EXPECT_EQ(box->shown().size(), 1u);
}

TEST_F(GestorPresentacion, AYearOutOfRangeTakesTheCurrentYear) {
    clsGesPresentacion g;
    // The clock is fixed so that the assumed year is known. It is global, hence the reset at the
    // end, without which later tests would run in 2026.
    platform::setClock([] { return platform::Date::fromParts(2026, 3, 1); });
    EXPECT_EQ(g.strNombreFicheroInternet(-1, "A", 0, 1, "A1", "110", ""), "2026A00iA1.110");
    EXPECT_EQ(box->shown()[0].text, "Ejercicio incorrecto '-1' se asume '2026'");
    platform::setClock({});
}

}  // namespace
}  // namespace korva

namespace korva {
namespace {

// The file of a run is shown in a window titled with the file's name.
TEST(GestorPresentacionFichero, TheShownFileNamesItsWindow) {
    korva::testing::ensureQtApp();
    korva::testing::sink();
    korva::testing::TempDir dir;
    const std::string fichero = dir.write("KVOERR.TXT", "uno\r\ndos\r\n");
    clsGesPresentacion g;
    std::vector<std::string> titulos;
    // The hook runs when a modal form is shown; it notes the caption and unloads the form, as no
    // user is there to close it. It refers to a local vector, so it must be removed before the
    // test returns.
    platform::ui::Form::modalShown() = [&](platform::ui::Form& f) {
        titulos.push_back(f.Caption());
        f.Unload();
    };
    g.booMostrarFichero(fichero);
    platform::ui::Form::modalShown() = nullptr;
    EXPECT_EQ(titulos, std::vector<std::string>{"KVOERR.TXT"});
}

}  // namespace
}  // namespace korva

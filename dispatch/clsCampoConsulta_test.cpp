/*
 * Checks how a column loads its row and what it derives from the fields: the database column by
 * language, the filter as SQL text and as bound value, and the fixed-width form. Loading tests
 * build a row with fila and attach the fixture's manager, whose language decides the texts. The
 * filter and width tests set the fields directly and need no manager. Most tests run a table of
 * cases, each with a fresh column.
 */
#include "dispatch/clsCampoConsulta.h"

#include <gtest/gtest.h>

#include "dispatch/clsGesPresentacion.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;

// Creates each column empty before setting the given ones, because booCargar reads them by name
// and a missing item would not be the same as an empty one.
platform::CollectionPtr fila(std::initializer_list<std::pair<const char*, const char*>> valores) {
    auto c = Collection::make();
    const char* columnas[] = {
        "CAMPO",           "TIPO",    "LONGITUD",  "ALINEACION",    "DES_CAS",
        "DES_EUS",         "VISIBLE", "ORDENABLE", "ORDEN_INICIAL", "CAMPO_TABLA_CAS",
        "CAMPO_TABLA_EUS", "TIT_CAS", "TIT_EUS",   "FORMATEO"};
    for (const char* k : columnas) c->Add(std::string(), k);
    for (const auto& [k, v] : valores) c->Item(k) = std::string(v);
    return c;
}

class CampoConsulta : public ::testing::Test {
protected:
    void SetUp() override { box = &korva::testing::sink(); }
    platform::ui::ScriptedSink* box = nullptr;
    // The manager makes its windows when it is made: Qt comes first.
    struct QtPrimero {
        // Members are built in the order of their declaration, and before SetUp runs. This one
        // must therefore stay above gestor; a call in SetUp would come too late.
        QtPrimero() { korva::testing::ensureQtApp(); }
    } qt;
    clsGesPresentacion gestor;
};

// "SI" and "1" are not "S", so they read as false. The hidden columns get "I" even where the row
// says "D". The widths show the rounding of halves to even, 12.5 to 12 and 13.5 to 14, and "abc"
// reads as 0.
TEST_F(CampoConsulta, LoadsARowOfTheColumnsTable) {
    struct Caso {
        const char* nombre;
        platform::CollectionPtr fila;
        const char* idioma;
        bool visible, ordenable;
        int32_t longitud;
        const char* alineacion;
        int32_t alineacionLista;
        const char* campoTabla;
        const char* titulo;
    };
    const Caso casos[] = {
        {"lower-case s with blanks shows",
         fila({{"CAMPO", " nif "},
               {"VISIBLE", " s "},
               {"ORDENABLE", "SI"},
               {"LONGITUD", "12.5"},
               {"ALINEACION", "d"},
               {"TIT_CAS", "Nif"}}),
         "C", true, false, 12, "D", 1, "NIF", "Nif"},
        {"hidden column is left-aligned",
         fila({{"CAMPO", "X"}, {"VISIBLE", "1"}, {"ALINEACION", "D"}, {"LONGITUD", "13.5"}}), "C",
         false, false, 14, "I", 0, "X", ""},
        {"Basque column defaults to the Spanish one",
         fila({{"CAMPO", "A"},
               {"VISIBLE", "S"},
               {"ALINEACION", "C"},
               {"CAMPO_TABLA_CAS", "col_a"},
               {"TIT_EUS", "Eus"},
               {"LONGITUD", "abc"}}),
         "E", true, false, 0, "C", 2, "COL_A", "Eus"},
        {"an unexpected language is Basque",
         fila({{"CAMPO", "B"}, {"CAMPO_TABLA_EUS", "b_eus"}, {"TIT_EUS", "t"}}), "xx", false, false,
         0, "I", 0, "B_EUS", "t"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The manager is shared by the cases, so each sets its language before loading.
        gestor.strIdioma = c.idioma;
        clsCampoConsulta campo;
        campo.objGesPresentacion = &gestor;
        EXPECT_TRUE(campo.booCargar(*c.fila));
        EXPECT_EQ(campo.booVisible, c.visible);
        EXPECT_EQ(campo.booOrdenable, c.ordenable);
        EXPECT_EQ(campo.lngLongitud, c.longitud);
        EXPECT_EQ(campo.strAlinecion, c.alineacion);
        EXPECT_EQ(campo.lngColAlignment(), c.alineacionLista);
        EXPECT_EQ(campo.strCampoTabla(), c.campoTabla);
        EXPECT_EQ(campo.strTitulo, c.titulo);
    }
    // No case may fail a step, not even the one whose width is not a number.
    EXPECT_TRUE(box->shown().empty());
}

// 40000 is above 32767, the largest value of the 16-bit field; the one failed step shows one box
// and makes the load return false.
TEST_F(CampoConsulta, AnOverlongInitialOrderFailsTheRow) {
    clsCampoConsulta campo;
    campo.objGesPresentacion = &gestor;
    EXPECT_FALSE(campo.booCargar(*fila({{"CAMPO", "A"}, {"ORDEN_INICIAL", "40000"}})));
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Cargar Valores de Campo");
}

// The manager starts in Spanish here, so "Periodo" is the description loaded. After the change the
// database column follows the language, but the description remains as it was until the row is
// loaded again.
TEST_F(CampoConsulta, FollowsALanguageChangeForItsColumnOnly) {
    clsCampoConsulta campo;
    campo.objGesPresentacion = &gestor;
    campo.booCargar(*fila({{"CAMPO", "P"},
                           {"CAMPO_TABLA_EUS", "P_EUS"},
                           {"DES_CAS", "Periodo"},
                           {"DES_EUS", "Aldia"}}));
    gestor.strIdioma = "E";
    EXPECT_EQ(campo.strCampoTabla(), "P_EUS");
    EXPECT_EQ(campo.strDescripcion, "Periodo");
}

// Blanks alone mean no filter. "1 OR 1=1" in a numeric column is not a number, so it is bound as
// one text and never becomes part of the statement.
TEST_F(CampoConsulta, FilterValues) {
    struct Caso {
        const char* tipo;
        const char* valor;
        bool filtrado;
        const char* sql;
        platform::Variant enlazado;
    };
    const Caso casos[] = {
        {"STR", "   ", false, "NULL", std::string()},
        {"STR", " D'Arc ", true, "'D''Arc'", std::string("D'Arc")},
        {"LNG", " 2008 ", true, "2008", int32_t(2008)},
        {"CUR", "12.5", true, "12.5", 12.5},
        {"LNG", "1 OR 1=1", true, "1 OR 1=1", std::string("1 OR 1=1")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "|" + c.valor);
        clsCampoConsulta campo;
        campo.strTipo = c.tipo;
        campo.strValorSeleccion = c.valor;
        EXPECT_EQ(campo.booFiltrado(), c.filtrado);
        EXPECT_EQ(campo.strValorSQL(), c.sql);
        // The type is compared as well as the text, since the integer 2008 and the text "2008"
        // look alike once converted.
        if (c.filtrado) {
            EXPECT_EQ(campo.varValorFiltro().type(), c.enlazado.type());
            EXPECT_EQ(campo.varValorFiltro().toString(), c.enlazado.toString());
        }
    }
}

// The value is trimmed first and then cut or filled: " abc " in 2 gives "ab". Centring "abc" in 6
// leaves three blanks, one before and two after. The unknown alignment "Z" behaves as left.
TEST_F(CampoConsulta, FixedWidthForm) {
    struct Caso {
        const char* alineacion;
        int32_t longitud;
        const char* valor;
        const char* texto;
    };
    const Caso casos[] = {
        {"I", 0, "abc", ""},     {"I", 2, " abc ", "ab"}, {"C", 6, "abc", " abc  "},
        {"D", 5, "12", "   12"}, {"I", 4, "x", "x   "},   {"Z", 3, "x", "x  "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.alineacion) + c.valor);
        clsCampoConsulta campo;
        campo.strAlinecion = c.alineacion;
        campo.lngLongitud = c.longitud;
        EXPECT_EQ(campo.strValorFormateado(c.valor), c.texto);
    }
}

}  // namespace
}  // namespace korva

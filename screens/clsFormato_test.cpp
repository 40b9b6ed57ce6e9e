/*
 * Tests clsFormato::booCargar with a table of rows, one or more for each generic kind plus an
 * unknown one, and then with a row that lacks columns. The table test builds a complete row, loads
 * it into a new format and compares the members and the message box with what the case expects.
 */
#include "screens/clsFormato.h"

#include <gtest/gtest.h>

#include "platform/ui/messagebox.h"
#include "testing/support.h"

namespace korva {
namespace {

// Every column that booCargar can ask for. The table test supplies them all, empty where the case
// says nothing, because an absent column counts as an error and an empty one does not.
const char* const kColumnas[] = {
    "FORMATO",          "FORMATO_GENERICO",   "SEPARADORES_MILES", "SIGNO",      "LONGITUD",
    "DECIMALES",        "CEROS_IZQUIERDA",    "CEROS_DERECHA",     "MAYUSCULAS", "MOSTRAR_CERO",
    "PUNTO_COMA",       "CUALQUIER_CARACTER", "ALFABETICOS",       "DIGITOS",    "ESPACIOS",
    "OTROS_CARACTERES", "PROHIBIDOS"};

// One row to load and the members expected afterwards. The cases are written by position, so a new
// member must go to the same place in each of them.
struct CasoFormato {
    const char* nombre;
    std::vector<std::pair<const char*, const char*>> fila;  // the columns that are not empty
    const char* generico;
    int32_t longitud, decimales;
    bool signo, miles, cualquiera, digitos, alfabeticos;
    const char* otros;
    const char* caja;  // the title of the box shown, "" for none
};

// Several cases fill columns that their kind must ignore. In "importe15" DECIMALES "4" still gives
// 2, and SIGNO "SI" reads as no. In "fecha" LONGITUD "3" gives 10, and SIGNO "N" leaves the
// default true. In "importe" the empty SIGNO is read, so it turns the default true into false. In
// "texto_blancos" the three blanks trim to nothing, so no message appears.
const CasoFormato kCasos[] = {
    {"importe",
     {{"FORMATO_GENERICO", " importe "}, {"SEPARADORES_MILES", "X"}},
     "IMPORTE",
     21,
     2,
     false,
     true,
     true,
     false,
     false,
     "",
     ""},
    {"importe15",
     {{"FORMATO_GENERICO", "IMPORTE"}, {"LONGITUD", "15"}, {"DECIMALES", "4"}, {"SIGNO", "SI"}},
     "IMPORTE",
     15,
     2,
     false,
     false,
     true,
     false,
     false,
     "",
     ""},
    {"fecha",
     {{"FORMATO_GENERICO", "FECHA"}, {"LONGITUD", "3"}, {"SIGNO", "N"}},
     "FECHA",
     10,
     0,
     true,
     false,
     true,
     false,
     false,
     "",
     ""},
    {"hora", {{"FORMATO_GENERICO", "HORA"}}, "HORA", 8, 0, true, false, true, false, false, "", ""},
    {"numero",
     {{"FORMATO_GENERICO", "NUMERO"},
      {"LONGITUD", "-3"},
      {"DECIMALES", "2"},
      {"SIGNO", "0"},
      {"SEPARADORES_MILES", "1"}},
     "NUMERO",
     0,
     2,
     false,
     true,
     true,
     false,
     false,
     "",
     ""},
    {"codigo",
     {{"FORMATO_GENERICO", "CODIGO"}, {"LONGITUD", "5"}},
     "CODIGO",
     5,
     0,
     true,
     false,
     true,
     false,
     false,
     "",
     ""},
    {"texto_conflicto",
     {{"FORMATO_GENERICO", "TEXTO"},
      {"CUALQUIER_CARACTER", "S"},
      {"DIGITOS", "S"},
      {"LONGITUD", "9"}},
     "TEXTO",
     0,
     0,
     true,
     false,
     true,
     false,
     false,
     "",
     "Cargar Formato"},
    {"texto_blancos",
     {{"FORMATO_GENERICO", "TEXTO"}, {"CUALQUIER_CARACTER", "S"}, {"OTROS_CARACTERES", "   "}},
     "TEXTO",
     0,
     0,
     true,
     false,
     true,
     false,
     false,
     "",
     ""},
    {"texto_letras",
     {{"FORMATO_GENERICO", "TEXTO"},
      {"CUALQUIER_CARACTER", "N"},
      {"ALFABETICOS", "S"},
      {"OTROS_CARACTERES", " -/ "}},
     "TEXTO",
     0,
     0,
     true,
     false,
     false,
     false,
     true,
     "-/",
     ""},
    {"desconocido",
     {{"FORMATO_GENERICO", "MONEDA"}, {"LONGITUD", "7"}},
     "MONEDA",
     0,
     0,
     true,
     false,
     true,
     false,
     false,
     "",
     "Cargar Formatos"},
};

TEST(clsFormato, LoadsTheColumnsOfItsKind) {
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        // Taken anew for each case, because the checks below count the boxes of this case alone:
        // "texto_blancos" expects none right after "texto_conflicto" has shown one.
        auto& box = korva::testing::sink();
        platform::Collection valores;
        for (const char* col : kColumnas) {
            std::string v;
            for (const auto& [k, val] : c.fila)
                if (std::string(k) == col) v = val;
            // The name is given as " f1 " in every case, to check that it is trimmed and put in
            // upper case.
            valores.Add(std::string(std::string(col) == "FORMATO" ? " f1 " : v), col);
        }
        // A new object for each case, since members that a kind does not read must still show
        // their defaults.
        clsFormato f;
        f.booCargar(valores);
        EXPECT_EQ(f.strFormato, "F1");
        EXPECT_EQ(f.strFormatoGenerico, c.generico);
        EXPECT_EQ(f.lngLongitud, c.longitud);
        EXPECT_EQ(f.lngDecimales, c.decimales);
        EXPECT_EQ(f.booSigno, c.signo);
        EXPECT_EQ(f.booSeparadoresMiles, c.miles);
        EXPECT_EQ(f.booCualquierCaracter, c.cualquiera);
        EXPECT_EQ(f.booDigitos, c.digitos);
        EXPECT_EQ(f.booAlfabeticos, c.alfabeticos);
        EXPECT_EQ(f.strOtrosCaracteres, c.otros);
        // No column feeds this member, so it stays 0 for each kind.
        EXPECT_EQ(f.lngNumeroMaximoDigitos, 0);
        if (*c.caja) {
            ASSERT_EQ(box.shown().size(), 1u);
            EXPECT_EQ(box.shown()[0].title, c.caja);
        } else {
            EXPECT_TRUE(box.shown().empty());
        }
    }
}

TEST(clsFormato, AMissingColumnIsShownAndTheRestStillLoads) {
    auto& box = korva::testing::sink();
    platform::Collection valores;
    valores.Add(std::string("F"), "FORMATO");
    valores.Add(std::string("CODIGO"), "FORMATO_GENERICO");
    // CODIGO reads CEROS_DERECHA and CEROS_IZQUIERDA before LONGITUD. Both are missing here, so a
    // length of 4 shows that reading went on after two failed steps.
    valores.Add(std::string("4"), "LONGITUD");
    clsFormato f;
    EXPECT_FALSE(f.booCargar(valores));
    EXPECT_EQ(f.lngLongitud, 4);
    // Several columns are missing, so the number of boxes is left open and the first one's title
    // is checked.
    ASSERT_FALSE(box.shown().empty());
    EXPECT_EQ(box.shown()[0].title, "Cargar");
}

}  // namespace
}  // namespace korva

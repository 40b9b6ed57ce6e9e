/*
 * Drives the report window against a copied database holding three declarants, and checks
 * captions, layout, sorting and the way each button ends the dialog. The fixture prepares the
 * files and a scripted message box; each test then sets up its own window with preparar, loads or
 * shows it, and reads the controls back. Message boxes are answered in advance and counted
 * afterwards, so an unexpected one makes a test fail. The last two tests cover the query
 * registration and the column definition without opening the window.
 */
#include "vault/F_INFORME_CS.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/listview.h"
#include "testing/support.h"
#include "vault/ClsLLamarInforme.h"
#include "vault/clsCampoConsulta.h"

namespace korva {
namespace {

namespace ui = platform::ui;
namespace db = platform::db;
using korva::testing::TempDir;

// Each test gets its own temporary folder, so rows added or deleted in one do not reach another.
class InformeTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        datos = (dir.path() / "COPIA.MDB").string();
        std::filesystem::copy_file(korva::testing::stageDir() + "/QM480W08.MDB", datos);
        // Opened for writing, unlike the window's own read-only access, because the test rows go
        // in here.
        auto bd = db::OpenDatabase(datos, false, false);
        // The names are inserted out of order and in mixed case, so an unsorted list can be told
        // from a sorted one.
        bd->Execute(
            "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO, PROVINCIA) VALUES "
            "('22222222J', 'beta', 'GETXO', 'BIZKAIA'), ('11111111H', 'Alfa', 'BILBAO', 'BIZKAIA'),"
            "('33333333P', 'Gamma', 'IRUN', 'GIPUZKOA');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('22222222J'), ('11111111H'), ('33333333P');");
        bd->Close();
        copia = dir.write("COPIA.KVO", "copia");
    }
    // Registers only the declarants' query, so every window prepared here takes the path that
    // hides the presenter. Call it before Load or Show, since the paths and the language are read
    // while loading.
    void preparar(F_INFORME_CS& frm, const std::string& idioma = "C") {
        frm.strBDL = korva::testing::stageDir() + "/QM480R08.MDB";
        frm.strBDE = datos;
        frm.strConfiguracion = (dir.path() / "QM480_2008.INI").string();
        frm.strRutaCs = copia;
        frm.strIdioma(idioma);
        frm.colConsultas->Add(std::string("RESUMEN_DECLARANTES"), "RESUMEN_DECLARANTES");
    }
    std::vector<std::string> columna(F_INFORME_CS& frm, int32_t c) {
        std::vector<std::string> out;
        for (int32_t i = 1; i <= frm.LtCS().ListItemCount(); ++i) {
            auto& item = frm.LtCS().ListItems(i);
            // The list keeps the first column as the item's own text and the others as subitems,
            // so column 2 is SubItems(1).
            out.push_back(c == 1 ? item.Text() : item.SubItems(c - 1));
        }
        return out;
    }
    platform::ui::ScriptedSink* box = nullptr;
    TempDir dir;
    std::string datos, copia;
};

TEST_F(InformeTest, ShowsTheCopyAndItsDeclarantsWithoutThePresenter) {
    F_INFORME_CS frm;
    preparar(frm);
    frm.Load();
    EXPECT_TRUE(frm.BooActivo);
    EXPECT_EQ(frm.Caption(), "Informe de la Copia de Seguridad");
    // The path shows its end, the file's name, and the tooltip holds it whole.
    EXPECT_TRUE(frm.LblDato(0).Caption().ends_with("/COPIA.KVO")) << frm.LblDato(0).Caption();
    EXPECT_EQ(frm.LblDato(0).ToolTipText(), copia);
    EXPECT_FALSE(frm.LblDato(1).Caption().empty());
    EXPECT_EQ(frm.Lbl(4).Caption(), "Nº Declarantes: 3");
    EXPECT_EQ(frm.Lbl(2).Caption(), "Resumen de los Declarantes");
    // The presenter is not listed: its line goes and the list moves up.
    EXPECT_FALSE(frm.Lbl(3).Visible());
    EXPECT_FALSE(frm.LblDato(2).Visible());
    // Equal tops show that the summary label has taken the place of the hidden presenter label.
    EXPECT_EQ(frm.Lbl(2).Top(), frm.Lbl(3).Top());
    EXPECT_EQ(frm.LtCS().ColumnHeaderCount(), 5);
    EXPECT_EQ(frm.LtCS().ColumnHeaders(1).Text(), "NIF");
    EXPECT_EQ(columna(frm, 2), (std::vector<std::string>{"beta", "Alfa", "Gamma"}));
    // A plain "0" shows that the column was not treated as an amount, which would have two
    // decimals.
    EXPECT_EQ(columna(frm, 5), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_TRUE(box->shown().empty());

    // First click ascending, second descending, another column ascending again.
    frm.LtCS_ColumnClick(2);
    // Capitals come before lower case in this order, so "Gamma" precedes "beta".
    EXPECT_EQ(columna(frm, 2), (std::vector<std::string>{"Alfa", "Gamma", "beta"}));
    frm.LtCS_ColumnClick(2);
    EXPECT_EQ(columna(frm, 2), (std::vector<std::string>{"beta", "Gamma", "Alfa"}));
    // The second click reset the remembered column, and this heading is a different one, so the
    // order is ascending.
    frm.LtCS_ColumnClick(1);
    EXPECT_EQ(columna(frm, 1), (std::vector<std::string>{"11111111H", "22222222J", "33333333P"}));
}

TEST_F(InformeTest, AcceptingAsksOnceMoreAndOnlyYesAccepts) {
    // Each answer gets a new window, because the first one has already unloaded and its booAceptar
    // must not carry over.
    for (int32_t respuesta : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(respuesta);
        F_INFORME_CS frm;
        preparar(frm, "E");
        // One title is blank and the other is not, so a single load covers both the standard text
        // and the caller's replacement.
        frm.strTituloListaElementos("   ");
        frm.strTituloNumElementos("Kopuru:");
        frm.Load();
        EXPECT_EQ(frm.Lbl(2).Caption(), "Aitortzaileen laburpena");
        EXPECT_EQ(frm.Lbl(4).Caption(), "Kopuru: 3");
        // The heading comes from the Basque title in the column definitions, not from the window's
        // own text table.
        EXPECT_EQ(frm.LtCS().ColumnHeaders(1).Text(), "IFZ");
        // Drops whatever loading may have shown, so the count below covers the click alone.
        box->clear();
        box->answer(respuesta);
        frm.Cmd_Click(0);
        ASSERT_EQ(box->shown().size(), 1u);
        EXPECT_EQ(box->shown()[0].title, "Segurtasun-kopiaren txostena");
        EXPECT_EQ(box->shown()[0].text, F_INFORME_CS::strTexto(210));
        EXPECT_EQ(frm.booAceptar, respuesta == ui::vbYes);
        // Holds for No as well: declining also closes the window.
        EXPECT_FALSE(frm.BooActivo);
    }
}

// Enter on the list accepts, with the question; Escape cancels without one.
TEST_F(InformeTest, EnterAcceptsAndEscapeCancelsFromTheList) {
    struct Caso {
        const char* nombre;
        Qt::Key tecla;
        size_t preguntas;
        bool aceptada;
    };
    const Caso casos[] = {
        {"Enter, then Yes", Qt::Key_Return, 1, true},
        {"Escape", Qt::Key_Escape, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        F_INFORME_CS frm;
        preparar(frm);
        // Shown and not merely loaded, because a real key press is sent to the list's widget.
        frm.Show();
        box->clear();
        // Yes is queued for Escape too. If Escape asked the question, the window would come out
        // accepted and the case would fail.
        box->answer(ui::vbYes);
        // The key goes to the list, not to a button, so the default and cancel buttons must react
        // while the list has the key.
        QTest::keyClick(frm.LtCS().widget(), c.tecla);
        EXPECT_EQ(box->shown().size(), c.preguntas);
        EXPECT_EQ(frm.booAceptar, c.aceptada);
        EXPECT_FALSE(frm.BooActivo);
    }
}

TEST_F(InformeTest, AReportWithoutRowsOrWithoutItsQuery) {
    auto bd = db::OpenDatabase(datos, false, false);
    bd->Execute("DELETE FROM DECLARANTES;");
    bd->Close();
    {
        F_INFORME_CS frm;
        preparar(frm);
        frm.Load();
        EXPECT_EQ(frm.Lbl(4).Caption(), "Nº Declarantes: 0");
        EXPECT_EQ(frm.LtCS().ListItemCount(), 0);
        // The row collection exists but is empty here, so the click sorts and refills nothing
        // without raising a message.
        frm.LtCS_ColumnClick(1);
        // Cancelling asks nothing and leaves booAceptar at its initial false.
        frm.Cmd_Click(1);
        EXPECT_FALSE(frm.booAceptar);
        EXPECT_TRUE(box->shown().empty());
    }
    F_INFORME_CS frm;
    preparar(frm);
    // Undoes the registration made by preparar, so loading finds no declarants' query and reports
    // it.
    frm.colConsultas->Clear();
    frm.Load();
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].text, "Falta la Consulta RESUMEN_DECLARANTES en la base de Datos");
    // The rows were never assigned, which differs from the empty collection of the first window.
    EXPECT_EQ(frm.colFilas(), nullptr);
    frm.LtCS_ColumnClick(1);  // no rows: nothing happens
    EXPECT_EQ(box->shown().size(), 1u);
}

TEST_F(InformeTest, TheEntryPointRefusesAQueryListedTwice) {
    ClsLLamarInforme informe;
    EXPECT_TRUE(informe.booAgregarConsultas("RESUMEN_DECLARANTES"));
    EXPECT_FALSE(informe.booAgregarConsultas("RESUMEN_DECLARANTES"));
    // Only the second, refused call shows a box.
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Agregar Consultas");
}

TEST(clsCampoConsulta, LoadsADefinitionAndFormatsItsValues) {
    // There is no fixture here, so the message sink is set up by hand for the box that the
    // incomplete definition raises at the end.
    korva::testing::sink();
    platform::Collection fila;
    // Blanks, lower case and a decimal comma check the clean-up on loading: " nif " becomes "NIF",
    // and "1199,6" becomes 1199.6 and rounds to 1200.
    const std::pair<const char*, const char*> kValores[] = {
        {"CAMPO", " nif "},         {"TIPO", "str"},
        {"LONGITUD", "1199,6"},     {"ALINEACION", "d"},
        {"DES_CAS", "Descripción"}, {"DES_EUS", "Deskribapena"},
        {"TIT_CAS", "NIF"},         {"TIT_EUS", "IFZ"},
        {"VISIBLE", " s "}};
    for (const auto& [k, v] : kValores) fila.Add(std::string(v), k);
    clsCampoConsulta c;
    c.strIdioma = "E";
    ASSERT_TRUE(c.booCargar(fila));
    EXPECT_EQ(c.strNombre, "NIF");
    EXPECT_EQ(c.strTipo, "STR");
    EXPECT_EQ(c.lngLongitud, 1200);
    EXPECT_EQ(c.strTitulo, "IFZ");
    EXPECT_EQ(c.strDescripcion, "Deskribapena");
    EXPECT_TRUE(c.booVisible);
    EXPECT_EQ(c.lngColAlignment(), 1);
    // Loading clears the selected value, so nothing is selected yet.
    EXPECT_EQ(c.strValorSQL(), "NULL");
    c.strValorSeleccion = " O'Neil ";
    // The outer blanks go and the inner quote is doubled.
    EXPECT_EQ(c.strValorSQL(), "'O''Neil'");
    c.strTipo = "NUM";
    c.strValorSeleccion = "12";
    EXPECT_EQ(c.strValorSQL(), "12");
    c.lngLongitud = 5;
    // The definition is right-aligned, so two characters in a width of five get three blanks in
    // front.
    EXPECT_EQ(c.strValorFormateado("ab"), "   ab");

    // With its last column gone the load fails, yet the name read earlier is kept.
    fila.Remove("VISIBLE");
    clsCampoConsulta incompleto;
    EXPECT_FALSE(incompleto.booCargar(fila));
    EXPECT_EQ(incompleto.strNombre, "NIF");
}

}  // namespace
}  // namespace korva

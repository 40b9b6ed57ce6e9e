// The printed listing, and the rows of a list with amounts, hidden columns and fields
// without a column.
#include <regex>

#include "desk/list/ctrlLista.h"
#include "desk/list/ctrlLista_testing.h"
#include "platform/core/date.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"

namespace korva {
namespace listatest {
namespace {

namespace print = platform::print;
namespace txt = platform::text;

class ImpresionTest : public ListaTest {
protected:
    void SetUp() override {
        ListaTest::SetUp();
        rec = &print::installRecordingPrinters();
        platform::setClock([] { return platform::Date::fromParts(2026, 12, 17, 10, 30, 0); });
        titulo = ui::appTitle();
    }
    void TearDown() override {
        platform::setClock({});
        print::installSystemPrinters();
        ui::setAppTitle(titulo);
        ListaTest::TearDown();
    }
    // What the declarant list window sets before the list prints.
    void comoLaListaDeDeclarantes() {
        lista->onBeforePrint = [this] {
            ++antesDeImprimir;
            lista->TipoImpresion = 1;
            lista->strTituloImpresion = "Lista de Declarantes";
            lista->strTituloModelo = "110";
            lista->intTamañoFuenteImpresion = 9;
        };
    }
    // A list of amounts: a key code, an amount, a hidden percentage and a field without a
    // column, from a definition table of its own.
    void listaDeImportes() {
        ref->Execute(
            "CREATE TABLE DefPrueba (dgNombre TEXT(30), dgPosicion SMALLINT, dgAlineacion TEXT(1), "
            "dgMaxLong SMALLINT, dgAncho INTEGER, dgOrigenDato TEXT(50), dgTipoDato TEXT(3), "
            "dgTabla TEXT(50), "
            "dgClave TEXT(1), dgTextoCAS TEXT(50), dgTextoEUS TEXT(50))");
        ref->Execute(
            "INSERT INTO DefPrueba VALUES ('IMPORTES', 1, 'I', 5, 1000, 'A', 'STR', 'IMPORTES', "
            "'x', 'Código', 'Kodea'),"
            "('IMPORTES', 2, 'D', 8, 1500, 'B', 'IMP', 'IMPORTES', '', 'Importe', 'Zenbatekoa'),"
            "('IMPORTES', 3, 'D', 6, 0, 'C', 'PR2', 'IMPORTES', '', 'Oculto', 'Ezkutua'),"
            "('IMPORTES', 4, 'I', 10, -1, 'D', 'STR', 'IMPORTES', '', 'Sin columna', 'Zutabe "
            "gabe')");
        work->Execute(
            "CREATE TABLE IMPORTES (A TEXT(5) PRIMARY KEY, B CURRENCY, C DOUBLE, D TEXT(10))");
        work->Execute(
            "INSERT INTO IMPORTES VALUES ('A1', 1234.5, 12.5, 'uno'), ('A2', NULL, NULL, NULL), "
            "('A3', 10, 1, 'tres')");
        lista->BDRead(ref);
        lista->BDWrite(work);
        lista->FicheroINI(ini);
        lista->FilasPagina(10);
        lista->ConfigurarLista("IMPORTES", "DefPrueba");
        lista->CargarDatos(true, true);
    }

    print::Recording* rec = nullptr;
    std::string titulo;
    int antesDeImprimir = 0;
};

// The caption line of the declarant list: every column at its maximum length.
std::string cabeceraDeclarantes() {
    return " " + txt::PadRight("NIF", 9) + " " + txt::PadRight("Nombre o razón social", 40) + " " +
           txt::PadRight("Municipio", 30) + " " + txt::PadRight("Provincia", 25);
}

TEST_F(ImpresionTest, PrintsTheHeaderTheCaptionsAndEveryRecord) {
    declarantes(4);
    abrir(1);
    comoLaListaDeDeclarantes();
    sink->answer(ui::vbYes);
    ctrlListaPrueba::Imprimir(*lista);

    EXPECT_EQ(antesDeImprimir, 1);
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].text, "Va a imprimir los datos. ¿Está Vd. seguro?");
    EXPECT_EQ(sink->shown()[0].title, "Lista de Declarantes");
    ASSERT_EQ(rec->documents().size(), 1u);
    const auto& doc = rec->documents()[0];
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.jobName, "Lista de Declarantes");
    EXPECT_EQ(ui::appTitle(), titulo);
    EXPECT_EQ(doc.pages[0].orientation, print::vbPRORPortrait);
    EXPECT_TRUE(doc.pages[0].items[0].font.bold);

    const std::string cab = cabeceraDeclarantes();
    const std::string sep(static_cast<size_t>(txt::Len(cab) + 10), '-');
    // The separator and the record lines are wider than the portrait page at 9 points: the
    // report is printed in one smaller size at which every line, header included, fits.
    auto& prn = print::printer();
    prn.setFontName("Courier New");
    prn.setFontBold(true);
    prn.setFontSize(9);
    ASSERT_GT(prn.TextWidth(sep), prn.ScaleWidth());
    const double tamano = doc.pages[0].items[0].font.size;
    EXPECT_LT(tamano, 9);
    EXPECT_GE(tamano, 5);
    for (const auto& item : doc.pages[0].items) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(item.font.size, tamano);
        prn.setFontSize(item.font.size);
        EXPECT_LE(item.x + prn.TextWidth(item.text), prn.ScaleWidth());
    }
    // Half a point more would not have fitted: the report is no smaller than it must be.
    prn.setFontSize(tamano + 0.5);
    EXPECT_GT(prn.TextWidth(sep), prn.ScaleWidth());
    const int32_t l = txt::Len(sep);
    const std::string hora = txt::PadLeft("Hora  :   10:30:00", l);
    auto registro = [](int n, int i) {
        return txt::PadLeft(std::to_string(n), 4) + ".  " + nif(i) + " " +
               txt::PadRight("EMPRESA " + platform::zeroPad(5 - i, 3), 40) + " " +
               txt::PadRight("BILBAO", 30) + " " + txt::PadRight("BIZKAIA", 25);
    };
    const std::vector<std::string> esperadas = {
        sep,
        txt::PadLeft("Fecha : 17/12/2026", l),
        std::string(10, ' ') + "LISTA DE DECLARANTES" + txt::Mid(hora, 31),
        txt::PadLeft("Modelo:        110", l),
        sep,
        "     " + cab,
        sep,
        registro(1, 4),
        registro(2, 3),
        registro(3, 2),
        registro(4, 1),
    };
    EXPECT_EQ(rec->lines(), esperadas);  // the empty lines draw nothing
    // Every record of the query is printed, not only the page shown; no totals asked.
    EXPECT_EQ(nifs().size(), 1u);
}

TEST_F(ImpresionTest, AReportThatFitsThePageKeepsTheHostsSize) {
    declarantes(3);
    abrir(10);
    struct Caso {
        int32_t tipo;
        int16_t tamano;
    };
    // Landscape (kind 0) holds the declarant list's lines at these sizes.
    const Caso casos[] = {{0, 9}, {0, 8}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamano);
        rec->clear();
        lista->TipoImpresion = c.tipo;
        lista->strTituloImpresion = "Lista de Declarantes";
        lista->intTamañoFuenteImpresion = c.tamano;
        sink->answer(ui::vbYes);
        ctrlListaPrueba::Imprimir(*lista);
        ASSERT_EQ(rec->documents().size(), 1u);
        for (const auto& item : rec->documents()[0].pages[0].items)
            EXPECT_EQ(item.font.size, c.tamano) << item.text;
    }
}

TEST_F(ImpresionTest, LongListsGoOnOnNewPagesWithoutAHeader) {
    declarantes(150);
    abrir(10);
    comoLaListaDeDeclarantes();
    sink->answer(ui::vbYes);
    ctrlListaPrueba::Imprimir(*lista);
    ASSERT_EQ(rec->documents().size(), 1u);
    const auto& pages = rec->documents()[0].pages;
    ASSERT_GE(pages.size(), 2u);
    const std::regex lineaDeRegistro(R"(^ *\d+\. .*)");
    for (size_t p = 1; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(std::regex_match(pages[p].texts().front(), lineaDeRegistro))
            << pages[p].texts().front();
        EXPECT_EQ(pages[p].items.front().y, 0);
    }
    int cabeceras = 0;
    size_t registros = 0;
    for (const auto& linea : rec->lines()) {
        if (linea.find("Fecha :") != std::string::npos) ++cabeceras;
        if (std::regex_match(linea, lineaDeRegistro)) ++registros;
    }
    EXPECT_EQ(cabeceras, 1);
    EXPECT_EQ(registros, 150u);
    EXPECT_EQ(rec->lines().back().substr(0, 5), " 150.");
}

TEST_F(ImpresionTest, ANoPrintsNothingAndNoTitleNoHeader) {
    declarantes(2);
    abrir(10);
    comoLaListaDeDeclarantes();
    sink->answer(ui::vbNo);
    ctrlListaPrueba::Imprimir(*lista);
    EXPECT_EQ(antesDeImprimir, 1);
    EXPECT_TRUE(rec->documents().empty());
    EXPECT_EQ(ui::appTitle(), titulo);

    // Without a title there is no header block; kind 0 prints landscape.
    lista->onBeforePrint = nullptr;
    lista->strTituloImpresion.clear();
    lista->TipoImpresion = 0;
    lista->intTamañoFuenteImpresion = 8;
    sink->answer(ui::vbYes);
    ctrlListaPrueba::Imprimir(*lista);
    ASSERT_EQ(rec->documents().size(), 1u);
    EXPECT_EQ(rec->documents()[0].pages[0].orientation, print::vbPRORLandscape);
    const auto lines = rec->lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "     " + cabeceraDeclarantes());
    EXPECT_EQ(lines[2], lines[0]);
}

TEST_F(ImpresionTest, WithoutAQueryOnlyTheEventIsRaised) {
    comoLaListaDeDeclarantes();
    ctrlListaPrueba::Imprimir(*lista);
    EXPECT_EQ(antesDeImprimir, 1);
    EXPECT_TRUE(sink->shown().empty());
    EXPECT_TRUE(rec->documents().empty());
}

TEST_F(ImpresionTest, AmountsAreFormattedAndTotalled) {
    listaDeImportes();
    // On screen: the amount formatted, a Null amount as 0, the hidden and the column-less
    // fields left out of the cells, the record number last.
    auto& lv = ctrlListaPrueba::lista(*lista);
    ASSERT_EQ(lv.ColumnHeaderCount(), 3);
    EXPECT_EQ(lv.ColumnHeaders(2).Text(), "Importe");
    ASSERT_EQ(lv.ListItemCount(), 3);
    EXPECT_EQ(lv.ListItems(1).Text(), "A1");
    EXPECT_EQ(lv.ListItems(1).SubItems(1), "1.234,50");
    EXPECT_EQ(lv.ListItems(1).SubItems(2), "1");
    EXPECT_EQ(lv.ListItems(2).SubItems(1), "0");
    auto fila = lista->colFilasPagina()->Item(1).toCollection();
    EXPECT_EQ(fila->Item("C").toString(), "12,50");
    EXPECT_EQ(fila->Item("D").toString(), "uno");
    EXPECT_EQ(fila->Item("K_CLAVE").toLong(), 1);
    EXPECT_TRUE(sink->shown().empty());
    // The element of a record: stored values, a Null amount as "0", a Null text as "".
    ctrlListaPrueba::Clic(*lista, 2);
    EXPECT_EQ(lista->colElementoSeleccionado()->Item("B").toString(), "0");
    EXPECT_EQ(lista->colElementoSeleccionado()->Item("D").toString(), "");

    lista->strTituloImpresion = "";
    lista->intTamañoFuenteImpresion = 10;
    lista->colTotalesImpresion = platform::Collection::make();
    lista->colTotalesImpresion->Add(" b ");
    sink->answer(ui::vbYes);
    ctrlListaPrueba::Imprimir(*lista);
    const auto lines = rec->lines();
    // Widths: the code 5 (its maximum), the amount 8 (measured on the stored "1234.5").
    const std::string cab = " " + txt::PadRight("Código", 5) + " " + txt::PadLeft("Importe", 8);
    const std::string sep(static_cast<size_t>(txt::Len(cab) + 10), '-');
    const std::vector<std::string> esperadas = {
        sep,
        "     " + cab,
        sep,
        "   1.  A1    " + txt::PadLeft("1.234,50", 8),
        "   2.  A2    " + std::string(8, ' '),
        "   3.  A3    " + txt::PadLeft("10,00", 8),
        sep,
        "      " + std::string(5, ' ') + " " + txt::PadLeft("1.244,50", 8),
        sep,
    };
    EXPECT_EQ(lines, esperadas);
}

// A list over one table reads each row when it is visited, so it meets rows that were
// deleted after the query was opened.
TEST_F(ImpresionTest, RowsDeletedSinceTheQueryWasOpenedAreLeftOut) {
    listaDeImportes();
    ctrlListaPrueba::Clic(*lista, 3);
    ASSERT_EQ(seleccionado("A"), "A3");
    work->Execute("DELETE FROM IMPORTES WHERE A = 'A2'");
    // Refilling the page: the deleted row is skipped.
    lista->CargarDatos(false);
    std::vector<std::string> codigos;
    for (auto& v : *lista->colFilasPagina())
        codigos.push_back(v.toCollection()->Item("A").toString());
    EXPECT_EQ(codigos, (std::vector<std::string>{"A1", "A3"}));
    // Selecting the record after it: the list is loaded again and the same record stays
    // selected under its new number.
    ctrlListaPrueba::Clic(*lista, 2);
    EXPECT_EQ(lista->lngNumRegistros(), 2);
    EXPECT_EQ(lista->lngRegistroSeleccionado(), 2);
    EXPECT_EQ(seleccionado("A"), "A3");
    EXPECT_EQ(lista->colElementoAnterior()->Item("A").toString(), "A1");
    EXPECT_TRUE(sink->shown().empty());
}

TEST(ctrlListaAjustar, PadsAndCuts) {
    struct Caso {
        const char* texto;
        int16_t tipo;
        int16_t alineacion;
        int32_t ancho;
        const char* resultado;
    };
    const Caso casos[] = {
        {"-12", 33, 1, 5, "00012"},   {"abc", 31, 2, 8, "  abc   "}, {"abcdef", 31, 0, 4, "abcd"},
        {"123456", 33, 0, 4, "3456"}, {" ñu ", 31, 1, 4, "  ñu"},    {"10000", 31, 1, 4, "1000"},
        {"ab", 31, 7, 5, "ab"},       {"", 31, 0, 1, " "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(ctrlLista::strAjustar(c.texto, c.tipo, c.alineacion, c.ancho), c.resultado);
    }
}

}  // namespace
}  // namespace listatest
}  // namespace korva

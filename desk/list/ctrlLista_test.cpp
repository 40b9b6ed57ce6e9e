/*
 * Exercises the list control the way a host window uses it: paging, selection, sort order, query,
 * layout, captions and row marks. A typical test writes declarants into its own copy of the
 * database, calls abrir to configure the control and run the first load, then presses the inner
 * form's buttons or calls the control and reads back page, rows and selection. Changed data shows
 * up after a reload that runs the query again, not before. Message boxes land in a scripted sink,
 * which the tests read where a message, or none, is expected.
 */
#include "desk/list/ctrlLista.h"

#include <QImage>
#include <QTreeWidget>

#include "desk/list/ctrlLista_testing.h"
#include "desk/list/ctrlLista_textos.h"
#include "platform/fs/folders.h"
#include "platform/ui/pointer.h"

namespace korva {
namespace listatest {
namespace {

// --- paging ---

TEST_F(ListaTest, PagesThroughTheQueryWithTheButtonsAndThePageBox) {
    // 23 records at 10 a page make pages of 10, 10 and 3 rows. Declarant i is named "EMPRESA "
    // plus 24 - i, so record r in name order is declarant 24 - r: page 1 opens with 23, page 2
    // (record 11) with 13 and page 3 (record 21) with 3.
    declarantes(23);
    abrir(10);
    EXPECT_EQ(lista->lngNumRegistros(), 23);
    EXPECT_EQ(interior().control("lblNReg", 1).Caption(), "23");
    EXPECT_EQ(pagina(), "1 / 3");
    // Sorted by name, which runs against the tax ids.
    ASSERT_EQ(nifs().size(), 10u);
    EXPECT_EQ(nifs().front(), nif(23));
    EXPECT_EQ(ctrlListaPrueba::lista(*lista).ListItemCount(), 10);

    struct Paso {
        const char* boton;
        const char* pagina;
        int primero;
        size_t filas;
    };
    // The steps build on one another, each starting from the page the one before left, so
    // inserting or reordering entries changes the expectations after them. Both ends are tried:
    // cmdSiguiente on page 3 and cmdAnterior on page 1 stay where they are.
    const Paso pasos[] = {
        {"cmdSiguiente", "2 / 3", 13, 10}, {"cmdSiguiente", "3 / 3", 3, 3},
        {"cmdSiguiente", "3 / 3", 3, 3},  // the last page only reloads itself
        {"cmdAnterior", "2 / 3", 13, 10},  {"cmdPrimero", "1 / 3", 23, 10},
        {"cmdAnterior", "1 / 3", 23, 10},  {"cmdUltimo", "3 / 3", 3, 3},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(std::string(p.boton) + " -> " + p.pagina);
        pulsar(p.boton);
        EXPECT_EQ(pagina(), p.pagina);
        ASSERT_EQ(nifs().size(), p.filas);
        EXPECT_EQ(nifs().front(), nif(p.primero));
    }

    // The page box: a number and Enter; beyond the last page goes to the last; 0 does nothing.
    auto& caja = interior().control("txtPag");
    struct Tecleo {
        const char* texto;
        int32_t pagina;
    };
    // The box starts on page 3, where cmdUltimo left it. "2 / 3" is the box's own display format
    // and counts as its first number. "0" and "-1" come after "9" has led to page 3, so an ignored
    // entry shows as still being on 3.
    const Tecleo tecleos[] = {{"2 / 3", 2}, {"1", 1}, {"9", 3}, {"0", 3}, {"-1", 3}};
    for (const auto& t : tecleos) {
        SCOPED_TRACE(t.texto);
        caja.setText(t.texto);
        // The handler takes the key by reference and can change it, so it needs a variable here,
        // not a literal.
        int16_t enter = 13;
        caja.onKeyPress(enter);
        EXPECT_EQ(lista->lngPaginaActual(), t.pagina);
        EXPECT_EQ(nifs().size(), t.pagina == 3 ? 3u : 10u);
    }
    // While typing the box takes digits, Backspace and one "/".
    caja.setText("2");
    for (auto [tecla, pasa] :
         {std::pair<int16_t, bool>{'7', true}, {8, true}, {'/', true}, {'a', false}}) {
        int16_t k = tecla;
        // A refused key comes back as 0; an accepted one stays non-zero.
        caja.onKeyPress(k);
        EXPECT_EQ(k != 0, pasa) << tecla;
    }
    // With a slash already in the box the second one is refused, though the same key passed on "2"
    // just above.
    caja.setText("2/");
    int16_t barra = '/';
    caja.onKeyPress(barra);
    EXPECT_EQ(barra, 0);
}

TEST_F(ListaTest, AQueryThatFitsInTwoMoreRowsIsOnePageWithoutTheBar) {
    // 12 records exceed the 10 rows of a page, but without the page bar the list has room for two
    // more. So everything fits on one page and the bar is hidden.
    declarantes(12);
    abrir(10);
    // Measured after the load, when the list has already grown by the bar's 390 twips. The check
    // after the reload therefore expects alto - 390.
    const int32_t alto = lista->HeightLista();
    EXPECT_EQ(lista->lngNumPaginas(), 1);
    EXPECT_EQ(nifs().size(), 12u);
    EXPECT_TRUE(lista->booBotoneraOculta());
    EXPECT_FALSE(interior().control("fraBotonera").Visible());

    // Reloaded with 40 records: the bar comes back and the list gives its height back.
    declarantes(28, 13, 40);
    lista->CargarDatos(true, true);
    EXPECT_EQ(pagina(), "1 / 4");
    EXPECT_FALSE(lista->booBotoneraOculta());
    EXPECT_EQ(lista->HeightLista(), alto - 390);
    EXPECT_EQ(nifs().size(), 10u);
}

TEST_F(ListaTest, RowsPerPageFollowTheListHeightWhenTheHostGivesNone) {
    declarantes(3);
    // The declarant list's columns are 7050 twips wide.
    struct Caso {
        int32_t ancho;
        int32_t filas;
    };
    // Both cases share the height of 1700 and differ in width: 8000 holds the 7050 of the columns
    // and gives 7 rows, 5000 does not and gives one row fewer. The properties go in before abrir,
    // whose 0 rows per page leaves the count to the control.
    for (const auto& c : {Caso{8000, 7}, Caso{5000, 6}}) {
        SCOPED_TRACE(c.ancho);
        platform::Collection propiedades;
        propiedades.Add(c.ancho, "WidthLista");
        propiedades.Add(int32_t{1700}, "HeightLista");
        lista->LeerPropiedades(propiedades);
        abrir(0);
        EXPECT_EQ(lista->lngFilasPorPagina(), c.filas);
    }
}

TEST_F(ListaTest, ReloadingWithoutANewQueryRefillsTheCurrentPage) {
    // 25 records leave 5 on page 3. The plain reload keeps that page with its 5 rows, the deleted
    // record included; the reload with a new query counts 24 and goes back to page 1.
    declarantes(25);
    abrir(10);
    pulsar("cmdUltimo");
    borrar(nif(1));  // the query is not run again: the row stays until the next query
    lista->CargarDatos(false);
    EXPECT_EQ(pagina(), "3 / 3");
    EXPECT_EQ(nifs().size(), 5u);
    lista->CargarDatos(true, true);
    EXPECT_EQ(pagina(), "1 / 3");
    EXPECT_EQ(lista->lngNumRegistros(), 24);
}

// --- selection, keys and positioning ---

TEST_F(ListaTest, AClickedRowGivesItsRecordAndItsNeighbours) {
    declarantes(23);
    abrir(10);
    ctrlListaPrueba::Clic(*lista, 1);
    EXPECT_EQ(lista->lngRegistroSeleccionado(), 1);
    // At either end of the query the missing neighbour is a null pointer, not an empty collection.
    EXPECT_EQ(lista->colElementoAnterior(), nullptr);
    EXPECT_EQ(seleccionado(), nif(23));
    EXPECT_EQ(seleccionado("C020_NOMBRE"), "EMPRESA 001");
    EXPECT_EQ(lista->colElementoSiguiente()->Item("C010_NIF").toString(), nif(22));

    pulsar("cmdUltimo");
    ctrlListaPrueba::Clic(*lista, 3);
    // Record numbers run through the whole query, not the page: row 3 of page 3 is 2 * 10 + 3 =
    // 23.
    EXPECT_EQ(lista->lngRegistroSeleccionado(), 23);
    EXPECT_EQ(seleccionado(), nif(1));
    EXPECT_EQ(lista->colElementoSiguiente(), nullptr);
    EXPECT_EQ(lista->colElementoAnterior()->Item("C010_NIF").toString(), nif(2));
}

TEST_F(ListaTest, SelectingARecordNumberShowsItsPage) {
    struct Caso {
        int registros;
        int32_t numero;
        const char* pagina;
        int32_t fila;
    };
    // Record 20 is the last row of page 2 and 21 the first of page 3, the two sides of a page
    // boundary. The 12 records fit on one page without the bar, so the page box is not compared
    // there.
    const Caso casos[] = {{25, 20, "2 / 3", 10}, {25, 21, "3 / 3", 1}, {12, 12, "", 12}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        // declarantes numbers from 1 in each case and would insert the same tax ids again, so the
        // earlier rows must go first.
        work->Execute("DELETE FROM DECLARANTES");
        work->Execute("DELETE FROM PERSONAS");
        declarantes(c.registros);
        abrir(10);
        lista->SeleccionarFilaLista(ctrlListaPrueba::lista(*lista), c.numero);
        if (*c.pagina) {
            EXPECT_EQ(pagina(), c.pagina);
        }
        EXPECT_EQ(indiceSeleccionado(), c.fila);
    }
}

TEST_F(ListaTest, PositionsByKeyAndKeepsTheRecordNumberAcrossReloads) {
    declarantes(23);
    agregar("O'NEIL1X", "EMPRESA 0105");  // sorts between 010 and 011: record 11
    abrir(10);
    EXPECT_EQ(lista->colClaves()->Count(), 1);

    // Builds the keys Posicionar looks for: the list puts in its own key fields first, then the
    // value is set for the one key this list has.
    auto claves = [&](const std::string& valor) {
        auto c = platform::Collection::make();
        lista->InicializarColeccionSeleccion(*c);
        lista->ModificarCampoElementoSel(*c, "C010_NIF", valor);
        return c;
    };
    // A key on page 3, then one with an apostrophe in it.
    lista->Posicionar(claves(nif(2)));
    // The extra record pushes those after it down by one: nif(2) is "EMPRESA 022" and so record
    // 23, row 3 of page 3.
    EXPECT_EQ(lista->lngRegistroSeleccionado(), 23);
    EXPECT_EQ(pagina(), "3 / 3");
    EXPECT_EQ(filaSeleccionada(), nif(2));
    EXPECT_EQ(seleccionado(), nif(2));
    lista->Posicionar(claves("O'NEIL1X"));
    EXPECT_EQ(lista->lngRegistroSeleccionado(), 11);
    EXPECT_EQ(pagina(), "2 / 3");
    EXPECT_EQ(seleccionado(), "O'NEIL1X");

    // A key that is not there keeps the selection.
    lista->Posicionar(claves("NOESTA01X"));
    EXPECT_EQ(seleccionado(), "O'NEIL1X");
    // A value that tries to end the literal stays a value.
    lista->Posicionar(claves("x' OR '1'='1"));
    EXPECT_EQ(seleccionado(), "O'NEIL1X");

    // The host deletes the selected declarant and reloads: the same number is selected.
    borrar("O'NEIL1X");
    lista->CargarDatos(true, true);
    // Without keys Posicionar goes by the record number kept from before the reload. Number 11 now
    // falls on "EMPRESA 011", which is declarant 24 - 11 = 13.
    lista->Posicionar();
    EXPECT_EQ(lista->lngRegistroSeleccionado(), 11);
    EXPECT_EQ(seleccionado(), nif(13));

    // The last record deleted: no record takes its place, so none is selected, and the
    // host's positioning on the selection finds nothing to select either.
    lista->Posicionar(claves(nif(1)));
    ASSERT_EQ(filaSeleccionada(), nif(1));
    // nif(1) is "EMPRESA 023", the last of 23 records. The 22 that remain still fill three pages
    // (10, 10 and 2), so the page stands while number 23 has no record behind it.
    borrar(nif(1));
    lista->CargarDatos(true, true);
    lista->Posicionar(lista->colElementoSeleccionado());
    EXPECT_EQ(lista->lngRegistroSeleccionado(), 0);
    EXPECT_EQ(lista->colElementoSeleccionado()->Count(), 0);
    EXPECT_EQ(lista->colElementoAnterior()->Count(), 0);
    EXPECT_EQ(filaSeleccionada(), "");
    EXPECT_EQ(pagina(), "3 / 3");
    // The next load starts again from the first record.
    lista->CargarDatos(true, true);
    EXPECT_EQ(lista->lngRegistroSeleccionado(), 1);
    EXPECT_EQ(seleccionado(), nif(23));
}

TEST_F(ListaTest, ModifyingASelectionFieldReplacesItsValue) {
    declarantes(1);
    abrir(10);
    platform::Collection c;
    lista->InicializarColeccionSeleccion(c);
    ASSERT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Item(1).toString(), "C010_NIF");
    // The field name itself is the collection's first entry, and its value is a second entry keyed
    // by that name. Setting it twice must therefore leave two entries, not three.
    lista->ModificarCampoElementoSel(c, "C010_NIF", "A");
    lista->ModificarCampoElementoSel(c, "C010_NIF", "B");
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item("C010_NIF").toString(), "B");
}

// --- sort order ---

TEST_F(ListaTest, TheDefaultOrderIsUsedAndNotWrittenWhileTheUserHasNotSorted) {
    declarantes(5);
    abrir(10);
    EXPECT_EQ(nifs().front(), nif(5));
    // leerIni answers "(falta)" for an entry the file does not have, so the default given by abrir
    // has not been written there.
    EXPECT_EQ(leerIni("CONF_LST01_ITEM", "NUMEROCAMPOS"), "(falta)");
}

TEST_F(ListaTest, AStoredOrderWinsAndOnlyTheListsOwnFieldsReachTheQuery) {
    declarantes(5);
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, const char*>> claves;
        std::vector<int> orden;  // the declarants of the first rows
    };
    // The default order by name would show 5, 4, 3, so 1, 2, 3 proves that a stored count
    // displaces it even when the entries behind it are unusable. A foreign field is passed over
    // and the next one still counts; a direction other than a plain DESC does not sort downwards.
    // 40000 lies beyond the 32767 that 16 signed bits can hold.
    const Caso casos[] = {
        {"tax id descending",
         {{"NUMEROCAMPOS", "1"}, {"CAMPO_1", "C010_NIF"}, {"ORDEN_1", "DESC"}},
         {5, 4, 3}},
        {"tax id, blank direction",
         {{"NUMEROCAMPOS", "1"}, {"CAMPO_1", "C010_NIF"}, {"ORDEN_1", ""}},
         {1, 2, 3}},
        {"foreign field, then the tax id",
         {{"NUMEROCAMPOS", "2"},
          {"CAMPO_1", "NOMBRE"},
          {"CAMPO_2", "C010_NIF"},
          {"ORDEN_2", "ASC"}},
         {1, 2, 3}},
        {"a field that is a statement",
         {{"NUMEROCAMPOS", "1"},
          {"CAMPO_1", "C010_NIF; DELETE FROM PERSONAS"},
          {"ORDEN_1", "DESC"}},
         {1, 2, 3}},
        {"a direction that is a statement",
         {{"NUMEROCAMPOS", "1"},
          {"CAMPO_1", "C010_NIF"},
          {"ORDEN_1", "DESC; DELETE FROM PERSONAS"}},
         {1, 2, 3}},
        {"count that is not a number",
         {{"NUMEROCAMPOS", "00"}, {"CAMPO_1", "C010_NIF"}},
         {1, 2, 3}},
        {"count beyond 16 bits", {{"NUMEROCAMPOS", "40000"}, {"CAMPO_1", "C010_NIF"}}, {1, 2, 3}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::ini::deleteKey(ini, "CONF_LST01_ITEM", "");
        for (const auto& [k, v] : c.claves)
            platform::ini::writeString(ini, "CONF_LST01_ITEM", k, v);
        // A new form and control for each case, so that no order carries over from the one before.
        // The old control goes with its form, so lista must be set again. This form has no "Cmd"
        // buttons; abrir still names them, and the control skips names it does not find.
        host = std::make_unique<ui::Form>("F_DECLARANTE_LISTA");
        lista = &host->add<ctrlLista>("grdDeclarantes");
        abrir(10);
        ASSERT_EQ(nifs().size(), 5u);
        for (size_t i = 0; i < c.orden.size(); ++i) EXPECT_EQ(nifs()[i], nif(c.orden[i])) << i;
        // Still five records in each case: a DELETE kept in the settings took nobody off the list.
        EXPECT_EQ(lista->lngNumRegistros(), 5);
    }
    // Unusable entries are dropped without a message box.
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(ListaTest, TheStoredOrderIsReadEntryByEntry) {
    declarantes(1);
    abrir(10);
    // Written after the load: Orden reads the file when it is called, with no reload in between.
    // Of the three announced entries number 2 has no field and is left out, so number 3 moves up
    // to second place, and its missing direction becomes ASC.
    platform::ini::writeString(ini, "CONF_LST01_ITEM", "NUMEROCAMPOS", "3");
    platform::ini::writeString(ini, "CONF_LST01_ITEM", "CAMPO_1", "C020_NOMBRE");
    platform::ini::writeString(ini, "CONF_LST01_ITEM", "ORDEN_1", "DESC");
    platform::ini::writeString(ini, "CONF_LST01_ITEM", "CAMPO_3", "C010_NIF");
    auto orden = lista->Orden();
    ASSERT_EQ(orden->Count(), 2);
    EXPECT_EQ(orden->Item(1).toCollection()->Item("CAMPO").toString(), "C020_NOMBRE");
    EXPECT_EQ(orden->Item(1).toCollection()->Item("TIPO_ORDEN").toString(), "DESC");
    EXPECT_EQ(orden->Item(2).toCollection()->Item("CAMPO").toString(), "C010_NIF");
    EXPECT_EQ(orden->Item(2).toCollection()->Item("TIPO_ORDEN").toString(), "ASC");
}

TEST_F(ListaTest, TheSwitchSectionLeavesTheOrderAlone) {
    declarantes(3);
    platform::ini::writeString(ini, "CONFIGURACIONLISTAS", "LST01_ITEM", "S");
    abrir(10);
    // With the list's entry in this section set to "S" an order is refused and Orden answers null
    // rather than an empty collection. The default that abrir tried to set has had no effect
    // either.
    EXPECT_FALSE(lista->booEstablecerOrden("C010_NIF", nullptr, "DESC"));
    EXPECT_EQ(lista->Orden(), nullptr);
    EXPECT_EQ(nifs().front(), nif(1));  // unsorted: the view's own order
}

TEST_F(ListaTest, WithoutASettingsFileTheOrderCannotBeSet) {
    // abrir is not used here because it names the settings file before it sets the order; this is
    // the same start without that step.
    declarantes(2);
    lista->BDRead(ref);
    lista->BDWrite(work);
    lista->ConfigurarLista("LST01_ITEM");
    EXPECT_FALSE(lista->booEstablecerOrden("C020_NOMBRE"));
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].text, "Debe indicar primero el Fichero INI del programa.");
    EXPECT_EQ(sink->shown()[0].title, "CtrlLista");
    EXPECT_EQ(sink->shown()[0].style, ui::vbExclamation);
}

// --- definitions and the query ---

TEST_F(ListaTest, AListWithoutDefinitionsReportsItsName) {
    lista->BDRead(ref);
    lista->ConfigurarLista("LST01_ITEM", "NO_EXISTE");
    // Two boxes appear. The second names the list by the first argument, not by the definitions
    // that were asked for.
    ASSERT_EQ(sink->shown().size(), 2u);
    EXPECT_EQ(sink->shown()[1].text, "Error en la configuración de la lista: LST01_ITEM");
    EXPECT_EQ(lista->Definicion(), nullptr);
    EXPECT_EQ(ctrlListaPrueba::lista(*lista).ColumnHeaderCount(), 0);
}

TEST_F(ListaTest, TheSelectIsBuiltFromTheDefinitionsAndKept) {
    declarantes(3);
    // The condition must be set before abrir, which runs the query. It removes one of the three
    // records, yet the text strSQLSelect returns ends at the view's name without it.
    lista->strSQLWhere("C010_NIF <> '" + nif(2) + "'");
    abrir(10);
    EXPECT_EQ(lista->strSQLSelect(),
              "Select LST01.C010_NIF,LST01.C020_NOMBRE,LST01.C030_MUNICIPIO,LST01.C040_PROVINCIA "
              "from LST01");
    EXPECT_EQ(lista->lngNumRegistros(), 2);
    // The list's columns: the four definitions and the record number.
    auto& lv = ctrlListaPrueba::lista(*lista);
    ASSERT_EQ(lv.ColumnHeaderCount(), 5);
    EXPECT_EQ(lv.ColumnHeaders(1).Text(), "NIF");
    EXPECT_EQ(lv.ColumnHeaders(5).Text(), "CLAVE");
    // SubItems counts from the second column, so SubItems(4) is column 5, the record number.
    EXPECT_EQ(lv.ListItems(1).SubItems(4), "1");
}

// --- enabling, layout and captions ---

TEST_F(ListaTest, AnEmptyQueryGreysTheListAndItsHostButtonsOut) {
    abrir(10);
    const int32_t alto = lista->HeightLista();
    EXPECT_TRUE(lista->booListaDeshabilitada());
    EXPECT_FALSE(interior().control("lsvLista").Enabled());
    for (const char* b : {"cmdBuscar", "cmdOrden", "cmdImprimirLista"})
        EXPECT_FALSE(interior().control(b).Enabled()) << b;
    // These are the indexes abrir registers as dependent, under the name "CMD": the host's "Cmd"
    // buttons are found whatever the case of the letters. Buttons 0 and 4 are not registered and
    // stay enabled.
    for (int i : {1, 2, 3, 5, 6}) EXPECT_FALSE(host->control("Cmd", i).Enabled()) << i;
    EXPECT_TRUE(host->control("Cmd", 0).Enabled());
    EXPECT_TRUE(host->control("Cmd", 4).Enabled());
    EXPECT_FALSE(interior().control("fraBotonera").Visible());
    EXPECT_FALSE(interior().control("lblNReg", 0).Visible());
    EXPECT_EQ(interior().control("lblNReg", 1).Caption(), "");
    EXPECT_EQ(lista->lngNumRegistros(), 0);
    EXPECT_EQ(lista->colElementoSeleccionado()->Count(), 0);
    // Loaded empty again: the list grows once only.
    lista->CargarDatos(true, true);
    EXPECT_EQ(lista->HeightLista(), alto);

    declarantes(30);
    lista->CargarDatos(true, true);
    EXPECT_TRUE(interior().control("lsvLista").Enabled());
    for (int i : {1, 2, 3, 5, 6}) EXPECT_TRUE(host->control("Cmd", i).Enabled()) << i;
    EXPECT_TRUE(interior().control("fraBotonera").Visible());
    // alto was taken with the list grown by the 390 of the hidden bar. Had the second empty load
    // grown it again, giving back 390 once would not reach this height.
    EXPECT_EQ(lista->HeightLista(), alto - 390);

    // The control's own Enabled leaves the host's buttons alone; an unknown name is skipped.
    lista->AddControlDependiente("NoExiste", 0);
    lista->setEnabled(false);
    EXPECT_TRUE(host->control("Cmd", 1).Enabled());
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(ListaTest, TheTopRowComesAndGoesWithItsButtons) {
    const double alto = lista->Height();
    const double arriba = interior().control("lsvLista").Top();
    lista->VisibleBuscar(false);
    lista->VisibleOrdenar(false);
    lista->VisibleImprimir(false);
    lista->VisibleNReg(false);
    // The row counts as hidden once its three buttons and the record counter are all off. The list
    // then moves up by the row's 315 twips and the control gets that much shorter.
    EXPECT_TRUE(lista->booCabeceraOculta());
    EXPECT_EQ(interior().control("lsvLista").Top(), arriba - 315);
    EXPECT_EQ(lista->Height(), alto - 315);
    lista->VisibleNReg(false);  // again: nothing changes
    EXPECT_EQ(lista->Height(), alto - 315);
    lista->VisibleBuscar(true);
    EXPECT_EQ(interior().control("lsvLista").Top(), arriba);
    // One visible button is enough to bring the row back. The list returns to its old top, but the
    // control's height gains 415 after losing 315, which leaves it 100 above the start.
    EXPECT_EQ(lista->Height(), alto + 100);
}

TEST_F(ListaTest, HiddenTopButtonsGiveTheirSlotsToTheOthers) {
    const double buscar = interior().control("cmdBuscar").Left();
    const double ordenar = interior().control("cmdOrden").Left();
    const double imprimir = interior().control("cmdImprimirLista").Left();
    lista->VisibleImprimir(false);
    // The slots run from the right: with the print button gone the sort button takes its place and
    // the search button takes the sort button's.
    EXPECT_EQ(interior().control("cmdOrden").Left(), imprimir);
    EXPECT_EQ(interior().control("cmdBuscar").Left(), ordenar);
    lista->VisibleImprimir(true);
    EXPECT_EQ(interior().control("cmdBuscar").Left(), buscar);
    EXPECT_EQ(interior().control("cmdImprimirLista").Left(), imprimir);
    // The page bar sits 30 twips under the list.
    lista->HeightLista(1700);
    EXPECT_EQ(interior().control("fraBotonera").Top(), interior().control("lsvLista").Top() + 1730);
}

TEST_F(ListaTest, AResizedControlRefitsItsListAndCentresThePageBar) {
    lista->Move(0, 0, 8010, 4005);
    EXPECT_EQ(lista->WidthLista(), 8010);
    EXPECT_EQ(interior().control("lsvLista").Width(), 8010);
    // The list gets what remains of the height after the top row (315), the page bar (390) and the
    // gap between list and bar (30): 3270 of 4005.
    EXPECT_EQ(lista->HeightLista(), 4005 - 315 - 390 - 30);
    auto& barra = interior().control("fraBotonera");
    EXPECT_EQ(barra.Left(), (8010 + 30) / 2 - barra.Width() / 2);
    // The top-row buttons keep their distance to the list's right edge.
    EXPECT_EQ(interior().control("cmdImprimirLista").Left(), 8010 - (5535 - 5115));
}

TEST_F(ListaTest, TheLanguageGivesTheCaptions) {
    declarantes(1);
    struct Caso {
        const char* idioma;
        const char* contador;
        const char* columna;
    };
    const Caso casos[] = {
        {"C", "Núm. Registros:", "NIF"},    {"E", "Erregistro kop.:", "IFZ"},
        {"eus", "Erregistro kop.:", "IFZ"}, {"e", "Erregistro kop.:", "IFZ"},
        {"CAS", "Núm. Registros:", "NIF"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        // A new control for each case: an unrecognised text keeps the language chosen before, so
        // on a shared control "eus" would pass merely because "E" came first.
        host = std::make_unique<ui::Form>("F_DECLARANTE_LISTA");
        lista = &host->add<ctrlLista>("grdDeclarantes");
        abrir(10, c.idioma);
        EXPECT_EQ(lista->strNumRegistros(), c.contador);
        EXPECT_EQ(ctrlListaPrueba::lista(*lista).ColumnHeaders(1).Text(), c.columna);
        EXPECT_EQ(ctrlListaPrueba::lista(*lista).ColumnHeaders(2).Text(),
                  std::string(c.columna) == "NIF" ? "Nombre o razón social"
                                                  : "Izena edo sozietatearen izena");
    }
    // A text that names no language leaves the one chosen before.
    lista->Idioma("E");
    lista->Idioma("es");
    EXPECT_EQ(lista->strNumRegistros(), "Erregistro kop.:");
    // The host's own counter caption.
    lista->strNumRegistros("Declarantes:");
    EXPECT_EQ(lista->strNumRegistros(), "Declarantes:");
}

TEST(ctrlListaTextos, BothLanguagesOfEveryNumber) {
    // The two languages are checked to differ for each number, which catches a text copied into
    // both columns. The numbers just outside the ranges (100, 123, 223) must give an empty text.
    for (int32_t id = 101; id <= 122; ++id) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(strTextoLista(id).empty());
        EXPECT_FALSE(strTextoLista(id + 100).empty());
        EXPECT_NE(strTextoLista(id), strTextoLista(id + 100));
    }
    EXPECT_EQ(strTextoLista(119), "Va a imprimir los datos. ¿Está Vd. seguro?");
    EXPECT_EQ(strTextoLista(218), "Eremuaren edozein zatia");
    EXPECT_EQ(strTextoLista(100), "");
    EXPECT_EQ(strTextoLista(123), "");
    EXPECT_EQ(strTextoLista(223), "");
}

// --- marks and pointer ---

// The host marks a row before it is shown: "*" gives the "MARCA_NIF" image, "@" the
// "MARCA_ERR" one, and the mark stays for the rows after it until the host changes it.
TEST_F(ListaTest, RowsShowTheMarkTheHostGivesThem) {
    // The program folder is shared by the whole process. It points to the staged images while the
    // control is built, which is when the control needs it, and is put back before the list loads
    // so that later tests find it unchanged. The form from SetUp was built under the old folder
    // and has to be replaced.
    const std::string anterior = platform::fs::programFolder();
    platform::fs::setProgramFolder(korva::testing::stageDir());
    host = std::make_unique<ui::Form>("F_DECLARANTE_LISTA");
    for (int i = 0; i <= 6; ++i) host->add<ui::CommandButton>("Cmd", i);
    lista = &host->add<ctrlLista>("grdDeclarantes");
    platform::fs::setProgramFolder(anterior);
    declarantes(4);  // shown as nif(4), nif(3), nif(2), nif(1)
    // Must be set before abrir, because the rows are shown during that load.
    lista->onBeforeShow = [](platform::Collection& fila, std::string& marca) {
        const std::string n = fila.Item("C010_NIF").toString();
        if (n == nif(4)) marca = "*";
        if (n == nif(2)) marca = "@";
        if (n == nif(1)) marca.clear();
    };
    abrir(10);
    auto* arbol = qobject_cast<QTreeWidget*>(ctrlListaPrueba::lista(*lista).widget());
    ASSERT_EQ(arbol->topLevelItemCount(), 4);
    // QIcon has no comparison of its own, so icons are compared as rendered 16 by 16 images; a
    // null icon becomes a null image.
    auto imagen = [](const QIcon& i) { return i.isNull() ? QImage() : i.pixmap(16, 16).toImage(); };
    const std::string carpeta = korva::testing::stageDir() + "/images/";
    const QImage nifImg = imagen(QIcon(QString::fromStdString(carpeta + "marca_nif.svg")));
    const QImage errImg = imagen(QIcon(QString::fromStdString(carpeta + "marca_err.svg")));
    // Without these two checks, images that failed to load or look alike would let the comparison
    // below pass for the wrong reason.
    ASSERT_FALSE(nifImg.isNull());
    ASSERT_NE(nifImg, errImg);
    // nif(4) sets "*", nif(3) sets nothing and inherits it, nif(2) changes it to "@", and nif(1)
    // clears it and shows no image.
    const QImage esperadas[] = {nifImg, nifImg, errImg, QImage()};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(imagen(arbol->topLevelItem(i)->icon(0)), esperadas[i]);
    }
}

TEST_F(ListaTest, ThePointerValueShowsOverTheControl) {
    for (int16_t forma : {int16_t{11}, int16_t{3}, int16_t{0}}) {
        SCOPED_TRACE(forma);
        lista->MousePointer(forma);
        EXPECT_EQ(lista->MousePointer(), forma);
        EXPECT_EQ(ui::MousePointerShape(*lista), forma);
    }
    // The loop ends on 0, so 11 is set again before Qt's own cursor is looked at.
    lista->MousePointer(11);
    EXPECT_EQ(lista->widget()->cursor().shape(), Qt::WaitCursor);
}

}  // namespace
}  // namespace listatest
}  // namespace korva

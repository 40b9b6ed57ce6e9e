// A list longer than what the control reads at once: every page, the count, the search, the
// positioning and both directions of the order over all its records.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "desk/list/ctrlLista.h"
#include "desk/list/ctrlLista_testing.h"

namespace korva {
namespace listatest {
namespace {

// 705 declarants (71 pages of 10) whose names come in runs of seven equal names, so that
// equal names stand on both sides of page boundaries; among equal names the tax id decides.
constexpr int kDeclarantes = 705;
constexpr int32_t kPaginas = 71;
const std::string kUnaDe = " / " + std::to_string(kPaginas);
std::string nombre(int i) { return "EMPRESA " + platform::zeroPad((kDeclarantes - i) / 7, 3); }

class ListaLargaTest : public ListaTest {
protected:
    void SetUp() override {
        ListaTest::SetUp();
        db::Transaction alta(*work);
        for (int i = 1; i <= kDeclarantes; ++i) agregar(nif(i), nombre(i));
        alta.commit();
    }
    // The tax ids in the list's order: by name, then tax id, each ascending or descending.
    std::vector<std::string> enOrden(bool descendente) {
        std::vector<std::pair<std::string, std::string>> v;
        for (int i = 1; i <= kDeclarantes; ++i) v.emplace_back(nombre(i), nif(i));
        std::sort(v.begin(), v.end());
        if (descendente)
            std::stable_sort(v.begin(), v.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::string> r;
        for (auto& [n, id] : v) r.push_back(id);
        return r;
    }
    // The page's tax ids and record numbers must be those of records first .. first + size.
    void paginaEs(const std::vector<std::string>& orden, int32_t pagina) {
        SCOPED_TRACE(pagina);
        EXPECT_EQ(lista->lngPaginaActual(), pagina);
        const size_t primero = static_cast<size_t>(pagina - 1) * 10;
        const size_t filas = std::min<size_t>(10, orden.size() - primero);
        ASSERT_EQ(nifs().size(), filas);
        for (size_t i = 0; i < filas; ++i) {
            auto fila = lista->colFilasPagina()->Item(static_cast<int32_t>(i + 1)).toCollection();
            EXPECT_EQ(fila->Item("C010_NIF").toString(), orden[primero + i]);
            EXPECT_EQ(fila->Item("K_CLAVE").toLong(), static_cast<int32_t>(primero + i + 1));
        }
    }
    void irA(const std::string& texto) {
        auto& caja = interior().control("txtPag");
        caja.setText(texto);
        int16_t enter = 13;
        caja.onKeyPress(enter);
    }
};

TEST_F(ListaLargaTest, EveryPageHoldsItsRecordsWhicheverWayItIsReached) {
    abrir(10);
    EXPECT_EQ(lista->lngNumRegistros(), kDeclarantes);
    EXPECT_EQ(interior().control("lblNReg", 1).Caption(), "705");
    EXPECT_EQ(pagina(), "1" + kUnaDe);
    const auto orden = enOrden(false);
    paginaEs(orden, 1);
    for (int32_t p = 2; p <= kPaginas; ++p) {
        pulsar("cmdSiguiente");
        paginaEs(orden, p);
    }
    pulsar("cmdSiguiente");
    paginaEs(orden, kPaginas);
    for (int32_t p = kPaginas - 1; p >= 1; --p) {
        pulsar("cmdAnterior");
        paginaEs(orden, p);
    }
    // Far jumps, and steps on from where they land.
    const std::pair<const char*, int32_t> saltos[] = {
        {"cmdUltimo", 71},    {"cmdAnterior", 70}, {"36", 36},
        {"cmdSiguiente", 37}, {"cmdAnterior", 36}, {"cmdAnterior", 35},
        {"cmdPrimero", 1},    {"69 / 71", 69},     {"3", 3},
        {"50", 50},           {"20", 20},          {"99", 71},
    };
    for (const auto& [paso, p] : saltos) {
        SCOPED_TRACE(paso);
        if (std::string(paso).rfind("cmd", 0) == 0)
            pulsar(paso);
        else
            irA(paso);
        paginaEs(orden, p);
    }
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(ListaLargaTest, TheDescendingOrderAndAConditionPageAndCountTheSameWay) {
    lista->strSQLWhere("C010_NIF <> '" + nif(5) + "'");
    abrir(10);
    auto orden = platform::Collection::make();
    lista->booEstablecerOrden("C020_NOMBRE", orden, "DESC");
    lista->CargarDatos(true, true);
    auto esperado = enOrden(true);
    esperado.erase(std::find(esperado.begin(), esperado.end(), nif(5)));
    EXPECT_EQ(lista->lngNumRegistros(), kDeclarantes - 1);
    EXPECT_EQ(pagina(), "1" + kUnaDe);
    paginaEs(esperado, 1);
    for (int32_t p = 2; p <= kPaginas; ++p) {
        pulsar("cmdSiguiente");
        paginaEs(esperado, p);
    }
    EXPECT_EQ(nifs().size(), 4u);
    for (int32_t p : {14, 45, 13, 58}) {
        irA(std::to_string(p));
        paginaEs(esperado, p);
        pulsar("cmdAnterior");
        paginaEs(esperado, p - 1);
    }
}

TEST_F(ListaLargaTest, SearchAndPositioningReachRecordsOnLaterPages) {
    abrir(10);
    const auto orden = enOrden(false);
    auto numero = [&](const std::string& id) {
        return static_cast<int32_t>(std::find(orden.begin(), orden.end(), id) - orden.begin()) + 1;
    };
    // The first of a run of seven equal names (records 624 to 630, on page 63), then the
    // next ones, across the page's end.
    const std::string buscado = nombre(80);
    const int32_t esperado = numero(nif(76));
    ASSERT_EQ(esperado, 624);
    ctrlListaPrueba::Buscar(*lista, buscado, "C020_NOMBRE", 1, false);
    EXPECT_EQ(lista->lngRegistroSeleccionado(), esperado);
    EXPECT_EQ(lista->lngPaginaActual(), (esperado - 1) / 10 + 1);
    EXPECT_EQ(indiceSeleccionado(), (esperado - 1) % 10 + 1);
    for (int32_t siguiente = esperado + 1; siguiente < esperado + 7; ++siguiente) {
        ctrlListaPrueba::Buscar(*lista, buscado, "C020_NOMBRE", 1, true);
        EXPECT_EQ(lista->lngRegistroSeleccionado(), siguiente);
        EXPECT_EQ(filaSeleccionada(), orden[static_cast<size_t>(siguiente - 1)]);
    }
    // The run has seven names: no eighth.
    ctrlListaPrueba::Buscar(*lista, buscado, "C020_NOMBRE", 1, true);
    EXPECT_EQ(lista->lngRegistroSeleccionado(), esperado + 6);

    // Positioning by tax id on records far apart, and the neighbours of each.
    for (int i : {300, 1, 150, 152, 7, 700, 420}) {
        SCOPED_TRACE(i);
        auto claves = platform::Collection::make();
        lista->InicializarColeccionSeleccion(*claves);
        lista->ModificarCampoElementoSel(*claves, "C010_NIF", nif(i));
        lista->Posicionar(claves);
        const int32_t n = numero(nif(i));
        EXPECT_EQ(lista->lngRegistroSeleccionado(), n);
        EXPECT_EQ(lista->lngPaginaActual(), (n - 1) / 10 + 1);
        EXPECT_EQ(filaSeleccionada(), nif(i));
        EXPECT_EQ(seleccionado(), nif(i));
        if (n > 1) {
            EXPECT_EQ(lista->colElementoAnterior()->Item("C010_NIF").toString(),
                      orden[static_cast<size_t>(n - 2)]);
        }
        if (n < kDeclarantes) {
            EXPECT_EQ(lista->colElementoSiguiente()->Item("C010_NIF").toString(),
                      orden[static_cast<size_t>(n)]);
        }
    }
    // A record chosen by number shows its page.
    lista->SeleccionarFilaLista(ctrlListaPrueba::lista(*lista), 247);
    EXPECT_EQ(pagina(), "25" + kUnaDe);
    EXPECT_EQ(indiceSeleccionado(), 7);
    EXPECT_EQ(filaSeleccionada(), orden[246]);
    EXPECT_TRUE(sink->shown().empty());
}

// The engine only narrows the records down; the comparison is the search's own, so letters
// outside ASCII in either case, blanks around the value and the engine's pattern characters
// in the text find what they find in a list read whole.
TEST_F(ListaLargaTest, TheSearchFindsWhatItComparesWhateverTheLettersAndBlanks) {
    agregar("Z0000001X", "  Peña García  ");
    agregar("Z0000002X", "álvaro 50% _x");
    abrir(10);
    struct Caso {
        const char* texto;
        int16_t modo;
        const char* nif;
    };
    const Caso casos[] = {
        {"PEÑA GARCÍA", 1, "Z0000001X"},   {"peña", 2, "Z0000001X"},  {"a garcÍa ", 0, "Z0000001X"},
        {"ÁLVARO 50% _X", 1, "Z0000002X"}, {"50% _", 0, "Z0000002X"}, {"Álvaro", 2, "Z0000002X"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        pulsar("cmdPrimero");
        ctrlListaPrueba::Buscar(*lista, c.texto, "C020_NOMBRE", c.modo, false);
        EXPECT_EQ(filaSeleccionada(), c.nif);
    }
    // Nothing found: the selection stays.
    const std::string antes = filaSeleccionada();
    for (int16_t modo : {0, 1, 2})
        ctrlListaPrueba::Buscar(*lista, "50%_", "C020_NOMBRE", modo, false);
    EXPECT_EQ(filaSeleccionada(), antes);
    EXPECT_TRUE(sink->shown().empty());
}

// The list shared with a colleague who adds and removes declarants between the loads of its
// pages: paging from the first page to the last shows every declarant of the open list once
// and in their order, wherever the list stands against the blocks it reads (about a page at
// the start, then blocks that double). A declarant added or removed by the colleague may show
// or not, but once at most and in its place.
class ListaCompartidaTest : public ListaTest {
protected:
    enum Cambio { kAlta = 1, kBaja = 2, kAmbos = 3 };
    // The declarant list of its own on a host form of its own.
    void listaNueva() {
        lista = nullptr;
        host = std::make_unique<ui::Form>("F_DECLARANTE_LISTA");
        for (int i = 0; i <= 6; ++i) host->add<ui::CommandButton>("Cmd", i);
        lista = &host->add<ctrlLista>("grdDeclarantes");
    }
    // The name and tax id of every row of the page shown.
    std::vector<std::pair<std::string, std::string>> filas() {
        std::vector<std::pair<std::string, std::string>> r;
        for (auto& v : *lista->colFilasPagina()) {
            auto fila = v.toCollection();
            r.emplace_back(fila->Item("C020_NOMBRE").toString(), fila->Item("C010_NIF").toString());
        }
        return r;
    }
};

TEST_F(ListaCompartidaTest, PagingToTheEndShowsEveryDeclarantOnceWhateverAColleagueChanges) {
    auto otra = db::OpenDatabase(dir.str() + "/QM480W08.MDB");
    const int tamanos[] = {0,  1,   17,  18,  19,  20,  21,  22,  39,  40, 41,
                           60, 127, 128, 129, 130, 200, 255, 256, 257, 258};
    for (int n : tamanos) {
        for (int32_t porPagina : {10, 18}) {
            for (Cambio cambio : {kAlta, kBaja, kAmbos}) {
                SCOPED_TRACE(std::to_string(n) + " declarants, " + std::to_string(porPagina) +
                             " a page, change " + std::to_string(cambio));
                work->Execute("DELETE FROM DECLARANTES");
                work->Execute("DELETE FROM PERSONAS");
                declarantes(n);
                listaNueva();
                abrir(porPagina);
                // Declarant i is "EMPRESA n+1-i": the name at place r of the order is r + 1.
                auto enLugar = [&](int r) { return nif(n - r); };
                std::set<std::string> bajas;
                auto vistas = filas();
                for (int paso = 1; lista->lngPaginaActual() < lista->lngNumPaginas(); ++paso) {
                    ASSERT_LT(paso, 100);
                    // Between two loads the colleague adds a declarant whose name comes right
                    // after the middle one, and removes the one at three quarters of the list.
                    if (cambio & kAlta) {
                        const std::string id = platform::zeroPad(paso, 8) + "N";
                        otra->Execute(
                            "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO, PROVINCIA) VALUES (?, "
                            "?, 'BILBAO', 'BIZKAIA')",
                            {id, "EMPRESA " + platform::zeroPad(n / 2 + 1, 3) + " " +
                                     platform::zeroPad(paso, 2)});
                        otra->Execute("INSERT INTO DECLARANTES (NIF) VALUES (?)", {id});
                    }
                    const int r = n * 3 / 4 + paso - 1;
                    if ((cambio & kBaja) && r < n) {
                        otra->Execute("DELETE FROM DECLARANTES WHERE NIF = ?", {enLugar(r)});
                        otra->Execute("DELETE FROM PERSONAS WHERE NIF = ?", {enLugar(r)});
                        bajas.insert(enLugar(r));
                    }
                    const int32_t pagina = lista->lngPaginaActual();
                    pulsar("cmdSiguiente");
                    // A page beyond the records left gives way to the last one, which shows
                    // again the records before those that were still to come.
                    const bool siguiente = lista->lngPaginaActual() == pagina + 1;
                    for (auto& f : filas())
                        if (siguiente || vistas.empty() || vistas.back() < f) vistas.push_back(f);
                }
                // In the list's order, each once: by name, then tax id.
                for (size_t i = 1; i < vistas.size(); ++i)
                    EXPECT_LT(vistas[i - 1], vistas[i]) << "row " << i;
                std::set<std::string> mostradas;
                for (auto& [nombre, id] : vistas) mostradas.insert(id);
                std::string faltan;
                for (int r = 0; r < n; ++r)
                    if (!bajas.count(enLugar(r)) && !mostradas.count(enLugar(r)))
                        faltan += " " + std::to_string(r + 1);
                EXPECT_EQ(faltan, "") << "the declarants at these places never showed";
                // Back on the first page: it starts with the first declarant and skips none
                // up to its last row.
                if (n == 0) continue;
                pulsar("cmdPrimero");
                const auto primera = filas();
                ASSERT_FALSE(primera.empty());
                EXPECT_EQ(primera.front().second, enLugar(0));
                for (size_t i = 1; i < primera.size(); ++i) EXPECT_LT(primera[i - 1], primera[i]);
                std::set<std::string> enPrimera;
                for (auto& [nombre, id] : primera) enPrimera.insert(id);
                for (int r = 0;
                     r < n && "EMPRESA " + platform::zeroPad(r + 1, 3) < primera.back().first; ++r)
                    if (!bajas.count(enLugar(r))) {
                        EXPECT_TRUE(enPrimera.count(enLugar(r))) << r + 1;
                    }
                EXPECT_TRUE(sink->shown().empty());
            }
        }
    }
}

// A reload finds the declarants as they are now: the colleague's additions and removals since
// the last load count, and the selected record's neighbours are read again by their places; a
// list moved to another database, or given a condition, shows the declarants of that one.
TEST_F(ListaCompartidaTest, EveryReloadShowsTheDeclarantsAsTheyAreNow) {
    declarantes(30);  // record r is nif(31 - r), "EMPRESA r"
    abrir(10);
    auto clave = platform::Collection::make();
    lista->InicializarColeccionSeleccion(*clave);
    lista->ModificarCampoElementoSel(*clave, "C010_NIF", nif(16));
    lista->Posicionar(clave);
    ASSERT_EQ(lista->lngRegistroSeleccionado(), 15);
    auto otra = db::OpenDatabase(dir.str() + "/QM480W08.MDB");
    otra->Execute("DELETE FROM DECLARANTES WHERE NIF = ?", {nif(30)});
    otra->Execute("DELETE FROM PERSONAS WHERE NIF = ?", {nif(30)});
    otra->Execute(
        "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO, PROVINCIA) VALUES ('NUEVO001X', "
        "'EMPRESA 020 B', 'BILBAO', 'BIZKAIA')");
    otra->Execute("INSERT INTO DECLARANTES (NIF) VALUES ('NUEVO001X')");
    auto campo = [](const platform::CollectionPtr& c) {
        return c ? c->Item("C010_NIF").toString() : std::string("(ninguno)");
    };
    struct Paso {
        const char* caso;
        std::function<void()> antes;
        int32_t registros;
        std::vector<std::string> primeraPagina;
        std::string anterior, seleccionado, siguiente;
    };
    auto otraBase = [&] {
        fs::copy_file(fs::path(korva::testing::stageDir()) / "QM480W08.MDB",
                      dir.path() / "OTRA.MDB");
        auto bd = db::OpenDatabase(dir.str() + "/OTRA.MDB");
        for (int i = 1; i <= 16; ++i)
            bd->Execute(
                "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO, PROVINCIA) VALUES (?, ?, 'TOLOSA', "
                "'GIPUZKOA')",
                {"OTRA" + platform::zeroPad(i, 4) + "X", "OTRA " + platform::zeroPad(i, 2)});
        bd->Execute("INSERT INTO DECLARANTES (NIF) SELECT NIF FROM PERSONAS");
        lista->BDWrite(bd);
    };
    auto otras = [](int desde, int hasta) {
        std::vector<std::string> r;
        for (int i = desde; i <= hasta; ++i) r.push_back("OTRA" + platform::zeroPad(i, 4) + "X");
        return r;
    };
    const Paso pasos[] = {
        // Record 1 gone, one added after record 19: record 15 is "EMPRESA 016".
        {"the colleague's changes",
         [] {},
         30,
         {nif(29), nif(28), nif(27), nif(26), nif(25), nif(24), nif(23), nif(22), nif(21), nif(20)},
         nif(16),
         nif(15),
         nif(14)},
        {"another database", otraBase, 16, otras(1, 10), "OTRA0014X", "OTRA0015X", "OTRA0016X"},
        {"a condition", [&] { lista->strSQLWhere("C010_NIF <> 'OTRA0001X'"); }, 15, otras(2, 11),
         "OTRA0015X", "OTRA0016X", "(ninguno)"},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.caso);
        p.antes();
        lista->CargarDatos(true, true);
        EXPECT_EQ(lista->lngNumRegistros(), p.registros);
        EXPECT_EQ(nifs(), p.primeraPagina);
        EXPECT_EQ(campo(lista->colElementoAnterior()), p.anterior);
        EXPECT_EQ(campo(lista->colElementoSeleccionado()), p.seleccionado);
        EXPECT_EQ(campo(lista->colElementoSiguiente()), p.siguiente);
    }
    EXPECT_TRUE(sink->shown().empty());
}

// A list shown whole on one page meets, on a later refill, declarants that a colleague added
// after those it had read: they no longer fit on the one page, and the page bar shows.
TEST_F(ListaCompartidaTest, AListOnOnePageThatGrowsBeyondItShowsThePageBar) {
    declarantes(25);
    abrir(25);
    ASSERT_TRUE(lista->booBotoneraOculta());
    ASSERT_EQ(nifs().size(), 25u);
    auto otra = db::OpenDatabase(dir.str() + "/QM480W08.MDB");
    for (int i = 26; i <= 30; ++i) {
        otra->Execute(
            "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO, PROVINCIA) VALUES (?, ?, 'BILBAO', "
            "'BIZKAIA')",
            {nif(i), "EMPRESA " + platform::zeroPad(i, 3)});
        otra->Execute("INSERT INTO DECLARANTES (NIF) VALUES (?)", {nif(i)});
    }
    lista->CargarDatos(false);
    EXPECT_FALSE(lista->booBotoneraOculta());
    EXPECT_TRUE(interior().control("fraBotonera").Visible());
    EXPECT_EQ(interior().control("lblNReg", 1).Caption(), "30");
    EXPECT_EQ(pagina(), "1 / 2");
    EXPECT_EQ(nifs().size(), 25u);
    pulsar("cmdSiguiente");
    std::vector<std::string> nuevos;
    for (int i = 26; i <= 30; ++i) nuevos.push_back(nif(i));
    EXPECT_EQ(nifs(), nuevos);
    EXPECT_TRUE(sink->shown().empty());
}

}  // namespace
}  // namespace listatest
}  // namespace korva

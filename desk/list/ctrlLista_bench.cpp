// The declarant list over 1,000, 10,000 and 100,000 declarants: loading it, paging to the
// middle and to the end, searching a name, reloading it after that search and sorting it
// again, each beside the bare SQLite statements that answer the same question on the same
// file, measured in the same run. Each of the list's steps starts from the state its anchors
// stand for, whatever ran before it: from a fresh list, loaded and on its first page (a page
// change and a search go back to that page, untimed, before each turn), and the reload after a
// search from a list that holds the found record selected. A load counts the records and reads
// the first page, so it stands beside both the bare count with the first page's rows and the
// bare statement that reads every row in the list's order; a reload after a search stands
// beside the bare count with the rows of the found record's page, read from its first row's
// key, which are checked to be the rows the list shows there. A page change also stands
// beside the same page's rows put from memory into the same kind of list widget, which is the
// same work without the query. The load reports the memory the open list holds: the growth of
// the process's resident set from before the bench's first list was loaded to after the timed
// loads.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/clsListView.h"
#include "desk/list/ctrlLista.h"
#include "platform/core/convert.h"
#include "platform/db/database.h"
#include "platform/db/engine.h"
#include "platform/db/transaction.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"

// The search routine itself, without its dialog.
namespace korva {
inline namespace desk {
class ctrlListaPrueba {
public:
    static void Buscar(ctrlLista& l, const std::string& texto) {
        std::string t = texto;
        l.Buscar(t, "C020_NOMBRE", 0, false);
    }
    // Shows the page of record n.
    static void MostrarRegistro(ctrlLista& l, int32_t n) {
        l.SeleccionarFilaLista(*l.m_ctl.lsvLista, n);
    }
};
}  // namespace desk
}  // namespace korva

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
namespace ui = platform::ui;

constexpr int kFilas = 18;  // the declarant list window's rows per page

const char* kSelect =
    "SELECT LST01.C010_NIF,LST01.C020_NOMBRE,LST01.C030_MUNICIPIO,LST01.C040_PROVINCIA FROM LST01";

// The process's resident set, in bytes.
double dblResidente() {
    std::ifstream statm("/proc/self/statm");
    double total = 0, residente = 0;
    statm >> total >> residente;
    return residente * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

QApplication& aplicacion() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char nombre[] = "ctrlLista_bench";
    static char* argv[] = {nombre, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// A program folder of its own with copies of the staged databases and n declarants, and the
// declarant list on a host form.
struct Banco {
    int declarantes;
    fs::path carpeta;
    db::DatabasePtr ref, work;
    std::unique_ptr<ui::Form> host;
    ctrlLista* lista = nullptr;
    std::unique_ptr<db::BareConnection> crudo;
    // The anchor's list widget, beside the declarant list on the host form.
    ui::ListView* vista = nullptr;
    // The resident set before the list's first load.
    double dblAntesDeCargar = 0;

    explicit Banco(int n) : declarantes(n) {
        aplicacion();
        carpeta = fs::temp_directory_path() /
                  ("ctrlLista_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n));
        fs::create_directories(carpeta);
        const fs::path stage = fs::path(platform::fs::programFolder()) / ".." / "stage";
        for (const char* f : {"QM480R08.MDB", "QM480W08.MDB"})
            fs::copy_file(stage / f, carpeta / f, fs::copy_options::overwrite_existing);
        ref = db::OpenDatabase((carpeta / "QM480R08.MDB").string(), false, true);
        work = db::OpenDatabase((carpeta / "QM480W08.MDB").string());
        db::Transaction alta(*work);
        for (int i = 1; i <= n; ++i) {
            const std::string nif = platform::zeroPad(i, 8) + "X";
            // Names in another order than the tax ids.
            const std::string nombre = "EMPRESA " + platform::zeroPad((i * 7919) % n, 6);
            work->Execute(
                "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO, PROVINCIA) VALUES (?, ?, 'BILBAO', "
                "'BIZKAIA')",
                {nif, nombre});
            work->Execute("INSERT INTO DECLARANTES (NIF) VALUES (?)", {nif});
        }
        alta.commit();

        dblAntesDeCargar = dblResidente();
        listaNueva();

        crudo = std::make_unique<db::BareConnection>((carpeta / "QM480W08.MDB").string(),
                                                     db::BareConnection::ReadOnly);
    }
    // A new declarant list on a new host form, loaded as the declarant list's window loads it:
    // by name, on its first page, its first record selected.
    void listaNueva() {
        vista = nullptr;
        lista = nullptr;
        host.reset();
        host = std::make_unique<ui::Form>("F_DECLARANTE_LISTA");
        lista = &host->add<ctrlLista>("grdDeclarantes");
        lista->BDRead(ref);
        lista->BDWrite(work);
        lista->objFormulario(host.get());
        lista->Idioma("C");
        lista->ConfigurarLista("LST01_ITEM");
        lista->FicheroINI((carpeta / "QM480_2008.INI").string());
        lista->FilasPagina(kFilas);
        lista->booEstablecerOrden("C020_NOMBRE", nullptr, "ASC");
        lista->CargarDatos(true, true);
    }
    // A fresh list after a search of the name: the record it found, which stays selected.
    int32_t registroTrasBuscar(const std::string& p_strNombre) {
        listaNueva();
        ctrlListaPrueba::Buscar(*lista, p_strNombre);
        return lista->lngRegistroSeleccionado();
    }
    ~Banco() {
        host.reset();
        work.reset();
        ref.reset();
        crudo.reset();
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }

    // Runs a statement on the bare connection and reads every column of every row.
    int64_t consulta(const std::string& sql, const std::string& parametro = {}) {
        db::BareStatement st = crudo->prepare(sql);
        if (!parametro.empty()) st.bind(1, parametro);
        int64_t filas = 0;
        while (st.step()) {
            for (int c = 0; c < st.columnCount(); ++c) benchmark::DoNotOptimize(st.columnText(c));
            ++filas;
        }
        return filas;
    }
    void irAPagina(int32_t pagina) {
        auto& caja = lista->formulario().control("txtPag");
        caja.setText(std::to_string(pagina));
        int16_t enter = 13;
        caja.onKeyPress(enter);
    }
};

Banco& banco(const benchmark::State& state) {
    aplicacion();  // made first, so that it outlives the host forms
    static std::map<int64_t, std::unique_ptr<Banco>> bancos;
    auto& b = bancos[state.range(0)];
    if (!b) b = std::make_unique<Banco>(static_cast<int>(state.range(0)));
    return *b;
}

const std::string kOrdenNombre = std::string(kSelect) + " order by [C020_NOMBRE] ASC";

void BM_AbrirLista(benchmark::State& state) {
    auto& b = banco(state);
    b.listaNueva();
    for (auto _ : state) b.lista->CargarDatos(true, true);
    state.counters["filas"] = b.lista->lngNumRegistros();
    state.counters["MB_retenidos"] = (dblResidente() - b.dblAntesDeCargar) / (1024.0 * 1024.0);
}
// Every row in the list's order.
void BM_AbrirLista_SQL(benchmark::State& state) {
    auto& b = banco(state);
    for (auto _ : state) benchmark::DoNotOptimize(b.consulta(kOrdenNombre));
}
// The count and the first page's rows in the list's order.
void BM_AbrirLista_SQLPagina(benchmark::State& state) {
    auto& b = banco(state);
    const std::string cuenta = "SELECT COUNT(*) FROM (" + std::string(kSelect) + ")";
    const std::string primera = kOrdenNombre + " LIMIT " + std::to_string(kFilas);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.consulta(cuenta));
        benchmark::DoNotOptimize(b.consulta(primera));
    }
}

void BM_PaginaMitad(benchmark::State& state) {
    auto& b = banco(state);
    b.listaNueva();
    const int32_t mitad = b.lista->lngNumPaginas() / 2;
    for (auto _ : state) {
        b.irAPagina(mitad);
        state.PauseTiming();
        b.irAPagina(1);
        state.ResumeTiming();
    }
}
void BM_PaginaMitad_SQL(benchmark::State& state) {
    auto& b = banco(state);
    const int32_t mitad = b.lista->lngNumPaginas() / 2;
    const std::string sql = kOrdenNombre + " LIMIT " + std::to_string(kFilas) + " OFFSET " +
                            std::to_string((mitad - 1) * kFilas);
    for (auto _ : state) benchmark::DoNotOptimize(b.consulta(sql));
}

// The middle page's rows read once into memory, then put into a list widget with the same
// columns as the declarant list's, as the list fills its page.
void BM_PaginaMitad_Memoria(benchmark::State& state) {
    auto& b = banco(state);
    const int32_t mitad = b.lista->lngNumPaginas() / 2;
    const std::string sql = kOrdenNombre + " LIMIT " + std::to_string(kFilas) + " OFFSET " +
                            std::to_string((mitad - 1) * kFilas);
    std::vector<platform::CollectionPtr> filas;
    db::BareStatement st = b.crudo->prepare(sql);
    for (int32_t n = (mitad - 1) * kFilas + 1; st.step(); ++n) {
        auto fila = platform::Collection::make();
        for (int c = 0; c < st.columnCount(); ++c) fila->Add(std::string(st.columnText(c)));
        fila->Add(std::to_string(n));  // the key column, as the list adds it
        filas.push_back(fila);
    }
    if (!b.vista) b.vista = &b.host->add<ui::ListView>("lsvAncla");
    ui::ListView& vista = *b.vista;
    clsListView ancla;
    ancla.Conectar(vista, true, false, false);
    for (const char* titulo : {"NIF", "Nombre", "Municipio", "Provincia"})
        ancla.booAgregarColumna(titulo, 1400, 0, true, 0, "");
    ancla.booAgregarColumna("CLAVE", 0, 0, true, 0, "");
    for (auto _ : state) {
        ancla.Clear();
        for (auto& fila : filas) ancla.booAgregarFila(*fila, "", "", false, "", false, -1);
        benchmark::DoNotOptimize(ancla.lngElementos());
    }
}

void BM_PaginaFinal(benchmark::State& state) {
    auto& b = banco(state);
    b.listaNueva();
    auto& ultimo = static_cast<ui::CommandButton&>(b.lista->formulario().control("cmdUltimo"));
    for (auto _ : state) {
        ultimo.press();
        state.PauseTiming();
        b.irAPagina(1);
        state.ResumeTiming();
    }
}
void BM_PaginaFinal_SQL(benchmark::State& state) {
    auto& b = banco(state);
    const int32_t ultima = b.lista->lngNumPaginas();
    const std::string sql = kOrdenNombre + " LIMIT " + std::to_string(kFilas) + " OFFSET " +
                            std::to_string((ultima - 1) * kFilas);
    for (auto _ : state) benchmark::DoNotOptimize(b.consulta(sql));
}

// A name that stands at nine tenths of the list by name.
std::string strNombreBuscado(const Banco& b) {
    return "empresa " + platform::zeroPad(b.declarantes - b.declarantes / 10, 6);
}

void BM_BuscarNombre(benchmark::State& state) {
    auto& b = banco(state);
    b.listaNueva();
    const std::string nombre = strNombreBuscado(b);
    int32_t registro = 0;
    for (auto _ : state) {
        ctrlListaPrueba::Buscar(*b.lista, nombre);
        state.PauseTiming();
        registro = b.lista->lngRegistroSeleccionado();
        b.irAPagina(1);
        state.ResumeTiming();
    }
    state.counters["registro"] = registro;
}
void BM_BuscarNombre_SQL(benchmark::State& state) {
    auto& b = banco(state);
    const std::string sql = "SELECT C010_NIF FROM (" + kOrdenNombre +
                            ") WHERE INSTR(UPPER(TRIM(C020_NOMBRE)), ?) > 0 LIMIT 1";
    const std::string nombre = platform::text::UCase(strNombreBuscado(b));
    for (auto _ : state) benchmark::DoNotOptimize(b.consulta(sql, nombre));
}

// The list reloaded while the record a search found stays selected: the count, the first page
// and the found record's place.
void BM_RecargarTrasBuscar(benchmark::State& state) {
    auto& b = banco(state);
    const int32_t registro = b.registroTrasBuscar(strNombreBuscado(b));
    for (auto _ : state) b.lista->CargarDatos(true, true);
    if (b.lista->lngRegistroSeleccionado() != registro)
        state.SkipWithError("the reload lost the found record");
    state.counters["registro"] = registro;
}
// The count and the rows of the found record's page in the list's order, read by key as an
// index reads them: from the name and tax id of the page's first row on (the list's order by
// name, with the tax id between equal names). Before timing, the rows read must be the rows
// that the list shows on that page after the reload, field by field.
void BM_RecargarTrasBuscar_SQLPagina(benchmark::State& state) {
    auto& b = banco(state);
    const int32_t registro = b.registroTrasBuscar(strNombreBuscado(b));
    const int32_t primera = (registro - 1) / kFilas * kFilas;
    const std::string cuenta = "SELECT COUNT(*) FROM (" + std::string(kSelect) + ")";
    const char* campos[] = {"C010_NIF", "C020_NOMBRE", "C030_MUNICIPIO", "C040_PROVINCIA"};
    std::string nombre, nif;
    {
        db::BareStatement st = b.crudo->prepare(std::string(kSelect) +
                                                " ORDER BY C020_NOMBRE, C010_NIF LIMIT 1 OFFSET " +
                                                std::to_string(primera));
        if (!st.step()) return state.SkipWithError("no first row of the found record's page");
        nif = st.columnText(0);
        nombre = st.columnText(1);
    }
    db::BareStatement pagina =
        b.crudo->prepare(std::string(kSelect) +
                         " WHERE (C020_NOMBRE, C010_NIF) >= (?, ?) ORDER BY C020_NOMBRE, "
                         "C010_NIF LIMIT " +
                         std::to_string(kFilas));
    pagina.bind(1, nombre);
    pagina.bind(2, nif);
    // The list's page of the found record after a reload, against the anchor's rows.
    b.lista->CargarDatos(true, true);
    ctrlListaPrueba::MostrarRegistro(*b.lista, registro);
    auto filas = b.lista->colFilasPagina();
    int32_t i = 0;
    for (; pagina.step(); ++i) {
        if (i >= filas->Count()) return state.SkipWithError("the anchor reads more rows");
        auto fila = filas->Item(i + 1).toCollection();
        for (int c = 0; c < 4; ++c)
            if (fila->Item(campos[c]).toString() != pagina.columnText(c))
                return state.SkipWithError("the anchor's rows are not the list's");
        if (fila->Item("K_CLAVE").toLong() != primera + i + 1)
            return state.SkipWithError("the list's page is not the found record's");
    }
    if (i != filas->Count() || i == 0) return state.SkipWithError("the anchor reads fewer rows");
    pagina.reset();
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.consulta(cuenta));
        int64_t n = 0;
        while (pagina.step()) {
            for (int c = 0; c < pagina.columnCount(); ++c)
                benchmark::DoNotOptimize(pagina.columnText(c));
            ++n;
        }
        pagina.reset();
        benchmark::DoNotOptimize(n);
    }
}

// Sorting again: by tax id descending and back by name, as the sort dialog's acceptance
// reloads the list.
void BM_Reordenar(benchmark::State& state) {
    auto& b = banco(state);
    b.listaNueva();
    auto orden = [](const char* campo, const char* direccion) {
        auto o = platform::Collection::make();
        auto e = platform::Collection::make();
        e->Add(campo, "CAMPO");
        e->Add(direccion, "TIPO_ORDEN");
        o->Add(e);
        return o;
    };
    auto porNif = orden("C010_NIF", "DESC");
    auto porNombre = orden("C020_NOMBRE", "ASC");
    bool nif = true;
    for (auto _ : state) {
        b.lista->Orden(nif ? porNif : porNombre);
        b.lista->CargarDatos(true, false);
        nif = !nif;
    }
    b.lista->Orden(porNombre);
    b.lista->CargarDatos(true, true);
}
void BM_Reordenar_SQL(benchmark::State& state) {
    auto& b = banco(state);
    const std::string porNif = std::string(kSelect) + " order by [C010_NIF] DESC";
    bool nif = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.consulta(nif ? porNif : kOrdenNombre));
        nif = !nif;
    }
}

// Every case over 1,000, 10,000 and 100,000 declarants.
void Declarantes(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(10000)->Arg(100000);
}
BENCHMARK(BM_AbrirLista)->Apply(Declarantes);
BENCHMARK(BM_AbrirLista_SQL)->Apply(Declarantes);
BENCHMARK(BM_AbrirLista_SQLPagina)->Apply(Declarantes);
BENCHMARK(BM_PaginaMitad)->Apply(Declarantes);
BENCHMARK(BM_PaginaMitad_SQL)->Apply(Declarantes);
BENCHMARK(BM_PaginaMitad_Memoria)->Apply(Declarantes);
BENCHMARK(BM_PaginaFinal)->Apply(Declarantes);
BENCHMARK(BM_PaginaFinal_SQL)->Apply(Declarantes);
BENCHMARK(BM_BuscarNombre)->Apply(Declarantes);
BENCHMARK(BM_BuscarNombre_SQL)->Apply(Declarantes);
BENCHMARK(BM_RecargarTrasBuscar)->Apply(Declarantes);
BENCHMARK(BM_RecargarTrasBuscar_SQLPagina)->Apply(Declarantes);
BENCHMARK(BM_Reordenar)->Apply(Declarantes);
BENCHMARK(BM_Reordenar_SQL)->Apply(Declarantes);

}  // namespace
}  // namespace korva

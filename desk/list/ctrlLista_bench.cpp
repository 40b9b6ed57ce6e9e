// The declarant list over 10,000 declarants: loading it, paging to the middle and to the
// end, searching a name and sorting it again, each beside the bare SQLite statement that
// answers the same question on the same file, measured in the same run. A page change only
// repositions in rows already loaded, so it also stands beside the same page's rows put
// from memory into the same kind of list widget, which is the same work without the list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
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
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"

namespace korva {

// The search routine itself, without its dialog.
class ctrlListaPrueba {
public:
    static void Buscar(ctrlLista& l, const std::string& texto) {
        std::string t = texto;
        l.Buscar(t, "C020_NOMBRE", 0, false);
    }
};

namespace {

namespace fs = std::filesystem;
namespace db = platform::db;
namespace ui = platform::ui;

constexpr int kDeclarantes = 10000;
constexpr int kFilas = 18;  // the declarant list window's rows per page

const char* kSelect =
    "SELECT LST01.C010_NIF,LST01.C020_NOMBRE,LST01.C030_MUNICIPIO,LST01.C040_PROVINCIA FROM LST01";

// A program folder of its own with copies of the staged databases and 10,000 declarants, and
// the declarant list on a host form.
struct Banco {
    fs::path carpeta;
    db::DatabasePtr ref, work;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<ui::Form> host;
    ctrlLista* lista = nullptr;
    std::unique_ptr<db::BareConnection> crudo;

    Banco() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char nombre[] = "ctrlLista_bench";
        static char* argv[] = {nombre, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        carpeta = fs::temp_directory_path() / ("ctrlLista_bench_" + std::to_string(::getpid()));
        fs::create_directories(carpeta);
        const fs::path stage = fs::path(platform::fs::programFolder()) / ".." / "stage";
        for (const char* f : {"QM480R08.MDB", "QM480W08.MDB"})
            fs::copy_file(stage / f, carpeta / f, fs::copy_options::overwrite_existing);
        ref = db::OpenDatabase((carpeta / "QM480R08.MDB").string(), false, true);
        work = db::OpenDatabase((carpeta / "QM480W08.MDB").string());
        db::Transaction alta(*work);
        for (int i = 1; i <= kDeclarantes; ++i) {
            const std::string nif = platform::zeroPad(i, 8) + "X";
            // Names in another order than the tax ids.
            const std::string nombre = "EMPRESA " + platform::zeroPad((i * 7919) % kDeclarantes, 5);
            work->Execute(
                "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO, PROVINCIA) VALUES (?, ?, 'BILBAO', "
                "'BIZKAIA')",
                {nif, nombre});
            work->Execute("INSERT INTO DECLARANTES (NIF) VALUES (?)", {nif});
        }
        alta.commit();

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

        crudo = std::make_unique<db::BareConnection>((carpeta / "QM480W08.MDB").string(),
                                                     db::BareConnection::ReadOnly);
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

Banco& banco() {
    static Banco b;
    return b;
}

const std::string kOrdenNombre = std::string(kSelect) + " order by [C020_NOMBRE] ASC";

void BM_AbrirLista(benchmark::State& state) {
    auto& b = banco();
    for (auto _ : state) b.lista->CargarDatos(true, true);
    state.counters["filas"] = b.lista->lngNumRegistros();
}
void BM_AbrirLista_SQL(benchmark::State& state) {
    auto& b = banco();
    for (auto _ : state) benchmark::DoNotOptimize(b.consulta(kOrdenNombre));
}

void BM_PaginaMitad(benchmark::State& state) {
    auto& b = banco();
    const int32_t mitad = b.lista->lngNumPaginas() / 2;
    for (auto _ : state) {
        b.irAPagina(mitad);
        state.PauseTiming();
        b.irAPagina(1);
        state.ResumeTiming();
    }
}
void BM_PaginaMitad_SQL(benchmark::State& state) {
    auto& b = banco();
    const int32_t mitad = b.lista->lngNumPaginas() / 2;
    const std::string sql = kOrdenNombre + " LIMIT " + std::to_string(kFilas) + " OFFSET " +
                            std::to_string((mitad - 1) * kFilas);
    for (auto _ : state) benchmark::DoNotOptimize(b.consulta(sql));
}

// The middle page's rows read once into memory, then put into a list widget with the same
// columns as the declarant list's, as the list fills its page.
void BM_PaginaMitad_Memoria(benchmark::State& state) {
    auto& b = banco();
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
    static ui::ListView& vista = b.host->add<ui::ListView>("lsvAncla");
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
    auto& b = banco();
    auto& ultimo = static_cast<ui::CommandButton&>(b.lista->formulario().control("cmdUltimo"));
    for (auto _ : state) {
        ultimo.press();
        state.PauseTiming();
        b.irAPagina(1);
        state.ResumeTiming();
    }
}
void BM_PaginaFinal_SQL(benchmark::State& state) {
    auto& b = banco();
    const int32_t ultima = b.lista->lngNumPaginas();
    const std::string sql = kOrdenNombre + " LIMIT " + std::to_string(kFilas) + " OFFSET " +
                            std::to_string((ultima - 1) * kFilas);
    for (auto _ : state) benchmark::DoNotOptimize(b.consulta(sql));
}

// A name that stands near the end of the list by name.
const std::string kNombreBuscado = "empresa 0999";

void BM_BuscarNombre(benchmark::State& state) {
    auto& b = banco();
    for (auto _ : state) ctrlListaPrueba::Buscar(*b.lista, kNombreBuscado);
    state.counters["registro"] = b.lista->lngRegistroSeleccionado();
}
void BM_BuscarNombre_SQL(benchmark::State& state) {
    auto& b = banco();
    const std::string sql = "SELECT C010_NIF FROM (" + kOrdenNombre +
                            ") WHERE INSTR(UPPER(TRIM(C020_NOMBRE)), ?) > 0 LIMIT 1";
    for (auto _ : state) benchmark::DoNotOptimize(b.consulta(sql, "EMPRESA 0999"));
}

// Sorting again: by tax id descending and back by name, as the sort dialog's acceptance
// reloads the list.
void BM_Reordenar(benchmark::State& state) {
    auto& b = banco();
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
    auto& b = banco();
    const std::string porNif = std::string(kSelect) + " order by [C010_NIF] DESC";
    bool nif = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.consulta(nif ? porNif : kOrdenNombre));
        nif = !nif;
    }
}

BENCHMARK(BM_AbrirLista)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbrirLista_SQL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaginaMitad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaginaMitad_SQL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaginaMitad_Memoria)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaginaFinal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaginaFinal_SQL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscarNombre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscarNombre_SQL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reordenar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reordenar_SQL)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korva

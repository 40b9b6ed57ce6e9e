// One return's totals and checks, as the return screen runs them on every save: Calcular
// and the validation manager's check of the return, 10,000 times, with the object catalog,
// lists and error catalogue of the staged reference database.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "catalog/clsgestorObjetos.h"
#include "checks/clsGesVal110.h"
#include "checks/clsGestorErrores.h"
#include "checks/clsListaErrores.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/declarants/clsDeclaracion.h"
#include "platform/core/currency.h"
#include "platform/fs/folders.h"
#include "platform/ui/messagebox.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace {

using korva::globals;
using korva::platform::Collection;
using korva::platform::Currency;
using korva::platform::Variant;

// The services the two steps need, from the staged reference database beside the
// benchmarks' folder.
bool Cargar() {
    namespace fs = std::filesystem;
    const std::string referencia =
        (fs::path(korva::platform::fs::programFolder()).parent_path() / "stage" / "QM480R08.MDB")
            .string();
    // The order matters: the object catalogue is read through the open connection's Dtb, and the
    // validation manager at the end takes the catalogue, the error manager and the lists. The
    // first step that fails ends the load with false.
    auto& g = globals();
    g.objBDLectura = std::make_shared<korva::clsInterfazAlmacDAO36>();
    if (!g.objBDLectura->booConectar(referencia, false, true)) return false;
    g.objGestorObjetos = std::make_shared<korva::clsgestorObjetos>();
    if (!g.objGestorObjetos->booCargarGestorObjetos(*g.objBDLectura->Dtb, "OBJETOS")) return false;
    if (!korva::QM480_MAIN::booCargarListas()) return false;
    g.objGestorErrores = std::make_shared<korva::clsGestorErrores>();
    g.objGestorErrores->strTablaErrores = "LISTA_ERRORES";
    g.objGestorErrores->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
    g.objGestorErrores->strTablaObjetos = "OBJETOS";
    g.objGestorErrores->strBDL = referencia;
    if (!g.objGestorErrores->booInicializar()) return false;
    g.objGestorValidaciones = std::make_shared<korva::clsGesVal110>();
    g.objGestorValidaciones->goGestorErrores = g.objGestorErrores;
    g.objGestorValidaciones->strIdioma = "C";
    return g.objGestorValidaciones->booInicializar(g.objGestorObjetos, "DECLARANTE", "DEC110",
                                                   "TITULO", g.colListas);
}

// Message boxes go to a scripted sink, so a box raised by the measured steps does not wait for a
// user and can be checked after the loop.
void BM_CalcularYValidar(benchmark::State& state) {
    auto sink = std::make_shared<korva::platform::ui::ScriptedSink>();
    korva::platform::ui::setMessageService(sink);
    if (!Cargar()) {
        state.SkipWithError("the staged reference database did not load");
        return;
    }
    auto& g = globals();
    Collection dec;
    g.objGestorObjetos->booCrearObjeto("DEC110", dec);
    // A first-quarter return with four of its rows filled.
    const struct {
        const char* propiedad;
        Variant valor;
    } valores[] = {
        {"EJERCICIO", int32_t{2009}},
        {"PERIODO", "1T"},
        {"RENDIM_PROC_NUM", int32_t{12}},
        {"RENDIM_PROC_CANT", Currency::parse("84000")},
        {"RENDIM_PROC_RET", Currency::parse("12600")},
        {"PROFESIONAL_NUM", int32_t{3}},
        {"PROFESIONAL_CANT", Currency::parse("9000")},
        {"PROFESIONAL_RET", Currency::parse("1350")},
        {"PREMIOS_NUM", int32_t{1}},
        {"PREMIOS_CANT", Currency::parse("600")},
        {"PREMIOS_RET", Currency::parse("108")},
        {"OTROS_REND_NUM", int32_t{2}},
        {"OTROS_REND_CANT", Currency::parse("1500")},
        {"OTROS_REND_RET", Currency::parse("285")},
    };
    // The values go in through the catalogue, by property name. Calcular then has 12 + 3 + 1 + 2 =
    // 18 recipients, 84000 + 9000 + 600 + 1500 = 95100 of income and 12600 + 1350 + 108 + 285 =
    // 14343 of withholdings to add up.
    for (const auto& v : valores)
        g.objGestorObjetos->AsignarValor("DEC110", v.propiedad, v.valor, dec);
    korva::clsDeclaracion objDeclaracion;
    // Gathers the result of the whole run. The validation call stands to the left of the &&, so it
    // still runs, and is still timed, after an earlier iteration has failed.
    bool valida = true;
    for (auto _ : state) {
        // The totals are computed from the boxes and not from the earlier totals, so repeating
        // this on the same return does the same work.
        objDeclaracion.Calcular(dec);
        // A fresh list per iteration keeps findings from piling up; creating it is part of the
        // measured time.
        auto lista = g.objGestorErrores->objCrearListaErrores();
        valida = g.objGestorValidaciones->booValidarDeclaracion(dec, *lista) && valida;
        benchmark::DoNotOptimize(lista);
    }
    // Checked once, outside the timing: a return with findings, or a box shown by Calcular, would
    // mean that another path was measured.
    if (!valida || !sink->shown().empty())
        state.SkipWithError("the return did not pass its checks");
    korva::QM480_MAIN::LiberarObjetosGlobales();
}
BENCHMARK(BM_CalcularYValidar)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma once
// Saves of new returns from several processes at once on one data database, as the copies
// of the program on the workstations of a network installation make them: each process
// (a real child, made by fork() before anything else of the program runs) loads the main
// program's services from the folder's databases, adds a declarant of its own and then
// saves new returns of it one after the other. What the test and the benchmark of
// concurrent saves share.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/clsgestorObjetos.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/declarants/clsDeclaracion.h"
#include "desk/declarants/clsDeclarante.h"
#include "notices/clsGestorMensajes.h"
#include "platform/core/collection.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/messagebox.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva::guardado_concurrente {

// What the processes did, and what the data database holds afterwards.
struct Resultado {
    int32_t intentados = 0;        // saves tried
    int32_t fallidos = 0;          // saves that reported failure
    int32_t procesosFallidos = 0;  // processes that could not load or did not end well
    int32_t filas = 0;             // returns in the table
    int32_t contadoresDistintos = 0;
    std::string primerError;  // the first message a process was shown
};

// A valid tax id of a natural person for the number.
inline std::string strNIF(int32_t p_lngNumero) {
    static const char kLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    const int32_t n = 10000000 + p_lngNumero;
    return std::to_string(n) + kLetras[n % 23];
}

// With the main program's services loaded: a declarant of the process's own (its tax id
// strNIF(p_lngProceso)) and p_lngGuardados new returns of it, saved one after the other. The
// saves that failed; false in p_booAlta when the declarant could not be added.
inline int32_t GuardarDeclaraciones(int32_t p_lngProceso, int32_t p_lngGuardados, bool& p_booAlta) {
    VarGlobal& g = globals();
    using platform::Variant;
    auto declarante = platform::Collection::make();
    g.objGestorObjetos->booCrearObjeto("DECLARANTE", *declarante);
    auto& objetos = *g.objGestorObjetos;
    objetos.AsignarValor("DECLARANTE", "NIF", Variant(strNIF(p_lngProceso)), *declarante);
    objetos.AsignarValor("DECLARANTE", "NOMBRE", Variant("GARCIA LOPEZ JUAN"), *declarante);
    auto conjuntoDeclarante = platform::Collection::make();
    conjuntoDeclarante->Add(Variant(declarante), "DECLARANTE");
    p_booAlta = clsDeclarante().booMEM_BAS(*conjuntoDeclarante, true, "C");
    if (!p_booAlta) return p_lngGuardados;
    clsDeclaracion objDeclaracion;
    int32_t fallidos = 0;
    for (int32_t i = 0; i < p_lngGuardados; ++i) {
        auto d = platform::Collection::make();
        objDeclaracion.booNueva(*d);
        objetos.AsignarValor("DEC110", "EJERCICIO", Variant(int32_t{2009}), *d);
        objetos.AsignarValor("DEC110", "PERIODO", Variant(i % 2 ? "1T" : "01M"), *d);
        objDeclaracion.Calcular(*d);
        auto set = platform::Collection::make();
        set->Add(Variant(d), "DEC110");
        set->Add(Variant(declarante), "DECLARANTE");
        if (!objDeclaracion.booMEM_BAS(*set, true, "C")) ++fallidos;
    }
    return fallidos;
}

// One process's work: returns its failed saves; the first message shown goes to p_strError.
// The reference database is the folder's unless p_strReferencia names another.
inline int32_t GuardarEnEsteProceso(const std::string& p_strCarpeta, int32_t p_lngProceso,
                                    int32_t p_lngGuardados, std::string& p_strError,
                                    const std::string& p_strReferencia = {}) {
    platform::ui::ScriptedSink& cajas = platform::ui::installScriptedSink();
    VarGlobal& g = globals();
    const std::string referencia =
        p_strReferencia.empty() ? p_strCarpeta + "/QM480R08.MDB" : p_strReferencia;
    g.strCarpetaTrabajo = p_strCarpeta;
    g.objBDLectura = std::make_shared<clsInterfazAlmacDAO36>();
    g.objBDEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    g.objGestorMensajes = std::make_shared<clsGestorMensajes>();
    g.objGestorObjetos = std::make_shared<clsgestorObjetos>();
    g.objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
    if (!g.objBDLectura->booConectar(referencia, false, true) ||
        !g.objBDEscritura->booConectar(p_strCarpeta + "/QM480W08.MDB", false, false) ||
        !g.objGestorMensajes->booInicializar(referencia, "CON", "CON") ||
        !g.objGestorObjetos->booCargarGestorObjetos(*g.objBDLectura->Dtb, "OBJETOS") ||
        !g.objGestorConexSQL->booCargarConexiones(*g.objBDLectura) ||
        !QM480_MAIN::booCargarListas()) {
        p_strError = "no se pudieron cargar los servicios";
        return p_lngGuardados + 1;
    }
    bool alta = false;
    const int32_t fallidos = GuardarDeclaraciones(p_lngProceso, p_lngGuardados, alta);
    if (!alta) {
        p_strError = "no se pudo dar de alta el declarante";
        return p_lngGuardados + 1;
    }
    if (!cajas.shown().empty())
        p_strError = cajas.shown().front().title + ": " + cajas.shown().front().text;
    QM480_MAIN::LiberarObjetosGlobales();
    return fallidos;
}

// Starts the processes on the folder's databases ("QM480R08.MDB", "QM480W08.MDB"), waits
// for them all and counts what the table holds.
inline Resultado Guardar(const std::string& p_strCarpeta, int32_t p_lngProcesos,
                         int32_t p_lngGuardados) {
    Resultado r;
    std::vector<pid_t> hijos;
    for (int32_t p = 0; p < p_lngProcesos; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::string error;
            int32_t fallidos = -1;
            try {
                fallidos = GuardarEnEsteProceso(p_strCarpeta, p + 1, p_lngGuardados, error);
            } catch (const std::exception& e) {
                error = e.what();
            }
            std::ofstream(p_strCarpeta + "/hijo" + std::to_string(p + 1) + ".txt")
                << fallidos << "\n"
                << error << "\n";
            ::_exit(0);
        }
        hijos.push_back(pid);
    }
    for (int32_t p = 0; p < p_lngProcesos; ++p) {
        int status = 0;
        ::waitpid(hijos[static_cast<size_t>(p)], &status, 0);
        std::ifstream in(p_strCarpeta + "/hijo" + std::to_string(p + 1) + ".txt");
        int32_t fallidos = -1;
        std::string linea, error;
        if (in >> fallidos) {
            std::getline(in, linea);
            std::getline(in, error);
        }
        if (!WIFEXITED(status) || fallidos < 0 || fallidos > p_lngGuardados) {
            ++r.procesosFallidos;
            fallidos = p_lngGuardados;
        }
        r.intentados += p_lngGuardados;
        r.fallidos += fallidos;
        if (r.primerError.empty()) r.primerError = error;
    }
    auto bd = platform::db::OpenDatabase(p_strCarpeta + "/QM480W08.MDB", false, true);
    auto rs = bd->OpenRecordset("SELECT COUNT(*), COUNT(DISTINCT CONTADOR) FROM DECLARACION110",
                                platform::db::dbOpenSnapshot);
    r.filas = rs->Value(0).toLong();
    r.contadoresDistintos = rs->Value(1).toLong();
    return r;
}

}  // namespace korva::guardado_concurrente

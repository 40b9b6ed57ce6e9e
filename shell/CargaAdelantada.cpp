/*
 * Makes the start-up's managers one after another on a background thread and hands them over when
 * asked. Cargar() walks kOrden and has booHacerPieza() fill and load one slot of m_piezas at a
 * time; booTomar() waits for the thread and copies a slot out. The slots need no lock: the thread
 * alone touches them until it is joined, and only the caller does after that. An empty slot is the
 * sign that a piece was not made.
 */
#include "shell/CargaAdelantada.h"

#include <utility>

#include "catalog/clsgestorObjetos.h"
#include "checks/clsGesVal110.h"
#include "checks/clsGestorErrores.h"
#include "desk/QM480_MAIN.h"
#include "ledger/clsProcesadorFicheros.h"
#include "notices/clsGestorMensajes.h"
#include "platform/runtime/runtime_error.h"
#include "platform/trace/trace.h"
#include "platform/ui/messagebox.h"
#include "screens/clsGestorPantallas.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva::QM480_MAIN {

namespace {
// The order carries dependencies: the screens, objects, lists, connections and file formats read
// through objBDLectura, and the validations take objGestorObjetos and colListas.
constexpr Pieza kOrden[] = {Pieza::kBDLectura,    Pieza::kMensajes,   Pieza::kPantallas,
                            Pieza::kObjetos,      Pieza::kListas,     Pieza::kErrores,
                            Pieza::kValidaciones, Pieza::kConexiones, Pieza::kFicheros};

// Hands `f` the slot of a piece in `a` and in `b`.
template <class F>
void ConSlots(Pieza p_Pieza, VarGlobal& a, VarGlobal& b, F&& f) {
    // The slots differ in type, so f must be generic; a and b may be the same object. A piece
    // without a case here would never reach f.
    switch (p_Pieza) {
        case Pieza::kBDLectura:
            return f(a.objBDLectura, b.objBDLectura);
        case Pieza::kMensajes:
            return f(a.objGestorMensajes, b.objGestorMensajes);
        case Pieza::kPantallas:
            return f(a.objGestorPantallas, b.objGestorPantallas);
        case Pieza::kObjetos:
            return f(a.objGestorObjetos, b.objGestorObjetos);
        case Pieza::kListas:
            return f(a.colListas, b.colListas);
        case Pieza::kErrores:
            return f(a.objGestorErrores, b.objGestorErrores);
        case Pieza::kValidaciones:
            return f(a.objGestorValidaciones, b.objGestorValidaciones);
        case Pieza::kConexiones:
            return f(a.objGestorConexSQL, b.objGestorConexSQL);
        case Pieza::kFicheros:
            return f(a.objProcesadorFicheros, b.objProcesadorFicheros);
    }
}
}  // namespace

bool booHacerPieza(Pieza p_Pieza, const std::string& p_strBDLectura, VarGlobal& p) {
    switch (p_Pieza) {
        case Pieza::kBDLectura:
            p.objBDLectura = std::make_shared<clsInterfazAlmacDAO36>();
            return p.objBDLectura->booConectar(p_strBDLectura, false, true);
        case Pieza::kMensajes:
            p.objGestorMensajes = std::make_shared<clsGestorMensajes>();
            return p.objGestorMensajes->booInicializar(p_strBDLectura, "CON", "CON");
        case Pieza::kPantallas:
            // The start-up's own was made before the splash, which it hands out.
            if (!p.objGestorPantallas)
                p.objGestorPantallas = std::make_shared<clsGestorPantallas>();
            return p.objGestorPantallas->booCargarGestorPantallas(
                platform::required(p.objBDLectura));
        case Pieza::kObjetos:
            p.objGestorObjetos = std::make_shared<clsgestorObjetos>();
            return p.objGestorObjetos->booCargarGestorObjetos(
                platform::required(platform::required(p.objBDLectura).Dtb), "OBJETOS");
        case Pieza::kListas:
            p.colListas = platform::Collection::make();
            return p.objBDLectura && booCargarListas(*p.objBDLectura, *p.colListas);
        case Pieza::kErrores:
            p.objGestorErrores = std::make_shared<clsGestorErrores>();
            // booInicializar() takes no arguments here, so the table names and the path must be in
            // place before it.
            p.objGestorErrores->strTablaErrores = "LISTA_ERRORES";
            p.objGestorErrores->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
            p.objGestorErrores->strTablaObjetos = "OBJETOS";
            p.objGestorErrores->strBDL = p_strBDLectura;
            return p.objGestorErrores->booInicializar();
        case Pieza::kValidaciones:
            p.objGestorValidaciones = std::make_shared<clsGesVal110>();
            return p.objGestorValidaciones->booInicializar(p.objGestorObjetos, "DECLARANTE",
                                                           "DEC110", "Titulo", p.colListas);
        case Pieza::kConexiones:
            p.objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
            if (!p.objGestorConexSQL->booCargarConexiones(platform::required(p.objBDLectura)))
                return false;
            // PERSONAS is shared with the sibling programs: the structure check leaves it out.
            p.objGestorConexSQL->colTablasExternas->Add(std::string("PERSONAS"));
            return true;
        case Pieza::kFicheros:
            p.objProcesadorFicheros = std::make_shared<clsProcesadorFicheros>();
            return p.objProcesadorFicheros->booFormatos_Cargar(
                platform::required(platform::required(p.objBDLectura).Dtb), "MI_FORMATO_ENTRADA");
    }
    return false;
}

// The thread starts inside the initialiser list, so it relies on m_hilo being declared last: the
// path, the slots and the stop flag are already built when Cargar() reads them.
CargaAdelantada::CargaAdelantada(std::string p_strBDLectura)
    : m_strBDLectura(std::move(p_strBDLectura)), m_hilo([this] { Cargar(); }) {}

CargaAdelantada::~CargaAdelantada() {
    // Set before the wait, or the destructor would sit through all the remaining pieces. The wait
    // itself is needed because destroying a joinable std::thread ends the program.
    m_booParar = true;
    Esperar();
}

void CargaAdelantada::Esperar() {
    if (m_hilo.joinable()) m_hilo.join();
}

// Each piece in its turn, its lines held until it is known to be good; the first one that
// fails or meets a box is emptied, and the thread ends there.
void CargaAdelantada::Cargar() {
    platform::ui::HeldBoxes cajas;
    for (Pieza pieza : kOrden) {
        if (m_booParar) break;
        platform::trace::HeldLines lineas;
        const int32_t antes = cajas.count();
        bool booBien = false;
        // An exception that left the thread's function would end the program, so it counts as a
        // failed piece.
        try {
            booBien = booHacerPieza(pieza, m_strBDLectura, m_piezas);
        } catch (...) {
            booBien = false;
        }
        // A box counts as a failure even when the piece answered true. With the messages table
        // gone, kBDLectura is kept, kMensajes is emptied and the seven pieces after it are not
        // tried.
        if (!booBien || cajas.count() != antes) {
            // booHacerPieza() fills the slot before loading, so a failed piece left there would be
            // handed out by booTomar().
            ConSlots(pieza, m_piezas, m_piezas, [](auto& slot, auto&) { slot.reset(); });
            break;
        }
        lineas.release();
    }
}

bool CargaAdelantada::booTomar(Pieza p_Pieza, VarGlobal& p_Destino) {
    Esperar();
    bool booHecha = false;
    ConSlots(p_Pieza, m_piezas, p_Destino, [&](auto& hecha, auto& destino) {
        if (!hecha) return;
        // Copies the pointer: the slot here keeps its share, and asking again gives the same
        // object.
        destino = hecha;
        booHecha = true;
    });
    return booHecha;
}

}  // namespace korva::QM480_MAIN

/*
 * Builds and runs the window in which a return is edited, recomputed, saved, printed or filed.
 * colDatos holds the loaded set and must contain DECLARANTE and DEC110 before Form_Load. MEM_PAN
 * carries a set to the controls, and PAN_MEM builds a new set from the controls on top of the
 * loaded return. Leaving a changed box runs PAN_MEM, Recalcular and MEM_PAN; the buttons other
 * than Cancel run PAN_MEM, Recalcular and the validation before they save or hand over.
 * m_booCargando and m_booModificado keep values written by the program from being taken for the
 * user's edits.
 */
#include "desk/declarants/F_DECLARACION110.h"

#include <QWidget>
#include <utility>
#include <vector>

#include "catalog/clsgestorObjetos.h"
#include "common/ctlTextBox.h"
#include "desk/B_Utilidades_Comun.h"
#include "desk/VarGlobal.h"
#include "desk/declarants/clsDeclaracion.h"
#include "desk/presentacion/ClsPresentacion.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/centrado.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

namespace korva {
inline namespace desk {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;

namespace {

// One of the main program's bilingual lists.
CollectionPtr Lista(const std::string& p_strNombre) {
    return globals().colListas->Item(p_strNombre).toCollection();
}

std::string Campo(const Collection& p_Entrada, const char* p_strCampo) {
    return p_Entrada.Item(p_strCampo).toString();
}

// Geometry of the form, in twips.
constexpr double kAnchoMarco = 11400;
constexpr double kAltoMarco = 7700;
constexpr double kAltoFila = 330;
constexpr double kAltoCaja = 300;
// Left edges and widths go together: the last column ends at 9100 + 2000 = 11100, just inside the
// inner frame's width of 11400 - 240 = 11160.
constexpr double kColumnas[3] = {5300, 7000, 9100};
constexpr double kAnchos[3] = {1600, 2000, 2000};
constexpr double kAltoBoton = 450;

struct FilaDiseno {
    int32_t intCaja;  // box of its recipients (0: the activity row)
    const char* strCaption;
};
// The rows top to bottom: boxes k, k + 11 and k + 22 of row k; the activity row has 50 to 52.
constexpr FilaDiseno kFilas[12] = {
    {1, "Rendimiento de trabajo_"},
    {2, "Retribuciones de consejeros_"},
    {3, "Retribuciones de consejeros V.O._"},
    {4, "Trabajos de temporada_"},
    {5, "Prestaciones por desempleo_"},
    {6, "Pensiones y haberes pasivos_"},
    {7, "Actividades artísticas, profesionales,..._"},
    {0, "Rendimientos de actividades económicas en est..._"},
    {8, "Actividades agricolas, ganaderas y forestales..._"},
    {9, "Retribuciones en especie_"},
    {10, "Premios_"},
    {11, "Otros rendimientos_"},
};

}  // namespace

// Boxes 1 to 33 are the eleven numbered rows by three columns, 34 is the surcharge, 35 the result
// of earlier returns, and 50 to 52 the activity row. A box added in Construir outside these ranges
// would not be recognised here.
bool F_DECLARACION110::booEsCaja(int32_t p_intIndex) {
    return (p_intIndex >= 1 && p_intIndex <= 35) || (p_intIndex >= 50 && p_intIndex <= 52);
}

// Only the controls are built here. colDatos starts as an empty collection, and nothing is read
// from it until Form_Load.
F_DECLARACION110::F_DECLARACION110()
    : Form("F_DECLARACION110", ui::FormOptions{true, ui::vbFixedSingle}),
      colDatos(Collection::make()),
      m_objDeclaracion(std::make_unique<clsDeclaracion>()) {
    platform::silently([&] { Construir(); });
}

// Defaulted here, where clsDeclaracion is a complete type, as unique_ptr needs in order to delete
// it.
F_DECLARACION110::~F_DECLARACION110() = default;

void F_DECLARACION110::Construir() {
    setCaption("Declaración_");
    setWidth(kAnchoMarco + 400);
    setHeight(kAltoMarco + 2 * kAltoBoton + 500);
    // The form gets key presses before the focused control does, which Form_KeyPress depends on.
    setKeyPreview(true);
    m_fra = &add<ui::Frame>("fra", 0);
    m_fra->Move(100, 100, kAnchoMarco, kAltoMarco);

    auto etiqueta = [&](int32_t i, const std::string& caption, double x, double y, double w,
                        ui::Control* dentro) -> ui::Label& {
        auto& l = add<ui::Label>("Lbl", i, dentro);
        l.Move(x, y, w, kAltoCaja);
        l.setCaption(caption);
        return l;
    };
    // The declarant and the period, read-only.
    etiqueta(20, "Declarante_", 120, 240, 1300, m_fra);
    etiqueta(30, "", 1500, 240, 1300, m_fra);
    etiqueta(31, "", 2900, 240, 6000, m_fra);
    etiqueta(21, "Periodo_", 120, 560, 1300, m_fra);
    etiqueta(32, "", 1500, 560, 2500, m_fra);
    etiqueta(22, "Fecha de inicio:_", 4100, 560, 1500, m_fra);
    etiqueta(33, "", 5600, 560, 1200, m_fra);
    etiqueta(23, "Fecha de fin:_", 6900, 560, 1300, m_fra);
    etiqueta(34, "", 8200, 560, 1200, m_fra);
    auto& chk = add<ui::CheckBox>("chk", 0, m_fra);
    chk.Move(9500, 560, 1800, kAltoCaja);
    chk.setCaption("Complementaria_");

    auto& marco = add<ui::Frame>("Frame1", -1, m_fra);
    marco.Move(120, 950, kAnchoMarco - 240, 6000);
    etiqueta(0, "Concepto_", 120, 240, 5000, &marco);
    etiqueta(1, "Nº Contribuyentes_", kColumnas[0], 240, kAnchos[0], &marco);
    etiqueta(2, "Cantidades Abonadas_", kColumnas[1], 240, kAnchos[1], &marco);
    etiqueta(3, "Retenciones_", kColumnas[2], 240, kAnchos[2], &marco);
    // The handlers copy the index, since they run long after this call has returned.
    auto caja = [&](int32_t i, int32_t columna, double y) {
        auto& c = add<ctlTextBox>("txt", i, &marco);
        c.Move(kColumnas[columna], y, kAnchos[columna], kAltoCaja);
        c.onChange = [this, i] { txt_Change(i); };
        c.onLostFocus = [this, i] { txt_LostFocus(i); };
    };
    for (int32_t fila = 0; fila < 12; ++fila) {
        const double y = 560 + fila * kAltoFila;
        etiqueta(4 + fila, kFilas[fila].strCaption, 120, y, 5100, &marco);
        // The box number has to come from the table, because the activity row breaks the sequence:
        // fila 6 has box 7, and fila 8 has box 8. Row k = 9 gets boxes 9, 20 and 31; the activity
        // row, with k = 0, gets 50, 51 and 52.
        const int32_t k = kFilas[fila].intCaja;
        for (int32_t columna = 0; columna < 3; ++columna)
            caja(k == 0 ? 50 + columna : k + 11 * columna, columna, y);
    }
    // The totals start at 560 + 12 * 330 = 4520. The fourth and last line of this block starts at
    // 5510 and ends at 5810, which still fits the inner frame's height of 6000.
    const double yTotales = 560 + 12 * kAltoFila;
    etiqueta(16, "Totales_", 120, yTotales, 5100, &marco);
    // Totals are labels 24 to 26, not boxes, so they cannot be typed over.
    for (int32_t columna = 0; columna < 3; ++columna)
        etiqueta(24 + columna, "", kColumnas[columna], yTotales, kAnchos[columna], &marco)
            .setAlignment(ui::vbRightJustify);
    etiqueta(17, "Recargo_", 120, yTotales + kAltoFila, 5100, &marco);
    caja(34, 2, yTotales + kAltoFila);
    // Label 19 stands above label 18: here the index does not follow the order on the screen.
    etiqueta(19, "Resultado de anteriores declaraciones_", 120, yTotales + 2 * kAltoFila, 5100,
             &marco);
    caja(35, 2, yTotales + 2 * kAltoFila);
    etiqueta(18, "Deuda a ingresar_", 120, yTotales + 3 * kAltoFila, 5100, &marco);
    etiqueta(27, "", kColumnas[2], yTotales + 3 * kAltoFila, kAnchos[2], &marco)
        .setAlignment(ui::vbRightJustify);

    const char* kBotones[4] = {"&Aceptar_", "&Cancelar_", "Imprimir_", "Internet_"};
    const double kIzquierda[4] = {8500, 9900, 120, 1520};
    // The index is what Cmd_Click and booPresentar go by: 0 accepts, 1 cancels, 2 prints, 3 files.
    // The tops lie at 7700 - 450 - 150 = 7100, below the inner frame, which ends at 950 + 6000 =
    // 6950.
    for (int32_t i = 0; i < 4; ++i) {
        m_Cmd[i] = &add<ui::CommandButton>("Cmd", i, m_fra);
        m_Cmd[i]->Move(kIzquierda[i], kAltoMarco - kAltoBoton - 150, 1300, kAltoBoton);
        m_Cmd[i]->setCaption(kBotones[i]);
        m_Cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    }
    // Escape then acts as a click on this button.
    m_Cmd[1]->setCancel(true);
}

// The order matters: the screen's interface is set up before fields are disabled or filled through
// it, and the period's description and dates are written into the loaded return before MEM_PAN
// shows it.
void F_DECLARACION110::Form_Load() {
    booActivo = true;
    platform::Operation op("Carga de Pantalla");
    VarGlobal& g = globals();
    op.step([&] {
        platform::required(g.objGestorPantallas)
            .booInicializarPantalla(strNombre, *this, strIdioma, false);
    });
    op.step([&] {
        g.objGestorPantallas->InicializarInterfaz(*this, *g.objGestorObjetos, strNombre, strIdioma);
    });
    // These fields are derived or belong to the declarant, so they are shown without being open to
    // editing.
    op.step([&] {
        auto& pantallas = *g.objGestorPantallas;
        pantallas.DesHabilitar("DECLARANTE", "NIF", *this, strNombre);
        pantallas.DesHabilitar("DEC110", "DES_PERIODO", *this, strNombre);
        pantallas.DesHabilitar("DEC110", "FEC_INI", *this, strNombre);
        pantallas.DesHabilitar("DEC110", "FEC_FIN", *this, strNombre);
        pantallas.DesHabilitar("DECLARANTE", "NOMBRE", *this, strNombre);
    });
    op.step([&] { ActualizarDescripcionPeriodo(); });
    op.step([&] { ActualizarFechas(); });
    op.step([&] { MEM_PAN(*colDatos); });
}

// CODIGOS and PERIODOS run in parallel: the position of the code in the first gives the entry of
// the second, so a code found at 3 takes description 3. Both lists must keep the same order. An
// unknown code leaves the description empty. PAN_MEM makes the opposite trip.
void F_DECLARACION110::ActualizarDescripcionPeriodo() {
    VarGlobal& g = globals();
    Collection& dec = *colDatos->Item("DEC110").toCollection();
    const std::string strPeriodo = text::Trim(dec.Item("PERIODO").toString());
    std::string strDescripcion;
    CollectionPtr codigos = Lista("CODIGOS");
    for (int32_t i = 1; i <= codigos->Count(); ++i) {
        if (text::Trim(Campo(*codigos->Item(i).toCollection(), "DES_CAS")) == strPeriodo) {
            Collection& periodo = *Lista("PERIODOS")->Item(i).toCollection();
            strDescripcion = Campo(periodo, strIdioma == "C" ? "DES_CAS" : "DES_EUS");
            break;
        }
    }
    g.objGestorObjetos->AsignarValor("DEC110", "DES_PERIODO", strDescripcion, dec);
}

// Here the list columns hold numbers of a date, not texts in two languages. The start takes its
// month from DES_EUS and day 1; the end takes its day from DES_CAS and its month from DES_EUS. An
// end entry with 31 and 3 in the year 2008 gives "31/3/2008". A period missing from a list leaves
// that date empty.
void F_DECLARACION110::ActualizarFechas() {
    platform::Operation op("Actualizar Fechas");
    op.step([&] {
        Collection& dec = *colDatos->Item("DEC110").toCollection();
        const std::string strEjercicio = std::to_string(dec.Item("EJERCICIO").toLong());
        const std::string strPeriodo = dec.Item("PERIODO").toString();
        std::string strInicio, strFin;
        for (const auto& entrada : *Lista("INI_PER")) {
            const Collection& e = *entrada.toCollection();
            if (Campo(e, "CODIGO") == strPeriodo) {
                strInicio = "1/" + Campo(e, "DES_EUS") + "/" + strEjercicio;
                break;
            }
        }
        for (const auto& entrada : *Lista("FIN_PER")) {
            const Collection& e = *entrada.toCollection();
            if (Campo(e, "CODIGO") == strPeriodo) {
                strFin = Campo(e, "DES_CAS") + "/" + Campo(e, "DES_EUS") + "/" + strEjercicio;
                break;
            }
        }
        clsgestorObjetos& objetos = *globals().objGestorObjetos;
        objetos.AsignarValor("DEC110", "FEC_INI", strInicio, dec);
        objetos.AsignarValor("DEC110", "FEC_FIN", strFin, dec);
    });
}

void F_DECLARACION110::MEM_PAN(Collection& p_colDatos) {
    platform::Operation op("MEM->PAN");
    // While this is set, txt_LostFocus ignores boxes that lose the focus.
    m_booCargando = true;
    op.step([&] {
        VarGlobal& g = globals();
        g.objGestorPantallas->Interfaces->Item(strNombre).as<clsInterfazPantalla>()->booMEM_PAN(
            *this, p_colDatos, *g.objGestorObjetos, strIdioma);
    });
    m_booCargando = false;
    // Cleared last, so that changes signalled while the boxes were being filled do not count as
    // the user's.
    m_booModificado = false;
}

// Expects a set without DECLARANTE or DEC110, as its callers pass. The new return is put together
// in three layers: a copy of the loaded one, then the values of the controls, then the fields
// fixed by the window. Copying later would undo what the user typed. The result is true only when
// the steps went well and the interface reported the transfer as done.
bool F_DECLARACION110::PAN_MEM(Collection& p_colDatos) {
    platform::Operation op("PAN->MEM");
    bool booTransferido = false;
    VarGlobal& g = globals();
    clsgestorObjetos& objetos = *g.objGestorObjetos;
    CollectionPtr dec = Collection::make();
    op.step([&] { p_colDatos.Add(colDatos->Item("DECLARANTE"), "DECLARANTE"); });
    // The return starts as the one loaded, so that what no control shows (the date, time and
    // destination of its last print or filing among it) is saved as it was.
    op.step([&] {
        objetos.booCopiarObjeto("DEC110", *colDatos->Item("DEC110").toCollection(), *dec);
        p_colDatos.Add(dec, "DEC110");
    });
    op.step([&] {
        booTransferido =
            g.objGestorPantallas->Interfaces->Item(strNombre).as<clsInterfazPantalla>()->booPAN_MEM(
                *this, p_colDatos, objetos, strIdioma);
    });
    // The period is kept on the screen as a description, so its code is looked up backwards: the
    // position in PERIODOS gives the entry of CODIGOS. The column must be the one
    // ActualizarDescripcionPeriodo used, which holds as long as strIdioma does not change after
    // loading. With no match the period becomes empty.
    op.step([&] {
        Collection& cargada = *colDatos->Item("DEC110").toCollection();
        objetos.AsignarValor("DEC110", "IDIOMA", strIdioma, *dec);
        const std::string strDescripcion = text::Trim(cargada.Item("DES_PERIODO").toString());
        const std::string strColumna = strIdioma == "C" ? "DES_CAS" : "DES_EUS";
        std::string strPeriodo;
        CollectionPtr periodos = Lista("PERIODOS");
        for (int32_t i = 1; i <= periodos->Count(); ++i) {
            if (text::Trim(Campo(*periodos->Item(i).toCollection(), strColumna.c_str())) ==
                strDescripcion) {
                strPeriodo = Campo(*Lista("CODIGOS")->Item(i).toCollection(), "DES_CAS");
                break;
            }
        }
        objetos.AsignarValor("DEC110", "PERIODO", strPeriodo, *dec);
        // The year is taken from the loaded return and the counter from the window's own field,
        // whatever the controls gave.
        objetos.AsignarValor("DEC110", "EJERCICIO", cargada.Item("EJERCICIO").toLong(), *dec);
        objetos.AsignarValor("DEC110", "CONTADOR", lngContador, *dec);
    });
    return op.ok() && booTransferido;
}

void F_DECLARACION110::EnfocarPropiedad(const std::string& p_strPropiedad) {
    // A property that no control of this screen shows has nothing to focus.
    clsGestorPantallas& pantallas = *globals().objGestorPantallas;
    const auto interfaz = pantallas.Interfaces->Item(strNombre).as<clsInterfazPantalla>();
    if (interfaz->Controles->Exists(
            clsGestorPantallas::strClaveCampoInterfaz("DEC110", p_strPropiedad)))
        pantallas.Enfocar("DEC110", p_strPropiedad, *this, strNombre);
}

// Works in place on the DEC110 of the set it is given. The screen does not change until the caller
// passes that set to MEM_PAN.
void F_DECLARACION110::Recalcular(Collection& p_colDatos) {
    platform::Operation op("Calcular");
    op.step([&] { clsDeclaracion().Calcular(*p_colDatos.Item("DEC110").toCollection()); });
}

void F_DECLARACION110::Form_Activate() {
    platform::Operation("Error", "\r\nen F_DECLARACION110.Form_Activate.\r\n").step([&] {
        globals().objGestorPantallas->Enfocar("DEC110", "RENDIM_PROC_NUM", *this, strNombre);
    });
}

void F_DECLARACION110::Form_Resize() {
    platform::Operation op("Form_Resize");
    op.step(
        [&] { screens::CentrarMarco(*m_fra, ScaleWidth(), ScaleHeight(), m_Cmd[0]->Height()); });
}

void F_DECLARACION110::Form_KeyPress(int16_t& keyAscii) {
    platform::silently([&] {
        // Enter moves on like Tab, so pressing it in a changed box also triggers the recomputing
        // in txt_LostFocus.
        if (keyAscii == 13) B_Utilidades_Comun::EnviarTecla_Tab(keyAscii);
    });
}

// From here on a box that loses the focus as the window closes no longer starts a recalculation.
void F_DECLARACION110::Form_Unload(int32_t&) { booActivo = false; }

// Typing just marks the window as changed; the work waits until the box is left, so totals are not
// recomputed at each key.
void F_DECLARACION110::txt_Change(int32_t) { m_booModificado = true; }

void F_DECLARACION110::txt_LostFocus(int32_t) {
    if (!booActivo || m_booCargando || !m_booModificado) return;
    // Taken first: a box shown while recomputing takes the focus, and the same change must
    // not be recomputed (and reported) a second time.
    m_booModificado = false;
    // The figures go through a temporary set and back to the controls. colDatos keeps the return
    // as it was loaded, which PAN_MEM needs as its base the next time.
    platform::silently([&] {
        Collection datos;
        PAN_MEM(datos);
        Recalcular(datos);
        MEM_PAN(datos);
    });
}

bool F_DECLARACION110::booPresentar(const std::string& p_strModo, Collection& p_colDatos) {
    // The hand-over checks the set for the mode (the first failed check is shown) and runs the
    // print program with every control of the window disabled. Whether the run itself
    // succeeded is the hand-over's to report: the command went through once it started.
    bool r = false;
    platform::Operation op("Presentar");
    op.step([&] {
        ClsPresentacion presentacion;
        presentacion.strIdioma = strIdioma;
        std::string strModo = p_strModo;
        Collection errores;
        // With r still false, a failed check makes Cmd_Click stop without marking the action as
        // accepted.
        if (!presentacion.booValidarSeleccion(p_colDatos, strModo, errores, true)) {
            if (errores.Count() > 0)
                ui::MsgBox(errores.Item(1).toString(), ui::vbInformation, Caption());
            return;
        }
        r = true;
        // Every state is read before any control is disabled: a disabled frame would make
        // the controls inside it read disabled.
        std::vector<std::pair<ui::Control*, bool>> estados;
        // Each control is read, disabled and restored in a call of its own, so that one that fails
        // does not hold up the rest.
        for (ui::Control* c : Controls())
            platform::silently([&] { estados.emplace_back(c, c->Enabled()); });
        for (const auto& estado : estados)
            platform::silently([&] { estado.first->setEnabled(false); });
        bool booRefresh = false;
        // Kept apart from the enclosing step so that a failed run still reaches the loop below
        // that gives the controls back their states.
        platform::silently([&] {
            presentacion.booRealizarPresentacion(p_colDatos, strModo, booRefresh, nullptr);
        });
        for (const auto& [c, habilitado] : estados)
            platform::silently([&] { c->setEnabled(habilitado); });
        // Done after the states are restored, since a disabled button cannot take the focus. It
        // goes back to the button that was pressed: 2 for mode "P", otherwise 3.
        if (!presentacion.booTramanetMostrado)
            platform::silently([&] {
                window()->activateWindow();
                m_Cmd[p_strModo == "P" ? 2 : 3]->SetFocus();
            });
    });
    return op.ok() && r;
}

// booAceptado starts false and turns true only at the end, so cancelling or a failure at any stage
// leaves it false.
void F_DECLARACION110::Cmd_Click(int32_t p_intIndex) {
    booAceptado = false;
    // Lets waiting events run first, such as the lost focus of the box last edited, before the
    // controls are read.
    ui::DoEvents();
    // Cancel leaves before anything is read, so what was typed is neither checked nor saved.
    if (p_intIndex == 1) {
        platform::silently([&] { Unload(); });
        return;
    }
    platform::Operation op("Acción");
    auto datos = Collection::make();
    op.step([&] {
        if (!PAN_MEM(*datos)) op.failSilently();
    });
    // Recomputed even if txt_LostFocus has just done it, so that the totals checked and saved
    // belong to the values read a moment ago.
    op.stepIfOk([&] { Recalcular(*datos); });
    op.stepIfOk([&] {
        std::string strProp;
        std::string strIdiomaValidacion = strIdioma;
        // On failure strProp may name the property at fault; its box then gets the focus and the
        // window stays open for the correction.
        if (!m_objDeclaracion->booValidar(*datos, strProp, strIdiomaValidacion)) {
            op.failSilently();
            if (!text::Trim(strProp).empty()) EnfocarPropiedad(text::Trim(strProp));
        }
    });
    if (p_intIndex == 0) {
        op.stepIfOk([&] {
            if (!m_objDeclaracion->booMEM_BAS(*datos, booAlta, strIdioma)) {
                op.failSilently();
                return;
            }
            colDatosGrabados.reset();
            // Replaced only after the save has gone through, so a failed save leaves the previous
            // value in place.
            colDatosGrabados = datos;
        });
    } else if (p_intIndex == 2 || p_intIndex == 3) {
        op.stepIfOk([&] {
            // The set handed over is the one just read and recomputed. Printing and filing do not
            // go through booMEM_BAS in this method.
            if (!booPresentar(p_intIndex == 2 ? "P" : "I", *datos)) op.failSilently();
        });
    }
    if (!op.ok()) return;
    booAceptado = true;
    // Only accepting closes the window; after printing or filing it stays open.
    if (p_intIndex == 0) platform::silently([&] { Unload(); });
}

}  // namespace desk
}  // namespace korva

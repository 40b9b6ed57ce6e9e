/*
 * Offers a list of years and a list of periods and turns the chosen lines into a year, a period
 * code and an order number. The texts shown come from the global list PERIODOS and the codes from
 * CODIGOS; only position ties them, so line i of the box is item i + 1 of CODIGOS. Form_Load moves
 * the incoming year and period to private fields and blanks the public ones, which Cmd_Click fills
 * again once its checks pass. For a change, the private fields then find the row to update, so the
 * public variables must be set before loading.
 */
#include "desk/declarants/F_PERIODO.h"

#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "platform/core/date.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/sql.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/clsGestorPantallas.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace desk {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::Operation;
using platform::Variant;

namespace {

// The years the dialog offers.
constexpr int32_t kPrimerEjercicio = 2009;
// Both ends are included when the year box is filled, so equal bounds offer exactly one year. A
// new return starts on the first of them.
constexpr int32_t kUltimoEjercicio = 2009;

platform::CollectionPtr Lista(const char* p_strNombre) {
    return platform::required(globals().colListas).Item(p_strNombre).toCollection();
}

// "111" for a monthly code, "110" for a quarterly one, "" otherwise.
std::string strModelo(const std::string& p_strPeriodo) {
    // Trimmed first because the last character decides: "03M " would otherwise end in a blank and
    // give no model. "03M" gives "111" and "1T" gives "110".
    const std::string ultimo = text::Right(text::Trim(p_strPeriodo), 1);
    return ultimo == "M" ? "111" : ultimo == "T" ? "110" : "";
}

}  // namespace

F_PERIODO::F_PERIODO() : Form("F_PERIODO", ui::FormOptions{false, ui::vbFixedDialog}) {
    // Captions with a trailing underscore last only until Form_Load, where booInicializarPantalla
    // puts in the texts of the chosen language.
    setCaption("Periodo_");
    setWidth(4200);
    setHeight(2400);
    auto& marco = add<ui::Frame>("Frame1");
    marco.Move(120, 60, 3900, 1300);
    const char* etiquetas[2] = {"Ejercicio_", "Periodo_"};
    for (int32_t i = 0; i < 2; ++i) {
        auto& lbl = add<ui::Label>("Lbl", i, &marco);
        lbl.Move(120, 300 + i * 480, 1200, 255);
        lbl.setCaption(etiquetas[i]);
    }
    m_CboEjercicio = &add<ui::ComboBox>("CboEjercicio", -1, &marco);
    m_CboEjercicio->Move(1400, 260, 1000, 315);
    m_CboEjercicio->setStyle(2);
    m_CboPeriodo = &add<ui::ComboBox>("CboPeriodo", -1, &marco);
    m_CboPeriodo->Move(1400, 740, 2350, 315);
    m_CboPeriodo->setStyle(2);
    const char* botones[2] = {"&Aceptar_", "&Cancelar_"};
    for (int32_t i = 0; i < 2; ++i) {
        m_Cmd[i] = &add<ui::CommandButton>("Cmd", i);
        m_Cmd[i]->Move(1500 + i * 1300, 1470, 1200, 400);
        m_Cmd[i]->setCaption(botones[i]);
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives.
        m_Cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    }
    m_Cmd[0]->setDefault(true);
    m_Cmd[1]->setCancel(true);
    setEnterAsTab(true);
    // A missing list must not stop the form from being built. The pointer then stays null and the
    // required() call in Form_Load raises the error inside a reported step.
    platform::silently([&] { m_colPeriodos = Lista("PERIODOS"); });
    strNombre = "F_PERIODO";
}

F_PERIODO::~F_PERIODO() = default;

void F_PERIODO::Form_Load() {
    Operation op("Form Load");
    op.step([&] {
        platform::required(globals().objGestorPantallas)
            .booInicializarPantalla(strNombre, *this, strIdioma, false);
    });
    op.step([&] {
        m_CboEjercicio->setListIndex(-1);
        m_CboEjercicio->Clear();
        for (int32_t a = kPrimerEjercicio; a <= kUltimoEjercicio; ++a) {
            m_CboEjercicio->AddItem(std::to_string(a));
            // Reads the incoming year, so this step has to run before the one that sets
            // lngEjercicio to 0. A new return skips it and gets its year further down.
            if (!booAlta && a == lngEjercicio)
                m_CboEjercicio->setListIndex(m_CboEjercicio->NewIndex());
        }
    });
    op.step([&] {
        m_CboPeriodo->Clear();
        // The items are added in list order and not sorted, since the line number is later used as
        // an index into CODIGOS. Any language other than "C" shows DES_EUS.
        for (auto& entrada : platform::required(m_colPeriodos))
            m_CboPeriodo->AddItem(
                entrada.toCollection()->Item(strIdioma == "C" ? "DES_CAS" : "DES_EUS").toString());
    });
    op.step([&] {
        // The old key is saved for the WHERE of booActualizarPeriodo. The public fields are then
        // blanked, so a dialog closed without accepting hands back year 0.
        m_strPeriodoAnterior = strPeriodo;
        m_lngEjercicioAnterior = lngEjercicio;
        strPeriodo.clear();
        lngEjercicio = 0;
    });
    op.step([&] {
        if (booAlta) {
            m_CboEjercicio->setText(std::to_string(kPrimerEjercicio));
            m_CboEjercicio->setListIndex(0);
            m_CboPeriodo->setListIndex(platform::now().month() - 1);
        } else {
            auto codigos = Lista("CODIGOS");
            for (int32_t i = 1; i <= codigos->Count(); ++i) {
                if (codigos->Item(i).toCollection()->Item("DES_CAS").toString() ==
                    m_strPeriodoAnterior) {
                    m_CboPeriodo->setListIndex(i - 1);
                    break;
                }
            }
        }
    });
}

bool F_PERIODO::booPreguntar(int32_t p_lngMensaje) {
    return ui::MsgBox(QM480_MAIN::ObtenerMensaje("CLS", p_lngMensaje, strIdioma).toString(),
                      ui::vbYesNo, Caption()) == ui::vbYes;
}

void F_PERIODO::Cmd_Click(int32_t p_intIndex) {
    Operation op("Cmd Click");
    // Stays true for a cancel, which leaves the step early with the results blank and then closes
    // the form.
    bool cerrar = true;
    op.step([&] {
        // The results are blanked on every click, so a year or period from an earlier attempt
        // cannot remain.
        booAceptar = false;
        lngEjercicio = 0;
        strPeriodo.clear();
        if (p_intIndex != 0) return;
        // Without a period chosen there is nothing to accept: the dialog stays open.
        if (m_CboPeriodo->ListIndex() < 0) {
            cerrar = false;
            return;
        }
        booAceptar = true;
        const int32_t ejercicio = Variant(m_CboEjercicio->Text()).toLong();
        auto entrada = Lista("CODIGOS")->Item(m_CboPeriodo->ListIndex() + 1).toCollection();
        const std::string periodo = entrada->Item("DES_CAS").toString();
        const int32_t orden = entrada->Item("CODIGO").toLong();
        const std::string ultimo = text::Right(text::Trim(periodo), 1);

        // The two halves exclude each other, so one question at most is asked: message 5 for a
        // quarter picked by a large company, 6 for a month picked by any other.
        if ((booGran_Empresa && ultimo == "T" && !booPreguntar(5)) ||
            (!booGran_Empresa && ultimo == "M" && !booPreguntar(6))) {
            cerrar = false;
            return;
        }
        // The return's own counter goes along so that a return keeping its period is not taken for
        // its own duplicate.
        if (QM480_MAIN::booExisteDeclaracion(strNif, ejercicio, text::Trim(periodo), lngContador,
                                             false) &&
            !booPreguntar(9)) {
            cerrar = false;
            return;
        }
        // The row is moved before the results are filled in, so a failed update leaves
        // lngEjercicio at 0 and the dialog open for another try.
        if (!booAlta && !booActualizarPeriodo(periodo, ejercicio)) {
            cerrar = false;
            return;
        }
        lngEjercicio = ejercicio;
        strPeriodo = periodo;
        lngOrden = orden;
    });
    // A failure leaves the dialog open, as an answer of No does.
    if (cerrar && op.ok()) Unload();
}

bool F_PERIODO::booActualizarPeriodo(const std::string& p_strPeriodo, int32_t p_lngEjercicio) {
    Operation op("Update Periodo Ejercicio");
    op.step([&] {
        namespace db = platform::db;
        auto& bd = platform::required(globals().objBDEscritura);
        // The WHERE names the row by its former period and year, plus tax id and counter. MODELO
        // is rewritten together with the period: moving a return from "1T" to "02M" also turns 110
        // into 111.
        const std::string sql = "UPDATE DECLARACION110 SET PERIODO = " + db::sqlText(p_strPeriodo) +
                                ", EJERCICIO = " + std::to_string(p_lngEjercicio) +
                                ", MODELO = " + db::sqlText(strModelo(p_strPeriodo)) +
                                " WHERE NIF = " + db::sqlText(strNif) +
                                " AND PERIODO = " + db::sqlText(m_strPeriodoAnterior) +
                                " AND EJERCICIO = " + std::to_string(m_lngEjercicioAnterior) +
                                " AND CONTADOR = " + std::to_string(lngContador);
        // The last argument lets the storage interface show its box for a duplicate key too, so
        // the failure is recorded here without a second one.
        if (!bd.booEjecutarSQL(sql, true, true)) {
            op.failSilently();
        } else if (bd.lngRegistrosAfectados() == 0) {
            // The return is gone (deleted meanwhile): say so instead of closing as if moved.
            ui::MsgBox(QM480_MAIN::ObtenerMensaje("CLS", 20, strIdioma).toString(),
                       ui::vbInformation | ui::vbOKOnly, Caption());
            op.failSilently();
        }
    });
    return op.ok();
}

}  // namespace desk
}  // namespace korva

#pragma once
// The period dialog: the user picks the year and the period of a return. For a new return
// it hands back the chosen year, period code and period order; for a change of period it
// moves the return's row in DECLARACION110 to the chosen year and period itself before it
// closes. It asks before a period kind that does not suit the declarant's size (large
// companies file monthly, the others quarterly) and before a second return of the same
// year and period; an answer of No keeps it open.
//
// Protocol: create, set the public variables, Show(vbModal), read lngEjercicio (0 means
// nothing was chosen), strPeriodo and lngOrden.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class ComboBox;
class CommandButton;
}

namespace korva {
inline namespace desk {

class F_PERIODO : public platform::ui::Form {
public:
    F_PERIODO();
    ~F_PERIODO() override;

    bool booAlta = false;          // in: true for a new return, false for a change of period
    bool booAceptar = false;       // out: the user accepted
    bool booGran_Empresa = false;  // in: the declarant is a large company
    int32_t lngEjercicio = 0;      // in (change): the return's year; out: the chosen year
    int32_t lngOrden = 0;          // out: the order number of the chosen period
    int32_t lngContador = 0;       // in: the return's counter, 0 for a new return
    std::string strNif;            // in: the declarant's tax id
    std::string strPeriodo;        // in (change): the return's period code; out: the chosen one
    std::string strNombre;         // the screen name, "F_PERIODO"
    std::string strIdioma = "C";   // language code

    // The buttons: index 0 accepts, any other cancels.
    void Cmd_Click(int32_t p_intIndex);

protected:
    void Form_Load() override;

private:
    // Moves the return's row to the chosen period and year; false when that failed.
    bool booActualizarPeriodo(const std::string& p_strPeriodo, int32_t p_lngEjercicio);
    // Asks a yes/no question under the dialog's caption; true for Yes.
    bool booPreguntar(int32_t p_lngMensaje);

    platform::CollectionPtr m_colPeriodos;
    std::string m_strPeriodoAnterior;
    int32_t m_lngEjercicioAnterior = 0;
    platform::ui::ComboBox* m_CboEjercicio;
    platform::ui::ComboBox* m_CboPeriodo;
    platform::ui::CommandButton* m_Cmd[2];
};

}  // namespace desk
}  // namespace korva

/*
 * Gathers the findings of one record's verification and patches a copy of the record as they come
 * in. Inicializar has to run first, since it sets the copy that AgregarNota then changes field by
 * field. Each finding becomes a note, and the two reading methods later go through the notes to
 * count the corrections or to describe them to the user.
 */
#include "ledger/clsInformeErrores.h"

#include "ledger/ClsCampo.h"
#include "ledger/LedgerMessages.h"
#include "ledger/clsInformeNota.h"
#include "platform/text/text.h"

namespace korva {
inline namespace ledger {

namespace text = platform::text;
using platform::Collection;

void clsInformeErrores::Inicializar(const std::string& p_strFormato,
                                    const std::string& p_strRegistro) {
    strFormato = p_strFormato;
    strRegistro = p_strRegistro;
    strRegistroCorregido = p_strRegistro;
    // A list of notes nobody else holds is emptied in place; one handed out stays as it is.
    if (colNotas && colNotas.use_count() == 1)
        colNotas->Clear();
    else
        colNotas = Collection::make();
}

void clsInformeErrores::AgregarNota(const ClsCampo& p_objCampo, int32_t p_lngFila,
                                    const std::string& p_strValor, int32_t p_lngError,
                                    const std::string& p_strDesCas,
                                    const std::string& p_strDesEus) {
    auto note = std::make_shared<clsInformeNota>();
    note->strCampo = p_objCampo.strNombreCampo();
    note->strDescripcionCampo = p_objCampo.strCampoDescripcion();
    note->lngFila = p_lngFila;
    note->strValor = p_strValor;
    note->lngContador = p_objCampo.lngContador();
    note->lngError = p_lngError;
    note->strDesCas = text::Trim(p_strDesCas);
    note->strDesEus = text::Trim(p_strDesEus);
    // Getting or writing the default may fail. It has its own guard, apart from the one that adds
    // the note, so the finding is still listed; when no default could be obtained the note stays
    // marked as uncorrected.
    if (p_lngError != 1) {
        ledger::guarded("Agregar Nota", [&] {
            // The default already is in file form: it is put in the field's place as it is.
            std::string defaultText = p_objCampo.strValorFichero_ValDefect();
            note->strValorCorregido = defaultText;
            note->booCorregido = true;
            p_objCampo.writeFileText(strRegistroCorregido, defaultText, p_lngFila);
        });
    }
    ledger::guarded("Agregar Nota", [&] { colNotas->Add(note); });
}

int32_t clsInformeErrores::lngCorregidos() const {
    int32_t n = 0;
    for (auto& item : *colNotas) {
        ledger::quietly([&] {
            if (item.as<clsInformeNota>()->booCorregido) ++n;
        });
    }
    return n;
}

void clsInformeErrores::InformeModificaciones(Collection& p_colAvisos) const {
    for (auto& item : *colNotas) {
        ledger::quietly([&] {
            auto note = item.as<clsInformeNota>();
            // Fields with counter 0 are left out, so this list can be shorter than lngCorregidos:
            // corrected notes with counters 4, 0 and 7 count as 3 but give two items.
            if (!note->booCorregido || note->lngContador == 0) return;
            auto change = Collection::make();
            change->Add("Contenido no numérico, se asume '" + note->strValorCorregido + "'.",
                        "ERROR_DESCRIPCION");
            change->Add(note->strDescripcionCampo, "CAMPO_DESCRIPCION");
            change->Add(note->strValor, "CAMPO_VALOR");
            p_colAvisos.Add(change);
        });
    }
}

}  // namespace ledger
}  // namespace korva

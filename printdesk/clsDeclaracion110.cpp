// clsDeclaracion110: the objects of a return and their value collections.
#include "printdesk/clsDeclaracion110.h"

#include "catalog/clsgestorObjetos.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
// Creates the four objects of a return and turns their values into the keyed collections for the
// file form and the print form. Each operation walks kObjetos in order and stops at the first
// object that fails, whether the object catalog answers false or a step of the Operation goes
// wrong. The collection given to the two MAC builders must hold an entry under every name in
// kObjetos, as booNuevo leaves it. The builders empty their output collection first and fill it
// object by object, so a false answer can leave it partly filled.
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Operation;
using platform::Variant;

void clsDeclaracion110::intNumeroDeclaracionProceso(int16_t p_intNumero) {
    m_intNumeroDeclaracionProceso = p_intNumero;
}

bool clsDeclaracion110::booNuevo(korva::clsgestorObjetos& p_GestorObjetos,
                                 Collection& p_colDeclaracion) {
    bool r = true;
    Operation op("Nuevo");
    for (const char* objeto : kObjetos) {
        if (!r || !op.ok()) break;
        // The answer is stored in r by reference, so a refusal ends the loop on the next pass.
        // Objects added before it stay in the return collection; nothing is rolled back.
        op.step([&] { r = booAgregarObjeto(p_GestorObjetos, objeto, p_colDeclaracion); });
    }
    return r && op.ok();
}

bool clsDeclaracion110::booAgregarObjeto(korva::clsgestorObjetos& p_GestorObjetos,
                                         const std::string& p_strObjeto,
                                         Collection& p_colDeclaracion) {
    bool r = false;
    Operation op("Agregar Objeto");
    op.step([&] {
        // The key is trimmed and upper-cased, so " otros " would be stored as "OTROS", the
        // spelling that the lookups by kObjetos use.
        const std::string nombre = text::UCase(text::Trim(p_strObjeto));
        if (p_colDeclaracion.Exists(nombre))
            throw platform::RuntimeError(
                457, "Esta clave ya está asociada a un elemento de esta colección");
        auto objeto = Collection::make();
        // The new collection joins the return only after the catalog has filled it. On a refusal
        // it is dropped and r keeps its initial false.
        if (!p_GestorObjetos.booCrearObjeto(nombre, *objeto)) return;
        p_colDeclaracion.Add(Variant(objeto), nombre);
        r = true;
    });
    return r && op.ok();
}

bool clsDeclaracion110::booObtenerMAC_FIC(korva::clsgestorObjetos& p_GestorObjetos,
                                          Collection& p_colValoresDeclaracion,
                                          Collection& p_MAC_FIC) {
    bool r = true;
    Operation op("Obtener MAC FIC");
    op.step([&] {
        while (p_MAC_FIC.Count() > 0) p_MAC_FIC.Remove(1);
    });
    for (const char* objeto : kObjetos) {
        if (!r || !op.ok()) break;
        op.step([&] {
            auto valores = p_colValoresDeclaracion.Item(objeto).toCollection();
            if (!p_GestorObjetos.booObtenerMAC_FIC(*valores, objeto, p_MAC_FIC, false)) r = false;
        });
        // This has to follow the extraction of OTROS, which puts the text under its key. Dots are
        // then removed from it: "1.234,56" becomes "1234,56".
        if (std::string(objeto) == "OTROS" && op.ok()) {
            op.step([&] {
                auto otros = p_colValoresDeclaracion.Item("OTROS").toCollection();
                std::string clave;
                if (p_GestorObjetos.booContador("OTROS", "PDF_RESULTADO", *otros, clave) &&
                    p_MAC_FIC.Exists(clave)) {
                    const std::string valor = p_MAC_FIC.Item(clave).toString();
                    SustituirValor(p_MAC_FIC, clave, Variant(strEliminarCaracter(valor, ".")));
                }
            });
        }
    }
    // One table gathers the rows of all four objects, and it is added to the output only when
    // every object has succeeded.
    auto tabla = Collection::make();
    for (const char* objeto : kObjetos) {
        if (!r || !op.ok()) break;
        op.step([&] {
            auto valores = p_colValoresDeclaracion.Item(objeto).toCollection();
            if (!p_GestorObjetos.booObtenerTablaPartidas(*valores, objeto, *tabla, false))
                r = false;
        });
    }
    if (r && op.ok()) op.step([&] { p_MAC_FIC.Add(Variant(tabla), "TABLA_PARTIDAS"); });
    return r && op.ok();
}

bool clsDeclaracion110::booObtenerMAC_IMP(korva::clsgestorObjetos& p_GestorObjetos,
                                          Collection& p_colValoresDeclaracion,
                                          Collection& p_colMAC_IMP, bool /*p_booInternet*/) {
    bool r = true;
    Operation op("Obtener MAC IMP");
    op.step([&] {
        while (p_colMAC_IMP.Count() > 0) p_colMAC_IMP.Remove(1);
    });
    for (const char* objeto : kObjetos) {
        if (!r || !op.ok()) break;
        op.step([&] {
            auto valores = p_colValoresDeclaracion.Item(objeto).toCollection();
            if (!p_GestorObjetos.booObtenerMAC_IMP(*valores, objeto, p_colMAC_IMP, false, "C"))
                r = false;
        });
    }
    return r && op.ok();
}

// Replaces by removing and adding again, in that order because the key is still taken until the
// old entry goes.
void clsDeclaracion110::SustituirValor(Collection& p_col, const std::string& p_strClave,
                                       const Variant& p_varValor) {
    Operation op("Sustituir Valor ");
    op.step([&] {
        p_col.Remove(p_strClave);
        p_col.Add(p_varValor, p_strClave);
    });
}

std::string clsDeclaracion110::strEliminarCaracter(const std::string& p_strTexto,
                                                   const std::string& p_strCaracter) {
    const std::string c = text::Trim(p_strCaracter);
    // A blank character trims to nothing and leaves the text as it was, so this method cannot be
    // used to strip spaces.
    if (c.empty()) return p_strTexto;
    return text::Replace(p_strTexto, c, "");
}

}  // namespace printdesk
}  // namespace korva

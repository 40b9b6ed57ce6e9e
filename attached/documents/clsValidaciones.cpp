/*
 * Checks the in-memory data of the three document objects and records each problem as an item in
 * the caller's error list. A table maps the object name to its property names, so one check can
 * serve several documents, while the bank, act and guarantee checks use fixed RECU_ properties.
 * Mandatory fields and data types come from the catalog in VARGLOBAL, which must be set before
 * those checks run. Most results start from a pessimistic value or are combined with op.ok(), so
 * that a step that breaks off is not taken for a pass.
 */
#include "attached/documents/clsValidaciones.h"

#include "attached/documents/VARGLOBAL.h"
#include "base/clsValBanco.h"
#include "base/clsValNIF.h"
#include "catalog/clsgestorObjetos.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace attached {

using platform::Collection;
using platform::Operation;
namespace text = platform::text;

namespace {

// One row per document object. prefijo is only the start of a name: "RECU_REP_" plus "NIF" gives
// "RECU_REP_NIF".
struct Nombres {
    const char* objeto;
    const char* nif;
    const char* prefijo;
    const char* alegaciones;
    const char* documentacion;
};

constexpr Nombres kNombres[] = {
    {"CONTESTACION", "CONT_CON_NIF", "CONT_REP_", "CONT_CON_ALEG", "CONT_CON_DOC"},
    {"RECTIFICACION", "RECT_CON_NIF", "RECT_REP_", "RECT_CON_ALEG", "RECT_CON_DOC"},
    {"RECURSO", "RECU_REC_NIF", "RECU_REP_", "RECU_ALEGACION", "RECU_DOC"},
};

// Finds the row ignoring case and outer spaces, so " recurso " matches RECURSO. The reference
// points into a constant table and stays valid; an unknown name throws, which is why the checks
// call the name getters inside a step.
const Nombres& nombres(const std::string& p_strObjeto) {
    for (const Nombres& n : kNombres)
        if (text::EqualsNoCase(n.objeto, text::Trim(p_strObjeto))) return n;
    throw platform::RuntimeError(5, "Objeto desconocido: '" + p_strObjeto + "'");
}

// Reads the slot on each call instead of caching it, and raises error 91 when it is empty.
clsgestorObjetos& catalogo() {
    auto& slot = attached::VARGLOBAL().objGestorObjetos;
    if (!slot) throw platform::RuntimeError(91, "Object variable or With block variable not set");
    return *slot;
}

// Returns the text untrimmed; callers trim it where blanks must count as empty.
std::string texto(Collection& p_colDatos, const std::string& p_strPropiedad) {
    return p_colDatos.Item(p_strPropiedad).toString();
}

// Exactly one of these must be marked, as booActoRecurrido checks.
constexpr const char* kActos[] = {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS",
                                  "RECU_VALORACION",  "RECU_COMPENSA",  "RECU_SANCION",
                                  "RECU_OTROS"};
// Any number of these may be marked, but one is enough for booGarantia to require an amount.
constexpr const char* kGarantias[] = {"RECU_DEPOSITO", "RECU_AVAL", "RECU_FIANZA", "RECU_SEGURO"};

// Counts exact, case-sensitive matches, each adding 1: 'S' in "SNS" gives 2.
int32_t veces(const std::string& p_strTexto, char p_c) {
    int32_t n = 0;
    for (char c : p_strTexto) n += c == p_c;
    return n;
}

}  // namespace

std::string clsValidaciones::strNIFContribuyente(const std::string& p_strObjeto) {
    return nombres(p_strObjeto).nif;
}
std::string clsValidaciones::strPrefijoRepresentante(const std::string& p_strObjeto) {
    return nombres(p_strObjeto).prefijo;
}
std::string clsValidaciones::strAlegaciones(const std::string& p_strObjeto) {
    return nombres(p_strObjeto).alegaciones;
}
std::string clsValidaciones::strDocumentacion(const std::string& p_strObjeto) {
    return nombres(p_strObjeto).documentacion;
}

// Builds one error item and appends it without a key, so the list can hold several with the same
// code. The checks here use 1 for missing data, 2 for a wrong NIF, 3 for a wrong bank account, 4
// for the act appealed, 5 for a guarantee without amount and 6 for a representative equal to the
// taxpayer.
void clsValidaciones::AgregarError(int32_t p_lngCodigo, const std::string& p_strObjeto,
                                   const std::string& p_strTipo, Collection& p_colErrores,
                                   const std::string& p_strCampo1, const std::string& p_strCampo2) {
    Operation op("Añadir Error");
    op.step([&] {
        auto error = Collection::make();
        error->Add(p_lngCodigo, "COD");
        error->Add(p_strObjeto, "OBJ");
        error->Add(p_strCampo1, "CMP1");
        error->Add(p_strCampo2, "CMP2");
        error->Add(p_strTipo, "TIP");
        p_colErrores.Add(error);
    });
}

// Walks the catalog's properties for the object and stops at the first mandatory one that is
// missing, so one call adds at most one error. False can also mean that a step failed, in which
// case the list may have no new item.
bool clsValidaciones::booCamposObligatorios(const std::string& p_strObjeto, std::string& p_strProp,
                                            const std::string& p_strForm, Collection& p_colDatos,
                                            Collection& p_colErrores) {
    bool booOk = true;
    Operation op("Campos obligatorios");
    Collection colPropiedades;
    op.step([&] { catalogo().ObtenerListaPropiedades(p_strObjeto, colPropiedades); });
    const std::string strForm = text::UCase(text::Trim(p_strForm));
    // Collection positions start at 1, and booOk in the condition ends the loop after the first
    // error.
    for (int32_t i = 1; booOk && i <= colPropiedades.Count(); ++i) {
        op.step([&] {
            std::string strPropiedad = colPropiedades.Item(i).toString();
            // An empty form name checks every property; otherwise only those whose catalog tag
            // names that form, ignoring case and outer spaces.
            bool booPantalla =
                strForm.empty() ||
                text::UCase(text::Trim(catalogo().strTag(p_strObjeto, strPropiedad))) == strForm;
            if (booPantalla &&
                catalogo().booErrorDatoObligatorio(p_strObjeto, strPropiedad, p_colDatos)) {
                AgregarError(1, p_strObjeto, "GRV", p_colErrores, strPropiedad);
                p_strProp = strPropiedad;
                booOk = false;
            }
        });
    }
    return booOk && op.ok();
}

// Single-field variant of booCamposObligatorios. Here p_strProp is an input, since the caller
// already knows which field is being checked.
bool clsValidaciones::booCampoObligatorio(const std::string& p_strObjeto,
                                          const std::string& p_strProp, Collection& p_colDatos,
                                          Collection& p_colErrores) {
    bool booOk = true;
    Operation op("Campo obligatorio");
    op.step([&] {
        if (catalogo().booErrorDatoObligatorio(p_strObjeto, p_strProp, p_colDatos)) {
            AgregarError(1, p_strObjeto, "GRV", p_colErrores, p_strProp);
            booOk = false;
        }
    });
    return booOk && op.ok();
}

// Checks the taxpayer's or the representative's NIF. A blank one is an error only for the
// taxpayer, because the representative is optional.
bool clsValidaciones::booNIF_Correcto(const std::string& p_strObjeto, std::string& p_strProp,
                                      Collection& p_colDatos, Collection& p_colErrores,
                                      bool p_booContribuyente) {
    bool booOk = true;
    Operation op("NIF correcto");
    std::string strPropiedad;
    std::string strNIF;
    bool booLeido = false;
    op.step([&] {
        strPropiedad = p_booContribuyente ? strNIFContribuyente(p_strObjeto)
                                          : strPrefijoRepresentante(p_strObjeto) + "NIF";
        strNIF = texto(p_colDatos, strPropiedad);
        // Set last, so it stays false if the name lookup or the read breaks off.
        booLeido = true;
    });
    // A blank representative NIF that was read properly skips the check and passes; a failed read
    // goes in, so that it ends as an error.
    if (!booLeido || p_booContribuyente || !text::Trim(strNIF).empty()) {
        bool booCorrecto = false;
        op.step([&] {
            clsValNIF objNIF;
            objNIF.strValor(strNIF);
            // booLeido comes first so that an unread value can never count as correct.
            booCorrecto = booLeido && objNIF.booVal_Correcto();
        });
        if (!booCorrecto) {
            AgregarError(2, p_strObjeto, "GRV", p_colErrores, strPropiedad);
            p_strProp = strPropiedad;
            booOk = false;
        }
    }
    return booOk;
}

// p_strObjeto only labels the error; the properties read are those of the appeal, so the data must
// be a RECURSO object.
bool clsValidaciones::booDatosBancarios_Correctos(const std::string& p_strObjeto,
                                                  std::string& p_strProp, Collection& p_colDatos,
                                                  Collection& p_colErrores) {
    bool booOk = true;
    Operation op("Datos bancarios correctos");
    std::string strEntidad, strSucursal, strDC, strCuenta;
    op.step([&] {
        strEntidad = texto(p_colDatos, "RECU_REC_CODENT");
        strSucursal = texto(p_colDatos, "RECU_REC_CODSUC");
        strDC = texto(p_colDatos, "RECU_REC_DIGCON");
        strCuenta = texto(p_colDatos, "RECU_REC_NUMCTA");
    });
    // The sum only tells whether an account was entered at all. Parts that are blank or all zeros
    // add up to 0 and skip the check, while an entity of "0001" with the rest blank gives 1 and is
    // validated.
    double dblSuma = platform::Val(strEntidad) + platform::Val(strSucursal) + platform::Val(strDC) +
                     platform::Val(strCuenta);
    if (dblSuma > 0) {
        bool booCorrecto = false;
        op.step([&] {
            clsValBanco objBanco;
            objBanco.strEntidad(strEntidad);
            objBanco.strSucursal(strSucursal);
            objBanco.strDC(strDC);
            objBanco.strCuenta(strCuenta);
            booCorrecto = objBanco.booValidar();
        });
        if (!booCorrecto) {
            AgregarError(3, p_strObjeto, "GRV", p_colErrores, "RECU_REC_NUMCTA");
            p_strProp = "RECU_REC_NUMCTA";
            booOk = false;
        }
    }
    return booOk;
}

// Passes when either the allegations or the documentation has text. This is the only check that
// records its error as "AVI" rather than "GRV", and the item names no property; the focus goes to
// the allegations.
bool clsValidaciones::booAlegDocRellenas(const std::string& p_strObjeto, std::string& p_strProp,
                                         Collection& p_colDatos, Collection& p_colErrores) {
    bool booOk = true;
    Operation op("Alegaciones/documentación rellenas");
    bool booVacias = true;
    op.step([&] {
        booVacias = text::Trim(texto(p_colDatos, strAlegaciones(p_strObjeto))).empty() &&
                    text::Trim(texto(p_colDatos, strDocumentacion(p_strObjeto))).empty();
    });
    if (booVacias) {
        AgregarError(1, p_strObjeto, "AVI", p_colErrores);
        op.step([&] { p_strProp = strAlegaciones(p_strObjeto); });
        booOk = false;
    }
    return booOk;
}

// Handles the representative as all or nothing. Without a NIF no other detail may be present; with
// one, it must differ from the taxpayer's, and name, street, postcode, town and province must be
// filled. The NIF itself is validated in booNIF_Correcto.
bool clsValidaciones::booDatosRepresentanteCorrectos(const std::string& p_strObjeto,
                                                     std::string& p_strProp, Collection& p_colDatos,
                                                     Collection& p_colErrores) {
    bool booOk = true;
    Operation op("Datos del representante correctos");
    op.step([&] {
        const std::string P = strPrefijoRepresentante(p_strObjeto);
        const std::string strNIF = texto(p_colDatos, P + "NIF");
        if (text::Trim(strNIF).empty()) {
            if (booExisteDatoRepresentante(p_strObjeto, P, p_colDatos)) {
                AgregarError(1, p_strObjeto, "GRV", p_colErrores, P + "NIF");
                p_strProp = P + "NIF";
                booOk = false;
            }
            // Leaves only the step, not the method; booOk carries the result to the final return.
            return;
        }
        const std::string strContribuyente = texto(p_colDatos, strNIFContribuyente(p_strObjeto));
        // Compared without case or outer spaces, so "12345678z " and "12345678Z" count as the same
        // person.
        if (text::UCase(text::Trim(strNIF)) == text::UCase(text::Trim(strContribuyente))) {
            AgregarError(6, p_strObjeto, "GRV", p_colErrores, P + "NIF");
            p_strProp = P + "NIF";
            booOk = false;
            return;
        }
        for (const char* sufijo : {"NOM", "VIA", "CPO", "MUN", "PRO"}) {
            // booCampoVacio has already added the error, so only the focus is set here, and the
            // first empty field ends the check.
            if (booCampoVacio(P + sufijo, p_strObjeto, p_colDatos, p_colErrores)) {
                p_strProp = P + sufijo;
                booOk = false;
                return;
            }
        }
    });
    return booOk && op.ok();
}

// Decides emptiness by the catalog's data type: blank text for TEXTO, zero for ENTERO. Other types
// are reported as filled. It also adds the error, so callers must not add another.
bool clsValidaciones::booCampoVacio(const std::string& p_strPropiedad,
                                    const std::string& p_strObjeto, Collection& p_colDatos,
                                    Collection& p_colErrores) {
    bool booVacio = false;
    Operation op("Campo representante");
    op.step([&] {
        std::string strTipo =
            text::UCase(text::Trim(catalogo().strTipoDato(p_strObjeto, p_strPropiedad)));
        if (strTipo == "TEXTO")
            booVacio = text::Trim(texto(p_colDatos, p_strPropiedad)).empty();
        else if (strTipo == "ENTERO")
            booVacio = p_colDatos.Item(p_strPropiedad).toLong() == 0;
    });
    // A field that could not be examined counts as empty, which makes the check fail visibly.
    if (!op.ok()) booVacio = true;
    if (booVacio) AgregarError(1, p_strObjeto, "GRV", p_colErrores, p_strPropiedad);
    return booVacio;
}

// Tells whether any detail other than the NIF is present, stopping at the first one found. It
// includes optional details such as floor or telephone, which booDatosRepresentanteCorrectos does
// not demand.
bool clsValidaciones::booExisteDatoRepresentante(const std::string& p_strObjeto,
                                                 const std::string& p_strPrefijo,
                                                 Collection& p_colDatos) {
    Operation op("Existe dato representante");
    for (const char* sufijo : {"NOM", "VIA", "NUM", "PISO", "CPO", "MUN", "PRO", "TEL", "EMAIL"}) {
        // Starts true, so a detail that cannot be read counts as present.
        bool booLleno = true;
        op.step([&] {
            std::string strValor = texto(p_colDatos, p_strPrefijo + sufijo);
            // The postcode is judged by number, so "00000" counts as empty while "08001" counts as
            // filled.
            booLleno = std::string(sufijo) == "CPO" ? platform::Val(strValor) != 0
                                                    : !text::Trim(strValor).empty();
        });
        if (booLleno) return true;
    }
    return false;
}

// Requires a single act, whether the boxes still hold "S" or already the "X" written by
// clsRecurso::BooleanToCheck. On failure the focus goes to the first box of the group.
bool clsValidaciones::booActoRecurrido(std::string& p_strProp, Collection& p_colDatos,
                                       Collection& p_colErrores) {
    Operation op("Acto recurrido");
    bool booCorrecto = false;
    op.step([&] {
        std::string strActos;
        for (const char* acto : kActos) strActos += texto(p_colDatos, acto);
        int32_t s = veces(strActos, 'S');
        // Joined values "SNNNNNN" give one S and pass; "SSNNNNN" gives two and fails; "X" alone
        // passes because there is no S. The X count matters only when no S is found.
        booCorrecto = s == 1 || (s == 0 && veces(strActos, 'X') == 1);
    });
    if (!booCorrecto) {
        AgregarError(4, "RECURSO", "GRV", p_colErrores);
        p_strProp = "RECU_LIQ_ING_DEV";
    }
    return booCorrecto;
}

// Demands an amount as soon as one guarantee is marked with "S" or "X". With no mark the amount is
// not looked at.
bool clsValidaciones::booGarantia(std::string& p_strProp, Collection& p_colDatos,
                                  Collection& p_colErrores) {
    Operation op("Garantía");
    // Starts as an error, so a step that breaks off is reported instead of passing.
    bool booError = true;
    op.step([&] {
        std::string strGarantias;
        for (const char* garantia : kGarantias) strGarantias += texto(p_colDatos, garantia);
        bool booMarcada = veces(strGarantias, 'S') + veces(strGarantias, 'X') > 0;
        booError =
            booMarcada && p_colDatos.Item("RECU_IMP_GARAN").toCurrency() == platform::Currency();
    });
    if (booError) {
        AgregarError(5, "RECURSO", "GRV", p_colErrores, "RECU_IMP_GARAN");
        p_strProp = "RECU_IMP_GARAN";
    }
    return !booError;
}

}  // namespace attached
}  // namespace korva

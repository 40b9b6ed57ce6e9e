/*
 * Collects the findings of a check run and answers questions about them. A registration is
 * normalised, checked against the catalogue in objGestorErrores and appended to colErrores; the
 * queries read that collection in registration order and ask a catalogue for each finding's
 * severity, order or texts. Presence tests, the choice of the first finding and the dialogue use
 * the list's own catalogue, while listings and counts classify the findings with the one the
 * caller passes. GestionMensaje combines these pieces to decide whether the caller goes on.
 */
#include "checks/clsListaErrores.h"

#include "checks/clsGestorErrores.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace checks {

namespace text = platform::text;
namespace ui = platform::ui;

namespace {

// Order given to generic fields, which are not looked up in the object and so bring no order of
// their own. It places them behind any real field with a smaller order; generic fields tie among
// themselves, so the earliest registered wins.
constexpr int32_t kOrdenCampoGenerico = 99999999;

std::string normalizado(const std::string& s) { return text::UCase(text::Trim(s)); }

// Trims and upper-cases a text that is not blank; a blank one is left as it is.
void normalizarSiNoBlanco(std::string& s) {
    // Tests a trimmed copy, so a text of two spaces stays two spaces; later code must trim again
    // before deciding that a text is absent.
    if (!text::Trim(s).empty()) s = normalizado(s);
}

std::shared_ptr<clsRegError> registro(const platform::Variant& v) { return v.as<clsRegError>(); }

// Keeps the candidate with the strictly smallest order: the earliest among equals.
template <class T>
struct Menor {
    // Lets the first candidate in whatever its order; without it the initial 0 in lngOrden would
    // pass for a real minimum.
    bool booHay = false;
    int32_t lngOrden = 0;
    T valor{};
    void proponer(int32_t orden, const T& v) {
        // The strict comparison settles ties: orders 5, 2, 2 keep the second candidate, not the
        // third.
        if (!booHay || orden < lngOrden) {
            booHay = true;
            lngOrden = orden;
            valor = v;
        }
    }
};

}  // namespace

clsListaErrores::clsListaErrores() : objGestorErrores(std::make_shared<clsGestorErrores>()) {}

// Works in one step with early returns: a refused lookup leaves the lambda with booAgregado still
// false, before any record is built. The texts are normalised in the caller's variables ahead of
// the lookups, so they come back changed even when the finding is refused.
bool clsListaErrores::booAgregarError(int32_t& p_lngCodigo, std::string& p_strObjeto,
                                      int32_t& p_lngObjetoNdx, std::string& p_strCampo,
                                      std::string& p_strCampoAdicional, int32_t& p_lngNdxCampo,
                                      int32_t& p_lngNdxCampoAdicional, std::string& p_strValorCampo,
                                      std::string& p_strValorCampoAdicional,
                                      std::string& p_strTextoComplementario) {
    platform::Operation op("Agregar Error");
    bool booAgregado = false;
    op.step([&] {
        p_strObjeto = normalizado(p_strObjeto);
        p_strCampo = normalizado(p_strCampo);
        normalizarSiNoBlanco(p_strCampoAdicional);
        normalizarSiNoBlanco(p_strValorCampo);
        normalizarSiNoBlanco(p_strValorCampoAdicional);
        normalizarSiNoBlanco(p_strTextoComplementario);
        // Blank means no second field: its lookup and its field object are skipped, and its index
        // and value are dropped.
        const bool booAdicional = !text::Trim(p_strCampoAdicional).empty();

        auto existe = [](const std::string& titulo, auto&& buscar) {
            bool booExiste = false;
            platform::Operation paso(titulo);
            paso.step([&] { booExiste = buscar() != nullptr; });
            return booExiste;
        };
        const clsGestorErrores& cat = platform::required(objGestorErrores);
        // The first missing part ends the registration, so a refusal does not pile up messages for
        // the parts after it. The object comes before the fields because fields are looked up
        // inside an object.
        if (!existe("Existe Error", [&] { return cat.objDefError(p_lngCodigo); })) return;
        if (!existe("Existe Objeto", [&] { return cat.objDefObjeto(p_strObjeto); })) return;
        if (!cat.booCampoGenerico(p_strCampo) &&
            !existe("Existe Campo", [&] { return cat.objDefCampo(p_strObjeto, p_strCampo); }))
            return;
        // Generic names get no exemption here: $AVISO passes without a lookup as the main field,
        // but as the additional field it is refused unless the object has it.
        if (booAdicional && !existe("Existe Campo", [&] {
                return cat.objDefCampo(p_strObjeto, p_strCampoAdicional);
            }))
            return;

        // Filled from the normalised texts, which is why objPrimerObjeto can compare object and
        // field names with plain ==.
        auto reg = std::make_shared<clsRegError>();
        reg->lngCodigo = p_lngCodigo;
        reg->strObjeto = p_strObjeto;
        reg->lngObjetoNdx = p_lngObjetoNdx;
        reg->strTextoComplementario = p_strTextoComplementario;
        auto campo = [](const std::string& nombre, int32_t ndx, const std::string& valor) {
            auto c = std::make_shared<clsCampoRegError>();
            c->strNombre = nombre;
            c->lngNdx = ndx;
            c->strValor = valor;
            return c;
        };
        reg->objCampo = campo(p_strCampo, p_lngNdxCampo, p_strValorCampo);
        if (booAdicional)
            reg->objCampoAdicional =
                campo(p_strCampoAdicional, p_lngNdxCampoAdicional, p_strValorCampoAdicional);
        // Appended without a key and without looking for an equal finding, so repeated findings
        // count separately and the position follows the order of registration.
        platform::required(colErrores).Add(reg);
        booAgregado = true;
    });
    return op.ok() && booAgregado;
}

bool clsListaErrores::booAgregarError(int32_t p_lngCodigo, std::string p_strObjeto,
                                      int32_t p_lngObjetoNdx, std::string p_strCampo,
                                      std::string p_strValorCampo,
                                      std::string p_strTextoComplementario,
                                      std::string p_strCampoAdicional,
                                      std::string p_strValorCampoAdicional) {
    int32_t lngNdxCampo = 0;
    int32_t lngNdxCampoAdicional = 0;
    // Ten arguments fit the reference overload alone, so this does not call itself. The additional
    // field moves up to follow the main one and the complementary text goes last. Normalisation
    // changes the by-value copies, not the caller's texts, and both field indexes are registered
    // as 0.
    return booAgregarError(p_lngCodigo, p_strObjeto, p_lngObjetoNdx, p_strCampo,
                           p_strCampoAdicional, lngNdxCampo, lngNdxCampoAdicional, p_strValorCampo,
                           p_strValorCampoAdicional, p_strTextoComplementario);
}

bool clsListaErrores::booDelTipo(const clsGestorErrores& p_objGesErr, const clsRegError& p_objReg,
                                 const std::string& p_strTipo) {
    return p_objGesErr.booEsTipoError(p_objReg, p_strTipo);
}

// Narrows the findings of the severity in three passes: the object with the lowest order, the
// lowest field order within that object, then the lowest error order on that field. If DECLARANTE
// is ordered before DEC110 and NIF before NOMBRE, the findings DEC110/PERIODO, DECLARANTE/NOMBRE,
// DECLARANTE/NIF give the third. When no finding has the severity, nothing is proposed in any pass
// and the result is null.
std::shared_ptr<clsRegError> clsListaErrores::objPrimerObjeto(const std::string& p_strTipo) const {
    const clsGestorErrores& cat = platform::required(objGestorErrores);
    std::vector<std::shared_ptr<clsRegError>> delTipo;
    for (const auto& v : platform::required(colErrores)) {
        auto r = registro(v);
        if (booDelTipo(cat, *r, p_strTipo)) delTipo.push_back(r);
    }
    std::string strObjeto;
    std::string strCampo;
    platform::Operation pasos("Primer Objeto Erróneo");
    pasos.step([&] {
        Menor<std::string> objeto;
        for (const auto& r : delTipo)
            objeto.proponer(platform::required(cat.objDefObjeto(r->strObjeto)).lngOrden,
                            r->strObjeto);
        strObjeto = objeto.valor;
    });
    // Needs the object pass to have ended well: strObjeto filters the candidates and names the
    // object whose fields are looked up.
    pasos.stepIfOk([&] {
        Menor<std::string> campo;
        for (const auto& r : delTipo) {
            if (r->strObjeto != strObjeto) continue;
            const std::string& nombre = r->objCampo->strNombre;
            const int32_t orden =
                cat.booCampoGenerico(nombre)
                    ? kOrdenCampoGenerico
                    : platform::required(cat.objDefCampo(strObjeto, nombre)).lngOrden;
            campo.proponer(orden, nombre);
        }
        strCampo = campo.valor;
    });
    if (!pasos.ok()) return nullptr;
    Menor<std::shared_ptr<clsRegError>> elegido;
    for (const auto& r : delTipo) {
        if (r->strObjeto == strObjeto && r->objCampo->strNombre == strCampo)
            elegido.proponer(platform::required(cat.objDefError(r->lngCodigo)).lngOrden, r);
    }
    return elegido.valor;
}

namespace {

// The first finding of a severity; `avisarSiFalta` shows the not-found message when the list
// has none (and nothing failed).
template <class F>
std::shared_ptr<clsRegError> primero(const std::string& tipo, bool avisarSiFalta, F&& buscar) {
    std::shared_ptr<clsRegError> r;
    platform::Operation op("objPrimerObjeto: " + tipo);
    op.step([&] { r = buscar(); });
    if (!r && op.ok() && avisarSiFalta)
        ui::MsgBox(
            "No se pudo encontrar ningún registro del tipo '" + tipo + "' en la lista de errores.",
            ui::vbInformation | ui::vbOKOnly);
    return r;
}

}  // namespace

std::shared_ptr<clsRegError> clsListaErrores::objPrimerError() const {
    const std::string t = strCodigoGRAVE();
    return primero(t, true, [&] { return objPrimerObjeto(t); });
}

std::shared_ptr<clsRegError> clsListaErrores::objPrimerAviso() const {
    const std::string t = strCodigoAVISO();
    return primero(t, false, [&] { return objPrimerObjeto(t); });
}

std::shared_ptr<clsRegError> clsListaErrores::objPrimerMensaje() const {
    const std::string t = strCodigoMENSAJE();
    return primero(t, true, [&] { return objPrimerObjeto(t); });
}

std::shared_ptr<clsRegError> clsListaErrores::objPrimerRegistro() const {
    std::shared_ptr<clsRegError> r;
    platform::silently([&] {
        // Each first-finding call follows a presence test, so objPrimerError and objPrimerMensaje
        // are not asked for a severity known to be absent, which would show their not-found box.
        if (booHayErroresGraves())
            r = objPrimerError();
        else if (booHayAvisos())
            r = objPrimerAviso();
        else if (booHayMensajes())
            r = objPrimerMensaje();
        // Covers findings whose severity is none of the three. Item counts from 1, so the Count
        // test has to come first.
        if (!r && colErrores && colErrores->Count() > 0) r = registro(colErrores->Item(1));
    });
    return r;
}

std::string clsListaErrores::strMensajePrimerError(const clsGestorErrores& p_objGesErrores,
                                                   const std::string& p_strIdioma) const {
    std::string s;
    platform::silently([&] {
        std::string campo;
        // Testing presence first gives an empty text, without a not-found box, when nothing is
        // grave. The finding is picked with the list's own catalogue but worded with the one
        // passed in; the field name returned in campo is not used.
        if (booHayErroresGraves())
            s = platform::required(objPrimerError()).strMsgBox(p_objGesErrores, p_strIdioma, campo);
    });
    return s;
}

std::string clsListaErrores::strMensajePrimerAviso(const clsGestorErrores& p_objGesErrores,
                                                   const std::string& p_strIdioma) const {
    std::string s;
    platform::silently([&] {
        std::string campo;
        if (booHayAvisos())
            s = platform::required(objPrimerAviso()).strMsgBox(p_objGesErrores, p_strIdioma, campo);
    });
    return s;
}

platform::CollectionPtr clsListaErrores::colErroresEnTexto(const clsGestorErrores& p_objGesErrores,
                                                           const std::string& p_strIdioma,
                                                           const std::string& p_strTipo) const {
    platform::CollectionPtr col;
    platform::Operation op("colErroresEnTexto");
    op.step([&] {
        auto textos = platform::Collection::make();
        for (const auto& v : platform::required(colErrores)) {
            auto r = registro(v);
            std::string campo;
            if (booDelTipo(p_objGesErrores, *r, p_strTipo))
                textos->Add(r->strMsgBox(p_objGesErrores, p_strIdioma, campo));
        }
        // Assigned after the loop, so a failure halfway leaves the result null rather than
        // partial. An empty collection means that no finding has the severity.
        col = textos;
    });
    return col;
}

platform::CollectionPtr clsListaErrores::colListadoErrores(const clsGestorErrores& p_objGesErrores,
                                                           const std::string& p_strIdioma) const {
    return colErroresEnTexto(p_objGesErrores, p_strIdioma, p_objGesErrores.strCodigoGRAVE());
}

platform::CollectionPtr clsListaErrores::colListadoAvisos(const clsGestorErrores& p_objGesErrores,
                                                          const std::string& p_strIdioma) const {
    return colErroresEnTexto(p_objGesErrores, p_strIdioma, p_objGesErrores.strCodigoAVISO());
}

platform::CollectionPtr clsListaErrores::colListadoGenerico(const clsGestorErrores& p_objGesErrores,
                                                            const std::string& p_strIdioma) const {
    platform::CollectionPtr col;
    platform::Operation op("colListadoGenerico");
    op.step([&] {
        auto listado = platform::Collection::make();
        for (const auto& v : platform::required(colErrores)) {
            auto r = registro(v);
            std::string desCampo, desError, tipo, campo;
            r->ObtenerPartesError(p_objGesErrores, p_strIdioma, desCampo, desError, tipo);
            std::string linea = r->strMsgBox(p_objGesErrores, p_strIdioma, campo);
            // Flattens the message to one line: "Campo: NIF\rFalta un dato" becomes "Campo: NIF
            // Falta un dato", and a "\r\n" pair would become " .".
            linea = text::Replace(text::Replace(linea, "\n", "."), "\r", " ");
            tipo = strTipoNormalizado(tipo);
            // The severity found through the given catalogue is compared with the words of the
            // list's own. An unknown word gives an empty TIPO, but the finding still gets its
            // item, so items and findings keep the same positions.
            if (tipo != strCodigoAVISO() && tipo != strCodigoGRAVE() && tipo != strCodigoMENSAJE())
                tipo.clear();
            auto item = platform::Collection::make();
            item->Add(tipo, "TIPO");
            item->Add(linea, "MENSAJE_COMPLETO");
            item->Add(desCampo, "DES_CAMPO");
            item->Add(desError, "DES_ERROR");
            listado->Add(item);
        }
        col = listado;
    });
    return col;
}

// Stops at the first match. A missing collection answers no, but a scan that fails answers yes, so
// a caller asking for grave findings does not take a failure for their absence.
bool clsListaErrores::booHayRegistros(const std::string& p_strTipo) const {
    if (!colErrores) return false;
    bool booHay = false;
    platform::Operation op("booHayRegistros");
    op.step([&] {
        const clsGestorErrores& cat = platform::required(objGestorErrores);
        for (const auto& v : *colErrores) {
            if (booDelTipo(cat, *registro(v), p_strTipo)) {
                booHay = true;
                return;
            }
        }
    });
    return booHay || !op.ok();
}

bool clsListaErrores::booHayErroresGraves() const { return booHayRegistros(strCodigoGRAVE()); }
bool clsListaErrores::booHayAvisos() const { return booHayRegistros(strCodigoAVISO()); }
bool clsListaErrores::booHayMensajes() const { return booHayRegistros(strCodigoMENSAJE()); }

void clsListaErrores::ObtenerPartesError(const clsGestorErrores& p_objGestorErrores,
                                         int32_t p_lngError, const std::string& p_strIdioma,
                                         std::string& p_strDescripcionCampo,
                                         std::string& p_strDescripcionError,
                                         std::string& p_strTipo) const {
    p_strDescripcionCampo.clear();
    p_strDescripcionError.clear();
    p_strTipo.clear();
    platform::silently([&] {
        // The count is 0 for a null collection, so the range test also guards the dereference.
        // With 4 findings, positions 1 to 4 pass, while 0, -1 and 5 leave the three texts as
        // cleared above.
        if (p_lngError >= 1 && p_lngError <= lngNumElementosRegistrados())
            registro(colErrores->Item(p_lngError))
                ->ObtenerPartesError(p_objGestorErrores, p_strIdioma, p_strDescripcionCampo,
                                     p_strDescripcionError, p_strTipo);
    });
}

int32_t clsListaErrores::lngNumElementosRegistrados() const {
    return colErrores ? colErrores->Count() : 0;
}

int32_t clsListaErrores::lngContar(const clsGestorErrores& p_objGesErr,
                                   const std::string& p_strTipo) const {
    int32_t n = 0;
    platform::silently([&] {
        for (const auto& v : platform::required(colErrores))
            if (booDelTipo(p_objGesErr, *registro(v), p_strTipo)) ++n;
    });
    return n;
}

// The given catalogue classifies the findings, whereas the word looked for comes from the list's
// own; both must use the same severity words for the counts to agree with the listings.
int32_t clsListaErrores::lngNumErroresGraves(const clsGestorErrores& p_objGesErr) const {
    return lngContar(p_objGesErr, strCodigoGRAVE());
}
int32_t clsListaErrores::lngNumAvisos(const clsGestorErrores& p_objGesErr) const {
    return lngContar(p_objGesErr, strCodigoAVISO());
}
int32_t clsListaErrores::lngNumMensajes(const clsGestorErrores& p_objGesErr) const {
    return lngContar(p_objGesErr, strCodigoMENSAJE());
}

std::string clsListaErrores::strCodigoGRAVE() const {
    return objGestorErrores ? objGestorErrores->strCodigoGRAVE() : std::string();
}
std::string clsListaErrores::strCodigoAVISO() const {
    return objGestorErrores ? objGestorErrores->strCodigoAVISO() : std::string();
}
std::string clsListaErrores::strCodigoMENSAJE() const {
    return objGestorErrores ? objGestorErrores->strCodigoMENSAJE() : std::string();
}

void clsListaErrores::GestionMensaje(const std::string& p_strIdioma, const std::string& p_strTitulo,
                                     bool& p_booHayErrorGrave, bool& p_booContinuar,
                                     bool& p_booEnfocar, std::string& p_strObjeto,
                                     std::string& p_strPropiedad) const {
    // The match is exact: "e" or "EUS" gives the Spanish question.
    const std::string strPregunta =
        p_strIdioma == "E" ? "Jarraitu nahi duzu?" : "¿Desea continuar?";
    // These values are the answer when there is neither a grave finding nor a warning; plain
    // messages do not open a dialogue. Clearing p_strPropiedad matters further down, where a
    // non-empty value is taken to mean that strMsgBox named a field to focus.
    p_booHayErrorGrave = false;
    p_booContinuar = true;
    p_booEnfocar = false;
    p_strObjeto.clear();
    p_strPropiedad.clear();
    platform::Operation op("GestionMensaje");
    op.step([&] {
        const clsGestorErrores& cat = platform::required(objGestorErrores);
        if (booHayErroresGraves()) {
            // Set before the finding is fetched: if the presence test said yes because its scan
            // failed and no finding can be picked, the caller is still told to stop.
            p_booHayErrorGrave = true;
            p_booContinuar = false;
            auto r = objPrimerError();
            if (!r) return;
            p_strObjeto = r->strObjeto;
            const std::string texto = r->strMsgBox(cat, p_strIdioma, p_strPropiedad);
            if (!p_strPropiedad.empty()) p_booEnfocar = true;
            ui::MsgBox(texto, ui::vbExclamation | ui::vbOKOnly, p_strTitulo);
            return;
        }
        if (!booHayAvisos()) return;
        auto r = objPrimerAviso();
        if (!r) return;
        // Object and field are filled whatever the answer; for a warning, p_booEnfocar is set
        // after a No and stays false when the user goes on.
        p_strObjeto = r->strObjeto;
        const std::string texto =
            r->strMsgBox(cat, p_strIdioma, p_strPropiedad) + "\r\n\r\n" + strPregunta;
        if (ui::MsgBox(texto, ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton1, p_strTitulo) ==
            ui::vbNo) {
            p_booContinuar = false;
            if (!p_strPropiedad.empty()) p_booEnfocar = true;
        }
    });
}

}  // namespace checks
}  // namespace korva

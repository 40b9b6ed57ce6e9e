/*
 * Validates the declarant and the declaration held in nested collections and returns the findings
 * in groups. booValidarModelo110 is the entry point: it checks the declarant and, only if that
 * passes, the declaration, each through colHallazgos, which gives the check a new error list and
 * copies the result into keyed collections. Values are read through the object catalogue and
 * compared with lookup lists, both handed over by booInicializar, which must run first; the error
 * catalogue and the messages have to be in place too. The larger checks answer false for a finding
 * and for a failed step alike.
 */
#include "checks/clsGesVal110.h"

#include "base/clsValBanco.h"
#include "base/clsValNIF.h"
#include "catalog/clsgestorObjetos.h"
#include "checks/clsDefError.h"
#include "checks/clsGestorErrores.h"
#include "checks/clsListaErrores.h"
#include "common/FCC.h"
#include "common/KVX_STR.h"
#include "platform/core/currency.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace checks {

namespace text = platform::text;
using platform::Currency;

namespace {

// Turns a null collection into a runtime error that the surrounding step or silent call can catch,
// where dereferencing the pointer would be undefined behaviour.
platform::Collection& lista(const platform::CollectionPtr& p) {
    if (!p) platform::raise(platform::err::ObjectVariableNotSet);
    return *p;
}

std::string campo(platform::Variant& item, const char* nombre) {
    return item.toCollection()->Item(nombre).toString();
}

// The description column of a language: "C" Spanish, "E" Basque; any other has none.
const char* columnaDescripcion(const std::string& p_strIdioma) {
    // Another language raises an error; porDescripcion calls this inside its silent block, so
    // there it becomes a plain false.
    if (p_strIdioma == "C") return "DES_CAS";
    if (p_strIdioma == "E") return "DES_EUS";
    platform::raise(platform::err::InvalidProcedureCall);
}

// The item of a lookup list stored under "K_" and its number: the provinces are reached by the
// keys "K_1" to "K_" and the number of items, so a key the list lacks is a failure.
platform::Variant& porClave(platform::Collection& p_lista, int32_t p_lngNumero) {
    return p_lista.Item("K_" + std::to_string(p_lngNumero));
}

// How a lookup by description reaches the i-th item: by its key "K_i", or by its place.
enum class Recorrido { PorClave, PorPosicion };

// Lookup by description: items 1 to the number of items, in the way given; the first whose
// description is exactly the text gives its code.
bool porDescripcion(const platform::CollectionPtr& p_col, const std::string& p_strDes,
                    bool& p_booCorrecta, const std::string& p_strIdioma, int32_t& p_lngCod,
                    Recorrido p_recorrido) {
    // p_booCorrecta tells whether the description was found, while the result also requires a code
    // other than zero: a match whose CODIGO is "0" sets the flag and still returns false. p_lngCod
    // is written only on a match, so the caller starts it at zero, as booValidarDeclarante does.
    p_booCorrecta = false;
    return platform::silently([&] {
               const char* columna = columnaDescripcion(p_strIdioma);
               platform::Collection& items = lista(p_col);
               for (int32_t i = 1; i <= items.Count(); ++i) {
                   platform::Variant& item =
                       p_recorrido == Recorrido::PorClave ? porClave(items, i) : items.Item(i);
                   if (campo(item, columna) == p_strDes) {
                       p_booCorrecta = true;
                       p_lngCod = platform::Variant(campo(item, "CODIGO")).toLong();
                       return;
                   }
               }
           }) &&
           p_lngCod != 0;
}

// Lookup by code: the first item whose code is exactly the text; nullptr when none.
platform::Variant* porCodigo(const platform::CollectionPtr& p_col, const std::string& p_strCod) {
    // The comparison is between texts, so "0641" does not match "641". The pointer refers to the
    // item inside the list and must not outlive it.
    for (auto& item : lista(p_col))
        if (campo(item, "CODIGO") == p_strCod) return &item;
    return nullptr;
}

// A value read through the catalogue into a variable that starts at zero: a box or property
// that cannot be read counts as empty, never as what an earlier read left.
int32_t lngValor(clsgestorObjetos& p_gesObj, const std::string& p_strObjeto,
                 const std::string& p_strPropiedad, platform::Collection& p_colDatos) {
    platform::Variant v{int32_t{0}};
    p_gesObj.RecuperarValor(p_strObjeto, p_strPropiedad, v, p_colDatos);
    return v.toLong();
}

Currency curValor(clsgestorObjetos& p_gesObj, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, platform::Collection& p_colDatos) {
    platform::Variant v{Currency{}};
    p_gesObj.RecuperarValor(p_strObjeto, p_strPropiedad, v, p_colDatos);
    return v.toCurrency();
}

// The widest amount of a box of n digits, two of them decimals: (10^n - 1) / 100. A length
// of no digits, or one whose nines do not fit an amount, has no bound.
Currency curLimite(int32_t p_lngNumero) {
    // A length of 5 gives 99999 / 100 = 999.99. The largest length accepted is 14, which gives
    // 999999999999.99; with 15 nines the amount type overflows before the division.
    if (p_lngNumero <= 0) platform::raise(platform::err::InvalidProcedureCall);
    if (p_lngNumero >= 15) platform::raise(platform::err::Overflow);
    const Currency nueves = Currency::parse(std::string(static_cast<size_t>(p_lngNumero), '9'));
    return Currency::fromDouble(nueves.toDouble() / 100);
}

// The plain decimal form of an amount with the system's decimal separator.
std::string strImporte(Currency p_curValor) {
    return text::Replace(p_curValor.toString(), ".", FCC::strSeparadorDecimal());
}

}  // namespace

clsGesVal110::clsGesVal110() : goGestorObjetos(std::make_shared<clsgestorObjetos>()) {}

clsGesVal110::~clsGesVal110() = default;

// The catalogue is tested before it is assigned, so a null argument leaves the present one in
// place and makes the result false. A null p_colListas is accepted here and fails only when
// colLista is asked for a list.
bool clsGesVal110::booInicializar(const std::shared_ptr<clsgestorObjetos>& p_GesObj,
                                  const std::string& p_strObjDeclarante,
                                  const std::string& p_strObjDeclaracion,
                                  const std::string& p_strObjTitulo,
                                  const platform::CollectionPtr& p_colListas) {
    platform::Operation op("Inicializar Gestor Validaciones");
    op.step([&] {
        if (!p_GesObj) platform::raise(platform::err::ObjectVariableNotSet);
        goGestorObjetos = p_GesObj;
    });
    op.step([&] { colListas = p_colListas; });
    op.step([&] {
        strOBJ_DECLARANTE = p_strObjDeclarante;
        strOBJ_DECLARACION = p_strObjDeclaracion;
        strOBJ_TITULO = p_strObjTitulo;
    });
    return op.ok();
}

// Reads from the declarant object whatever collection is passed, so it suits declarant data only;
// the checks that also serve the declaration use lngValor and curValor, which take the object
// name.
std::string clsGesVal110::strLeer(platform::Collection& p_colDatos,
                                  const std::string& p_strPropiedad) {
    platform::Variant v{std::string()};
    goGestorObjetos->RecuperarValor(strOBJ_DECLARANTE, p_strPropiedad, v, p_colDatos);
    return v.toString();
}

int32_t clsGesVal110::lngLeer(platform::Collection& p_colDatos, const std::string& p_strPropiedad) {
    platform::Variant v{int32_t{0}};
    goGestorObjetos->RecuperarValor(strOBJ_DECLARANTE, p_strPropiedad, v, p_colDatos);
    return v.toLong();
}

// Raises an error when the lists were not supplied, so it is called inside an operation step.
platform::CollectionPtr clsGesVal110::colLista(const std::string& p_strNombre) const {
    return lista(colListas).Item(p_strNombre).toCollection();
}

// Serves both the declarant and the declaration. It ends at the first missing property, in the
// order the catalogue lists them, so a call adds at most one finding with code 1 even when several
// properties are missing.
bool clsGesVal110::booValidarCamposObligatorios(const std::string& p_strObjeto,
                                                platform::Collection& p_colDatos,
                                                clsListaErrores& p_objListaErrores) {
    platform::Operation op("Campos obligatorios");
    bool booHallazgo = false;
    op.step([&] {
        platform::Collection propiedades;
        goGestorObjetos->ObtenerListaPropiedades(p_strObjeto, propiedades);
        for (auto& p : propiedades) {
            const std::string propiedad = p.toString();
            if (goGestorObjetos->booErrorDatoObligatorio(p_strObjeto, propiedad, p_colDatos)) {
                p_objListaErrores.booAgregarError(1, p_strObjeto, 0, propiedad);
                booHallazgo = true;
                // Leaves only the step, not the method; booHallazgo carries the outcome to the
                // final return.
                return;
            }
        }
    });
    return op.ok() && !booHallazgo;
}

// Compares each amount with the widest one its box can hold and stops at the first that exceeds
// it.
bool clsGesVal110::booValidarImportes(const std::string& p_strObjeto,
                                      platform::Collection& p_colDatos,
                                      clsListaErrores& p_objListaErrores) {
    platform::Operation op("Campos obligatorios");
    bool booHallazgo = false;
    op.step([&] {
        platform::Collection propiedades;
        goGestorObjetos->ObtenerListaPropiedades(p_strObjeto, propiedades);
        for (auto& p : propiedades) {
            const std::string propiedad = p.toString();
            // The length is asked for amounts alone, since curLimite raises an error for a length
            // of zero.
            if (goGestorObjetos->strTipoDato(p_strObjeto, propiedad) != "IMPORTE") continue;
            const Currency limite = curLimite(goGestorObjetos->lngNumero(p_strObjeto, propiedad));
            const Currency valor = curValor(*goGestorObjetos, p_strObjeto, propiedad, p_colDatos);
            // The bound itself is accepted and holds for both signs: with a length of 5, 999.99
            // and -999.99 pass, while 1000.00 and -1000.00 give code 18.
            if (valor > limite || valor < -limite) {
                p_objListaErrores.booAgregarError(18, p_strObjeto, 0, propiedad, strImporte(valor));
                booHallazgo = true;
                return;
            }
        }
    });
    return op.ok() && !booHallazgo;
}

bool clsGesVal110::booValidarDeclaracion(platform::Collection& p_colDatos,
                                         clsListaErrores& p_objListaErrores) {
    platform::Operation op("booValidarCabecera");
    bool booFallo = false;
    // The three checks share one signature, which lets them run from a list. A finding in one does
    // not keep the next from running, so one pass can report a missing property, a too wide amount
    // and row errors together.
    for (auto check : {&clsGesVal110::booValidarCamposObligatorios,
                       &clsGesVal110::booValidarImportes, &clsGesVal110::booValidarFilas}) {
        op.step([&] {
            if (!(this->*check)(strOBJ_DECLARACION, p_colDatos, p_objListaErrores)) booFallo = true;
        });
    }
    return op.ok() && !booFallo;
}

// Checks the rows of the declaration first and its totals afterwards. Unlike the two checks before
// it, it does not stop at the first finding, so one row can add several.
bool clsGesVal110::booValidarFilas(const std::string& p_strObjeto, platform::Collection& p_colDatos,
                                   clsListaErrores& p_objListaErrores) {
    platform::Operation op("Validar Filas");
    bool booHallazgo = false;
    bool booDatos = false;
    const Currency cero;
    auto hallazgo = [&](int32_t codigo, const std::string& campo) {
        p_objListaErrores.booAgregarError(codigo, p_strObjeto, 0, campo);
        booHallazgo = true;
    };
    auto importe = [&](const std::string& propiedad) {
        return curValor(*goGestorObjetos, p_strObjeto, propiedad, p_colDatos);
    };
    // The four rules of a row, each on its own and in this order.
    auto reglas = [&](const std::string& strNum, const std::string& strCant,
                      const std::string& strRet) {
        const int32_t perceptores = lngValor(*goGestorObjetos, p_strObjeto, strNum, p_colDatos);
        const Currency cantidad = importe(strCant);
        const Currency retencion = importe(strRet);
        // Remembers that some row holds data; the test for an empty declaration after the rows
        // depends on it.
        if (perceptores != 0 || cantidad != cero || retencion != cero) booDatos = true;
        // The rules can overlap. With no recipients, no amount and a withholding of 50, both 103
        // and 105 are reported, as 50 is not less than 0. With 2 recipients, an amount of 1000 and
        // a withholding of 150 there is no finding; a withholding of 1000 gives 105.
        if (cantidad == cero && perceptores > 0) hallazgo(101, strCant);
        if (cantidad > cero && perceptores == 0) hallazgo(102, strNum);
        if (cantidad == cero && perceptores == 0 && retencion > cero) hallazgo(103, strNum);
        if (retencion >= cantidad && retencion > cero) hallazgo(105, strRet);
    };
    // Gives the property name behind a box number, so the rows need no list of names of their own.
    auto casilla = [&](int32_t partida) {
        std::string objeto;
        std::string propiedad;
        goGestorObjetos->booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad);
        return propiedad;
    };
    // The boxes are numbered down the columns, eleven to a column: row 1 takes boxes 1, 12 and 23,
    // and row 11 takes 11, 22 and 33.
    for (int32_t r = 1; r <= 11; ++r)
        op.step([&] { reglas(casilla(r), casilla(11 + r), casilla(22 + r)); });
    // This row is reached by its property names and not by box numbers, but follows the same
    // rules.
    op.step([&] { reglas("RENDIM_ACT_NUM", "RENDIM_ACT_CANT", "RENDIM_ACT_RET"); });
    // Must come after the rows, because they set booDatos. A declaration whose rows are all zero
    // gets code 100, placed on one fixed field.
    op.step([&] {
        if (!booDatos) hallazgo(100, "RENDIM_PROC_NUM");
    });
    op.step([&] {
        if (importe("DEUDA_TRIB") < cero) hallazgo(106, "RETENCIONES");
    });
    op.step([&] {
        const Currency total = importe("TOTAL_RET");
        const Currency recargo = importe("RECARGO");
        // A surcharge of zero counts as none declared, so the minimum does not apply.
        if (recargo == cero) return;
        // The minimum is five per cent of the total, rounded to cents before comparing: a total of
        // 1234.56 gives 61.728, rounded to 61.73, so 61.72 gets code 104 and 61.73 passes.
        const Currency minimo =
            FCC::curRedondear(Currency::fromDouble(total.toDouble() / 100 * 5), 2);
        if (recargo < minimo) hallazgo(104, "RECARGO");
    });
    return op.ok() && !booHallazgo;
}

// Runs one check on a list of its own, so the findings of different groups do not mix. p_booFallo
// is set on failure and never cleared, which lets the caller pass the same flag to several calls.
// Without an error catalogue it raises an error for the calling step to catch.
platform::CollectionPtr clsGesVal110::colHallazgos(
    const std::function<bool(clsListaErrores&)>& p_fnCheck, bool& p_booFallo) {
    if (!goGestorErrores) platform::raise(platform::err::ObjectVariableNotSet);
    auto lista = goGestorErrores->objCrearListaErrores();
    if (!lista) platform::raise(platform::err::ObjectVariableNotSet);
    if (!p_fnCheck(*lista)) p_booFallo = true;
    auto hallazgos = platform::Collection::make();
    for (auto& v : *lista->colErrores) {
        auto reg = v.as<clsRegError>();
        std::string tipo;
        // The list holds codes, not severities, so the word is fetched from the error definition
        // and normalised, ready for direct comparison.
        platform::silently([&] {
            tipo = strTipoNormalizado(goGestorErrores->objDefError(reg->lngCodigo)->strTipo);
        });
        voidAñadirError(reg->lngCodigo, reg->strObjeto, tipo, *hallazgos, reg->objCampo->strNombre,
                        reg->objCampoAdicional->strNombre);
    }
    return hallazgos;
}

// Replaces p_colErrores with a new collection and fills it in order: title, declarant and, if
// reached, declaration, each keyed by its object name. A group has three items by place: a
// heading, a second text and the collection of findings. The texts come from strMensaje and use
// the numbers 1, 2, 3 and 5.
bool clsGesVal110::booValidarModelo110(platform::Collection& p_colDatos,
                                       platform::CollectionPtr& p_colErrores,
                                       const std::string& /*p_strIdioma*/) {
    platform::Operation op("booValidarModelo110");
    bool booFallo = false;
    p_colErrores = platform::Collection::make();
    auto objeto = [&](const std::string& nombre) -> platform::Collection& {
        return lista(p_colDatos.Item(nombre).toCollection());
    };
    auto nombreDeclarante = [&] { return objeto(strOBJ_DECLARANTE).Item("NOMBRE").toString(); };
    op.step([&] {
        auto grupo = platform::Collection::make();
        grupo->Add(strMensaje(1) + "110");
        grupo->Add(strMensaje(2) + nombreDeclarante());
        // The title has no findings of its own, but booExistenErrores reads the third item of each
        // group, so an empty collection takes the place.
        grupo->Add(platform::Collection::make());
        p_colErrores->Add(grupo, strOBJ_TITULO);
    });
    op.step([&] {
        auto grupo = platform::Collection::make();
        grupo->Add(strMensaje(3));
        grupo->Add(nombreDeclarante());
        platform::Collection& declarante = objeto(strOBJ_DECLARANTE);
        grupo->Add(colHallazgos(
            [&](clsListaErrores& l) { return booValidarDeclarante(declarante, l); }, booFallo));
        // Added last, so a step that fails earlier leaves no half-built group behind.
        p_colErrores->Add(grupo, strOBJ_DECLARANTE);
    });
    // The declaration is not checked while the declarant has findings; its group is then absent
    // from the result, not empty.
    if (op.ok() && !booFallo) {
        op.step([&] {
            auto grupo = platform::Collection::make();
            grupo->Add(strMensaje(5));
            grupo->Add(std::string());
            platform::Collection& declaracion = objeto(strOBJ_DECLARACION);
            grupo->Add(colHallazgos(
                [&](clsListaErrores& l) { return booValidarDeclaracion(declaracion, l); },
                booFallo));
            p_colErrores->Add(grupo, strOBJ_DECLARACION);
        });
    }
    return op.ok() && !booFallo;
}

// Expects the groups built by booValidarModelo110 and stops at the first whose third item holds a
// finding. A null collection also answers true, because the step fails.
bool clsGesVal110::booExistenErrores(const platform::CollectionPtr& p_colErrores) {
    platform::Operation op("Existen Errores");
    bool booHay = false;
    op.step([&] {
        for (auto& grupo : lista(p_colErrores)) {
            if (lista(lista(grupo.toCollection()).Item(3).toCollection()).Count() > 0) {
                booHay = true;
                return;
            }
        }
    });
    // A group that cannot be counted is taken as one with findings.
    return booHay || !op.ok();
}

// strMensaje looks for "K_" and the number, so message 3 has to be added under the key "K_3". A
// key already in use makes the addition fail, so call VaciarMsg before loading another set.
void clsGesVal110::AgregarMsg(const std::string& p_strValor, const std::string& p_strKey) {
    platform::Operation op("Agregar mensaje al Gestor de Validaciones");
    op.step([&] { colMensajes->Add(p_strValor, p_strKey); });
}

void clsGesVal110::VaciarMsg() {
    platform::Operation op("Vaciar los mensajes del Gestor de Validaciones");
    op.step([&] {
        while (colMensajes->Count() > 0) colMensajes->Remove(1);
    });
}

// A message that was not loaded gives an empty text without any notice, so a heading built from it
// is just shorter.
std::string clsGesVal110::strMensaje(int32_t p_lngNumero) const {
    std::string texto;
    platform::silently(
        [&] { texto = colMensajes->Item("K_" + std::to_string(p_lngNumero)).toString(); });
    return texto;
}

// Stores one finding as a keyed collection. The type is the fourth item added from the caller's
// view but the fifth in the collection, so read it by the key TIP and not by parameter order.
void clsGesVal110::voidAñadirError(int32_t p_lngCodigo, const std::string& p_strObjeto,
                                   const std::string& p_strTipo,
                                   platform::Collection& p_colHallazgos,
                                   const std::string& p_strCampo,
                                   const std::string& p_strCampoAdicional) {
    platform::Operation op("voidAñadirError");
    op.step([&] {
        auto item = platform::Collection::make();
        item->Add(p_lngCodigo, "COD");
        item->Add(p_strObjeto, "OBJ");
        item->Add(p_strCampo, "CMP1");
        item->Add(p_strCampoAdicional, "CMP2");
        item->Add(p_strTipo, "TIP");
        p_colHallazgos.Add(item);
    });
}

// Runs the declarant's checks in separate steps and gathers their findings in one list. The order
// matters in one place: the identification step sets booPJ and booExtranjero, which the name step
// needs.
bool clsGesVal110::booValidarDeclarante(platform::Collection& p_colDatos,
                                        clsListaErrores& p_objListaErrores) {
    platform::Operation op("booValidarDeclarante");
    bool booFallo = false;
    auto hallazgo = [&](int32_t codigo, const std::string& campo, const std::string& valor) {
        p_objListaErrores.booAgregarError(codigo, strOBJ_DECLARANTE, 0, campo, valor);
        booFallo = true;
    };
    auto blanco = [](const std::string& s) { return text::Trim(s).empty(); };
    bool booPJ = false;
    bool booExtranjero = false;

    op.step([&] {
        // This check adds its own finding, so only the flag is set here; calling hallazgo as well
        // would report it twice.
        if (!booValidarCamposObligatorios(strOBJ_DECLARANTE, p_colDatos, p_objListaErrores))
            booFallo = true;
    });
    op.step([&] {
        const std::string nif = strLeer(p_colDatos, "NIF");
        clsValNIF val;
        val.strValor(nif);
        // With a wrong number booPJ stays false, so a one-word name is then reported too.
        if (!val.booVal_Correcto())
            hallazgo(7, "NIF", nif);
        else
            booPJ = val.booPJ();
        booExtranjero = val.booPFExtranjeroConNie() || val.booPFExtranjeroConNieNoResidente() ||
                        val.booPFExtranjeroSinNie();
    });
    // Counts the words of the name. None is always a finding, one is enough only with booPJ, and
    // two need booPJ or booExtranjero; "GARCIA LOPEZ JUAN" has three and passes for everyone.
    op.step([&] {
        const std::string nombre = strLeer(p_colDatos, "NOMBRE");
        platform::Collection palabras;
        KVX_STR::DescomponerCadena(nombre, " ", palabras, 0, true, false);
        const int32_t n = palabras.Count();
        if (n == 0 || (n == 1 && !booPJ) || (n == 2 && !booPJ && !booExtranjero))
            hallazgo(3, "NOMBRE", nombre);
    });
    // The address is optional as a whole: with all ten parts blank nothing is asked. Once one is
    // filled, five are required and each blank one gets its own code 2, so a declarant with only
    // PISO filled gets five findings.
    op.step([&] {
        bool booAlguno = false;
        for (const char* p : {"CALLE", "SIGLAS", "PORTAL", "LETRA", "ESCALERA", "PISO", "MANO",
                              "PROVINCIA", "CP", "MUNICIPIO"})
            booAlguno = booAlguno || !blanco(strLeer(p_colDatos, p));
        if (!booAlguno) return;
        for (const char* p : {"SIGLAS", "CALLE", "PROVINCIA", "MUNICIPIO", "CP"}) {
            const std::string v = strLeer(p_colDatos, p);
            if (blanco(v)) hallazgo(2, p, v);
        }
    });
    op.step([&] {
        const std::string provincia = strLeer(p_colDatos, "PROVINCIA");
        if (blanco(provincia)) return;
        bool booCorrecta = false;
        int32_t codigo = 0;
        if (!booValidarProvincia(colLista("PROVINCIAS"), provincia, booCorrecta, strIdioma,
                                 codigo)) {
            hallazgo(13, "PROVINCIA", provincia);
            // Without a recognised province there is no code to compare, so 14 is not added on top
            // of 13.
            return;
        }
        const int32_t proCod = lngLeer(p_colDatos, "PRO_COD");
        // The stored code must agree with the name: if the list gives 48 and PRO_COD holds 1, code
        // 14 is reported with the value 1. An unreadable PRO_COD counts as 0 and is reported as
        // well.
        if (codigo != proCod) hallazgo(14, "PRO_COD", std::to_string(proCod));
    });
    op.step([&] {
        const std::string cp = text::Trim(strLeer(p_colDatos, "CP"));
        // booValidarCodigoPostal records code 19 itself, so only the flag is set.
        if (!cp.empty() && !booValidarCodigoPostal(cp, colLista("PROVINCIAS"), p_objListaErrores))
            booFallo = true;
    });
    op.step([&] {
        const std::string siglas = text::Trim(strLeer(p_colDatos, "SIGLAS"));
        if (!siglas.empty() && !booValidarSiglas(colLista("SIGLAS"), siglas))
            hallazgo(15, "SIGLAS", siglas);
    });
    // The section decides how the heading is checked: "0" demands exactly "00000", while "1", "2"
    // and "3" each have their own list, so section "1" with "641" is looked up in
    // LISTA_EPIGRAFES_1. Other sections found in the list put no condition on the heading.
    op.step([&] {
        const std::string seccion = strLeer(p_colDatos, "ACT_CLA");
        const std::string epigrafe = strLeer(p_colDatos, "ACT_EPI");
        bool booCorrecta = false;
        std::string codigo;
        if (!booValidarSeccion(colLista("SECCIONES"), seccion, booCorrecta, strIdioma, codigo)) {
            hallazgo(16, "ACT_CLA", seccion);
            return;
        }
        if (seccion == "0") {
            if (epigrafe != "00000") hallazgo(17, "ACT_EPI", epigrafe);
        } else if (seccion == "1" || seccion == "2" || seccion == "3") {
            int32_t lngEpigrafe = 0;
            if (!booValidarEpigrafe(colLista("LISTA_EPIGRAFES_" + seccion), epigrafe, booCorrecta,
                                    strIdioma, lngEpigrafe))
                hallazgo(17, "ACT_EPI", epigrafe);
        }
    });
    // The bank account is optional too, but one filled part is enough to have all four validated
    // together.
    op.step([&] {
        const char* kPartes[] = {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"};
        std::string valores[4];
        bool booAlguno = false;
        for (int i = 0; i < 4; ++i) {
            valores[i] = strLeer(p_colDatos, kPartes[i]);
            booAlguno = booAlguno || !blanco(valores[i]);
        }
        if (!booAlguno) return;
        clsValBanco banco;
        banco.strEntidad(valores[0]);
        banco.strSucursal(valores[1]);
        banco.strDC(valores[2]);
        banco.strCuenta(valores[3]);
        if (banco.booValidar()) return;
        // Picks the field to blame: the first part that is blank or has a character other than a
        // digit, otherwise DC. With "1234", "12A4" and the rest in digits, the finding goes to
        // SUCURSAL.
        std::string campoBanco = "DC";
        for (int i = 0; i < 4; ++i) {
            // The blank test is needed because booSoloNumeros answers true for an empty text.
            if (blanco(valores[i]) || !booSoloNumeros(valores[i])) {
                campoBanco = kPartes[i];
                break;
            }
        }
        hallazgo(9, campoBanco, "");
    });
    return op.ok() && !booFallo;
}

bool clsGesVal110::booSoloNumeros(const std::string& p_strCadena) {
    for (char c : p_strCadena)
        if (c < '0' || c > '9') return false;
    return true;
}

bool clsGesVal110::booValidarCodigoPostal(const std::string& p_strCod,
                                          const platform::CollectionPtr& p_colListas,
                                          clsListaErrores& p_objListaErrores) {
    platform::Operation op("Validar Código Postal");
    bool booAceptado = false;
    op.step([&] {
        // Returning early leaves booAceptado false, so a short code ends in the same finding 19 as
        // an unknown prefix.
        if (text::Len(text::Trim(p_strCod)) < 5) return;
        const std::string prefijo = text::Left(p_strCod, 2);
        // The province whose code the postal code starts with, the provinces taken by their
        // keys.
        platform::Collection& provincias = lista(p_colListas);
        for (int32_t i = 1; i <= provincias.Count(); ++i) {
            std::string codigo = campo(porClave(provincias, i), "CODIGO");
            // Codes of one digit are padded to match the two characters of the prefix: province
            // "1" becomes "01" and accepts "01005".
            if (text::Len(codigo) == 1) codigo = "0" + codigo;
            if (codigo == prefijo) {
                booAceptado = true;
                return;
            }
        }
    });
    if (!booAceptado) p_objListaErrores.booAgregarError(19, strOBJ_DECLARANTE, 0, "CP", p_strCod);
    return booAceptado;
}

// Looks the abbreviation up by its key, not by its text, and also requires a Spanish description
// whatever the current language is. The caller trims the value, since blanks would become part of
// the key.
bool clsGesVal110::booValidarSiglas(const platform::CollectionPtr& p_colSiglas,
                                    const std::string& p_strCod) {
    bool booValida = false;
    platform::silently([&] {
        platform::Variant* item = lista(p_colSiglas).Find("K_" + p_strCod);
        booValida = item && !campo(*item, "DES_CAS").empty();
    });
    return booValida;
}

bool clsGesVal110::booValidarProvincia(const platform::CollectionPtr& p_colProvincias,
                                       const std::string& p_strProv, bool& p_booCorrecta,
                                       const std::string& p_strIdioma, int32_t& p_lngCod) {
    // A province stored in the other language of the catalogue is the same province: the
    // description is looked up in the language's column first, then in the other one.
    const bool ok = porDescripcion(p_colProvincias, p_strProv, p_booCorrecta, p_strIdioma, p_lngCod,
                                   Recorrido::PorClave);
    // Ends here on a match, even if its code was zero, or when the language is neither of the two
    // and so has no counterpart to try.
    if (p_booCorrecta || (p_strIdioma != "C" && p_strIdioma != "E")) return ok;
    return porDescripcion(p_colProvincias, p_strProv, p_booCorrecta, p_strIdioma == "C" ? "E" : "C",
                          p_lngCod, Recorrido::PorClave);
}

bool clsGesVal110::booValidarMunicipio(const platform::CollectionPtr& p_colMunicipio,
                                       const std::string& p_strMunicipio, bool& p_booCorrecta,
                                       const std::string& p_strIdioma, int32_t& p_lngCod) {
    // Goes by place and not by key, so this list need not have keys running from "K_1".
    return porDescripcion(p_colMunicipio, p_strMunicipio, p_booCorrecta, p_strIdioma, p_lngCod,
                          Recorrido::PorPosicion);
}

// Matches the code as text and returns it as a number. Both outputs are reset first, so nothing
// from an earlier call survives a miss.
bool clsGesVal110::booValidarEpigrafe(const platform::CollectionPtr& p_colEpigrafes,
                                      const std::string& p_strEpigrafe, bool& p_booCorrecta,
                                      const std::string& /*p_strIdioma*/, int32_t& p_lngCod) {
    p_booCorrecta = false;
    p_lngCod = 0;
    return platform::silently([&] {
               if (platform::Variant* item = porCodigo(p_colEpigrafes, p_strEpigrafe)) {
                   p_booCorrecta = true;
                   p_lngCod = platform::Variant(campo(*item, "CODIGO")).toLong();
               }
           }) &&
           p_lngCod != 0;
}

// Returns the code as text and tests it for being empty, not for being zero, because "0" is a
// valid section that the heading rule relies on.
bool clsGesVal110::booValidarSeccion(const platform::CollectionPtr& p_colSecciones,
                                     const std::string& p_strSeccion, bool& p_booCorrecta,
                                     const std::string& /*p_strIdioma*/, std::string& p_strCod) {
    p_booCorrecta = false;
    p_strCod.clear();
    return platform::silently([&] {
               if (platform::Variant* item = porCodigo(p_colSecciones, p_strSeccion)) {
                   p_booCorrecta = true;
                   p_strCod = campo(*item, "CODIGO");
               }
           }) &&
           !p_strCod.empty();
}

}  // namespace checks
}  // namespace korva

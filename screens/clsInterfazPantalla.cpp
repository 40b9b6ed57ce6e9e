/*
 * Moves values between the controls of one screen and the objects in memory, following the binding
 * rows that the screen manager loaded into Controles. The public transfers all go through
 * Transferencia, which takes the bindings in order, completes each one's format from the catalog
 * and then sets up, reads or fills a control, or adds to a grid row or list. A failure stays with
 * its binding: the others still run, and the result only tells whether any failed. GestorPantallas
 * must be set before a transfer, since named formats are copied through it. booObtenerControl uses
 * the same rows, found by key instead of by position.
 */
#include "screens/clsInterfazPantalla.h"

#include "catalog/clsgestorObjetos.h"
#include "common/FCC_PAN.h"
#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"
#include "platform/ui/operation.h"
#include "screens/B_Controles.h"
#include "screens/clsFormato.h"
#include "screens/clsGestorPantallas.h"

namespace korva {
inline namespace screens {

namespace {

// One binding row read by position.
struct Enlace {
    std::string strObjeto, strPropiedad, strControl, strTipoControl, strFormato, strAlineacion;
    int32_t lngIndice = 0;

    // Positions start at 1 and follow the column order of INTERFACES_PAN, whose first column, the
    // screen, is not needed here. The index is stored as text, such as '-1'. Reordering the
    // columns would silently mix up these fields.
    explicit Enlace(platform::Collection& p_Fila)
        : strObjeto(p_Fila.Item(2).toString()),
          strPropiedad(p_Fila.Item(3).toString()),
          strControl(p_Fila.Item(4).toString()),
          strTipoControl(p_Fila.Item(6).toString()),
          strFormato(p_Fila.Item(7).toString()),
          strAlineacion(p_Fila.Item(8).toString()),
          lngIndice(platform::toLong(platform::Val(p_Fila.Item(5).toString()))) {}
};

// The binding's working format: the named format completed from the catalog, or the
// catalog's length and decimals when the binding names none.
void FormatoEfectivo(clsGestorPantallas& p_Gestor, clsgestorObjetos& p_Objetos,
                     const Enlace& p_Enlace, clsFormato& p_Fto) {
    const int32_t lngNumero = p_Objetos.lngNumero(p_Enlace.strObjeto, p_Enlace.strPropiedad);
    const int32_t intDecimales = p_Objetos.intDecimales(p_Enlace.strObjeto, p_Enlace.strPropiedad);
    // Without a named format only these two fields are set; the others, the digit limit included,
    // keep the values of a new clsFormato.
    if (p_Enlace.strFormato.empty()) {
        p_Fto.lngLongitud = lngNumero;
        p_Fto.lngDecimales = intDecimales;
        return;
    }
    p_Gestor.CopiarFormato(p_Enlace.strFormato, p_Fto);
    // Zero in the format means that the catalog decides. Decimals must be filled before the
    // length, which depends on them: a NUMERO format without a length, with 6 from the catalog,
    // gets 7 when it has 2 decimals and 6 when it has none.
    if (p_Fto.lngDecimales == 0) p_Fto.lngDecimales = intDecimales;
    if (p_Fto.lngLongitud == 0)
        p_Fto.lngLongitud =
            lngNumero + (p_Fto.strFormatoGenerico == "NUMERO" && p_Fto.lngDecimales >= 1 ? 1 : 0);
    const bool booNumerico =
        p_Fto.strFormatoGenerico == "NUMERO" || p_Fto.strFormatoGenerico == "IMPORTE";
    // CopiarFormato leaves this field alone, so it is set here. It takes the catalog's number even
    // when the format has its own length: 13 digits in an IMPORTE box of 21 characters.
    p_Fto.lngNumeroMaximoDigitos = booNumerico ? lngNumero : 0;
}

// An object that is not in p_Valores raises an error, so this is called only inside a step. The
// collection is not copied: what is stored through the reference changes the caller's instance.
platform::Collection& Instancia(platform::Collection& p_Valores, const std::string& p_strObjeto) {
    return *p_Valores.Item(p_strObjeto).toCollection();
}

}  // namespace

// p_intModo decides which arguments are used. PAN_INI needs no p_Valores, and the grid and list
// modes need no form, so their callers pass null there. p_strFila is emptied in every mode but
// filled only for MEM_GRID.
bool clsInterfazPantalla::Transferencia(platform::ui::Form* p_Form, platform::Collection* p_Valores,
                                        clsgestorObjetos& p_GestorObjetos, int16_t p_intModo,
                                        std::string& p_strFila, const std::string& p_strIdioma,
                                        platform::Collection* p_colLista) {
    p_strFila.clear();
    bool booFalloTransferencia = false;
    for (int32_t i = 1; i <= Controles->Count(); ++i) {
        std::string strValor;
        bool booFallo = false;
        // Runs one step of the current binding under its own operation, so an error shows a
        // "Transferencia" box and marks this binding alone. Once it is marked, its later steps are
        // skipped.
        auto paso = [&](auto&& f) {
            if (booFallo) return;
            platform::Operation pasoOp("Transferencia");
            pasoOp.step(f);
            if (!pasoOp.ok()) booFallo = true;
        };
        // Stays null when the row cannot be read, so it may be used only after checking booFallo.
        // The format is new for each binding, so nothing carries over from the one before.
        std::unique_ptr<Enlace> enlace;
        clsFormato fto;
        paso([&] {
            enlace = std::make_unique<Enlace>(*Controles->Item(i).toCollection());
            FormatoEfectivo(*GestorPantallas, p_GestorObjetos, *enlace, fto);
        });
        platform::ui::Control* control = nullptr;
        // Only the modes that work on a form look for a control. The grid and list modes must keep
        // values above PAN_MEM, or this would dereference their null form. booAsignarControl
        // reports a missing control itself, so no step is wrapped around it.
        if (!booFallo && p_intModo <= PAN_MEM &&
            !B_Controles::booAsignarControl(*p_Form, enlace->strControl, enlace->lngIndice,
                                            enlace->strTipoControl, control))
            booFallo = true;
        if (!booFallo) {
            const Enlace& e = *enlace;
            switch (p_intModo) {
                case PAN_INI:
                    paso([&] {
                        B_Controles::InicializarControl(
                            *control, e.strTipoControl, e.strAlineacion, fto.strFormatoGenerico,
                            fto.booSigno, fto.booMayusculas, fto.lngLongitud,
                            p_GestorObjetos.strDescripcion(e.strObjeto, e.strPropiedad,
                                                           p_strIdioma),
                            fto.lngDecimales, fto.lngNumeroMaximoDigitos, fto.booCualquierCaracter,
                            fto.booAlfabeticos, fto.booDigitos, fto.booEspacios,
                            fto.strOtrosCaracteres, fto.strProhibidos);
                    });
                    break;
                case PAN_MEM:
                    paso([&] {
                        B_Controles::RecuperarValorControl(*control, e.strTipoControl, strValor);
                        const std::string strTipoMemoria =
                            p_GestorObjetos.strTipoMemoria(e.strObjeto, e.strPropiedad);
                        // The catalog's memory type decides what the text becomes. Permission for
                        // a sign is passed as -1 or 0; with 0, "-12.5" in an amount is stored as
                        // zero.
                        const platform::Variant varValor = FCC::varPAN_MEM(
                            strValor, strTipoMemoria, fto.lngLongitud, fto.lngDecimales,
                            fto.strFormatoGenerico, fto.booPuntoComa,
                            platform::Currency::fromLong(fto.booSigno ? -1 : 0));
                        // A value the catalog refuses is not stored: the transfer failed.
                        if (!p_GestorObjetos.AsignarValor(e.strObjeto, e.strPropiedad, varValor,
                                                          Instancia(*p_Valores, e.strObjeto)))
                            booFallo = true;
                    });
                    break;
                // Serves MEM_PAN and both list modes: the value is read and formatted alike, and
                // only its destination differs.
                default:
                    paso([&] {
                        const platform::Variant varValor =
                            Instancia(*p_Valores, e.strObjeto).Item(e.strPropiedad);
                        strValor = FCC::strMEM_PAN(
                            varValor, fto.lngLongitud, fto.lngDecimales, fto.booMostrarCero,
                            fto.strFormatoGenerico == "CODIGO", fto.booSeparadoresMiles,
                            fto.strFormatoGenerico, fto.booCerosIZQ, fto.booCerosDER);
                    });
                    if (p_intModo == MEM_GRID) {
                        // A value that fails in the step above still adds an empty field, so later
                        // columns keep their place. The tab goes before every field but the first.
                        p_strFila += (i > 1 ? "\t" : "") + (booFallo ? std::string() : strValor);
                    } else if (p_intModo == MEM_LIST_) {
                        if (p_colLista) p_colLista->Add(booFallo ? std::string() : strValor);
                    } else if (!booFallo) {
                        paso([&] {
                            B_Controles::AsignarValorControl(*control, e.strTipoControl, strValor);
                        });
                    }
                    break;
            }
        }
        if (booFallo) booFalloTransferencia = true;
    }
    return !booFalloTransferencia;
}

// The row is returned even when values failed, and the result is dropped, so the caller cannot
// tell a failed field from an empty one. The manager argument is unused; formats come through the
// GestorPantallas member.
std::string clsInterfazPantalla::strMEM_GRID(platform::Collection& p_Valores,
                                             clsgestorObjetos& p_GestorObjetos, clsGestorPantallas*,
                                             const std::string& p_strIdioma) {
    std::string strFila;
    platform::silently([&] {
        Transferencia(nullptr, &p_Valores, p_GestorObjetos, MEM_GRID, strFila, p_strIdioma,
                      nullptr);
    });
    return strFila;
}

// Adds to p_colValoresListado without emptying it first, so the caller passes a new collection for
// each line. strFila is needed only for the call and stays empty.
void clsInterfazPantalla::MEM_LIST(platform::Collection& p_Valores,
                                   clsgestorObjetos& p_GestorObjetos, clsGestorPantallas*,
                                   const std::string& p_strIdioma,
                                   platform::Collection& p_colValoresListado) {
    std::string strFila;
    platform::silently([&] {
        Transferencia(nullptr, &p_Valores, p_GestorObjetos, MEM_LIST_, strFila, p_strIdioma,
                      &p_colValoresListado);
    });
}

bool clsInterfazPantalla::booPAN_INI(platform::ui::Form& p_Form, clsgestorObjetos& p_GestorObjetos,
                                     const std::string& p_strIdioma) {
    std::string strFila;
    return Transferencia(&p_Form, nullptr, p_GestorObjetos, PAN_INI, strFila, p_strIdioma, nullptr);
}

bool clsInterfazPantalla::booMEM_PAN(platform::ui::Form& p_Form, platform::Collection& p_Valores,
                                     clsgestorObjetos& p_GestorObjetos,
                                     const std::string& p_strIdioma) {
    std::string strFila;
    return Transferencia(&p_Form, &p_Valores, p_GestorObjetos, MEM_PAN, strFila, p_strIdioma,
                         nullptr);
}

// False does not mean that nothing was stored: bindings that succeeded have already changed
// p_Valores, and nothing is rolled back.
bool clsInterfazPantalla::booPAN_MEM(platform::ui::Form& p_Form, platform::Collection& p_Valores,
                                     clsgestorObjetos& p_GestorObjetos,
                                     const std::string& p_strIdioma) {
    std::string strFila;
    return Transferencia(&p_Form, &p_Valores, p_GestorObjetos, PAN_MEM, strFila, p_strIdioma,
                         nullptr);
}

// The names are turned into the binding's key, so case and outer spaces do not matter. When the
// binding is not found, p_Control is left untouched and the caller must clear it. A binding whose
// control is not on the form fails later, in booAsignarControl, with that function's own box.
bool clsInterfazPantalla::booObtenerControl(platform::ui::Form& p_Form,
                                            const std::string& p_strObjeto,
                                            const std::string& p_strPropiedad,
                                            platform::ui::Control*& p_Control) {
    platform::Operation op("Obtener Control");
    std::unique_ptr<Enlace> enlace;
    op.step([&] {
        enlace = std::make_unique<Enlace>(
            *Controles->Item(clsGestorPantallas::strClaveCampoInterfaz(p_strObjeto, p_strPropiedad))
                 .toCollection());
    });
    if (!op.ok() || !enlace) return false;
    return B_Controles::booAsignarControl(p_Form, enlace->strControl, enlace->lngIndice,
                                          enlace->strTipoControl, p_Control);
}

}  // namespace screens
}  // namespace korva

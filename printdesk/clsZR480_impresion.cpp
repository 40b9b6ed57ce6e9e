// clsZR480: the printing of a return: the administration set, the interested party's copies
// and the optional preview, through the print engine's print files.
#include "catalog/clsgestorObjetos.h"
#include "common/KVX_FIC.h"
#include "notices/clsGestorProgreso.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsGestorParametros.h"
#include "printdesk/clsZR480.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/clsPaginaImpresion.h"

namespace korva {
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Variant;

namespace {

const char* const kTitulo = "Imprimir Declaración";

std::string modeloDe(korva::clsgestorObjetos& go, Collection& p_colValores) {
    auto otros = p_colValores.Item("OTROS").toCollection();
    Variant modelo = std::string();
    go.RecuperarValor("OTROS", "MODELO", modelo, *otros);
    return text::Trim(modelo.toString());
}

// Deletes the return's barcode bitmap and forgets its name: the pages written after this
// carry no barcode.
void quitarCodigoBarras(korva::clsgestorObjetos& go, Collection& p_colValores) {
    auto otros = p_colValores.Item("OTROS").toCollection();
    Variant bitmap = std::string();
    go.RecuperarValor("OTROS", "PDF_BMP_01", bitmap, *otros);
    const std::string fichero = text::Trim(bitmap.toString());
    if (fichero.empty()) return;
    platform::silently([&] { platform::fs::Kill(fichero); });
    go.AsignarValor("OTROS", "PDF_BMP_01", Variant(std::string()), *otros);
}

// Whether a flag parameter says "X".
bool booMarcado(const std::string& p_strValor) {
    return text::UCase(text::Trim(p_strValor)) == "X";
}

// The preview of a set's print file: whether the user asked for printing in it.
bool booPrevisualizar(ClsProcesadorImpresion& p_objProcImp, const std::string& p_strReferencia,
                      const std::string& p_strIdioma, const std::string& p_strImpresora) {
    bool solicitada = false;
    p_objProcImp.Preview_ModoDeclaracion(p_strReferencia, p_strIdioma, p_strImpresora, solicitada);
    return solicitada;
}

// Sends a set's print file to the printer p_lngVeces times; the copies after a failed one are
// still sent.
bool booEnviarImpresora(ClsProcesadorImpresion& p_objProcImp, const std::string& p_strImpresora,
                        int32_t p_lngVeces, bool p_booFinDocumento) {
    bool enviado = true;
    for (int32_t i = 1; i <= p_lngVeces; ++i)
        if (!p_objProcImp.booImprimir_DocFichero(p_objProcImp.strFicheroDOC(), p_strImpresora,
                                                 p_booFinDocumento))
            enviado = false;
    return enviado;
}

// Writes the pages of the print definitions that carry the mark "NET", in their order.
void EscribirPaginas(ClsProcesadorImpresion& p_objProcImp, Collection& p_colDatos,
                     const std::string& p_strMarca, const std::string& p_strTitulo) {
    auto paginas = p_objProcImp.colPaginas();
    for (int32_t i = 1; i <= paginas->Count(); ++i) {
        auto pagina = paginas->Item(i).as<clsPaginaImpresion>();
        if (!pagina || pagina->strMarca("NET") != p_strMarca) continue;
        p_objProcImp.ImprimirPagina(p_colDatos, pagina->strCodigo, p_strTitulo, false, nullptr);
    }
}

}  // namespace

// One return's print: what the call was given, the run's parameters, and whether printing is
// still asked for (the administration set's preview may decline it for both sets).
struct clsZR480::Impresion {
    Impresion(Collection& p_colValores, const std::string& p_strReferencia,
              korva::clsGestorProgreso& p_GestorProgreso, bool p_booInternet,
              const std::string& p_strFicheroImpresos)
        : colValores(p_colValores),
          strReferencia(p_strReferencia),
          GestorProgreso(p_GestorProgreso),
          booInternet(p_booInternet),
          strFicheroImpresos(p_strFicheroImpresos) {}

    Collection& colValores;
    const std::string& strReferencia;
    korva::clsGestorProgreso& GestorProgreso;
    bool booInternet;
    const std::string& strFicheroImpresos;
    int32_t lngCopiasInteresado = 0;
    int32_t lngCopiasAdministracion = 0;
    std::string strImpresora;
    bool booPreview = false;
    bool booUnDocumento = false;
    std::string strIdioma;
    std::string strModelo;
    bool booImpresionSolicitada = true;
};

// What a set is due for.
struct clsZR480::Ejemplar {
    bool booToca;          // the set is made
    bool booPreview;       // it is previewed first, and the answer holds for both sets
    int32_t lngVeces;      // times its print file goes to the printer while printing is asked
    bool booFinDocumento;  // with one printer document, that document ends after it
    std::string strCopia;  // the name its print file is copied onto; "" none
};

bool clsZR480::booImprimirDeclaracion(Collection& p_colValores, const std::string& p_strReferencia,
                                      korva::clsGestorProgreso& p_GestorProgreso,
                                      bool p_booInternet, const std::string& p_strFicheroImpresos) {
    return platform::askOr(kTitulo, false, [&] {
        Impresion imp(p_colValores, p_strReferencia, p_GestorProgreso, p_booInternet,
                      p_strFicheroImpresos);
        LeerParametrosImpresion(imp);
        return booPrepararProcesador(imp) && booImprimirEjemplar(imp, "A") &&
               booImprimirEjemplar(imp, "I");
    });
}

// The run's parameters; a filing run makes no administration set and one interested party's
// copy.
void clsZR480::LeerParametrosImpresion(Impresion& p_imp) const {
    auto& par = *clsGestorParametros;
    p_imp.lngCopiasInteresado = p_imp.booInternet ? 1 : par.lngParametro("COP_INT");
    p_imp.lngCopiasAdministracion = p_imp.booInternet ? 0 : par.lngParametro("COP_ADM");
    p_imp.strImpresora = par.strParametro("IMPRESORA");
    p_imp.booPreview = booMarcado(par.strParametro("PREVISUALIZAR")) && !booColectiva;
    p_imp.booUnDocumento = booMarcado(par.strParametro("SOLO_UN_DOC"));
    p_imp.strIdioma = par.strParametro("IDIOMA");
    p_imp.strModelo = modeloDe(*clsGestorObjetos, p_imp.colValores);
}

// The return's print processor: the run's shared one when it holds the same document in the
// same language, else one of its own, started and then shared.
bool clsZR480::booPrepararProcesador(const Impresion& p_imp) {
    auto* compartido = objProcesadorCompartido;
    if (!m_objProcesadorImpresion && compartido && compartido->objProcesador &&
        compartido->strIdioma == p_imp.strIdioma && compartido->strDocumento == p_imp.strModelo)
        m_objProcesadorImpresion = compartido->objProcesador;
    if (m_objProcesadorImpresion) return true;
    m_objProcesadorImpresion = std::make_shared<ClsProcesadorImpresion>();
    const auto& v = versionPrograma();
    if (!objBDLectura || !m_objProcesadorImpresion->booIniciar(
                             *objBDLectura, p_imp.strIdioma, p_imp.strModelo,
                             korva::KVX_FIC::strComponerRuta(strCarpetaPrograma, "_WMF"),
                             "Korvimdesk", v.lngMayor, v.lngMenor, v.lngRevision))
        return false;
    if (compartido) *compartido = {p_imp.strIdioma, p_imp.strModelo, m_objProcesadorImpresion};
    return true;
}

// The rules of the set of that letter: "A" the administration's, "I" the interested party's.
clsZR480::Ejemplar clsZR480::ReglasEjemplar(const Impresion& p_imp,
                                            const std::string& p_strEjemplar) {
    if (p_strEjemplar == "A")
        return {p_imp.lngCopiasAdministracion >= 1, p_imp.booPreview, 1,
                p_imp.booUnDocumento && p_imp.lngCopiasInteresado == 0, ""};
    return {!p_imp.GestorProgreso.booCancelado() && p_imp.lngCopiasInteresado >= 1, false,
            p_imp.booInternet ? 0 : p_imp.lngCopiasInteresado, p_imp.booUnDocumento,
            p_imp.strFicheroImpresos};
}

// One set, when it is due: its pages written into a print file of its own (ended also after a
// failure), previewed by its rules, sent to the printer, the printer document ended, and the
// file copied. Its file-mode processor is released at the end.
bool clsZR480::booImprimirEjemplar(Impresion& p_imp, const std::string& p_strEjemplar) {
    const Ejemplar reglas = ReglasEjemplar(p_imp, p_strEjemplar);
    if (!reglas.booToca) return true;
    auto pi = m_objProcesadorImpresion->objProcesadorImpresion_ModoFichero(
        p_strEjemplar, p_imp.strReferencia, true);
    if (!pi) return false;
    const bool escrito =
        booImprInteresadoAdministracion(p_strEjemplar == "A", p_imp.colValores, p_imp.strReferencia,
                                        p_imp.GestorProgreso, *pi, p_imp.booInternet);
    pi->FinalizarDocumento();
    if (!escrito) return false;
    if (reglas.booPreview &&
        !booPrevisualizar(*pi, p_imp.strReferencia, p_imp.strIdioma, p_imp.strImpresora)) {
        p_imp.booImpresionSolicitada = false;
        m_booNoImpresa = true;
    }
    if (!booEnviarImpresora(*pi, p_imp.strImpresora,
                            p_imp.booImpresionSolicitada ? reglas.lngVeces : 0,
                            !p_imp.booUnDocumento))
        return false;
    if (reglas.booFinDocumento) pi->FinImpresionDocFichero();
    return reglas.strCopia.empty() ||
           korva::KVX_FIC::booCopiarFichero(pi->strFicheroDOC(), reglas.strCopia);
}

bool clsZR480::booImprInteresadoAdministracion(bool p_booAdministracion,
                                               Collection& p_colValoresDeclaracion,
                                               const std::string& /*p_strReferencia*/,
                                               korva::clsGestorProgreso& p_GestorProgreso,
                                               ClsProcesadorImpresion& p_objProcImp,
                                               bool p_booInternet) {
    return platform::askOr(kTitulo, false, [&] {
        auto& go = *clsGestorObjetos;
        Collection datos;
        auto otros = p_colValoresDeclaracion.Item("OTROS").toCollection();
        go.AsignarValor("OTROS", "EJEMPLAR",
                        Variant(text::Trim(mensaje(p_booAdministracion ? "122" : "123", "MEN"))),
                        *otros);
        const std::string modelo = modeloDe(go, p_colValoresDeclaracion);
        // The barcode is the administration's: the interested party's pages go without it.
        if (!p_booAdministracion) quitarCodigoBarras(go, p_colValoresDeclaracion);
        clsDeclaracion110 d;
        if (!d.booObtenerMAC_IMP(go, p_colValoresDeclaracion, datos, p_booInternet)) return false;
        if (p_GestorProgreso.booCancelado()) return true;
        EscribirPaginas(
            p_objProcImp, datos, p_booAdministracion ? "N" : (p_booInternet ? "S" : "N"),
            "Mod. " + modelo + (p_booAdministracion ? " - Administración" : " - Interesado2"));
        // The print file keeps a copy of the bitmap of its own.
        if (p_booAdministracion) quitarCodigoBarras(go, p_colValoresDeclaracion);
        return true;
    });
}

}  // namespace printdesk
}  // namespace korva

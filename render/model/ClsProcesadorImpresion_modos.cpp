// The print processor's output modes and document life: processors in file mode and in
// printer mode made from a loaded one, their temporary folders, the end of a document, the
// printing and appending of print files, and the previews.
#include <sys/stat.h>

#include <cerrno>
#include <random>

#include "common/KVX_FIC.h"
#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/model/B_Impresion.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/output/B_PRINTER.h"
#include "render/output/F_PROCESADOR_DOC.h"

namespace korva {
// Turns a loaded processor into ones that produce output, and looks after what they leave behind.
// A factory method copies the loaded processor, handing over its page collections and messages,
// and then starts the copy on a file or on a printer. A successful start records the mode in
// m_lngModoSalida, 1 for file and 2 for printer, and the methods that set the orientation, end the
// document or close it branch on it. Copies register their temporary folders in the list they
// share with their source, so one call can remove them all.
inline namespace render {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

namespace {
// The generator is static, so it is seeded once and successive calls walk one sequence. The range
// 1 to 999 keeps the number within the three digits of the folder name.
int32_t numeroAleatorio() {
    static std::mt19937 generador{std::random_device{}()};
    return std::uniform_int_distribution<int32_t>(1, 999)(generador);
}
}  // namespace

// The folder of attempt n: "KVO" under the temporary folder, then "P", a random number of
// three digits and n with three digits at least.
static std::string strRutaCarpetaTemporal(const std::string& p_strBase, int32_t p_lngIntento) {
    // A random 42 on attempt 7 gives "P042007"; attempt 1000 takes a fourth digit, as in
    // "P0421000". Each call draws a new random number, so two attempts differ in more than n.
    return KVX_FIC::strComponerRuta(
        KVX_FIC::strComponerRuta(p_strBase, "KVO"),
        "P" + platform::zeroPad(numeroAleatorio(), 3) + platform::zeroPad(p_lngIntento, 3));
}

// Builds a new processor and starts it from this one's settings, tables and already loaded
// collections, so the definitions need not be read again for each document. Returns null when the
// start fails; this processor's own output mode is not touched.
std::shared_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objCopiaProcesadorImpresion() {
    std::shared_ptr<ClsProcesadorImpresion> copia;
    platform::Operation op("objCopiaProcesadorImpresion");
    op.step([&] {
        auto nuevo = std::make_shared<ClsProcesadorImpresion>();
        nuevo->strGrupo.clear();
        nuevo->strIDContenido.clear();
        Arranque a;
        a.dtb = m_objBaseDatos;
        a.idioma = m_strIdioma;
        a.documento = m_strDocumento;
        a.carpetaWMF = m_strCarpetaWMF;
        a.codigoAplicacion = m_strCodigoAplicacion;
        a.major = m_lngAppMajor;
        a.minor = m_lngAppMinor;
        a.revision = m_lngAppRevision;
        a.documentos = m_strTablaDocumentos;
        a.paginas = m_strTablaPaginas;
        a.campos = m_strTablaCampos;
        a.listas = m_strTablaListas;
        a.mensajes = m_strTablaMensajes;
        a.colPaginas = m_colPaginas;
        a.colPaginasNormales = m_colPaginasNormales;
        a.colPaginasAnexo = m_colPaginasAnexo;
        a.mensajesCompartidos = m_objGesMensajes;
        a.compartido = true;
        bool ok = false;
        // The start has an operation of its own, and the copy is handed out only if
        // booIniciarObjeto returned true and that operation recorded no failure.
        platform::Operation arranque("booIniciar");
        arranque.step([&] { ok = nuevo->booIniciarObjeto(a); });
        // Same list, not a new one: a folder the copy creates later is also known to this
        // processor, which can remove it after the copy is gone.
        nuevo->colCarpetasTemporales = colCarpetasTemporales;
        if (ok && arranque.ok()) copia = nuevo;
    });
    return op.ok() ? copia : nullptr;
}

// Returns null both when the copy cannot be made and when its start in file mode fails, so callers
// test the pointer before use.
std::shared_ptr<ClsProcesadorImpresion> ClsProcesadorImpresion::objProcesadorImpresion_ModoFichero(
    const std::string& p_strTipoEjemplar, const std::string& p_strReferenciaDocumento,
    bool p_booSoloDatos) {
    std::shared_ptr<ClsProcesadorImpresion> resultado;
    platform::Operation op("objProcesadorImpresion_ModoFichero");
    op.step([&] {
        auto copia = objCopiaProcesadorImpresion();
        if (copia && copia->booIniciarDOC_ModoFichero(p_strTipoEjemplar, p_strReferenciaDocumento,
                                                      p_booSoloDatos))
            resultado = copia;
    });
    return op.ok() ? resultado : nullptr;
}

std::shared_ptr<ClsProcesadorImpresion>
ClsProcesadorImpresion::objProcesadorImpresion_ModoImpresion(const std::string& p_strImpresora) {
    std::shared_ptr<ClsProcesadorImpresion> resultado;
    platform::Operation op("objProcesadorImpresion_ModoImpresion");
    op.step([&] {
        auto copia = objCopiaProcesadorImpresion();
        if (copia && copia->booIniciarDOC_ModoImpresora(p_strImpresora)) resultado = copia;
    });
    return op.ok() ? resultado : nullptr;
}

// Works in two steps: claim a new temporary folder, then start the document in it. The second step
// is skipped when the first failed, and the mode becomes 1 only after both, so a failed start
// leaves the mode as it was.
bool ClsProcesadorImpresion::booIniciarDOC_ModoFichero(const std::string& p_strTipoEjemplar,
                                                       const std::string& p_strReferenciaDocumento,
                                                       bool p_booSoloDatos) {
    platform::Operation op("booIniciarDOC_ModoFichero");
    strGrupo.clear();
    strIDContenido.clear();
    std::string carpeta;
    op.step([&] {
        const std::string temporal = KVX_FIC::strDirectorioTemporal();
        const std::string base = KVX_FIC::strComponerRuta(temporal, "KVO");
        // The parent has to exist first, because mkdir below creates only the last level of the
        // path.
        if (!KVX_FIC::booCrearRuta(base)) {
            ui::MsgBox("No se pudo crear '" + base + "'.", ui::vbInformation);
            op.failSilently();
            return;
        }
        // Each name is taken by creating it: a folder that exists already, whoever made it,
        // is never used.
        for (int32_t n = 0; n <= 1000; ++n) {
            const std::string candidata = strRutaCarpetaTemporal(temporal, n);
            // Mode 0700 gives access to the owner alone, which matters in a temporary folder
            // shared between users.
            if (::mkdir(candidata.c_str(), 0700) == 0) {
                carpeta = candidata;
                break;
            }
            // EEXIST only means the name is taken, so the loop goes on with the next one. Another
            // error, such as a missing permission, would likely repeat for each name, so it ends
            // the search at once.
            if (errno != EEXIST) {
                ui::MsgBox("No se pudo crear '" + candidata + "'.", ui::vbInformation);
                op.failSilently();
                return;
            }
        }
        // Still empty only when all 1001 names, n from 0 to 1000, were taken.
        if (carpeta.empty()) {
            ui::MsgBox("Iniciar impresión a fichero: No se pudo crear la carpeta temporal.",
                       ui::vbInformation);
            op.failSilently();
            return;
        }
        // Registered before the document starts, so the folder can still be removed if
        // booIniciarDOC fails.
        colCarpetasTemporales->Add(carpeta);
    });
    op.stepIfOk([&] {
        m_objProcesadorDOC = std::make_shared<F_PROCESADOR_DOC>();
        if (!m_objProcesadorDOC->booIniciarDOC(carpeta, p_strTipoEjemplar, p_strReferenciaDocumento,
                                               p_booSoloDatos ? 1 : 2, this))
            op.failSilently();
    });
    if (op.ok()) m_lngModoSalida = 1;
    return op.ok();
}

// Each step runs only if the one before it succeeded: the printer is selected, then initialized
// with this processor's orientation. Mode 2 is set last, so a failed start does not pass for
// printer mode.
bool ClsProcesadorImpresion::booIniciarDOC_ModoImpresora(const std::string& p_strImpresora) {
    platform::Operation op("booIniciarDOC_ModoImpresora");
    strGrupo.clear();
    strIDContenido.clear();
    strImpresora(p_strImpresora);
    op.stepIfOk([&] {
        if (!B_PRINTER::booSeleccionarImpresora(m_strImpresora)) op.failSilently();
    });
    op.stepIfOk([&] {
        if (!B_PRINTER::booInicializarImpresora(p_strImpresora, m_lngOrientacion))
            op.failSilently();
    });
    if (op.ok()) m_lngModoSalida = 2;
    return op.ok();
}

// Has an effect in printer mode only. A value of -1 stands for the processor's own
// m_lngOrientacion; other values are passed on as given.
void ClsProcesadorImpresion::EstablecerOrientacion(int32_t p_lngOrientacion) {
    platform::Operation op("Establecer Orientación");
    if (m_lngModoSalida != 2) return;
    op.step([&] {
        B_PRINTER::EstablecerOrientacion(p_lngOrientacion == -1 ? m_lngOrientacion
                                                                : p_lngOrientacion);
    });
}

// Only FinDocumento, in file mode, can turn the result false. Printer mode and a processor with no
// mode yet answer true.
bool ClsProcesadorImpresion::FinalizarDocumento() {
    bool ok = true;
    platform::silently([&] {
        if (m_lngModoSalida == 1)
            ok = platform::required(m_objProcesadorDOC).FinDocumento();
        else if (m_lngModoSalida == 2)
            B_PRINTER::Impresora_FinDocumento();
    });
    return ok;
}

// Closes and releases the file document. A second call finds no document and does nothing. The
// mode stays 1, but strFicheroDOC returns an empty name from here on, so read the name first.
void ClsProcesadorImpresion::Cerrar_DOC() {
    platform::silently([&] {
        if (m_lngModoSalida != 1) return;
        if (m_objProcesadorDOC) m_objProcesadorDOC->Cerrar();
        m_objProcesadorDOC.reset();
    });
}

std::string ClsProcesadorImpresion::strFicheroDOC() const {
    std::string fichero;
    platform::silently([&] {
        if (m_objProcesadorDOC) fichero = m_objProcesadorDOC->strFicheroDOC();
    });
    return fichero;
}

bool ClsProcesadorImpresion::booImprimir_DocFichero(const std::string& p_strFichero,
                                                    const std::string& p_strImpresora,
                                                    bool p_booEndDoc) {
    return B_Impresion::booImprimirDocumentoFichero(*this, p_strFichero, p_strImpresora,
                                                    p_booEndDoc);
}

// Ends the printer's document whatever this processor's mode is, unlike FinalizarDocumento, which
// checks it.
void ClsProcesadorImpresion::FinImpresionDocFichero() {
    platform::silently([&] { B_PRINTER::Impresora_FinDocumento(); });
}

// Hands over this processor's own document file as the second argument, so it belongs between the
// start in file mode and Cerrar_DOC. An error raised on the way gives false.
bool ClsProcesadorImpresion::booAgregarFicheroImpresion(const std::string& p_strFichero) {
    bool ok = false;
    platform::silently(
        [&] { ok = B_FUN_IMAGEN::booAgregarFicImpresion(p_strFichero, strFicheroDOC()); });
    return ok;
}

// Empties the list shared with the copies, so a call on one of them removes the folders of all.
// Call it once none of their files are needed.
void ClsProcesadorImpresion::DestruirCarpetasTemporales() {
    platform::silently([&] {
        if (!colCarpetasTemporales) return;
        while (colCarpetasTemporales->Count() > 0) {
            // Item 1 is read each time because Remove shifts the rest down. The name is copied out
            // before its entry goes.
            const std::string carpeta = colCarpetasTemporales->Item(1).toString();
            // Guarded on its own, so a folder that cannot be removed does not stop the others; it
            // still leaves the list, which lets the loop end.
            platform::silently([&] { removeTemporaryFolder(carpeta); });
            colCarpetasTemporales->Remove(1);
        }
    });
}

void ClsProcesadorImpresion::ImprimirPaginaMemorizada_Impresora(const std::string& p_strImpresora,
                                                                Collection& p_colPropiedadesDOC,
                                                                Collection& p_colPagina,
                                                                bool p_booEjemplarNoValido,
                                                                const std::string& p_strTexto) {
    B_Impresion::ImprimirPaginaMemorizada_Impresora(*this, &p_colPropiedadesDOC, p_colPagina,
                                                    p_strImpresora, p_booEjemplarNoValido,
                                                    p_strTexto);
}

}  // namespace render
}  // namespace korva

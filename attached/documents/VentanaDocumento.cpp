// The frame of the attached documents' main windows: the buttons and their order, the text,
// persons and search steps, and the print of the whole document.
#include "attached/documents/VentanaDocumento.h"

#include "attached/documents/F_ALEG_DOCU.h"
#include "attached/documents/F_PERSONAS.h"
#include "attached/documents/PRINCIPAL.h"
#include "attached/documents/VARGLOBAL.h"
#include "attached/documents/clsDocumentoAdjunto.h"
#include "attached/documents/servicios_documento.h"
#include "attached/printing/clsImpresion.h"
#include "catalog/clsgestorObjetos.h"
#include "common/B_Utilidades_Comun.h"
#include "common/KVX_COL.h"
#include "common/NombreDocumentoPdf.h"
#include "platform/fs/folders.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/clsListaImpresion.h"
#include "render/model/clsPaginaImpresion.h"
#include "screens/clsGestorPantallas.h"

namespace korva {
// Builds a window from a Diseno record and runs it through one numeric button index that drives
// layout, enabling and dispatch alike. A derived kind calls InicializarDocumento before loading,
// since Form_Load already uses the language and the later steps need the document pointer. From
// then on cmd_Click routes each press to PulsarFila, the print, the close or the search. The row
// handlers, the text editor and the search share booAlta, strIdioma and the caller's document.
// Printing does not use values held by the window: it reloads the document into a fresh
// collection, validates that, lays out pages and sends one finished file once per copy.
inline namespace attached {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;

namespace {

// The places of the frame and the buttons below it (twips).
constexpr double kFilaLeft = 360, kFilaLado = 295, kEtiquetaLeft = 840, kEtiquetaAlto = 255;
// Tops and lefts are given in window coordinates. Controls inside the frame subtract its left of
// 120, so a row button lands at 240 and its label at 720; the frame's top is 0, so the tops need
// no correction.
constexpr double kBotonTop = 2640, kBotonAlto = 405;

}  // namespace

// The base class reads p_diseno.strForm before m_diseno moves the record away, because bases are
// initialized first. The body must therefore use m_diseno, never p_diseno.
VentanaDocumento::VentanaDocumento(Diseno p_diseno)
    : Form(p_diseno.strForm, ui::FormOptions{false, ui::vbFixedSingle}),
      colContribuyente(Collection::make()),
      colRepresentante(Collection::make()),
      m_diseno(std::move(p_diseno)) {
    platform::silently([&] {
        objImpresion = std::make_unique<clsImpresion>();
        setCaption(m_diseno.strCaption);
        // Key preview passes keys to the form ahead of the focused control, which Form_KeyPress
        // relies on to treat Enter as Tab.
        setKeyPreview(true);
        // The client area measures 5175 x 3135.
        setClientSize(5175, 3135);
        m_fra = &add<ui::Frame>("Frame1");
        m_fra->Move(120, 0, 4935, 2535);
        const int32_t n = static_cast<int32_t>(m_diseno.filas.size());
        // The buttons in their tab order: the rows, print, close, search.
        for (int32_t i = 0; i < n; ++i) {
            auto& b = add<ui::CommandButton>("cmd", i, m_fra);
            b.Move(kFilaLeft - 120, m_diseno.filas[i].dblTop, kFilaLado, kFilaLado);
            b.setCaption("...");
            // The position in m_cmd must equal the control's index, as cmd_Click, Habilitar and
            // Form_Load all address buttons by it. The rows are therefore pushed first and the
            // three lower buttons after them.
            m_cmd.push_back(&b);
        }
        const std::string imagenes = platform::fs::programFolder() + "/images/";
        struct Abajo {
            double left, width;
            const char* caption;
            const char* imagen;
        };
        // The array order fixes the indexes and must match intImprimir, intSalir and intBuscar. It
        // is not the order on screen: search comes last here but stands leftmost, at 240. With
        // four rows the indexes are 4, 5 and 6.
        const Abajo abajo[] = {{840, 435, "", "impresora.svg"},
                               {3840, 1095, "Salir_", ""},
                               {240, 435, "", "prismaticos.svg"}};
        for (int32_t k = 0; k < 3; ++k) {
            auto& b = add<ui::CommandButton>("cmd", n + k);
            b.Move(abajo[k].left, kBotonTop, abajo[k].width, kBotonAlto);
            b.setCaption(abajo[k].caption);
            if (*abajo[k].imagen)
                platform::silently([&] { b.setPicture(imagenes + abajo[k].imagen); });
            m_cmd.push_back(&b);
        }
        for (int32_t i = 0; i < n; ++i) {
            auto& l = add<ui::Label>("lbl", i, m_fra);
            // The extra 60 lowers the label against its button, so that the text lines up with the
            // taller button.
            l.Move(kEtiquetaLeft - 120, m_diseno.filas[i].dblTop + 60,
                   m_diseno.filas[i].dblAnchoEtiqueta, kEtiquetaAlto);
            l.setCaption(m_diseno.filas[i].strEtiqueta);
            m_lbl.push_back(&l);
        }
        // The index is captured by value, so each button keeps its own number after the loop ends.
        for (int32_t i = 0; i < static_cast<int32_t>(m_cmd.size()); ++i)
            m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
    });
}

// Defaulted here rather than in the header because clsImpresion is only declared there, and
// unique_ptr needs the complete type to delete it.
VentanaDocumento::~VentanaDocumento() = default;

// Throws error 91 until InicializarDocumento has run. The pointer does not own the document, so
// the caller must keep it alive longer than this window.
clsDocumentoAdjunto& VentanaDocumento::objDocumento() const {
    if (!m_objDocumento)
        throw platform::RuntimeError(91, "Object variable or With block variable not set");
    return *m_objDocumento;
}

void VentanaDocumento::InicializarDocumento(clsDocumentoAdjunto& p_objDocumento,
                                            CollectionPtr p_colContribuyente,
                                            CollectionPtr p_colRepresentante,
                                            const std::string& p_strIdioma,
                                            const std::string& p_strModelo) {
    Operation op(m_diseno.strTituloInicializar);
    op.step([&] {
        m_objDocumento = &p_objDocumento;
        // A null collection is replaced by an empty one because BuscarDocumento dereferences
        // colContribuyente without a check.
        colContribuyente = p_colContribuyente ? p_colContribuyente : Collection::make();
        colRepresentante = p_colRepresentante ? p_colRepresentante : Collection::make();
    });
    op.step([&] {
        strIdioma = p_strIdioma;
        strModelo = p_strModelo;
    });
}

void VentanaDocumento::Form_Load() {
    Operation op("Form_Load");
    strForm = m_diseno.strForm;
    op.step([&] {
        servicio(VARGLOBAL().objGestorPantallas)
            .booInicializarPantalla(strForm, *this, strIdioma, false);
    });
    // Only the first row, the close and the search buttons are available at first.
    op.step([&] {
        // The upper bound is inclusive and covers the print button: with four rows, indexes 1 to 4
        // are disabled while 0, 5 and 6 stay available.
        for (int32_t i = 1; i <= intImprimir(); ++i) m_cmd[i]->setEnabled(false);
    });
}

void VentanaDocumento::Form_KeyPress(int16_t& p_intKeyAscii) {
    platform::silently([&] {
        if (p_intKeyAscii == 13) B_Utilidades_Comun::EnviarTecla_Tab(p_intKeyAscii);
    });
}

// Row indexes run from 0 to intImprimir() - 1, and the three fixed buttons follow. Any other index
// does nothing.
void VentanaDocumento::cmd_Click(int32_t p_intIndex) {
    Operation op("cmd_Click");
    op.step([&] {
        if (p_intIndex >= 0 && p_intIndex < intImprimir())
            PulsarFila(p_intIndex);
        else if (p_intIndex == intImprimir())
            ImprimirDocumento();
        else if (p_intIndex == intSalir())
            Unload();
        else if (p_intIndex == intBuscar()) {
            BuscarDocumento();
            // A sequence of 1 or more means a stored document was picked, so the remaining rows
            // and the print button open at once instead of step by step. With 0 the buttons stay
            // as they were.
            if (lngSecuencia >= 1) Habilitar(1, intImprimir());
        }
    });
}

// Both ends are inclusive, so passing intImprimir() as the end also enables the print button. An
// index outside m_cmd makes at() throw instead of reading past the vector.
void VentanaDocumento::Habilitar(int32_t p_intDesde, int32_t p_intHasta) {
    for (int32_t i = p_intDesde; i <= p_intHasta; ++i)
        platform::silently([&] { m_cmd.at(i)->setEnabled(true); });
}

bool VentanaDocumento::booMostrarPersonas() {
    Operation op("Mostrar datos identificativos");
    bool booAceptado = false;
    std::unique_ptr<F_PERSONAS> frm;
    op.step([&] {
        const Personas& p = m_diseno.personas;
        frm = std::make_unique<F_PERSONAS>();
        frm->Inicializar(objDocumento(), m_diseno.strObjeto, strIdioma, booAlta, p.strConPer,
                         p.strConRep, p.strConMod, p.strNombre, p.strCabPer, p.strCabRep,
                         p.booDatosBancarios, colContribuyente, colRepresentante);
    });
    // The form is null only when it could not be constructed; the answer is then the same as a
    // cancelled window.
    if (!frm) return false;
    op.step([&] { frm->Show(ui::vbModal); });
    // The answer must be copied before the form is destroyed. The modal window is already closed
    // here, but its object still holds the flag.
    op.step([&] { booAceptado = frm->booAceptar; });
    op.step([&] { frm.reset(); });
    return booAceptado;
}

void VentanaDocumento::MostrarTexto(bool p_booAlegacion, const std::string& p_strPropiedad,
                                    const std::string& p_strConexion) {
    Operation op("Mostrar texto");
    std::string strTexto;
    op.step([&] {
        // The stored text is fetched before the editor exists because it is handed over as the
        // editor's starting text.
        PRINCIPAL::RecuperarTexto(strTexto, m_diseno.strObjeto, p_strPropiedad, objDocumento(),
                                  booAlta);
    });
    std::unique_ptr<F_ALEG_DOCU> frm;
    op.step([&] {
        frm = std::make_unique<F_ALEG_DOCU>();
        frm->booAlegacion = p_booAlegacion;
        frm->booDocumentacion = !p_booAlegacion;
        frm->strIdioma = strIdioma;
        frm->strTexto = strTexto;
    });
    if (!frm) return;
    op.step([&] { frm->Show(ui::vbModal); });
    op.step([&] {
        // This return leaves only the step, so a cancelled edit stores nothing and the form is
        // still released below.
        if (!frm->booAceptar) return;
        PRINCIPAL::GuardarTexto(frm->strTexto, p_strConexion, m_diseno.strObjeto, p_strPropiedad,
                                objDocumento(), strIdioma, booAlta);
    });
    op.step([&] { frm.reset(); });
}

void VentanaDocumento::BuscarDocumento() {
    Operation op("cmd_Click");
    op.step([&] {
        // Picking stored document 4 leaves lngSecuencia at 4 and booAlta false; leaving the list
        // without a choice gives 0 and keeps a new document new. cmd_Click tests lngSecuencia
        // right afterwards.
        PRINCIPAL::RecuperarDatos(*colContribuyente, *this, lngSecuencia, objDocumento(), booAlta,
                                  strIdioma);
    });
}

void VentanaDocumento::ImprimirDocumento() {
    Operation op("Imprimir Documento");
    bool booFallo = false;
    // Every step below runs, in order, while no earlier one failed.
    auto paso = [&](auto&& f) {
        if (booFallo) return;
        // Starting from false makes a step that ends in an exception count as failed, just like
        // one that returns false.
        bool booOk = false;
        op.step([&] { booOk = f(); });
        if (!booOk) booFallo = true;
    };
    Collection colMAC;
    std::string strTitulo;
    op.step([&] { strTitulo = Caption(); });
    auto colDatos = Collection::make();
    CollectionPtr objeto;
    // A document that cannot be reloaded whole is not printed from what part of it gave.
    paso([&] { return objDocumento().booBAS_MEM(*colDatos); });
    paso([&] {
        objeto = colDatos->Item(m_diseno.strObjeto).toCollection();
        objDocumento().ObtenerValoresCalculados(*colDatos, strIdioma);
        std::string strCampo;
        // A failed check ends the print before the options window is asked for, for example an
        // appeal with no kind of act ticked.
        if (!objDocumento().booValidar(*objeto, strIdioma, strCampo, "")) return false;
        ui::DoEvents();
        return true;
    });
    std::string strLugar, strFecha, strImpresora;
    int16_t intCopias = 0;
    paso([&] {
        // Cancelling the options gives false, so nothing is laid out or printed.
        return objImpresion->booRecuperarDatosImpresion(strIdioma, strLugar, strFecha, strImpresora,
                                                        intCopias);
    });
    if (booFallo) return;
    // The hourglass starts only after the options window has closed and lasts until the method
    // returns.
    ui::HourglassCursor reloj;
    std::shared_ptr<ClsProcesadorImpresion> objProcesador;
    paso([&] {
        clsgestorObjetos& catalogo = servicio(VARGLOBAL().objGestorObjetos);
        // The signature must be set before booObtenerMAC_IMP gathers the print values from the
        // same object. A place of "  Bilbao " with 01/06/2008 becomes "Bilbao 01/06/2008"; the
        // outer Trim drops the joining blank when either part is empty.
        catalogo.AsignarValor(m_diseno.strObjeto, m_diseno.strFirma,
                              text::Trim(text::Trim(strLugar) + " " + strFecha), *objeto);
        catalogo.booObtenerMAC_IMP(*objeto, m_diseno.strObjeto, colMAC, false, "C");
        return true;
    });
    paso([&] {
        objProcesador = servicio(VARGLOBAL().objProcesadorImpresion)
                            .objProcesadorImpresion_ModoFichero("", "", true);
        return objProcesador != nullptr;
    });
    if (!booFallo && intCopias > 0) {
        CollectionPtr colPaginas;
        op.step([&] { colPaginas = objProcesador->colPaginas(); });
        const int32_t lngPaginas = colPaginas ? colPaginas->Count() : 0;
        // Filled by the normal pages with the lists that need an annex, and read by the second
        // loop. The two passes cannot be merged or swapped.
        Collection colListadosAnexos;
        for (int32_t i = 1; i <= lngPaginas; ++i) {
            op.step([&] {
                auto pagina = colPaginas->Item(i).as<clsPaginaImpresion>();
                if (pagina->strAnexo != "N") return;
                objImpresion->ImprimirPaginaNormal(*objProcesador, *pagina, colMAC, Caption(),
                                                   colListadosAnexos);
            });
        }
        for (int32_t i = 1; i <= lngPaginas; ++i) {
            op.step([&] {
                auto pagina = colPaginas->Item(i).as<clsPaginaImpresion>();
                // An annex page is printed only if a normal page left an entry under its code.
                // With 25 lines of allegations, five more than the form holds, one annex sheet
                // follows; short texts give none.
                if (pagina->strAnexo != "S" ||
                    !KVX_COL::booExisteClave(pagina->strCodigo, &colListadosAnexos))
                    return;
                auto colAnexo = colListadosAnexos.Item(pagina->strCodigo).toCollection();
                auto lista = pagina->colListas()->Item(1).as<clsListaImpresion>();
                objImpresion->ImprimirPaginaAnexo(
                    *objProcesador, *pagina, colMAC,
                    colAnexo->Item(lista->strID_Lista).toCollection());
            });
        }
        // The document must be finished before its file name is taken. That single file serves all
        // copies, so three copies send it three times.
        op.step([&] { objProcesador->FinalizarDocumento(); });
        std::string strFichero;
        op.step([&] { strFichero = objProcesador->strFicheroDOC(); });
        // The PDF file printer proposes the document's own kind (the window's caption, in the
        // user's language), not the name of the main program's returns.
        NombreDocumentoPdf nombre(strTitulo);
        // A copy that fails does not stop the next.
        for (int16_t c = 1; c <= intCopias; ++c) {
            bool booImpreso = false;
            op.step([&] {
                booImpreso = objProcesador->booImprimir_DocFichero(strFichero, strImpresora, true);
            });
            if (!booImpreso) booFallo = true;
        }
    }
    // A plain step is used because paso would skip the release after an earlier failure. Resetting
    // an empty pointer does nothing.
    op.step([&] { objProcesador.reset(); });
}

}  // namespace attached
}  // namespace korva

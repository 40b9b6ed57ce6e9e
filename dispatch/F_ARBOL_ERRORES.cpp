// The error tree window and its printout.
#include "dispatch/F_ARBOL_ERRORES.h"

#include "common/KVX_STR.h"
#include "common/clsGesMSG.h"
#include "common/presentacion/F_AVANCE.h"
#include "dispatch/clsArbolErrores.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "platform/ui/treeview.h"
#include "screens/KVX_IMP.h"

namespace korva {
inline namespace dispatch {

namespace ui = platform::ui;
namespace text = platform::text;
namespace print = platform::print;
using platform::silently;

// Builds the controls at fixed positions, nested in the frame where a parent is given; nothing is
// filled in until Form_Load. Form_Resize later shifts these same controls from the measures taken
// at the end of loading.
F_ARBOL_ERRORES::F_ARBOL_ERRORES()
    : Form("F_ARBOL_ERRORES", ui::FormOptions{false, ui::vbSizable}) {
    setWidth(9600);
    setHeight(7200);
    m_Imagenes = &add<ui::ImageList>("Imagenes");
    // The order matters: tree nodes refer to pictures by position, 1 for an entry, 2 for a child
    // group, 3 for the last one. A file that does not exist is skipped, which would move the later
    // pictures down by one.
    for (const char* imagen : {"error.svg", "grupo.svg", "informativo.svg"}) {
        const std::string ruta = platform::fs::programFolder() + "/images/" + imagen;
        if (platform::fs::fileExists(ruta)) m_Imagenes->Add(ruta);
    }
    m_Fra = &add<ui::Frame>("Fra");
    m_Fra->Move(60, 0, 9360, 6000);
    m_Arbol = &add<ui::TreeView>("Arbol", -1, m_Fra);
    m_Arbol->Move(120, 240, 9120, 5640);
    // The list is attached only when all three pictures were found, so that a position can't point
    // to the wrong picture. With fewer the tree has no image list.
    if (m_Imagenes->Count() == 3) m_Arbol->setImageList(m_Imagenes);
    m_cboImpresoras = &add<ui::ComboBox>("cboImpresoras");
    m_cboImpresoras->Move(60, 6180, 4500, 315);
    m_cmdImprimir = &add<ui::CommandButton>("cmdImprimir");
    m_cmdImprimir->Move(4680, 6120, 540, 420);
    const std::string strDibujo = platform::fs::programFolder() + "/images/impresora.svg";
    if (platform::fs::fileExists(strDibujo)) m_cmdImprimir->setPicture(strDibujo);
    m_cmdImprimir->onClick = [this] { cmdImprimir_Click(); };
    m_cmdSalir = &add<ui::CommandButton>("cmd", 4);
    m_cmdSalir->Move(8040, 6120, 1380, 420);
    m_cmdSalir->setCaption("&Salir");
    m_cmdSalir->setTag("M_SALIR");
    m_cmdSalir->setCancel(true);
    m_cmdSalir->onClick = [this] { silently([&] { Unload(); }); };
}

F_ARBOL_ERRORES::~F_ARBOL_ERRORES() = default;

// Gives an empty text when the caller has set no message table, so the window still loads and only
// lacks its captions.
std::string F_ARBOL_ERRORES::strMensaje(const std::string& p_strCodigo) const {
    return objGestorMensajes ? objGestorMensajes->strMensaje(p_strCodigo) : std::string();
}

// Builds the text from left to right, trimming after each part: "F", "M" and "V" give "F:", then
// "F: M", then "F: M 'V'". The trim also removes the blank that the joining leaves in front when
// there is no field, so "M" alone stays "M".
std::string F_ARBOL_ERRORES::TextoError(const std::string& p_strMensaje,
                                        const std::string& p_strCampo,
                                        const std::string& p_strValor) {
    std::string t;
    if (!p_strCampo.empty()) t = p_strCampo + ":";
    if (!p_strMensaje.empty()) t = text::Trim(t + " " + p_strMensaje);
    if (!p_strValor.empty()) t = text::Trim(t + " '" + p_strValor + "'");
    return text::Trim(t);
}

// Refills the printer list and preselects the default printer, comparing names without regard to
// case or outer blanks. If the default is not among the names, no entry is selected here and
// SeleccionarImpresora then leaves the current printer alone.
void F_ARBOL_ERRORES::CargarComboImpresoras() {
    silently([&] {
        m_cboImpresoras->Clear();
        const std::string strDefecto = text::UCase(text::Trim(print::defaultPrinterName()));
        for (const std::string& nombre : print::printerNames()) {
            m_cboImpresoras->AddItem(nombre);
            if (text::UCase(text::Trim(nombre)) == strDefecto)
                m_cboImpresoras->setListIndex(m_cboImpresoras->NewIndex());
        }
    });
    // Kept apart from the filling, so the button's state follows whatever the list holds even if
    // reading the printers failed halfway. With an empty list there is nothing to print on.
    silently([&] { m_cmdImprimir->setEnabled(m_cboImpresoras->ListCount() > 0); });
}

// Loads the captions and the printers, then turns colErrores into tree nodes behind a progress
// window, and last records the measures for Form_Resize. The work is split into small steps so
// that one failing group or entry does not stop the rest.
void F_ARBOL_ERRORES::Form_Load() {
    platform::Operation op("Form Load");
    op.step([&] {
        if (objGestorMensajes) objGestorMensajes->CargarMensajes(*this, "M_LISTA_ERRORES");
    });
    CargarComboImpresoras();
    presentacion::F_AVANCE avance;
    op.step([&] {
        // The maximum is at least 1, as the minimum is, even when there is no collection or it is
        // empty.
        avance.lngMaximo = colErrores ? std::max<int32_t>(colErrores->Count(), 1) : 1;
        avance.lngMinimo = 1;
        avance.lngIncremento = 1;
        avance.strTitulo(strMensaje("M_CARGA_ERRORES"));
        avance.strCancelar(strMensaje("M_CANCELAR"));
        avance.Show(ui::vbModeless);
    });
    const std::string strEspere = strMensaje("M_ESPERE");
    int32_t lngGrupos = 0;
    if (colErrores) {
        for (auto& item : *colErrores) {
            ++lngGrupos;
            avance.Avanzar(strEspere);
            // The counter has already been raised, so the 1000th group is still added and the
            // 1001st ends the loop. Items that yield no group count as well.
            if (lngGrupos > kMaximoGrupos) break;
            ui::DoEvents();
            auto g = grupoDe(item);
            if (!g) continue;
            ui::Node* nodo = nullptr;
            // Groups are added in collection order, so a parent has to come before its children
            // for its key to be found. If adding fails, nodo stays null and the group is skipped
            // together with its entries.
            op.step([&] {
                nodo = g->strClavePadre.empty()
                           ? &m_Arbol->addNode({}, ui::tvwLast, g->strClave, g->strDescripcion)
                           : &m_Arbol->addNode(g->strClavePadre, ui::tvwChild, g->strClave,
                                               g->strDescripcion, 2);
            });
            if (!nodo) continue;
            op.step([&] { nodo->setExpanded(g->booDesplegado); });
            // A value below 1 means no picture of its own: the node keeps what it got when it was
            // added.
            if (g->intImagen() >= 1)
                op.step([&] { nodo->setImage(static_cast<int32_t>(g->intImagen())); });
            for (auto& e : *g->colErrores) {
                // Items 1, 2 and 3 of an entry are its message, field and value. An entry whose
                // three parts are all empty gets no node.
                op.step([&] {
                    auto entrada = e.toCollection();
                    const std::string t =
                        TextoError(entrada->Item(1).toString(), entrada->Item(2).toString(),
                                   entrada->Item(3).toString());
                    if (!t.empty()) m_Arbol->addNode(g->strClave, ui::tvwChild, {}, t, 1);
                });
                ui::DoEvents();
            }
        }
    }
    // Added after all the groups and at the top level, so it is the last node of the window and of
    // the listing. A limit of 2 ends its text with "(2)".
    if (m_lngLimite > 0) {
        op.step([&] {
            m_Arbol->addNode(
                {}, ui::tvwLast, {},
                strMensaje("M_LIMITE_ERRORES") + " (" + std::to_string(m_lngLimite) + ")", 1);
        });
    }
    silently([&] { avance.Descargar(true); });
    // These measures are the base of every later resize. m_booMedidas is set last, so a resize
    // that arrives before all of them are known is ignored.
    op.step([&] {
        m_dblAncho = Width();
        m_dblAlto = Height();
        m_dblAnchoArbol = m_Arbol->Width();
        m_dblAltoArbol = m_Arbol->Height();
        m_dblAnchoMarco = m_Fra->Width();
        m_dblAltoMarco = m_Fra->Height();
        m_dblIzqSalir = m_cmdSalir->Left();
        m_dblArribaSalir = m_cmdSalir->Top();
        m_dblIzqImprimir = m_cmdImprimir->Left();
        m_dblArribaImprimir = m_cmdImprimir->Top();
        m_dblArribaImpresoras = m_cboImpresoras->Top();
        m_dblAnchoImpresoras = m_cboImpresoras->Width();
        m_booMedidas = true;
    });
}

// Computes each size from the measures taken on loading, not from the current ones, so repeated
// resizing doesn't add up errors. If the window loaded 9600 wide and is now 9000, dW is 600: a
// tree 9120 wide becomes 8520 and an exit button at 8040 moves to 7440. Each control is set on its
// own, so one failure leaves the others adjusted.
void F_ARBOL_ERRORES::Form_Resize() {
    if (!m_booMedidas) return;
    const double dW = m_dblAncho - Width();
    const double dH = m_dblAlto - Height();
    silently([&] { m_Arbol->setWidth(m_dblAnchoArbol - dW); });
    silently([&] { m_Arbol->setHeight(m_dblAltoArbol - dH); });
    silently([&] { m_Fra->setWidth(m_dblAnchoMarco - dW); });
    silently([&] { m_Fra->setHeight(m_dblAltoMarco - dH); });
    silently([&] { m_cmdSalir->Move(m_dblIzqSalir - dW, m_dblArribaSalir - dH); });
    silently([&] { m_cmdImprimir->Move(m_dblIzqImprimir - dW, m_dblArribaImprimir - dH); });
    silently([&] { m_cboImpresoras->setWidth(m_dblAnchoImpresoras - dW); });
    silently([&] { m_cboImpresoras->setTop(m_dblArribaImpresoras - dH); });
}

void F_ARBOL_ERRORES::Form_Unload(int32_t&) {}

// Finds each depth by walking up the parents, so a top-level node has 0. Because nodes come in the
// order of adding, a child group added after another top-level group is listed there and not below
// its parent.
std::vector<F_ARBOL_ERRORES::Nodo> F_ARBOL_ERRORES::NodosArbol() const {
    std::vector<Nodo> nodos;
    for (int32_t i = 1; i <= m_Arbol->NodeCount(); ++i) {
        ui::Node& n = m_Arbol->Nodes(i);
        int32_t profundidad = 0;
        // Counts the ancestors; the walk ends at a node without a parent.
        for (ui::Node* p = n.Parent(); p; p = p->Parent()) ++profundidad;
        nodos.push_back({profundidad, n.Text()});
    }
    return nodos;
}

// Returns how many characters stay on the left of the cut: up to and including the last blank
// among the first p_lngN, or p_lngN itself if there is none. For "ab cd ef" and 5 it looks at "ab
// cd", finds the blank at 3 and returns 3, so the rest starts at "cd".
int32_t F_ARBOL_ERRORES::CalcularPosicionCorte(const std::string& p_strTexto, int32_t p_lngN) {
    int32_t r = p_lngN;
    platform::Operation op("Calcular Posición corte");
    op.step([&] {
        const std::string inicio = text::Left(p_strTexto, p_lngN);
        const int32_t pos = text::InStrRev(inicio, " ");
        if (pos > 0) r = pos;
    });
    return r;
}

// Appends the pieces to p_colTrozos without clearing it. Pieces keep the blank they were cut
// after; LineasListado trims it.
void F_ARBOL_ERRORES::SepararEnTrozos(const std::string& p_strTexto, int32_t p_lngN,
                                      std::vector<std::string>& p_colTrozos) {
    platform::Operation op("Separar en Trozos");
    op.step([&] {
        std::string resto = p_strTexto;
        // A width below one cannot cut anything: the text stays whole.
        while (p_lngN >= 1 && text::Len(resto) >= p_lngN) {
            // The cut is at least 1 here, since the width is, so the remaining text shrinks on
            // each turn and the loop ends.
            const int32_t p = CalcularPosicionCorte(resto, p_lngN);
            p_colTrozos.push_back(text::Left(resto, p));
            resto = text::Mid(resto, p + 1);
            // A text of exactly p_lngN characters without blanks is used up by one cut; returning
            // here avoids a trailing empty piece.
            if (resto.empty()) return;
        }
        p_colTrozos.push_back(resto);
    });
}

std::vector<std::string> F_ARBOL_ERRORES::LineasListado(const std::vector<Nodo>& p_colNodos) {
    std::vector<std::string> lineas;
    int32_t lngNodos = 0;
    int32_t intAnterior = 0;
    for (const Nodo& n : p_colNodos) {
        // The limit counts nodes, not lines: cut entries and blank lines can make the listing
        // longer than 5000 lines. Node 5001 only produces the closing notice.
        if (++lngNodos > kMaximoNodos) {
            lineas.push_back(
                "---------- Listado truncado por excesivo número de líneas -------------");
            break;
        }
        if (n.intProfundidad < intAnterior) lineas.push_back(" ");
        intAnterior = n.intProfundidad;
        const std::string sangria(static_cast<size_t>(2 * n.intProfundidad), ' ');
        const std::string linea = sangria + n.strTexto;
        if (text::Len(linea) <= kAnchoLinea) {
            lineas.push_back(linea);
            continue;
        }
        // c is the number of blanks before a continuation. In "  Campo: texto" the colon is at 8,
        // so c is 9 and continuations start in column 10, under the "t".
        int32_t c = text::InStr(linea, ":");
        c = c > 0 ? c + 1 : 0;
        // Without a colon, or with one so far right that fewer than six characters would be left
        // for text, continuations use the node's own indent.
        if (c == 0 || c > 104) c = text::Len(sangria);
        // The cut looks at the whole line, indent included. A long text without blanks is
        // therefore cut right after its indent, and the first line holds only blanks.
        const int32_t p = CalcularPosicionCorte(linea, kAnchoLinea);
        lineas.push_back(text::Left(linea, p));
        std::vector<std::string> trozos;
        // The width is reduced by c so that indent and piece together stay within 110 characters.
        // If the indent alone takes up 110, the width is below 1 and the rest is left in one
        // piece.
        SepararEnTrozos(text::Mid(linea, p + 1), kAnchoLinea - c, trozos);
        for (const std::string& t : trozos)
            lineas.push_back(std::string(static_cast<size_t>(c), ' ') + text::Trim(t));
    }
    return lineas;
}

std::vector<std::string> F_ARBOL_ERRORES::Cabeceras(const std::string& p_strFecha,
                                                    const std::string& p_strHora,
                                                    const std::string& p_strTitulo,
                                                    int32_t p_lngPagina, int32_t p_lngPaginas,
                                                    const std::string& p_strModelo,
                                                    const std::string& p_strIdioma) {
    const bool cas = text::UCase(text::Trim(p_strIdioma)) == "C";
    // Right-aligns each label to six characters so that the values after it start in the same
    // column.
    auto etiqueta = [](const char* s) {
        return KVX_STR::strJustificar(s, KVX_STR::kTipoTexto, KVX_STR::kAlineacionDerecha, 6);
    };
    const std::string fecha = etiqueta(cas ? "Fecha" : "Data");
    const std::string hora = etiqueta(cas ? "Hora" : "Ordua");
    const std::string pagina = etiqueta(cas ? "Página" : "Orria");
    const std::string modelo = etiqueta(cas ? "Modelo" : "Eredua");
    const std::string titulo =
        KVX_STR::strJustificar(p_strTitulo, KVX_STR::kTipoTexto, KVX_STR::kAlineacionIzquierda, 70);
    const std::string raya(125, '_'), blancos(125, ' '), margen(90, ' ');
    // The title line adds up to the same margin as the others: 5 blanks, 70 for the title and 15
    // blanks make 90, so the time stands under the date.
    return {
        raya,
        blancos,
        margen + fecha + " " + p_strFecha,
        std::string(5, ' ') + titulo + std::string(15, ' ') + hora + " " + p_strHora,
        margen + pagina + " " + std::to_string(p_lngPagina) + "/" + std::to_string(p_lngPaginas),
        margen + modelo + " " + text::Trim(p_strModelo),
        raya,
        blancos};
}

// Matches the text chosen in the list against the printer names read again, and selects by the
// system's own spelling. With nothing chosen the current printer stays. The selection is not
// undone after printing.
void F_ARBOL_ERRORES::SeleccionarImpresora() {
    silently([&] {
        if (m_cboImpresoras->ListIndex() < 0) return;
        const std::string elegida = text::UCase(text::Trim(m_cboImpresoras->Text()));
        for (const std::string& nombre : print::printerNames())
            if (text::UCase(text::Trim(nombre)) == elegida) print::selectPrinter(nombre);
    });
}

// Takes the nodes through NodosArbol and LineasListado, then prints them in blocks of 78 with a
// header before each. The mouse pointer has to be restored on each way out.
void F_ARBOL_ERRORES::cmdImprimir_Click() {
    ui::setScreenMousePointer(ui::vbHourglass);
    if (m_cboImpresoras->ListCount() == 0) {
        ui::setScreenMousePointer(ui::vbDefault);
        return;
    }
    SeleccionarImpresora();
    // Comes after the selection, so that the orientation is set on the printer that will be used.
    silently([&] { print::printer().setOrientation(print::vbPRORPortrait); });
    const std::vector<std::string> lineas = LineasListado(NodosArbol());
    // Rounds up: 78 lines give 155 / 78 = 1 page, 79 give 156 / 78 = 2. The total is needed
    // beforehand because each header shows it.
    const int32_t paginas =
        static_cast<int32_t>((lineas.size() + kLineasPagina - 1) / kLineasPagina);
    // Read once, so that all pages carry the same date and time.
    const platform::Date ahora = platform::now();
    const std::string fecha = platform::formatDate(ahora, "dd/mm/yyyy");
    const std::string hora = platform::formatDate(ahora, "hh:nn:ss");
    const std::string titulo = Caption();
    const std::string idioma = objGestorMensajes ? objGestorMensajes->strIdioma : "C";
    // Starting with a full page makes the first line open page 1 through the same branch as later
    // pages. The eight header lines are not counted in the 78.
    int32_t enPagina = kLineasPagina, pagina = 0;
    for (const std::string& linea : lineas) {
        if (enPagina == kLineasPagina) {
            if (pagina > 0) silently([&] { print::printer().NewPage(); });
            ++pagina;
            enPagina = 0;
            platform::Operation op("Imprimir Cabeceras");
            for (const std::string& c :
                 Cabeceras(fecha, hora, titulo, pagina, paginas, m_strModelo, idioma))
                op.step([&] { screens::KVX_IMP::ImprimirCadena(false, c, lngTamaLetraListado); });
        }
        silently([&] { screens::KVX_IMP::ImprimirCadena(false, linea, lngTamaLetraListado); });
        ++enPagina;
    }
    // Ends the print job. With no lines nothing was sent, so there is no job to end.
    if (!lineas.empty()) silently([&] { print::printer().EndDoc(); });
    ui::setScreenMousePointer(ui::vbDefault);
}

}  // namespace dispatch
}  // namespace korva

// The text and list viewer window.
#include "common/F_MOSTRAR.h"

#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace common {

namespace ui = platform::ui;
namespace print = platform::print;
using platform::Collection;
using platform::silently;

// Places the controls at their design positions. The style can still change after construction, so
// neither viewer control is shown yet; Form_Load picks one.
F_MOSTRAR::F_MOSTRAR(Construccion p_construccion)
    : Form("F_MOSTRAR", ui::FormOptions{false, ui::vbSizable}),
      m_construccion(p_construccion),
      m_colMensajes(Collection::make()) {
    setWidth(9300);
    setHeight(6600);
    m_fra = &add<ui::Frame>("fra");
    m_fra->Move(60, 0, 9060, 6000);
    m_cboImpresoras = &add<ui::ComboBox>("cboImpresoras", -1, m_fra);
    m_cboImpresoras->Move(120, 240, 7800, 315);
    m_cmd = &add<ui::CommandButton>("cmd", -1, m_fra);
    m_cmd->Move(8400, 180, 540, 420);
    m_cmd->setCaption("");
    m_cmd->setToolTipText("Imprimir / Inprimatu");
    const std::string strDibujo = platform::fs::programFolder() + "/images/impresora.svg";
    // Without the image file the button still works and is known by its tooltip, since its caption
    // is empty.
    if (platform::fs::fileExists(strDibujo)) m_cmd->setPicture(strDibujo);
    m_cmd->onClick = [this] { cmd_Click(); };
    m_txtMensajes = &add<ui::TextBox>("txtMensajes", -1, m_fra);
    m_txtMensajes->setMultiLine(true);
    m_txtMensajes->setScrollBars(ui::vbBoth);
    m_txtMensajes->setLocked(true);
    m_lstMensajes = &add<ui::ListBox>("lstMensajes", -1, m_fra);
    // Both controls share one place and one font. The shared size lets Form_Resize use the list's
    // design size for both, and the shared font lets cmd_Click read it from the list in either
    // style.
    for (ui::Control* c :
         {static_cast<ui::Control*>(m_txtMensajes), static_cast<ui::Control*>(m_lstMensajes)}) {
        c->Move(120, 720, 8820, 5160);
        c->setFontName("Courier New");
        c->setFontSize(8.25);
        c->setVisible(false);
    }
}

F_MOSTRAR::~F_MOSTRAR() = default;

// Empties the collection, not the controls: lines already loaded stay on screen.
void F_MOSTRAR::Clear() { m_colMensajes->Clear(); }

void F_MOSTRAR::AddMensaje(const std::string& p_strMensaje) { m_colMensajes->Add(p_strMensaje); }

// Adds to the collection and leaves the controls alone. Form_Load calls it too, so a caller that
// runs it before loading gets the file's lines twice.
void F_MOSTRAR::CargarFichero() {
    if (m_strFichero.empty()) return;
    silently([&] {
        for (const std::string& strLinea : platform::fs::readLines(m_strFichero))
            AddMensaje(strLinea);
    });
}

void F_MOSTRAR::Form_Load() {
    // Each step's failure is shown and loading goes on with the next one.
    auto paso = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ui::MsgBox(e.what(), ui::vbInformation, "Form Load");
        }
    };
    // The flag is set last: if reading a size fails, it stays false and Form_Resize does nothing,
    // instead of working from partly noted sizes.
    paso([&] {
        dblAnchoFormulario = Width();
        dblAltoFormulario = Height();
        dblAnchoLista = m_lstMensajes->Width();
        dblAltoLista = m_lstMensajes->Height();
        dblAnchoImpresoras = m_cboImpresoras->Width();
        dblIzquierdaBoton = m_cmd->Left();
        dblAnchoMarco = m_fra->Width();
        dblAltoMarco = m_fra->Height();
        m_booTamanosDiseno = true;
    });
    paso([&] {
        if (intEstilo == 1) {
            m_txtMensajes->setText("");
            m_txtMensajes->setVisible(true);
        } else if (intEstilo == 2) {
            m_lstMensajes->setVisible(true);
            m_lstMensajes->Clear();
        }
    });
    paso([&] { setCaption(m_strTitulo); });
    paso([&] {
        const std::string strActual = print::printer().DeviceName();
        const auto impresoras = print::printerNames();
        // NewIndex is the position of the item just added, so the current printer is selected as
        // its name goes in.
        for (const std::string& strImpresora : impresoras) {
            m_cboImpresoras->AddItem(strImpresora);
            if (strImpresora == strActual)
                m_cboImpresoras->setListIndex(m_cboImpresoras->NewIndex());
        }
        if (impresoras.empty()) {
            m_cboImpresoras->setEnabled(false);
            m_cmd->setEnabled(false);
        }
    });
    // Must come before the controls are filled, and after any lines the caller added, which
    // therefore stand first.
    paso([&] { CargarFichero(); });
    paso([&] {
        if (intEstilo == 1) {
            std::string strTexto;
            // The last line gets a line end as well: "uno" and "dos" become "uno\r\ndos\r\n".
            for (auto& linea : *m_colMensajes) strTexto += linea.toString() + "\r\n";
            m_txtMensajes->setText(strTexto);
        } else if (intEstilo == 2) {
            for (auto& linea : *m_colMensajes) m_lstMensajes->AddItem(linea.toString());
        }
    });
    if (m_construccion == Construccion::Importacion) {
        paso([&] { ui::setScreenMousePointer(ui::vbDefault); });
    }
}

// Printing failures are swallowed by the inner silently call, and the pointer is reset at the end
// in any case.
void F_MOSTRAR::cmd_Click() {
    silently([&] {
        ui::HourglassCursor reloj;
        silently([&] {
            // Leaves just the inner lambda, before the printer is touched, so an empty window
            // starts no document.
            if (m_colMensajes->Count() == 0) return;
            print::Printer& impresora = print::printer();
            impresora.setFontName(m_lstMensajes->FontName());
            impresora.setFontSize(m_lstMensajes->FontSize());
            for (auto& linea : *m_colMensajes) impresora.Print(linea.toString());
            impresora.EndDoc();
        });
    });
    silently([&] { ui::setScreenMousePointer(ui::vbDefault); });
}

// Sizes are worked out from the design sizes, not the current ones, so repeated resizing does not
// pile up errors. A window 1500 wider than at loading gives a frame of 9060 + 1500 = 10560.
void F_MOSTRAR::Form_Resize() {
    if (!m_booTamanosDiseno) return;
    double dW = 0, dH = 0;
    if (!silently([&] {
            dW = Width() - dblAnchoFormulario;
            dH = Height() - dblAltoFormulario;
        }))
        return;
    // Every size is set in its own silently call, so one that is refused, such as a negative
    // height, leaves the others free to follow.
    silently([&] { m_fra->setWidth(dblAnchoMarco + dW); });
    silently([&] { m_fra->setHeight(dblAltoMarco + dH); });
    for (ui::Control* c :
         {static_cast<ui::Control*>(m_lstMensajes), static_cast<ui::Control*>(m_txtMensajes)}) {
        silently([&] { c->setWidth(dblAnchoLista + dW); });
        silently([&] { c->setHeight(dblAltoLista + dH); });
    }
    silently([&] { m_cboImpresoras->setWidth(dblAnchoImpresoras + dW); });
    // The button moves but keeps its width, which holds it at the same distance from the frame's
    // right edge.
    silently([&] { m_cmd->setLeft(dblIzquierdaBoton + dW); });
}

}  // namespace common
}  // namespace korva

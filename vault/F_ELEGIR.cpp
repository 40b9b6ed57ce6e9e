/*
 * Fills the dialog's filter box and file list and turns the user's choice into a path, on top of
 * the folder handling inherited from DialogoCopia. The file list depends on two values, the
 * current folder m_strCarpeta and the pattern m_strPatron. A folder change passes through
 * MoverCarpeta and a filter change through cboExtension_Click, and both end in LlenarArchivos.
 * Loading therefore settles the pattern before it shows the first folder.
 */
#include "vault/F_ELEGIR.h"

#include "common/KVX_FIC.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"
#include "vault/internal/navegacion.h"

namespace korva {
inline namespace vault {

namespace ui = platform::ui;
namespace text = platform::text;
namespace nav = vault_internal;
using platform::Collection;

F_ELEGIR::F_ELEGIR() : DialogoCopia("F_ELEGIR"), m_colExtensiones(Collection::make()) {
    // The client area is 6705 x 3795; the outer frame adds the border and the caption.
    setWidth(6705 + 90);
    setHeight(3795 + 420);
    CrearCarpetas(3000);
    // The file list ends at 3645 + 3000 = 6645, which leaves a margin of 60 inside the client
    // width of 6705.
    m_archivo = &add<ui::ListBox>("Archivo");
    m_archivo->Move(3645, 60, 3000, 3015);
    m_cboExtension = &add<ui::ComboBox>("cboExtension");
    m_cboExtension->setStyle(ui::vbComboDropdownList);
    m_cboExtension->Move(60, 3300, 3015, 315);
    CrearBotones(3915, 3240, 3915 + 1395, 3240);
    for (int32_t i = 0; i < 2; ++i) m_cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    m_archivo->onClick = [this] { Archivo_Click(); };
    m_cboExtension->onClick = [this] { cboExtension_Click(); };
}

void F_ELEGIR::AddExtension(const std::string& p_strWildCard, const std::string& p_strDes_Cas,
                            const std::string& p_StrDes_Eus) {
    platform::Operation op("AddExtension");
    op.step([&] {
        auto e = Collection::make();
        e->Add(p_strWildCard, "EXT");
        e->Add(p_strDes_Cas, "CAS");
        e->Add(p_StrDes_Eus, "EUS");
        m_colExtensiones->Add(e);
    });
}

void F_ELEGIR::Form_Load() {
    platform::Operation op("Form Load");
    op.step([&] {
        // All files, once: a window loaded again has it already.
        bool booTodos = false;
        for (auto& item : *m_colExtensiones)
            booTodos = booTodos || item.toCollection()->Item("EXT").toString() == "*.*";
        // Added last, so a filter given by the caller stays first and is the one selected below.
        if (!booTodos) AddExtension("*.*", "Todos los archivos", "Artxibo Guztiak");
        // The handler is set aside while the box is refilled, so no click raised by the filling
        // can list files before the folder is known.
        auto handler = std::move(m_cboExtension->onClick);
        m_cboExtension->Clear();
        for (auto& item : *m_colExtensiones) {
            auto e = item.toCollection();
            m_cboExtension->AddItem(e->Item(strIdioma == "E" ? "EUS" : "CAS").toString() + " (" +
                                    e->Item("EXT").toString() + ")");
        }
        if (m_cboExtension->ListCount() > 0) {
            m_cboExtension->setListIndex(0);
            // List rows count from 0 and the collection from 1, so row 0 goes with Item(1).
            m_strPatron = m_colExtensiones->Item(1).toCollection()->Item("EXT").toString();
        }
        m_cboExtension->onClick = std::move(handler);
    });
    op.step([&] { MostrarCarpetaInicial(); });
    op.step([&] {
        // Aceptar stays disabled until Archivo_Click reports that a file was picked.
        m_cmd[0]->setEnabled(false);
        Traducir("Seleccionar el fichero de copia de seguridad para restaurar",
                 "Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia");
    });
}

void F_ELEGIR::LlenarArchivos() {
    platform::Collection archivos;
    KVX_FIC::booObtenerListaArchivos(m_strCarpeta, m_strPatron, archivos, false, 0, true);
    // Set aside here too: a click raised by refilling would enable Aceptar with no file picked by
    // the user.
    auto handler = std::move(m_archivo->onClick);
    m_archivo->Clear();
    for (int32_t i = 1; i <= archivos.Count(); ++i) m_archivo->AddItem(archivos.Item(i).toString());
    m_archivo->onClick = std::move(handler);
}

void F_ELEGIR::MoverCarpeta(const std::string& p_strCarpeta) {
    // The base class moves first because LlenarArchivos reads m_strCarpeta; if the move throws,
    // the file list is left as it was.
    DialogoCopia::MoverCarpeta(p_strCarpeta);
    LlenarArchivos();
}

void F_ELEGIR::cboExtension_Click() {
    platform::silently([&] {
        const int32_t i = m_cboExtension->ListIndex();
        // Row -1 means nothing is selected; with two filters, rows 0 and 1 are accepted and become
        // Item(1) and Item(2).
        if (i < 0 || i >= m_colExtensiones->Count()) return;
        m_strPatron = m_colExtensiones->Item(i + 1).toCollection()->Item("EXT").toString();
        LlenarArchivos();
    });
}

void F_ELEGIR::Carpeta_Click() {
    platform::Operation op("Dir List Box");
    op.step([&] { EntrarCarpeta(); });
}

void F_ELEGIR::Archivo_Click() {
    platform::silently([&] { m_cmd[0]->setEnabled(true); });
}

void F_ELEGIR::Unidad_Change() {
    platform::Operation op("Unidad Change");
    op.step([&] { MoverCarpeta(m_unidad->Text()); });
    // After a failed move the box is set again from the folder in m_strCarpeta, so it doesn't keep
    // naming a place that was not opened.
    if (!op.ok()) nav::SeleccionarUnidad(*m_unidad, m_strCarpeta);
}

void F_ELEGIR::Cmd_Click(int32_t p_intIndex) {
    platform::Operation op("Cmd_Click");
    op.step([&] { Elegir(p_intIndex, m_archivo->Text()); });
}

std::string F_ELEGIR::strArchivoEscogido() const { return strEscogido(strNombreElegido); }

std::string F_ELEGIR::strNombreElegido(const std::string& p_strCarpeta,
                                       const std::string& p_strFichero) {
    // With no file the result is just the folder: "/datos" and "" give "/datos/".
    return text::Trim(text::Trim(strConBarra(p_strCarpeta)) + text::Trim(p_strFichero));
}

}  // namespace vault
}  // namespace korva

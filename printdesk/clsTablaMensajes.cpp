// The message rows of the print program, keyed by type and code.
#include "printdesk/clsTablaMensajes.h"

#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
// Keeps message rows in one collection under a normalised key, so that adding and looking up agree
// whatever the case or outer blanks of type and code. A lookup finds the row first and only then
// picks the column of the language.
inline namespace printdesk {

namespace text = platform::text;

void clsTablaMensajes::Clear() {
    platform::silently([&] { m_colMensajes = platform::Collection::make(); });
}

void clsTablaMensajes::Inicializar() {
    platform::silently([&] {
        while (m_colMensajes->Count() > 0) m_colMensajes->Remove(1);
    });
}

std::string clsTablaMensajes::strClaveMensaje(const std::string& p_strTipo,
                                              const std::string& p_strCodigo) {
    // Type " men" and code "098 " give "K_MEN_098". Both adding and searching must build their
    // keys here, or rows would not be found.
    return "K_" + text::UCase(text::Trim(p_strTipo)) + "_" + text::UCase(text::Trim(p_strCodigo));
}

bool clsTablaMensajes::booAgregarMensaje(const std::string& p_strTipo,
                                         const std::string& p_strCodigo,
                                         platform::CollectionPtr p_colMensaje) {
    platform::Operation op("Agregar Mensaje");
    op.step([&] {
        // The caller's pointer is moved into the collection; a repeated key makes this step fail,
        // which op.ok() then reports.
        m_colMensajes->Add(std::move(p_colMensaje), strClaveMensaje(p_strTipo, p_strCodigo));
    });
    return op.ok();
}

std::string clsTablaMensajes::strMensaje(const std::string& p_strTipo,
                                         const std::string& p_strCodigo,
                                         const std::string& p_strIdioma) const {
    // The row is sought before the language is looked at, so a missing message shows its box even
    // for an unknown language.
    const platform::Variant* fila = m_colMensajes->Find(strClaveMensaje(p_strTipo, p_strCodigo));
    if (!fila) {
        platform::ui::MsgBox(
            "No se encuentra el mensaje Tipo: '" + p_strTipo + "', Código: '" + p_strCodigo + "'",
            platform::ui::vbExclamation, "Mensaje");
        return {};
    }
    auto row = fila->toCollection();
    // The language is compared exactly, so "c" gives "". The column names come from the public
    // fields and must match those of the rows.
    if (p_strIdioma == "C") return row->Item(strCampoCas).toString();
    if (p_strIdioma == "E") return row->Item(strCampoEus).toString();
    return {};
}

}  // namespace printdesk
}  // namespace korva

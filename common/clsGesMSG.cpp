/*
 * Loads a table of bilingual messages into a collection keyed by code and uses it to caption a
 * window and its controls. booCargar must run before lookups can find anything. Both
 * CargarMensajes forms lead to CargarMensajesFormulario, which gets its texts from strMensaje in
 * the language strIdioma holds at that moment, so changing language needs no reload.
 */
#include "common/clsGesMSG.h"

#include "common/KVX_BAS.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace common {

using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;
namespace text = platform::text;
namespace ui = platform::ui;

clsGesMSG::clsGesMSG() : colMensajes(Collection::make()) {}

// The messages are released before pending window events run, so no handler of those events may
// look up a text here.
clsGesMSG::~clsGesMSG() {
    colMensajes.reset();
    ui::DoEvents();
}

bool clsGesMSG::booCargar(platform::db::Database& p_Dtb) {
    platform::Operation op("");
    if (!colMensajes) colMensajes = Collection::make();
    // Cleared before the query, so a failed query leaves no messages at all.
    op.step([&] { colMensajes->Clear(); });
    const std::string sql =
        "SELECT " + strCampoCas + "," + strCampoEus + "," + strCampoCodigo + " FROM " + strTabla;
    Collection filas;
    if (!KVX_BAS::booConsultaBaseDatos(p_Dtb, filas, sql, 0, "", false, false)) return false;
    while (filas.Count() > 0 && op.ok()) {
        // The row's steps go on as far as they can after a failure; no further row is read.
        CollectionPtr fila;
        op.step([&] { fila = filas.Item(1).toCollection(); });
        auto mensaje = Collection::make();
        op.step([&] { mensaje->Add(fila->Item(strCampoCas), "C"); });
        op.step([&] { mensaje->Add(fila->Item(strCampoEus), "E"); });
        // Collection keys ignore letter case, so "ab1" after "AB1" is a repeated key: the step
        // fails, loading stops and the result is false.
        op.step([&] { colMensajes->Add(mensaje, fila->Item(strCampoCodigo).toString()); });
        // Rows are taken from the front, so the next one is again item 1. If the removal fails,
        // op.ok() ends the loop.
        op.step([&] { filas.Remove(1); });
    }
    return op.ok();
}

std::string clsGesMSG::strMensaje(const std::string& p_strCodigo) {
    std::string texto;
    // The flag tells a failed lookup from a stored empty text, which is returned without a
    // message.
    bool encontrado = platform::silently(
        [&] { texto = colMensajes->Item(p_strCodigo).toCollection()->Item(strIdioma).toString(); });
    if (!encontrado) {
        ui::MsgBox("No se pudo encontrar el mensaje '" + p_strCodigo + "' en el idioma '" +
                       strIdioma + "'.",
                   ui::vbOKOnly | ui::vbInformation);
        return {};
    }
    return texto;
}

namespace {
// The code after a prefix ("MSG:", "TTT:"), upper-cased and trimmed; "" without the prefix.
std::string codigoTrasPrefijo(const std::string& codigo, const char* prefijo) {
    // The comparison is exact, so callers upper-case the text first; "MSG: AB1" gives "AB1".
    if (text::Left(codigo, 4) != prefijo) return {};
    return text::UCase(text::Trim(text::Mid(codigo, 5)));
}
}  // namespace

void clsGesMSG::CargarMensajes(ui::Form& p_Form, const std::string& p_strCodigoCaption,
                               bool p_booCargarMensajesConPrefijoMSG) {
    CargarMensajesFormulario(p_Form, p_strCodigoCaption, p_booCargarMensajesConPrefijoMSG, true);
}

void clsGesMSG::CargarMensajes(ui::Form& p_Form, const std::string& p_strCodigoCaption) {
    CargarMensajesFormulario(p_Form, p_strCodigoCaption, false, false);
}

// The whole build (p_booCompleta) shows a code without a text as the code and captions the
// "TTT:" tooltips too; the two-argument one leaves such a caption empty and no tooltip.
void clsGesMSG::CargarMensajesFormulario(ui::Form& p_Form, const std::string& p_strCodigoCaption,
                                         bool p_booPrefijoMSG, bool p_booCompleta) {
    // The window caption does not use the fallback below: an unknown code leaves it empty in both
    // builds.
    if (!p_strCodigoCaption.empty())
        platform::silently([&] { p_Form.setCaption(strMensaje(p_strCodigoCaption)); });
    auto textoDe = [&](const std::string& codigo) {
        std::string t = strMensaje(codigo);
        return t.empty() && p_booCompleta ? codigo : t;
    };
    for (ui::Control* control : p_Form.Controls()) {
        std::string codigo;
        platform::silently([&] { codigo = text::UCase(text::Trim(control->Tag())); });
        // A tag without the prefix becomes empty here, so that control keeps its caption.
        if (p_booPrefijoMSG) codigo = codigoTrasPrefijo(codigo, "MSG:");
        // A control that cannot take a caption is passed over and the loop goes on.
        if (!codigo.empty()) platform::silently([&] { control->setCaption(textoDe(codigo)); });
        if (!p_booCompleta) continue;
        platform::silently([&] {
            std::string ayuda =
                codigoTrasPrefijo(text::UCase(text::Trim(control->ToolTipText())), "TTT:");
            // The text replaces the code in the tooltip, whereas the tag keeps its code for a
            // later run.
            if (!ayuda.empty()) control->setToolTipText(textoDe(ayuda));
        });
    }
}

}  // namespace common
}  // namespace korva

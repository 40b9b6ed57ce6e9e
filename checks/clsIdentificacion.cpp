/*
 * Holds key and value pairs in m_colClaves, trimming and upper-casing both when they are added and
 * the key again when it is looked up. A key added as " nif " is therefore found as "NIF", and a
 * value "ab" is read back as "AB". Repeated and unknown keys are told in a box and not raised as
 * errors.
 */
#include "checks/clsIdentificacion.h"

#include "common/KVX_COL.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace checks {

namespace text = platform::text;
namespace ui = platform::ui;

namespace {
std::string normalizado(const std::string& s) { return text::UCase(text::Trim(s)); }
}  // namespace

bool clsIdentificacion::booAgregarClave(const std::string& p_strClave,
                                        const std::string& p_strValor) {
    const std::string strTitulo = "Agregar Clave";
    bool booAgregada = false;
    platform::Operation op(strTitulo);
    op.step([&] {
        const std::string clave = normalizado(p_strClave);
        // The first value wins: a repeated key leaves the stored one untouched and the method
        // returns false.
        if (KVX_COL::booExisteClave(clave, &m_colClaves)) {
            ui::MsgBox("La clave " + clave + " ya existe en la lista de claves",
                       ui::vbInformation | ui::vbOKOnly, strTitulo);
            return;
        }
        m_colClaves.Add(normalizado(p_strValor), clave);
        // Set only after Add has returned, so an error raised there also gives false.
        booAgregada = true;
    });
    return booAgregada;
}

// An unknown key gives an empty string, the same result as a stored blank value; only the box
// tells them apart.
std::string clsIdentificacion::strValorClave(const std::string& p_strClave) {
    const std::string strTitulo = "Valor Clave";
    std::string valor;
    platform::Operation op(strTitulo);
    op.step([&] {
        const std::string clave = normalizado(p_strClave);
        if (!KVX_COL::booExisteClave(clave, &m_colClaves)) {
            ui::MsgBox("La clave " + clave + " no existe en la lista de claves",
                       ui::vbInformation | ui::vbOKOnly, strTitulo);
            return;
        }
        valor = m_colClaves.Item(clave).toString();
    });
    return valor;
}

}  // namespace checks
}  // namespace korva

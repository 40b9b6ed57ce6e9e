#pragma once
// The rows of the print program's message table, each kept under the pair of its type and
// code ("K_" type "_" code), answered in Spanish or Basque.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace printdesk {

class clsTablaMensajes {
public:
    // The columns that hold the Spanish and the Basque texts.
    std::string strCampoCas = "DES_CAS";
    std::string strCampoEus = "DES_EUS";

    // Replaces the messages by an empty collection.
    void Clear();
    // Removes the messages one by one from the first.
    void Inicializar();
    // Adds the row under the key of its type and code; false (after a box titled
    // "Agregar Mensaje") when the pair is already held.
    bool booAgregarMensaje(const std::string& p_strTipo, const std::string& p_strCodigo,
                           platform::CollectionPtr p_colMensaje);
    // The text of the message in language "C" (Spanish) or "E" (Basque); any other
    // language gives "". A message that is not held shows a box titled "Mensaje" and gives "".
    std::string strMensaje(const std::string& p_strTipo, const std::string& p_strCodigo,
                           const std::string& p_strIdioma) const;

private:
    static std::string strClaveMensaje(const std::string& p_strTipo,
                                       const std::string& p_strCodigo);
    platform::CollectionPtr m_colMensajes = platform::Collection::make();
};

}  // namespace printdesk
}  // namespace korva

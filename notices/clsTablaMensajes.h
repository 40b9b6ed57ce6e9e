#pragma once
// The messages of one object word in memory: each number holds its Spanish text under
// "K_<number>_C" and its Basque text under "K_<number>_E", the number written with at least
// six digits (K_000012_C, K_-000012_C, K_1234567_C).
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace notices {

class clsTablaMensajes {
public:
    // The object word whose messages the table holds; empty when the table is empty.
    std::string strNombre;

    // Empties the table: no name, no messages.
    void Inicializar();
    // Adds both texts of a number; a number already present shows "Agregar Mensaje" once
    // for each text that could not be added, and gives false.
    bool booAgregarMensaje(int32_t p_lngIndice, const std::string& p_strMensaje_CAS,
                           const std::string& p_strMensaje_EUS);
    // The text of the number in the language ("E" Basque, anything else Spanish); a missing
    // number shows the "Mensaje" warning and gives an empty text.
    std::string strMensaje(int32_t p_lngIndice, const std::string& p_strIdioma);

    int32_t lngNumMensajes() const { return m_colMensajes.Count(); }

private:
    static std::string strClave(int32_t p_lngIndice, const std::string& p_strIdioma);
    platform::Collection m_colMensajes;
};

// The number as the message keys write it: at least six digits, a minus sign before them.
std::string strNumeroMensaje(int32_t p_lngIndice);

}  // namespace notices
}  // namespace korva

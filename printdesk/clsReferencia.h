#pragma once
// The seal of a printed return: a prefix of four characters, one character for each part of
// the current date and time, and random filler; every character after the prefix is a letter
// from "A" to "V" or a digit, chosen by a random draw.
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace korva {
inline namespace printdesk {

class clsReferencia {
public:
    // The draws in [0, 1) that new seal references take; an empty function gives back the
    // generator that each reference seeds from the timer.
    using FuenteAleatoria = std::function<double()>;
    static void fuenteAleatoria(FuenteAleatoria p_fuente);

    clsReferencia();

    // A text that is not empty becomes the prefix, cut or padded with blanks to 4.
    void strPrefijo(const std::string& p_strPrefijo);
    // Taken only above 10.
    void intLongitud(int16_t p_intLongitud);
    // A new seal each time it is read.
    std::string strValor();

private:
    std::string strCaracterFecha(int32_t p_lngNumero);
    std::string strCaracterRelleno();
    double sorteo();

    std::string m_strPrefijo;
    int16_t m_intLongitud = 13;
    std::mt19937 m_generador;
    FuenteAleatoria m_fuente;
};

}  // namespace printdesk
}  // namespace korva

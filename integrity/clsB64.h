#pragma once
// Base64 of texts and whole files: the bit layout and "=" padding of RFC 4648 with a
// selectable alphabet (the standard one, the system's own, which is the setting of
// integrity_settings.h, or a caller's). Encoded output can be broken into lines of 76
// characters separated by CR LF. Decoding passes over CR LF pairs and "=" wherever they
// stand; any other character outside the alphabet (a lone CR or LF too) is a failure.
// Operations answer false on failure and add "<operation>: <description>" to colErrores;
// they show no box.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/collection.h"

namespace korva {
inline namespace integrity {

namespace file_io {
class File;
}

class clsB64 {
public:
    clsB64();  // the own alphabet in force

    // The failures recorded since the last alphabet selection.
    platform::CollectionPtr colErrores;

    bool booInicializarModoVestrum();
    bool booInicializarModoStandard();
    // A caller's alphabet: exactly 64 characters once the blanks at both ends are removed;
    // otherwise refused (and the alphabet in force stays).
    bool booInicializarModoPersonalizado(std::string p_strTabla);

    // Texts in memory: each character one byte of the ANSI code page.
    bool booCodificarCadena(const std::string& p_strCadena, std::string& p_strCodificada,
                            bool p_booSaltosLinea);
    bool booDecodificarCadena(const std::string& p_strCodificada, std::string& p_strCadena);

    // Whole files, every byte unchanged; the target (which must not be the source) is
    // deleted first and left absent when the operation fails.
    bool booCodificarFichero(const std::string& p_strOrigen, const std::string& p_strDestino,
                             bool p_booSaltosLinea);
    bool booDecodificarFichero(const std::string& p_strOrigen, const std::string& p_strDestino);

private:
    struct DecodeState {
        uint32_t bits = 0;
        int count = 0;                // characters of the group of four being read
        int64_t position = 0;         // characters read so far
        bool carriageReturn = false;  // the last character read was a CR waiting for its LF
    };

    bool booInicializar(std::string_view alphabet);
    // Encodes bytes (appended to `encoded`); with line breaks, every 57 bytes make a line of
    // 76 characters and CR LF goes before every line but the output's first.
    bool booCodificarByteArray(std::string_view bytes, std::string& encoded, bool lineBreaks,
                               bool& firstLine);
    // Decodes one stretch of an encoded text (appended to `bytes`), the group left open carried
    // in `state`; `last` closes the text. False at a character outside the alphabet.
    bool booDecodificarEnByteArray(std::string_view encoded, std::string& bytes, DecodeState& state,
                                   bool last);
    bool booGrabarCadenaB64(file_io::File& target, std::string_view encoded);
    void AgregarError(const std::string& operation, const std::string& text);
    bool booEliminarFichero(const std::string& path);
    bool booExisteFichero(const std::string& path);
    // Deletes the target and checks the source, recording what fails.
    bool booPrepararFicheros(const std::string& operation, const std::string& source,
                             const std::string& target);
    template <class Step>
    bool booTransformarFichero(const std::string& operation, const std::string& source,
                               const std::string& target, size_t chunk, Step step);

    char m_chars[64] = {};       // the alphabet in force, as ANSI bytes
    char m_pairs[4096][2] = {};  // the two characters of every 12 bits
    uint8_t m_values[256] = {};  // each byte's value, or a mark for passed over / invalid
};

}  // namespace integrity
}  // namespace korva

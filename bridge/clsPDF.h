#pragma once
// Turns a data file into the images of a Macro PDF417 barcode: a 100-character control
// record goes in front of the data, the whole is compressed (PKWARE format) and encoded,
// and each block is left as a bitmap file in the temporary folder. Also the reverse:
// splitting a file into its control record and its data, and checking one against the
// other.
//
// Control record: "KVOTERNIQ", the type ("A0" or "A1"), the data's length in bytes and,
// for A1, its vowels, digits and blanks (nine digits each), blanks up to 97 and "KVO".
//
// Error codes left in intError (cleared when a generation starts):
//   10  the encoder refused the dimension type
//   20  it refused the format code, or reported a failure while encoding
//   30  it refused the error correction, or the data needs more blocks than allowed
//   40  there is no compressed-data file
//   50  the control record could not be built or put in front of the data
//   60  the data could not be compressed
//   200 a run-time failure
//
// Settings, section "PDF" of KVO.INI in the Windows folder, read at every generation:
// "Debug" = "S" writes the trace "Kvo.log", "CopiaRC" = "S" keeps copies of the data
// without and with its record ("KVOPDF_SIN_RC.TXT", "KVOPDF_CON_RC.TXT"); trace and copies
// go to the process's private temporary folder. "TipoRC" = "A0" selects type A0, anything
// else A1.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/collection.h"

namespace korva {
inline namespace bridge {

class clsPDF {
public:
    clsPDF();
    // Deletes the files of a successful generation.
    ~clsPDF();
    clsPDF(const clsPDF&) = delete;
    clsPDF& operator=(const clsPDF&) = delete;

    // Whether Borrar deletes the block bitmap files.
    bool booBorrarBMPsCreados = true;

    int16_t intFormato() const { return m_intFormato; }
    void intFormato(int16_t v) { m_intFormato = v; }
    int16_t intNum_Maximo_Bloques() const { return m_intNum_Maximo_Bloques; }
    int16_t intNum_Bloques() const { return m_intNum_Bloques; }
    int16_t intError() const { return m_intError; }
    int16_t intContador() const { return m_intContador; }
    bool booGenerado() const { return m_booGenerado; }
    bool booIniciado() const { return m_booIniciado; }
    void intNum_Maximo_Bloques(int16_t v) { m_intNum_Maximo_Bloques = v; }
    void intContador(int16_t v) { m_intContador = v; }

    // Makes the block bitmaps of the source; `p_booGenerarRC` comes back true (the record
    // is always made). Succeeds only when every block's bitmap was written.
    bool booGenerar(bool& p_booGenerarRC);
    // The 100-character record of the type for the file; "" when it cannot be built.
    std::string strRegistroControl(const std::string& p_strTipo, const std::string& p_strFichero);
    // Deletes the last generation's files and resets the block state.
    void Borrar();
    // The bitmap file of block p_intInd (1 to intNum_Bloques); Empty for any other index.
    platform::Variant strNF_Bloque(int16_t p_intInd) const;
    const std::string& strNF_Origen() const { return m_strNF_Origen; }
    // Sets the source data file (trimmed); a blank name changes nothing.
    void strNF_Origen(const std::string& v);
    // Writes the data part of the file to a new temporary file (its name comes back) and
    // checks the record against it: true when the code stays empty; "-" missing file or
    // failure, "C" copy failed, "F" bad type or length field, "L" length differs, "V" the
    // record differs from the data's.
    bool booExtraerRC(const std::string& p_strFicheroConRC, std::string& p_strFicheroSinRC,
                      std::string& p_strCodigoError);

private:
    void reset();
    void trace(const std::string& line) const;
    bool booSetupEncoder();
    // Encodes the compressed data into the block bitmaps.
    bool booCodificar(const std::string& p_strComprimido);
    // The data of the file with the record in front, in `p_strConRC`.
    bool booAgregarRC(const std::string& p_strOrigen, const std::string& p_strRC,
                      std::string& p_strConRC);
    std::string strConstruirRegistro(const std::vector<std::string>& p_colCampos);
    std::string strCampoNumerico(int64_t p_lngValor);

    int16_t m_intFormato = 58;
    int16_t m_intNum_Maximo_Bloques = 1;
    int16_t m_intNum_Bloques = 0;
    int16_t m_intError = 0;
    int16_t m_intContador = 0;
    bool m_booGenerado = false;
    bool m_booIniciado = false;
    std::string m_strNF_Origen;
    std::string m_strComprimido;            // the compressed-data file
    std::vector<std::string> m_colBloques;  // bitmap of block i at i - 1
    platform::CollectionPtr m_colTiposRC;
    bool m_booTraza = false;
    bool m_booCopia = false;
};

}  // namespace bridge
}  // namespace korva

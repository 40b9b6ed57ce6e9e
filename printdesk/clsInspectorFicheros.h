#pragma once
// Scans a fixed-width data file line by line and classifies each line by the record type at
// its start: the first counted record must have the expected type, a line of an excluding
// type refuses the file, lines of ignorable types (and, when asked, blank lines) are skipped,
// and the rest are counted up to a limit.
#include <cstdint>
#include <string>
#include <vector>

namespace korva {
inline namespace printdesk {

class clsInspectorFicheros {
public:
    clsInspectorFicheros();

    // The record type the first counted record must have; empty: no such check. Compared
    // as set (lines are upper-cased before the test, this type is not).
    std::string strPrimerRegistroEsperado;
    // Blank lines are skipped when true, counted when false.
    bool booIgnorarRegistrosEnBlanco = false;
    // Records counted by the last scan.
    int32_t lngRegistrosProcesados() const { return m_lngRegistros; }

    // Back to the state after creation.
    void Clear();
    // Whether the file is well formed (first record "1", no "0" record; "6" and "8"
    // records and blank lines not counted) and holds more records than the threshold
    // (50000 when none above 0 is given). The settings it makes stay in the inspector.
    bool booCalculoGeneral_MarcaH(const std::string& p_strFichero, int32_t p_lngTopeRegs = 0);
    // Scans the file with the current settings, counting at most `p_lngMaxRegistros`
    // records when that is 1 or more. False for a missing or unreadable file, an excluding
    // line, or a first record of another type than the expected one.
    bool booProcesarFichero(const std::string& p_strFichero, int32_t p_lngMaxRegistros = 0);
    void AgregarTipoRegistroIgnorable(const std::string& p_strTipo);
    void AgregarTipoRegistroExcluyente(const std::string& p_strTipo);

private:
    static bool booEsTipoRegistro(const std::string& p_strLinea,
                                  const std::vector<std::string>& p_colTipos);
    static void agregarTipo(std::vector<std::string>& p_colTipos, const std::string& p_strTipo);

    std::vector<std::string> m_colIgnorables;
    std::vector<std::string> m_colExcluyentes;
    int32_t m_lngRegistros = 0;
};

}  // namespace printdesk
}  // namespace korva

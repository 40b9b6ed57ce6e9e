// The data-file inspector: record-type lists, the line scan and the threshold check.
#include "printdesk/clsInspectorFicheros.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "common/KVX_FIC.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
// Judges a data file by the prefix of each line, reading it front to back and stopping as soon as
// the answer is known. A caller fills the type lists and settings first, then scans, then reads
// the counter; the settings last from one scan to the next. The threshold check is a preset over
// the same scan that replaces whatever settings were there.
inline namespace printdesk {

namespace text = platform::text;

namespace {
constexpr int32_t kTopeGeneral = 50000;
}

clsInspectorFicheros::clsInspectorFicheros() { Clear(); }

void clsInspectorFicheros::Clear() {
    strPrimerRegistroEsperado.clear();
    booIgnorarRegistrosEnBlanco = false;
    m_colIgnorables.clear();
    m_colExcluyentes.clear();
    m_lngRegistros = 0;
}

void clsInspectorFicheros::agregarTipo(std::vector<std::string>& p_colTipos,
                                       const std::string& p_strTipo) {
    platform::silently([&] {
        // Types are stored trimmed and upper-cased because booEsTipoRegistro compares them exactly
        // with an upper-cased prefix: " x " is held as "X".
        std::string tipo = text::UCase(text::Trim(p_strTipo));
        // Each type is held once, under itself (letter case aside, as a keyed list holds it).
        const bool held = std::any_of(p_colTipos.begin(), p_colTipos.end(),
                                      [&](auto& t) { return text::EqualsNoCase(t, tipo); });
        if (!held) p_colTipos.push_back(std::move(tipo));
    });
}

void clsInspectorFicheros::AgregarTipoRegistroIgnorable(const std::string& p_strTipo) {
    agregarTipo(m_colIgnorables, p_strTipo);
}

void clsInspectorFicheros::AgregarTipoRegistroExcluyente(const std::string& p_strTipo) {
    agregarTipo(m_colExcluyentes, p_strTipo);
}

bool clsInspectorFicheros::booEsTipoRegistro(const std::string& p_strLinea,
                                             const std::vector<std::string>& p_colTipos) {
    bool match = false;
    platform::silently([&] {
        if (p_strLinea.empty()) return;
        const int32_t length = text::Len(p_strLinea);
        for (const std::string& tipo : p_colTipos) {
            const int32_t l = text::Len(tipo);
            // A line shorter than the type cannot match, so type "12" takes "12B" but not "1".
            if (length >= l && text::UCase(text::Trim(text::Left(p_strLinea, l))) == tipo) {
                match = true;
                return;
            }
        }
    });
    return match;
}

bool clsInspectorFicheros::booProcesarFichero(const std::string& p_strFichero,
                                              int32_t p_lngMaxRegistros) {
    // Returns before the counter is reset, so a missing file leaves the count of the previous
    // scan.
    if (!KVX_FIC::booExisteFichero(p_strFichero)) return false;
    bool refused = false;
    platform::Operation op("booProcesarFichero");
    op.step([&] {
        std::ifstream in(text::Trim(p_strFichero), std::ios::binary);
        if (!in) platform::raise(platform::err::PathFileAccessError);
        m_lngRegistros = 0;
        const std::vector<std::string> expected{strPrimerRegistroEsperado};
        std::string raw;
        while (std::getline(in, raw)) {
            // getline splits at LF only; dropping the CR lets CRLF and LF files give the same
            // lines.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            const std::string line = text::UCase(text::Trim(text::fromAnsi(raw)));
            if (line.empty() && booIgnorarRegistrosEnBlanco) continue;
            // Excluding types are tested before ignorable ones, so a type held in both lists
            // refuses the file.
            if (booEsTipoRegistro(line, m_colExcluyentes)) {
                refused = true;
                break;
            }
            if (booEsTipoRegistro(line, m_colIgnorables)) continue;
            ++m_lngRegistros;
            // Ignorable lines ahead of the first counted record are not held against it. The
            // emptiness test is needed because a blank line matches no type, so a counted blank
            // first line would be refused even with no type expected.
            if (m_lngRegistros == 1 && !strPrimerRegistroEsperado.empty() &&
                !booEsTipoRegistro(line, expected)) {
                refused = true;
                break;
            }
            if (p_lngMaxRegistros >= 1 && m_lngRegistros >= p_lngMaxRegistros) break;
        }
        // The loop ends alike at end of file and on a read error; only the latter may fail the
        // scan.
        if (in.bad()) platform::raise(platform::err::DeviceIOError);
    });
    return op.ok() && !refused;
}

bool clsInspectorFicheros::booCalculoGeneral_MarcaH(const std::string& p_strFichero,
                                                    int32_t p_lngTopeRegs) {
    bool result = false;
    platform::Operation op("booCalculoGeneral_MarcaH");
    op.step([&] {
        Clear();
        const int32_t tope = p_lngTopeRegs > 0 ? p_lngTopeRegs : kTopeGeneral;
        booIgnorarRegistrosEnBlanco = true;
        strPrimerRegistroEsperado = "1";
        AgregarTipoRegistroExcluyente("0");
        AgregarTipoRegistroIgnorable("6");
        AgregarTipoRegistroIgnorable("8");
        // One record past the threshold settles the answer, so 50000 scans at most 50001 records.
        // At INT32_MAX adding 1 would overflow, and the result is then false.
        result = booProcesarFichero(p_strFichero, tope < INT32_MAX ? tope + 1 : tope) &&
                 m_lngRegistros > tope;
    });
    return op.ok() && result;
}

}  // namespace printdesk
}  // namespace korva

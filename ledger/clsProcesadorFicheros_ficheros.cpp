// The record engine's whole files and lines: reading a data file for display, splitting
// separated lines, writing and printing line collections, and the layout reports.
#include <limits>

#include "ledger/ClsFormato.h"
#include "ledger/LedgerMessages.h"
#include "ledger/ModFunction.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/print/printer.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"

namespace korva {
inline namespace ledger {

namespace text = platform::text;
using ledger::guarded;
using ledger::quietly;
using ledger::showInfo;
using platform::Collection;

namespace {
const std::string kHyphens(100, '-');
// The bound is 32767. It limits the number of lines in a collection and, in booFSP_COL, also the
// length of the text to split.
constexpr int32_t kMaxLines = std::numeric_limits<int16_t>::max();

// Called inside a guarded block, so that the overflow reaches the caller as a false result.
void refuseBeyondRange() { platform::raise(platform::err::Overflow); }
}  // namespace

void clsProcesadorFicheros::TratarFicheroDatos(const std::string& p_strFichero,
                                               Collection& p_Contenedor) const {
    // Cleared before the read, so an unreadable file leaves the container empty instead of holding
    // the previous file's entries.
    p_Contenedor.Clear();
    std::vector<std::string> lines;
    if (!guarded("Tratamiento Datos", [&] { lines = platform::fs::readLines(p_strFichero); }))
        return;
    // booCambioGrupoRegistro updates this state from line to line, so it has to live outside the
    // loop.
    std::string state = " ";
    for (const std::string& line : lines) {
        if (text::Trim(line).empty()) continue;
        auto values = Collection::make();
        // A line that cannot be split ends the reading; the blocks gathered before it stay in the
        // container.
        if (!booDescomponerRegistroDatos(line, *values)) break;
        bool ran = guarded("Tratamiento Datos", [&] {
            if (values->Count() < 1) return;
            std::string kind = values->Item(1).toString();
            // Only a line that changes the group is shown, as three heading lines and its values.
            // INI, DEC, DEC, FIR gives three blocks, twelve entries in all, and the second DEC
            // adds nothing.
            if (!ModFunction::booCambioGrupoRegistro(kind, state)) return;
            p_Contenedor.Add(kHyphens);
            p_Contenedor.Add("    Formato: " + kind);
            p_Contenedor.Add(kHyphens);
            p_Contenedor.Add(values);
        });
        if (!ran) break;
    }
}

bool clsProcesadorFicheros::booFSP_COL(const std::string& p_strRegistro, Collection& p_Datos,
                                       const std::string& p_strSeparador,
                                       int16_t p_intCampos) const {
    return guarded("FSP_COL", [&] {
        p_Datos.Clear();
        if (text::Len(p_strRegistro) > kMaxLines) refuseBeyondRange();
        std::string current;
        for (std::string c : text::Chars(p_strRegistro)) {
            // Tabs and line breaks become empty text before the comparison. With an empty
            // separator they therefore split the line, and with another separator they just
            // vanish: "x\ty;z" split at ";" gives "xy" and "z".
            if (c == "\t" || c == "\n" || c == "\r") c.clear();
            // One character is compared with the whole separator, so a longer separator never
            // matches: "a;;b" split at ";;" stays one value.
            if (c == p_strSeparador) {
                p_Datos.Add(text::Trim(current));
                current.clear();
            } else {
                current += c;
            }
        }
        // The test comes before the trimming: "a;b;" has nothing pending and gives two values,
        // while "a;b; " has a blank pending and gives a third, empty one. The loop below only pads
        // up to p_intCampos; surplus values are kept.
        if (!current.empty()) p_Datos.Add(text::Trim(current));
        while (p_intCampos > 0 && p_Datos.Count() < p_intCampos) p_Datos.Add(std::string());
    });
}

bool clsProcesadorFicheros::booDescomponerRegistro(const std::string& p_strRegistro,
                                                   Collection& p_Datos,
                                                   const std::string& p_strSeparador,
                                                   int16_t p_intCampos) const {
    bool ok = false;
    quietly([&] { ok = booFSP_COL(p_strRegistro, p_Datos, p_strSeparador, p_intCampos); });
    return ok;
}

bool clsProcesadorFicheros::booCOL_FTX(const std::string& p_strFichero, Collection& p_Datos,
                                       bool p_booSinSaltoL) const {
    bool ok = true;
    bool ran = guarded("COL_FXT", [&] {
        if (p_Datos.Count() > kMaxLines) refuseBeyondRange();
        // The file's bytes gathered in one text of the lines' size (a line of ANSI letters
        // takes fewer bytes than its UTF-8), written at once.
        std::string bytes;
        size_t size = 0;
        for (const platform::Variant& line : p_Datos) {
            if (const std::string* s = line.stringPtr()) size += s->size();
            size += 2;
        }
        bytes.reserve(size);
        const int32_t n = p_Datos.Count();
        int32_t i = 0;
        for (const platform::Variant& line : p_Datos) {
            ++i;
            // Each line has its own guarded block, so a line that fails turns the result false
            // while the others are still gathered and the file is still written.
            bool written = guarded("COL_FXT", [&] {
                bool lost = false;
                if (const std::string* s = line.stringPtr())
                    text::appendAnsi(*s, bytes, '?', &lost);
                else
                    text::appendAnsi(line.toString(), bytes, '?', &lost);
                // The index counts from 1, so it equals n only on the last line, the one whose
                // line break p_booSinSaltoL drops.
                if (i < n || !p_booSinSaltoL) bytes += "\r\n";
                if (lost) {
                    showInfo("La línea " + std::to_string(i) +
                                 " tiene caracteres que no existen en la página de códigos ANSI.",
                             "COL_FXT");
                    ok = false;
                }
            });
            ok &= written;
        }
        platform::fs::writeBytes(p_strFichero, bytes);
    });
    return ran && ok;
}

bool clsProcesadorFicheros::booGenerarFichero(const std::string& p_strFichero,
                                              Collection& p_Datos) const {
    bool ok = false;
    quietly([&] { ok = booCOL_FTX(p_strFichero, p_Datos, false); });
    return ok;
}

bool clsProcesadorFicheros::booCOL_IMP(Collection& p_Datos, bool p_booFinalizarImpreso) const {
    // Checked in a block of its own ahead of the loop, so that a collection over the limit prints
    // nothing at all.
    if (!guarded("COL_IMP", [&] {
            if (p_Datos.Count() > kMaxLines) refuseBeyondRange();
        })) {
        return false;
    }
    bool ok = true;
    for (auto& item : p_Datos) {
        ok &= guarded("COL_IMP", [&] {
            platform::print::Printer& printer = platform::print::printer();
            printer.setFontName("Courier New");
            printer.setFontSize(8);
            printer.Print(item.toString());
        });
    }
    // Reached even when a line failed. Without EndDoc the document stays open and the next call's
    // lines go on it.
    if (p_booFinalizarImpreso)
        ok &= guarded("COL_IMP", [] { platform::print::printer().EndDoc(); });
    return ok;
}

bool clsProcesadorFicheros::booGenerarImpreso(Collection& p_Datos,
                                              bool p_booFinalizarImpreso) const {
    bool ok = false;
    quietly([&] { ok = booCOL_IMP(p_Datos, p_booFinalizarImpreso); });
    return ok;
}

bool clsProcesadorFicheros::ObtenerInformeFormato(const std::string& p_strFormato,
                                                  Collection& p_Datos) const {
    return guarded("Obtener informe", [&] {
        p_Datos.Clear();
        std::string name = text::UCase(text::Trim(p_strFormato));
        for (const auto& f : m_formatos) {
            // A blank name takes all the formats. A name that matches none leaves p_Datos empty
            // and still counts as success.
            if (name.empty() || text::UCase(text::Trim(f->strNombre())) == name) {
                f->ObtenerInforme(p_Datos);
            }
        }
    });
}

bool clsProcesadorFicheros::booFormato_A_Impresora(const std::string& p_strFormato) const {
    bool ok = false;
    guarded("Impresión de Formatos", [&] {
        // Only a truly empty name comes here and gives one document per format, going on after a
        // failure. A name of blanks passes on below, where ObtenerInformeFormato matches it with
        // all the formats and they share a single document.
        if (p_strFormato.empty()) {
            ok = true;
            for (const auto& f : m_formatos) ok &= booFormato_A_Impresora(f->strNombre());
            return;
        }
        Collection lines;
        ok = ObtenerInformeFormato(p_strFormato, lines) && booGenerarImpreso(lines, true);
    });
    return ok;
}

bool clsProcesadorFicheros::booFormato_A_Fichero(const std::string& p_strFormato,
                                                 const std::string& p_strFichero) const {
    bool ok = false;
    guarded("Fichero de Formatos", [&] {
        Collection lines;
        // An unknown format gives an empty report, so the file is written without content and the
        // result is true.
        ok = ObtenerInformeFormato(p_strFormato, lines) && booGenerarFichero(p_strFichero, lines);
    });
    return ok;
}

}  // namespace ledger
}  // namespace korva

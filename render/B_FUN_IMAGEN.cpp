// The run log, its switch and its file, and the engine's own version.
#include "render/B_FUN_IMAGEN.h"

#include <cstdlib>
#include <fstream>

#include "common/KVX_FIC.h"
#include "integrity/clsB64.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva::B_FUN_IMAGEN {

namespace {
// Starts false, so no line is collected until setLoggingSwitch(true). The static is one for the
// whole process: every caller's log obeys the same switch.
bool& loggingSlot() {
    static bool on = false;
    return on;
}

// The Agregar... procedures below all end here. The switch is tested before the collection is
// made, so with logging off a caller's null log stays null. A failure while adding is swallowed,
// so that logging cannot break the work being logged.
void addLine(const std::string& line, platform::CollectionPtr& log) {
    if (!loggingSlot()) return;
    platform::silently([&] {
        if (!log) log = platform::Collection::make();
        log->Add(line);
    });
}
}  // namespace

namespace {
LibraryVersion& versionSlot() {
    static LibraryVersion version;
    return version;
}
}  // namespace

LibraryVersion libraryVersion() { return versionSlot(); }
void setLibraryVersion(LibraryVersion version) { versionSlot() = version; }
// The default version 1.0.0 gives false, 1.0.1 gives true; major and minor play no part.
bool booVersionDesarrollo() { return versionSlot().revision >= 1; }

bool loggingSwitch() { return loggingSlot(); }
void setLoggingSwitch(bool on) { loggingSlot() = on; }

void AgregarLineaLog(const std::string& p_strTexto, const std::string& p_strTipo,
                     const std::string& p_strOrigen, platform::CollectionPtr& p_colLog) {
    addLine("[" + platform::text::UCase(platform::text::Trim(p_strTipo)) + "]:[" + p_strOrigen +
                "]:" + p_strTexto,
            p_colLog);
}

void AgregarLogInformacion(const std::string& p_strTexto, const std::string& p_strOrigen,
                           platform::CollectionPtr& p_colLog) {
    addLine("[INF]:[" + p_strOrigen + "]:" + p_strTexto, p_colLog);
}

void AgregarLogError(const std::string& p_strTexto, const std::string& p_strOrigen,
                     platform::CollectionPtr& p_colLog, bool p_booEjecucion) {
    addLine("[ERR]:[" + p_strOrigen + "]:" + (p_booEjecucion ? "[EJEC]:" : "") + p_strTexto,
            p_colLog);
}

void AgregarLogErrores(const std::string& p_strOrigen, const platform::CollectionPtr& p_colErrores,
                       platform::CollectionPtr& p_colLog) {
    // A null errors collection adds nothing, and does not create the log either.
    if (!p_colErrores) return;
    platform::silently([&] {
        for (auto& error : *p_colErrores)
            AgregarLogError(error.toString(), p_strOrigen, p_colLog, false);
    });
}

std::string logFolder() { return platform::fs::stateFolder(); }

void GuardarLog(const platform::CollectionPtr& p_colLog, const std::string& p_strNombre) {
    // Declared outside the steps because the encoding and the final deletion need both paths.
    std::string target, temporary;
    const bool written = platform::silently([&] {
        target = KVX_FIC::strComponerRuta(logFolder(), p_strNombre + ".LOG");
        temporary = KVX_FIC::strNombreFicheroTemporal("KVO");
        // Raising here leaves written false, so the encoding is skipped; the empty name also skips
        // the deletion at the end.
        if (temporary.empty()) platform::raise(platform::err::PathFileAccessError);
        std::string bytes;
        // A null log is not an error: the bytes stay empty and an empty temporary goes on to be
        // encoded.
        if (p_colLog)
            for (auto& line : *p_colLog) bytes += platform::text::toAnsi(line.toString()) + "\r\n";
        // Binary mode keeps the CR LF pairs exactly as built above.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Tested after close, since buffered data may fail to reach the disk only then.
        if (!out) platform::raise(platform::err::DeviceIOError);
    });
    // Encoding waits for a complete temporary, so a failed write leaves an earlier log of that
    // name untouched.
    if (written)
        platform::silently([&] {
            clsB64 encoder;
            encoder.booInicializarModoVestrum();
            encoder.booCodificarFichero(temporary, target, true);
        });
    // Runs whether or not the encoding succeeded, because the temporary holds the log as plain
    // text.
    if (!temporary.empty()) KVX_FIC::booBorrarFichero(temporary);
}

}  // namespace korva::B_FUN_IMAGEN

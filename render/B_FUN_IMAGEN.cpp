#include "render/B_FUN_IMAGEN.h"

#include "platform/ui/operation.h"

namespace korva::B_FUN_IMAGEN {

namespace {
bool& loggingSlot() {
    static bool on = false;
    return on;
}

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
bool booVersionDesarrollo() { return versionSlot().revision >= 1; }

bool loggingSwitch() { return loggingSlot(); }
void setLoggingSwitch(bool on) { loggingSlot() = on; }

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
    if (!p_colErrores) return;
    platform::silently([&] {
        for (auto& error : *p_colErrores)
            AgregarLogError(error.toString(), p_strOrigen, p_colLog, false);
    });
}

}  // namespace korva::B_FUN_IMAGEN

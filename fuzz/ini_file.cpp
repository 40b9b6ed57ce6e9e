// Fuzz target: a settings file, every section and key read, one key written back (which keeps
// every other line of the file) and read again.
#include "fuzz/fuzz_support.h"
#include "platform/ini/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva::platform;
    korva::fuzz::begin("ini_file");
    const std::string file = korva::fuzz::write("QM480_2008.INI", korva::fuzz::bytesOf(data, size));
    const std::vector<std::string> sections = ini::sections(file);
    size_t reads = 0;
    for (const std::string& section : sections) {
        for (const std::string& key : ini::keys(file, section)) {
            (void)ini::readString(file, section, key, "defecto");
            (void)ini::readString(file, section, key, "", 8);
            if (++reads > 64) break;
        }
        if (reads > 64) break;
    }
    (void)ini::readString(file, "Instalacion", "PrimeraVez", "S");
    const std::string section = sections.empty() ? "Parametros" : sections.front();
    if (ini::writeString(file, section, "Idioma", "E"))
        (void)ini::readString(file, section, "Idioma", "C");
    (void)ini::deleteKey(file, "Instalacion", "");
    return 0;
}

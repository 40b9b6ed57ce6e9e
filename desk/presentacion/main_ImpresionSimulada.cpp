// A stand-in for the print program in the tests of a print or filing run. It checks that it
// got exactly one argument, a parameter file that names an existing data file and an errors
// file, and then behaves as the test asks through its environment:
//   KORVA_SIMULADOR_COPIA    folder where it copies the parameter and data files it got
//   KORVA_SIMULADOR_ERRORES  file whose bytes it writes into the errors file
//   KORVA_SIMULADOR_SALIDA   its exit status (0 when unset)
//   KORVA_SIMULADOR_ABORTAR  set: it ends by a signal, as a crash does
// A failed check ends it with status 2 without touching the errors file.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ini/ini.h"

namespace {

std::string leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void escribir(const std::string& ruta, const std::string& bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << bytes;
}

const char* entorno(const char* nombre) {
    const char* v = std::getenv(nombre);
    return v && *v ? v : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    namespace ini = korva::platform::ini;
    if (argc != 2) return 2;
    const std::string parametros = argv[1];
    if (!fs::is_regular_file(parametros)) return 2;
    const std::string datos = ini::readString(parametros, "Parametros", "FICHERODATOS", "");
    const std::string errores = ini::readString(parametros, "Parametros", "FICHEROERRORES", "");
    if (ini::readString(parametros, "Parametros", "KVO", "") != "S") return 2;
    if (datos.empty() || !fs::is_regular_file(datos) || errores.empty()) return 2;
    if (const char* copia = entorno("KORVA_SIMULADOR_COPIA")) {
        escribir(std::string(copia) + "/parametros.txt", leer(parametros));
        escribir(std::string(copia) + "/datos.txt", leer(datos));
        escribir(std::string(copia) + "/argumento.txt", parametros);
    }
    if (entorno("KORVA_SIMULADOR_ABORTAR")) std::raise(SIGKILL);
    if (const char* fichero = entorno("KORVA_SIMULADOR_ERRORES")) {
        std::ofstream f(errores, std::ios::binary | std::ios::app);
        f << leer(fichero);
    }
    const char* salida = entorno("KORVA_SIMULADOR_SALIDA");
    return salida ? std::atoi(salida) : 0;
}

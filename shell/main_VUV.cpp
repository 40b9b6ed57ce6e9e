// VUV, the automatic backup helper: started by the main program at every start with the
// program settings file's path as its only argument (see VUV.h).
#include <cstdio>
#include <string>

#include "shell/VUV.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: VUV <fichero de configuración>\n");
        return korva::VUV::kArgumentos;
    }
    // Made ahead of its turn and let go: nothing to do.
    if (!korva::VUV::booEsperarTurno()) return korva::VUV::kCopiado;
    std::string error;
    int rc = korva::VUV::CopiaAutomatica(argv[1], error);
    if (!error.empty()) std::fprintf(stderr, "VUV: %s\n", error.c_str());
    return rc;
}

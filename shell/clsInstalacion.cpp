/*
 * Turns the settings file's numbered groups into file copies. booCompletarInstalacion reads the
 * group count first, then walks each group's destinations, passing source and destination through
 * strResolverFichero so that placeholders become real folders before any file is looked for. The
 * placeholder list filled by the constructor drives that resolution. Errors inside a step are
 * collected by the operation object, whose state becomes the result.
 */
#include "shell/clsInstalacion.h"

#include "common/KVX_FIC.h"
#include "desk/B_Utilidades_Comun.h"
#include "desk/KVX_FIC.h"
#include "platform/core/variant.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace shell {

namespace text = platform::text;

namespace {
const char* const kFicheroINI = "QM480_2008.INI";
constexpr int32_t kMaxDestinos = 99;

// The folder that a placeholder stands for.
std::string strCarpetaMarcador(const std::string& p_strMarcador) {
    if (p_strMarcador == "($APPPATH)") return platform::fs::programFolder();
    if (p_strMarcador == "($SYSPATH)") return KVX_FIC::strDirectorioSystem();
    // Whatever is not one of the two above gets the Windows folder, so a placeholder added to the
    // constructor's list needs its own test here.
    return KVX_FIC::strDirectorioWindows();
}
}  // namespace

clsInstalacion::clsInstalacion() {
    // Written in upper case because the upper-cased start of a path is compared with them.
    for (const char* m : {"($APPPATH)", "($SYSPATH)", "($WINPATH)"})
        m_colMarcadores.Add(std::string(m));
}

std::string clsInstalacion::strResolverFichero(std::string& p_strFichero) {
    std::string resultado;
    platform::Operation op("Resolver Fichero");
    op.step([&] {
        p_strFichero = text::Trim(p_strFichero);
        resultado = p_strFichero;
        for (int32_t i = 1; i <= m_colMarcadores.Count(); ++i) {
            const std::string marcador = m_colMarcadores.Item(i).toString();
            const int32_t n = text::Len(marcador);
            // Only the placeholder is compared without regard to case: the rest of the path
            // keeps its letters, as file names on this platform are case-sensitive.
            if (text::UCase(text::Left(p_strFichero, n)) != marcador) continue;
            // "($APPPATH)" has 10 characters, so the rest is read from position 11; "($WINPATH)
            // /KVO.INI" leaves "/KVO.INI" once trimmed.
            const std::string resto = text::Trim(text::Mid(p_strFichero, n + 1));
            resultado = KVX_FIC::strComponerRuta(strCarpetaMarcador(marcador), resto);
            break;
        }
    });
    return resultado;
}

bool clsInstalacion::booCompletarInstalacion() {
    platform::Operation op("Completar Instalación");
    const std::string carpeta = platform::fs::programFolder();
    int32_t grupos = 0;
    op.step([&] {
        grupos =
            platform::Variant(B_Utilidades_Comun::strLeerINI(carpeta, kFicheroINI, "Configuracion",
                                                             "ArchivosInstalacion", "0"))
                .toLong();
    });
    // Without a readable count there is no telling how many groups to walk, so nothing is copied.
    if (!op.ok()) return false;
    for (int32_t i = 1; i <= grupos; ++i) {
        op.step([&] {
            const std::string seccion = "ArchivosInstalacion" + std::to_string(i);
            std::string origen =
                B_Utilidades_Comun::strLeerINI(carpeta, kFicheroINI, seccion, "NombreOrigen", "");
            origen = strResolverFichero(origen);
            for (int32_t j = 1; j <= kMaxDestinos; ++j) {
                std::string destino = B_Utilidades_Comun::strLeerINI(
                    carpeta, kFicheroINI, seccion, "NombreDestino" + std::to_string(j), "");
                // The first blank destination ends the group: with 1, 2 and 4 filled in, 4 is
                // never read.
                if (text::Trim(destino).empty()) break;
                destino = strResolverFichero(destino);
                if (!KVX_FIC::booExisteFichero(destino)) CopiarArchivo(origen, destino);
            }
        });
    }
    return op.ok();
}

void clsInstalacion::CopiarArchivo(const std::string& p_strOrigen,
                                   const std::string& p_strDestino) {
    // A failed copy stays inside this call, so the loop goes on to the next destination and the
    // result is still true.
    platform::silently([&] { platform::fs::FileCopy(p_strOrigen, p_strDestino); });
}

}  // namespace shell
}  // namespace korva

#pragma once
// The print file writer of file mode: keeps the current page in memory, writes it to the
// print file when the next page starts or the document ends, and copies the pictures that
// the page prints beside the print file. It is never shown.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "render/B_FUN_IMAGEN.h"

namespace korva {
inline namespace render {

class PrintProcessorView;

class F_PROCESADOR_DOC {
public:
    F_PROCESADOR_DOC();
    ~F_PROCESADOR_DOC();
    F_PROCESADOR_DOC(const F_PROCESADOR_DOC&) = delete;
    F_PROCESADOR_DOC& operator=(const F_PROCESADOR_DOC&) = delete;

    static constexpr const char* kCaption = "Formulario para generar las imágenes de las páginas";

    // The temporary folder joined to the application code and ".TXT".
    std::string strFicheroDOC() const;
    bool booIniciarDOC(const std::string& p_strCarpetaTMP, const std::string& p_strTipoEjemplar,
                       const std::string& p_strReferenciaDocumento, int32_t p_lngModoSalida,
                       PrintProcessorView* p_objPi);
    // Writes the current page if it received anything and starts the next; false when the
    // page did not reach the file.
    bool NuevaPagina();
    // Writes the last page if it received anything and closes the print file; false when the
    // page or the rest of the file did not reach it.
    bool FinDocumento();
    bool booCargarPreimpreso(const std::string& p_strFileImagen, const std::string& p_strNumHoja,
                             const std::string& p_strDescripcion,
                             const std::string& p_strOrientacion, const std::string& p_strEspecial);
    bool booImprimirValor(int32_t p_lngX, int32_t p_lngY, const std::string& p_strValor,
                          const std::string& p_strTipo, bool p_booPruebas);
    // Writes the current page if it received anything; false when the page did not reach
    // the file.
    bool booGuardarPagina();
    // Deletes the temporary folder with everything in it.
    void Cerrar();

    // The number of pages started since the document started.
    int32_t lngPaginas() const { return m_lngPaginas; }

private:
    void Form_Initialize();
    void Form_Terminate();
    std::string strCrearImagenTemporal(const std::string& p_strFichero);

    std::string strCarpetaTMP;
    PrintProcessorView* objPI = nullptr;
    platform::CollectionPtr colDOC;
    B_FUN_IMAGEN::PrintFileHandlePtr intFichero;
    platform::CollectionPtr colPagina;
    bool booPaginaUsada = false;
    int32_t m_lngPaginas = 0;
    int32_t lngImagenes = 0;
};

// A new private folder (mode 0700) made atomically under the folder with a unique name that
// begins with the prefix; "" when it cannot be made.
std::string makePrivateFolder(const std::string& parent, const std::string& prefix);
// Deletes the files of a folder and the folder itself; entries that are links are removed as
// links, never followed.
void removeTemporaryFolder(const std::string& folder);

}  // namespace render
}  // namespace korva

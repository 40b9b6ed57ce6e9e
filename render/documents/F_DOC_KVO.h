#pragma once
// The document viewer: shows a document file page by page, each page drawn as the form it
// stands for (background and values); pages, move pad, opening another file, printing pages
// and saving the document as a new document file. The manager that opens it lends the
// loading, the print processor and its messages, the settings file and the library folder.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "render/output/VentanaPagina.h"

namespace korva::platform::db {
class Database;
}

namespace korva::platform::ui {
class Frame;
class Label;
class PictureBox;
class Toolbar;
}  // namespace korva::platform::ui

namespace korva {
inline namespace common {
class clsGesMSG;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace render {

class clsDocKVO;
class clsFTP;
class clsGesDocKVO;
class ClsProcesadorImpresion;

class F_DOC_KVO : public VentanaPagina {
public:
    F_DOC_KVO();
    ~F_DOC_KVO() override;

    clsGesDocKVO* objGesDoc = nullptr;
    std::string strImpresora;

    std::string strCarpetaGuardar() const;
    void strCarpetaGuardar(const std::string& p_strCarpeta);
    std::string strCarpetaAbrir() const;
    void strCarpetaAbrir(const std::string& p_strCarpeta);

    // Opens a document file (empty: asks for one); with p_booMostrar shows its first page.
    bool booAbrirDocumento(const std::string& p_strArchivo, bool p_booMostrar);

    std::shared_ptr<ClsProcesadorImpresion> objPI() const;
    std::shared_ptr<clsFTP> objFTP() const;
    std::shared_ptr<platform::db::Database> objDTB() const;
    std::shared_ptr<clsDocKVO> objDocKVO() const;
    std::string strArchivoINI() const;
    std::string strBiblioteca() const;

    // The commands, as the buttons and the toolbar reach them.
    // Toolbar keys: "ABRIR", "GUARDAR", "BUSCAR", "IMPRIMIR", "SALIR".
    void Toolbar1_ButtonClick(const std::string& p_strClave);
    // 0 save, 1 close.
    void cmd_Click(int32_t p_intIndex);
    // 0 first, 1 previous, 2 next, 3 last, 4 print, 6 page list.
    void cmdPaginacion_Click(int32_t p_intIndex) override;
    void txtPagina_Enter();
    void txtPagina_LostFocus();

    int32_t lngPaginaActual() const { return m_lngPagina; }
    platform::ui::Label& lblNumHoja() const { return *m_lblNumHoja; }
    platform::ui::Label& lblDescripcionHoja() const { return *m_lblDescripcionHoja; }
    platform::ui::Toolbar& Toolbar1() const { return *m_toolbar; }

protected:
    void Form_Load() override;
    void PrimeraActivacion() override;
    void Form_Resize() override;
    void Liberar() override;

private:
    void CargarPagina(int32_t p_lngPagina, bool p_booPosicionar);
    void MostrarNumeroPagina();
    int32_t lngNumeroPaginas() const;
    platform::CollectionPtr colIndicePaginas() const;
    std::string strMensaje(const std::string& p_strCodigo) const;
    std::shared_ptr<clsGesMSG> mensajes() const;
    void Imprimir();
    void Guardar();
    void ListaPaginas();

    platform::CollectionPtr m_colDocumentos;
    int32_t m_lngDocumento = 0;
    int32_t m_lngPagina = 0;
    platform::CollectionPtr m_colPagina;

    platform::ui::Toolbar* m_toolbar = nullptr;
    platform::ui::Frame* m_fraBotones = nullptr;
    platform::ui::PictureBox* m_picMover = nullptr;
    platform::ui::Label* m_lblNumHoja = nullptr;
    platform::ui::Label* m_lblDescripcionHoja = nullptr;
};

}  // namespace render
}  // namespace korva

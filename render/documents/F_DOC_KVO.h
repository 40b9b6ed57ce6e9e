#pragma once
// The document viewer: shows a document file page by page, each page drawn as the form it
// stands for (background and values); pages, move pad, opening another file, printing pages
// and saving the document as a new document file. The manager that opens it lends the
// loading, the print processor and its messages, the settings file and the library folder.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"
#include "render/output/MovimientoPagina.h"

namespace korva::platform::db {
class Database;
}

namespace korva::platform::ui {
class CommandButton;
class Frame;
class Label;
class PictureBox;
class TextBox;
class Toolbar;
}

namespace korva::inline common {
class clsGesMSG;
class clsManejadorControles;
}

namespace korva::inline render {

class clsDocKVO;
class clsFTP;
class clsGesDocKVO;
class ClsProcesadorImpresion;

class F_DOC_KVO : public platform::ui::Form {
public:
    F_DOC_KVO();
    ~F_DOC_KVO() override;

    clsGesDocKVO* objGesDoc = nullptr;
    std::string strImpresora;
    bool booActivo = false;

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
    void cmdPaginacion_Click(int32_t p_intIndex);
    void txtPagina_Enter();
    void txtPagina_LostFocus();
    // The move pad: 0 "IZ", 1 "AR", 2 "DE", 3 "AB", 4 "CE"; each arrow lights up under the
    // pointer.
    void imgMover_Click(int32_t p_intIndex);
    void imgAzul_Click(int32_t p_intIndex) { imgMover_Click(p_intIndex); }
    void imgMover_MouseDown(int32_t p_intIndex);
    void imgMover_MouseMove(int32_t p_intIndex);
    // The page image follows the pointer while the left button drags it.
    void picPagina_MouseDown(int16_t p_intButton, int16_t p_intShift, double x, double y);
    void picPagina_MouseMove(int16_t p_intButton, int16_t p_intShift, double x, double y);
    void picPagina_MouseUp(int16_t p_intButton, int16_t p_intShift, double x, double y);
    // Keys that reach the window itself: Page Up and Page Down turn the pages.
    void Form_KeyDown(int16_t& p_intKeyCode, int16_t p_intShift);
    void Form_MouseUp();

    int32_t lngPaginaActual() const { return m_lngPagina; }
    platform::ui::TextBox& txtPagina() const { return *m_txtPagina; }
    platform::ui::PictureBox& picPagina() const { return *m_picPagina; }
    platform::ui::PictureBox& picFondo() const { return *m_picFondo; }
    platform::ui::CommandButton& cmdPaginacion(int32_t p_intIndex) const;
    platform::ui::Label& lblNumHoja() const { return *m_lblNumHoja; }
    platform::ui::Label& lblDescripcionHoja() const { return *m_lblDescripcionHoja; }
    platform::ui::Toolbar& Toolbar1() const { return *m_toolbar; }
    bool booArrastrando() const { return m_arrastre.booEnCurso(); }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int32_t& cancel) override;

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
    std::unique_ptr<clsManejadorControles> objManejadorControles;
    bool booPrimeraActivacion = false;
    bool booCargando = false;
    movimiento_pagina::Arrastre m_arrastre;

    platform::ui::Toolbar* m_toolbar = nullptr;
    platform::ui::Frame* m_fraBotones = nullptr;
    platform::ui::TextBox* m_txtPagina = nullptr;
    platform::ui::PictureBox* m_picFondo = nullptr;
    platform::ui::PictureBox* m_picPagina = nullptr;
    platform::ui::PictureBox* m_picMover = nullptr;
    platform::ui::Label* m_lblNumHoja = nullptr;
    platform::ui::Label* m_lblDescripcionHoja = nullptr;
};

}  // namespace korva

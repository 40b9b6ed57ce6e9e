#pragma once
// What the main windows of the three kinds of attached document share: a frame of rows, each
// a small button that opens one part of the document with a label beside it, and below it
// the print, close and stored-documents search buttons. The window holds no document data:
// it opens the part windows, enables its buttons in the order the document must be filled
// in, keeps the new-document flag that it hands to them, loads and stores the two free texts,
// reopens a stored document and prints the document. Each kind names its rows and parts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva {
inline namespace attached {
class clsDocumentoAdjunto;
}  // namespace attached
}  // namespace korva
namespace korva::platform::ui {
class CommandButton;
class Frame;
class Label;
}  // namespace korva::platform::ui

namespace korva {
inline namespace attached {

class clsImpresion;

class VentanaDocumento : public platform::ui::Form {
public:
    // The labels take the frame's width, so that the captions of both languages fit.
    static constexpr double kAnchoEtiqueta = 3975;
    // One row of the frame: the built-in caption of its label, its top and the label's width.
    struct Fila {
        const char* strEtiqueta;
        double dblTop;
        double dblAnchoEtiqueta;
    };
    // The persons window as the kind opens it.
    struct Personas {
        std::string strConPer, strConRep, strConMod, strNombre, strCabPer, strCabRep;
        bool booDatosBancarios = false;
    };
    // The names of one kind.
    struct Diseno {
        std::string strForm;     // window and screen name
        std::string strCaption;  // built-in caption
        std::vector<Fila> filas;
        std::string strObjeto;             // the object in the data collection
        std::string strFirma;              // property of the signature's place and date
        std::string strTituloInicializar;  // box title of Inicializar
        Personas personas;
    };

    ~VentanaDocumento() override;

    // Number of the stored document picked in the search; 0 until one is picked, and 0 again
    // when the list is left without a choice.
    int32_t lngSecuencia = 0;

    // A button press, by index: the rows, then print, close and search.
    void cmd_Click(int32_t p_intIndex);

    platform::ui::CommandButton& cmd(int32_t p_intIndex) const { return *m_cmd.at(p_intIndex); }
    platform::ui::Label& lbl(int32_t p_intIndex) const { return *m_lbl.at(p_intIndex); }
    int32_t intBotones() const { return static_cast<int32_t>(m_cmd.size()); }
    // The indexes of the buttons below the frame.
    int32_t intImprimir() const { return static_cast<int32_t>(m_diseno.filas.size()); }
    int32_t intSalir() const { return intImprimir() + 1; }
    int32_t intBuscar() const { return intImprimir() + 2; }
    // True while the document has no stored record.
    bool booAltaPendiente() const { return booAlta; }

protected:
    explicit VentanaDocumento(Diseno p_diseno);

    // Takes the caller's document and pre-assigned persons in place of the window's own.
    void InicializarDocumento(clsDocumentoAdjunto& p_objDocumento,
                              platform::CollectionPtr p_colContribuyente,
                              platform::CollectionPtr p_colRepresentante,
                              const std::string& p_strIdioma, const std::string& p_strModelo);
    // What the row button of that index opens.
    virtual void PulsarFila(int32_t p_intIndex) = 0;

    // Enables the buttons from..to (the rows' indexes), which stay enabled.
    void Habilitar(int32_t p_intDesde, int32_t p_intHasta);
    // The persons window; true when it was accepted.
    bool booMostrarPersonas();
    // The allegations (true) or documentation text: loaded, edited and stored when accepted.
    void MostrarTexto(bool p_booAlegacion, const std::string& p_strPropiedad,
                      const std::string& p_strConexion);
    // The stored-documents search; all row buttons are enabled once a document was picked.
    void BuscarDocumento();
    // Reloads, checks and prints the whole document.
    void ImprimirDocumento();

    void Form_Load() override;
    void Form_KeyPress(int16_t& p_intKeyAscii) override;

    clsDocumentoAdjunto& objDocumento() const;

    std::string strIdioma = "C";
    std::string strModelo;
    bool booAlta = true;
    std::string strForm;
    platform::CollectionPtr colContribuyente;
    platform::CollectionPtr colRepresentante;

private:
    Diseno m_diseno;
    clsDocumentoAdjunto* m_objDocumento = nullptr;  // the caller's, from Inicializar
    std::unique_ptr<clsImpresion> objImpresion;
    platform::ui::Frame* m_fra = nullptr;
    std::vector<platform::ui::CommandButton*> m_cmd;
    std::vector<platform::ui::Label*> m_lbl;
};

}  // namespace attached
}  // namespace korva

#pragma once
// The backup content report window: which backup file it is and when it was written,
// optionally the presenter, and the list of the declarants the copy holds with their
// count, sortable by column. Accepting asks once more, since the restore replaces every
// current datum. It reads the reported database and the reference database only while it
// loads, and writes neither.
#include <cstdint>
#include <memory>
#include <string>

#include "common/clsListView.h"
#include "common/clsManejadorControles.h"
#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::db {
class Database;
}

namespace korva::platform::ui {
class ColumnHeader;
class CommandButton;
class Frame;
class Label;
class ListView;
}

namespace korva {
inline namespace vault {

class F_INFORME_CS : public platform::ui::Form {
public:
    F_INFORME_CS();
    ~F_INFORME_CS() override;

    std::string strNombre = "COPIASEGURIDAD_CAMPOS";
    bool booAceptar = false;
    std::string strBDE;
    std::string strBDL;
    std::string strConfiguracion;
    std::string strRutaCs;
    // True from the start of loading until the window unloads.
    bool BooActivo = false;
    platform::CollectionPtr colConsultas;

    const std::string& strIdioma() const { return m_strIdioma; }
    // "E" Basque (texts 201 to 210); any other value Spanish (101 to 110).
    void strIdioma(const std::string& p_strValor);
    void strTituloListaElementos(const std::string& p_strValor) { m_strTituloLista = p_strValor; }
    void strTituloNumElementos(const std::string& p_strValor) { m_strTituloNum = p_strValor; }

    // The text of the window's string table by number.
    static std::string strTexto(int32_t p_intNumero);

    // The window's handlers, as its controls call them.
    void Cmd_Click(int32_t p_intIndex);
    void LtCS_ColumnClick(int32_t p_lngColumna);

    // What the window holds, for those who look at it.
    platform::ui::ListView& LtCS() const { return *m_ltcs; }
    platform::ui::Label& Lbl(int32_t p_intIndice) const { return *m_lbl[p_intIndice]; }
    platform::ui::Label& LblDato(int32_t p_intIndice) const { return *m_lblDato[p_intIndice]; }
    platform::Collection* colFilas() const { return m_colFilas.get(); }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int32_t& cancel) override;

private:
    bool booInicializar(const std::string& p_strBD);
    void CargarMensajes();
    bool booCargarCampos(platform::db::Database& p_Dtb);
    bool booCargarPresentador(platform::db::Database& p_Dtb);
    bool booCargarDeclaraciones(platform::db::Database& p_Dtb);
    std::string strNombreConsulta(const std::string& p_strNombre) const;
    void LLenarLista();
    platform::CollectionPtr FormatearImportes(platform::Collection& p_colFila);

    std::string m_strIdioma = "C";
    int32_t m_intBaseTextos = 100;
    std::string m_strTituloLista;
    std::string m_strTituloNum;
    platform::CollectionPtr m_colCampos;
    platform::CollectionPtr m_colFilas;
    std::unique_ptr<clsListView> m_objListView;
    std::unique_ptr<clsManejadorControles> m_objManejadorControles;
    int32_t m_lngColumnaOrdenada = -1;
    double m_lngSeparacionLista = 0;

    platform::ui::Label* m_lbl[5];
    platform::ui::Label* m_lblDato[3];
    platform::ui::Frame* m_fra;
    platform::ui::ListView* m_ltcs;
    platform::ui::CommandButton* m_cmd[2];
};

}  // namespace vault
}  // namespace korva

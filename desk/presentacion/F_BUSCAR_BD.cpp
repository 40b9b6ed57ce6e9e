/*
 * Offers a proposed database path that the user may edit or browse for, and stays open until the
 * path passes two checks or the user cancels. The caller fills the public fields before loading,
 * because Form_Load turns them into captions and the starting text. Cmd_Click does the rest:
 * strBDE remains the proposal, and so the source of the required file name, until an accepted path
 * replaces it and booAceptado is set.
 */
#include "desk/presentacion/F_BUSCAR_BD.h"

#include "common/KVX_FIC.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace desk {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Operation;

namespace {

// The file-name part of a path, trimmed and in capitals.
std::string nombreEsperado(const std::string& p_strRuta) {
    // Both sides of the name check pass through here, so folder, letter case and outer blanks do
    // not count: a proposed /datos/Qm480.mdb and a chosen /copia/QM480.MDB both give QM480.MDB and
    // match.
    return text::UCase(text::Trim(KVX_FIC::strExtraerNombreFichero(p_strRuta)));
}

}  // namespace

F_BUSCAR_BD::F_BUSCAR_BD() : Form("F_BUSCAR_BD", ui::FormOptions{false, ui::vbFixedDialog}) {
    setWidth(7200);
    setHeight(3300);
    m_Fra = &add<ui::Frame>("Fra");
    m_Fra->Move(120, 60, 6840, 2400);
    m_Lbl[0] = &add<ui::Label>("Lbl", 0, m_Fra);
    m_Lbl[0]->Move(120, 240, 6600, 720);
    m_Lbl[1] = &add<ui::Label>("Lbl", 1, m_Fra);
    m_Lbl[1]->Move(120, 1980, 6600, 300);
    m_Lbl[1]->setCaption("Nota: sólo podrá ejecutar este proceso en este momento. ");
    m_Txt = &add<ui::TextBox>("Txt", 0, m_Fra);
    m_Txt->Move(120, 1080, 5160, 315);
    const char* textos[3] = {"Examinar", "&Aceptar", "&Cancelar"};
    const double posiciones[3][2] = {{5400, 1050}, {4200, 2580}, {5640, 2580}};
    for (int32_t i = 0; i < 3; ++i) {
        m_Cmd[i] = &add<ui::CommandButton>("Cmd", i, i == 0 ? m_Fra : nullptr);
        m_Cmd[i]->Move(posiciones[i][0], posiciones[i][1], i == 0 ? 1320 : 1320, 380);
        m_Cmd[i]->setCaption(textos[i]);
        // The index is captured by value because the handler runs after the loop variable is gone.
        m_Cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    }
}

F_BUSCAR_BD::~F_BUSCAR_BD() = default;

void F_BUSCAR_BD::Form_Load() {
    Operation op("Form Load");
    op.step([&] {
        // Cleared on load, so leaving by any way other than a successful accept reads as a
        // refusal.
        booAceptado = false;
        if (booRecuperarAñoAnterior) {
            m_Lbl[0]->setCaption("Indique la ubicación del archivo " +
                                 KVX_FIC::strExtraerNombreFichero(strBDE) +
                                 " si desea importar los datos que tenía grabados en la versión "
                                 "anterior.");
            setCaption(strAplicacion + " - Recuperación de datos de la versión anterior.");
        } else {
            m_Lbl[0]->setCaption(strMensaje);
            setCaption(strTitulo);
            if (strIdioma == "E") {
                m_Cmd[1]->setCaption("&Onartu");
                m_Cmd[2]->setCaption("&Utzi");
                m_Cmd[0]->setCaption("&Bilatu");
            }
            // The note set in the constructor applies to the recovery of earlier data; other
            // searches hide it.
            m_Lbl[1]->setVisible(false);
        }
        m_Txt->setText(strBDE);
    });
}

void F_BUSCAR_BD::Cmd_Click(int32_t p_intIndex) {
    Operation op("Buscar Base de Datos");
    switch (p_intIndex) {
        case 0:
            op.step([&] {
                ui::FileDialogRequest peticion;
                peticion.mode = ui::FileDialogRequest::Open;
                peticion.fileName = m_Txt->Text();
                peticion.filter = strFiltro;
                peticion.filterIndex = 2;
                // A dismissed dialog yields no value and leaves the typed path alone; a picked one
                // is checked on accept, not here.
                if (auto elegido = ui::FileDialog(peticion)) m_Txt->setText(*elegido);
            });
            break;
        case 1:
            op.step([&] {
                const std::string ruta = m_Txt->Text();
                if (!KVX_FIC::booExisteFichero(ruta)) {
                    ui::MsgBox(strErrorFicheroInexistente, ui::vbInformation, Caption());
                    platform::silently([&] { m_Txt->SetFocus(); });
                    return;
                }
                if (nombreEsperado(ruta) != nombreEsperado(strBDE)) {
                    ui::MsgBox(strErrorNombreFichero + " '" + nombreEsperado(strBDE) + "'",
                               ui::vbInformation, Caption());
                    platform::silently([&] { m_Txt->SetFocus(); });
                    return;
                }
                // Must follow the name check, which still needs the proposal in strBDE.
                strBDE = ruta;
                booAceptado = true;
                platform::silently([&] { Unload(); });
            });
            break;
        case 2:
            platform::silently([&] { Unload(); });
            break;
        default:
            break;
    }
}

}  // namespace desk
}  // namespace korva

// The parameter dialog: its design, the rows built from the definitions, and its buttons.
#include "printdesk/frmCargarParametros.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <filesystem>

#include "base/FuncionesBasicas.h"
#include "common/KVX_FIC.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "printdesk/FuncionesBasicas.h"

namespace korva {
// Being inline, this namespace lets code in korva use the dialog's name without the printdesk
// prefix.
inline namespace printdesk {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;

namespace {

// Not an owner: the constructor sets it and the destructor clears it, so it is valid just while a
// dialog exists. With two dialogs it points to the newer one.
frmCargarParametros* g_abierto = nullptr;

// Measures are in twips, as are all positions on this form.
constexpr double kAnchoInterior = 11085;
constexpr double kPrimeraFila = 200;
constexpr double kAltoFila = 325;
// Dot leaders after a caption: 44 blanks each become ". ", which with the first blank gives 89
// characters, enough to run on to the label's edge.
const std::string kRelleno = " " + text::Replace(text::Space(44), " ", ". ");

// A missing column raises an error here, which booCrearControles turns into its message box and a
// false result.
std::string columna(const Collection& p_colDefinicion, const char* p_strColumna) {
    return p_colDefinicion.Item(std::string(p_strColumna)).toString();
}

}  // namespace

frmCargarParametros* frmCargarParametros::abierto() { return g_abierto; }

// Lays out only the fixed part. The controls with index 0 are templates: each row is loaded from
// them and sets nothing but its top, so the left edges and widths given here hold for every row.
frmCargarParametros::frmCargarParametros()
    : Form("frmCargarParametros", ui::FormOptions{false, ui::vbFixedDialog}) {
    g_abierto = this;
    setCaption("Cargar Parámetros");
    // Room for the shield below its top margin, until the rows give the height.
    setClientSize(kAnchoInterior, 2205);
    add<ui::Label>("lblEntradaTexto", 0).Move(180, 240, 3075, 255);
    add<ui::TextBox>("txtEntradaParametro", 0).Move(3360, 180, 4515, 315);
    auto& lista = add<ui::ComboBox>("cboLista", 0);
    lista.setStyle(ui::vbComboDropdownList);
    lista.Move(3360, 510, 4515, 315);
    auto& escoger = add<ui::CommandButton>("cmdEscogerFichero", 0);
    escoger.setCaption("...");
    escoger.Move(7980, 180, 435, 315);
    auto& aceptar = add<ui::CommandButton>("cmdAceptar");
    aceptar.setCaption("Aceptar");
    aceptar.Move(9210, 1000, 1485, 435);
    aceptar.onClick = [this] { cmdAceptar_Click(); };
    auto& cancelar = add<ui::CommandButton>("cmdCancelar");
    cancelar.setCaption("Cancelar");
    cancelar.Move(9210, 1450, 1485, 435);
    cancelar.onClick = [this] { cmdCancelar_Click(); };
    auto& logo = add<ui::Image>("imgKVO");
    logo.Move(8670, 150, 2370, 1905);
    logo.setStretch(true);
    // The shield is decoration, so a missing or unreadable image must not keep the dialog from
    // opening.
    platform::silently([&] { logo.setPicture(Principal::strImagenPrograma("escudo.svg")); });
    // Set here and public, so a caller can name another file, provided it does so before
    // booCrearControles reads the saved values.
    strFicheroINI = KVX_FIC::strComponerRuta(platform::fs::windowsFolder(), "~FicPar.ini");
}

// The comparison keeps an older dialog from clearing the pointer of a newer one.
frmCargarParametros::~frmCargarParametros() {
    if (g_abierto == this) g_abierto = nullptr;
}

// Needs colPlantillaForm, strFicheroINI and booValdef set beforehand, since rows and starting
// values are made in this one pass. Call it once per dialog, because it loads control indexes from
// 1 upwards.
bool frmCargarParametros::booCrearControles() {
    double top = kPrimeraFila;
    int32_t filas = 0;
    std::vector<QWidget*> orden;
    try {
        for (const char* plantilla :
             {"lblEntradaTexto", "txtEntradaParametro", "cboLista", "cmdEscogerFichero"}) {
            control(plantilla, 0).setVisible(false);
        }
        const Collection& definiciones = platform::required(colPlantillaForm);
        for (int32_t k = 0; k < definiciones.Count(); ++k) {
            // Control index 0 belongs to the templates and collections count from 1, so one number
            // serves both the definition and the controls of its row.
            const int32_t indice = k + 1;
            auto definicion = definiciones.Item(indice).toCollection();
            const std::string entrada = columna(*definicion, "ENTRADA_INI");
            const std::string tipo = columna(*definicion, "TIPO_CONTROL_PANTALLA");
            const std::string nombre = columna(*definicion, "NOMBRE");

            auto& etiqueta = LoadControl("lblEntradaTexto", indice);
            etiqueta.setCaption(entrada + kRelleno);
            const bool esLista = tipo == "PRI";
            auto& entradaControl =
                LoadControl(esLista ? "cboLista" : "txtEntradaParametro", indice);
            auto& boton = LoadControl("cmdEscogerFichero", indice);
            // The tag carries the parameter's name to cmdAceptar_Click, which uses it to find the
            // definition again and as the key of the value.
            entradaControl.setTag(nombre);
            // The index is captured by value because the handler runs long after this loop has
            // ended.
            boton.onClick = [this, indice] { cmdEscogerFichero_Click(indice); };

            etiqueta.setTop(top + 10);
            entradaControl.setTop(top);
            boton.setTop(top);
            etiqueta.setVisible(true);
            entradaControl.setVisible(true);
            // Every row has the button, but it shows only for a file parameter. It enters the tab
            // order under the same condition.
            boton.setVisible(tipo == "SFC");
            orden.push_back(entradaControl.widget());
            if (tipo == "SFC") orden.push_back(boton.widget());

            std::string valor = base::FuncionesBasicas::INI_strLeerString(
                strFicheroINI, columna(*definicion, "SECCION_INI"), entrada, "");
            // A value of blanks alone counts as empty too. Without booValdef the box simply starts
            // with what was read.
            if (booValdef && text::Trim(valor).empty())
                valor = columna(*definicion, "VALOR_DEFECTO");

            if (esLista) {
                auto& lista = static_cast<ui::ComboBox&>(entradaControl);
                for (const std::string& impresora : platform::print::printerNames())
                    lista.AddItem(impresora);
                lista.setListIndex(-1);
                // Saved and installed names are compared in upper case and without outer blanks,
                // so "oficina " finds "Oficina". If no name matches, the first printer is chosen;
                // with no printers installed nothing is selected.
                const std::string buscado = text::UCase(text::Trim(valor));
                int32_t elegido = lista.ListCount() > 0 ? 0 : -1;
                for (int32_t i = 0; i < lista.ListCount(); ++i) {
                    if (text::UCase(text::Trim(lista.List(i))) == buscado) {
                        elegido = i;
                        break;
                    }
                }
                if (elegido >= 0) lista.setListIndex(elegido);
            } else {
                entradaControl.setText(valor);
            }
            top += kAltoFila;
            ++filas;
        }
        // The height follows the rows: six give 325 * 6 + 700 = 2650, which puts the buttons at
        // 1200 and 1650. They stand to the right of the rows, so they do not cover them.
        const double alto = kAltoFila * filas + 700;
        setHeight(alto);
        control("cmdAceptar").setTop(alto - 1450);
        control("cmdCancelar").setTop(alto - 1000);
        orden.push_back(control("cmdAceptar").widget());
        orden.push_back(control("cmdCancelar").widget());
        // Links each control to the one before it, so the focus goes down the rows and ends on the
        // two buttons, whatever order the controls were created in.
        for (size_t i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
        // Centred on the screen.
        if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
            // Qt gives the area in pixels and the form is placed in twips. Adding the area's own
            // origin keeps the form clear of a taskbar at the left or top.
            const QRect area = pantalla->availableGeometry();
            setLeft(ui::pixelsToTwips(area.x()) + (ui::pixelsToTwips(area.width()) - Width()) / 2);
            setTop(ui::pixelsToTwips(area.y()) + (ui::pixelsToTwips(area.height()) - Height()) / 2);
        }
    } catch (const std::exception& e) {
        // A runtime error has its own description for the user; other exceptions offer only
        // what().
        const auto* runtime = dynamic_cast<const platform::RuntimeError*>(&e);
        ui::MsgBox(runtime ? runtime->description() : e.what(), ui::vbOKCancel,
                   "booCrearControles");
        return false;
    }
    return true;
}

// Collects and saves every row, and closes the dialog only if all were written. After a failure it
// stays open for another try, though entries written before the failing one remain in the file.
void frmCargarParametros::cmdAceptar_Click() {
    booAceptar = true;
    // A new collection for each press, so that a retry does not meet the keys of the failed
    // attempt.
    colValores = Collection::make();
    const bool written = platform::silently([&] {
        const Collection& definiciones = platform::required(colPlantillaForm);
        const std::string carpeta = std::filesystem::path(strFicheroINI).parent_path().string();
        // The file may be the first thing kept in its folder, and writing an entry needs the
        // folder to exist.
        if (!carpeta.empty()) platform::fs::makeFolders(carpeta);
        for (ui::Control* c : Controls()) {
            // Skips the fixed controls and the templates, which hold no parameter.
            if (!c->isArrayElement() || c->arrayIndex() == 0) continue;
            if (c->TypeName() != "TextBox" && c->TypeName() != "ComboBox") continue;
            if (!c->Visible()) continue;
            const std::string valor = c->Text();
            colValores->Add(valor, c->Tag());
            // Looked up by name here but by position when the rows are built, so the definitions
            // must be keyed by their NOMBRE column.
            auto definicion = definiciones.Item(c->Tag()).toCollection();
            const std::string seccion = columna(*definicion, "SECCION_INI");
            const std::string entrada = columna(*definicion, "ENTRADA_INI");
            // A value that cannot be kept would leave the run with the old one unseen.
            if (base::FuncionesBasicas::INI_intEscribirString(strFicheroINI, seccion, entrada,
                                                              valor) == 0) {
                ui::MsgBox("No se pudo guardar el valor de '" + entrada + "' en el fichero '" +
                               strFicheroINI + "'.",
                           ui::vbOKOnly | ui::vbExclamation, "Cargar Parámetros");
                // Raising leaves the loop at once and makes silently return false. The box comes
                // before it because silently itself shows nothing.
                platform::raise(platform::err::PathFileAccessError);
            }
        }
    });
    if (!written) {
        booAceptar = false;
        return;
    }
    // Hiding ends the modal display but keeps the object, so the caller can still read booAceptar
    // and colValores.
    Hide();
}

void frmCargarParametros::cmdCancelar_Click() {
    booAceptar = false;
    Hide();
}

// Puts the chosen path into the text box of the same row; if the user cancels, the request returns
// no file and the text stays as it was.
void frmCargarParametros::cmdEscogerFichero_Click(int32_t p_intIndex) {
    platform::silently([&] {
        ui::FileDialogRequest peticion;
        peticion.mode = ui::FileDialogRequest::Open;
        peticion.title = "Seleccione un Archivo";
        peticion.filter = "*.*|*.*";
        // The name of a file that does not exist yet is accepted, as needed for one that the run
        // will create.
        peticion.mustExist = false;
        if (auto fichero = ui::FileDialog(peticion))
            control("txtEntradaParametro", p_intIndex).setText(*fichero);
    });
}

void frmCargarParametros::Form_QueryUnload(int32_t& cancel, int32_t unloadMode) {
    // Closing by the window's own button counts as cancelling. Since cancel is not touched, the
    // form is still allowed to close.
    if (unloadMode == ui::vbFormControlMenu) booAceptar = false;
}

}  // namespace printdesk
}  // namespace korva

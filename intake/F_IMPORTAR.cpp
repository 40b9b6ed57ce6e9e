// The import wizard window: its controls, loading, the step display and navigation, the
// file and character-set choice, the layout of the processing step and closing.
#include "intake/F_IMPORTAR.h"

#include <algorithm>
#include <cmath>

#include "common/F_MOSTRAR.h"
#include "common/KVX_BAS.h"
#include "common/KVX_FIC.h"
#include "common/KVX_STR.h"
#include "common/presentacion/F_AVANCE.h"
#include "intake/clsEntidad.h"
#include "intake/clsFtoImportacion.h"
#include "intake/clsGesImportacion.h"
#include "platform/core/convert.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/fitted_path.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "platform/ui/pointer.h"

namespace korva {
// Builds the wizard window in code and drives it through steps 0 to 3. cmd_Click is the hub: it
// validates, moves m_lngPaso, has MostrarPaso bring the controls in line with the new step, then
// starts the work that belongs to it. Form_Load must run with objGesImportacion already set,
// because the texts, remembered choices and entities are read through it. CargarDatosImportar lays
// out one block per entity before ProcesarFichero fills them. Most display code swallows its
// failures, so one missing text or control does not stop the rest, and m_booProcesando keeps the
// window open while a step works.
inline namespace intake {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;

namespace {

// Runs each statement of a handler; a failure shows its box under the handler's title and
// the handler goes on with the next statement.
class Pasos {
public:
    explicit Pasos(const char* titulo) : m_op(titulo) {}
    template <class F>
    void operator()(F&& f) {
        m_op.step(std::forward<F>(f));
    }
    bool ok() const { return m_op.ok(); }

private:
    platform::Operation m_op;
};

// Control-array index of the catch-all block. Entity blocks count up from 0, so it stays clear of
// them as long as there are at most 99 entities.
const int32_t kIndiceOtros = 99;

}  // namespace

F_IMPORTAR::F_IMPORTAR() : Form("F_IMPORTAR", {false, ui::vbFixedSingle}) {
    // Form_Initialize.
    m_colDatosAceptados = Collection::make();
    // A failure here leaves the log path empty, and the window is still built.
    platform::silently([&] {
        m_strFicheroLog =
            KVX_FIC::strComponerRuta(platform::fs::programFolder(), "Importacion.Log");
    });
    crearControles();
}

F_IMPORTAR::~F_IMPORTAR() = default;

// Creates the controls with provisional captions; the tags carry message codes, and MostrarPaso
// reads the one on cmd 1 back. Names and indices are the contract with the other methods, which
// find controls by them at run time, so a renamed control fails there and not at compile time. The
// index 0 controls of the entity block double as the first block and as the starting point for the
// later ones.
void F_IMPORTAR::crearControles() {
    setCaption("Importación de Datos");
    setWidth(9720);
    setHeight(7800);
    auto& fondo = add<ui::Frame>("fraFondoFijo");
    fondo.Move(0, 0, 9600, 900);
    auto& titulo = add<ui::Label>("lblMensajePasoTitulo", -1, &fondo);
    titulo.Move(120, 120, 8000, 300);
    titulo.setCaption("Título de lo que se realiza en cada paso");
    titulo.setFontBold(true);
    auto& explicacion = add<ui::Label>("lblMensajePasoExplicacion", -1, &fondo);
    explicacion.Move(360, 420, 8000, 420);
    explicacion.setCaption("Explicación de lo que se realiza en cada paso.");
    explicacion.setWordWrap(true);
    add<ui::Image>("imgKVO", -1, &fondo).Move(8700, 120, 720, 660);

    auto& central = add<ui::Frame>("fraCentral");
    central.Move(0, 900, 9600, 5940);
    std::vector<ui::Frame*> fra;
    // The four step frames lie on the same spot; MostrarPaso shows the one whose index equals the
    // current step.
    for (int32_t i = 0; i < 4; ++i) {
        auto& f = add<ui::Frame>("Fra", i, &central);
        f.Move(60, 60, 9480, 5820);
        fra.push_back(&f);
    }
    // Returns the label so that a caller can go on to hide it or give it a click handler. An index
    // of -1 is used for controls that are not part of an array.
    auto etiqueta = [&](const std::string& nombre, int32_t indice, ui::Control* en, double x,
                        double y, double w, const std::string& caption, const std::string& tag) {
        auto& l = add<ui::Label>(nombre, indice, en);
        l.Move(x, y, w, 255);
        l.setCaption(caption);
        l.setTag(tag);
        return &l;
    };

    // Step 0: the data file, its character set and its format.
    etiqueta("lbl", 0, fra[0], 240, 360, 8800, "Fichero que contiene los datos a importar _",
             "M_FICH");
    auto& txt = add<ui::TextBox>("txt", 0, fra[0]);
    txt.Move(240, 660, 7560, 315);
    txt.onGotFocus = [this] {
        platform::silently([&] {
            auto& t = static_cast<ui::TextBox&>(control("txt", 0));
            t.setSelStart(0);
            t.setSelLength(text::Len(t.Text()));
        });
    };
    auto& buscar = add<ui::CommandButton>("cmdBuscar", -1, fra[0]);
    buscar.Move(7920, 630, 1320, 375);
    buscar.setCaption("&Buscar _");
    buscar.setTag("M_BUSCAR");
    buscar.onClick = [this] { cmdBuscar_Click(); };
    etiqueta("lbl", 2, fra[0], 240, 1260, 8800, "Juego de Caracteres _", "M_JUEGO");
    auto& juego = add<ui::ComboBox>("cboJuego", -1, fra[0]);
    juego.Move(240, 1560, 3000, 315);
    juego.setStyle(2);
    juego.onClick = [this] { cboJuego_Click(); };
    etiqueta("lbl", 1, fra[0], 240, 2160, 8800, "Formato del fichero _", "M_FTO");
    auto& formato = add<ui::ComboBox>("cboFormato", -1, fra[0]);
    formato.Move(240, 2460, 7560, 315);
    formato.setStyle(2);

    // Step 1: the processing, one block per entity and the catch-all block.
    etiqueta("lbl", 4, fra[1], 120, 120, 1800, "Fichero de datos", "M_FICHERO_DATOS");
    etiqueta("lblFichero", -1, fra[1], 1980, 120, 5400, "", "");
    etiqueta("lblTama", -1, fra[1], 7440, 120, 1920, "0 bytes.", "");
    auto* progreso = etiqueta("lblProgreso", -1, fra[1], 7440, 420, 1920, "0%", "");
    progreso->setVisible(false);
    add<ui::Label>("shaRecCabecera", -1, fra[1]).Move(120, 720, 9240, 300);
    // Left edges of the four counter columns, shared by the headings, the counters of block 0 and
    // the catch-all counter, which sits under the last one at 7920. Changing them here keeps the
    // three in line.
    const double xs[] = {3600, 5040, 6480, 7920};
    const char* cabeceras[][2] = {{"Procesados _", "M_PROCESADOS"},
                                  {"Correctos _", "M_CORRECTOS"},
                                  {"Erróneos _", "M_ERRONEOS"},
                                  {"Rechazados _", "M_RECHAZADOS"}};
    // The headings skip index 4 because the data file label of this step already has it, and 0 to
    // 2 belong to step 0.
    const int32_t indices[] = {3, 5, 6, 7};
    for (int i = 0; i < 4; ++i)
        etiqueta("lbl", indices[i], fra[1], xs[i], 750, 1400, cabeceras[i][0], cabeceras[i][1]);
    auto& rect = add<ui::Label>("shaRectangulo", 0, fra[1]);
    rect.Move(120, 1080, 9240, 1500);
    rect.setBorderStyle(1);
    etiqueta("lblEntidad", 0, fra[1], 240, 1130, 3300, "Entidad", "");
    const char* contadores[] = {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"};
    for (int i = 0; i < 4; ++i) etiqueta(contadores[i], 0, fra[1], xs[i], 1130, 1400, "0", "");
    auto& grd = add<ui::FlexGrid>("GrdEntidad", 0, fra[1]);
    grd.Move(240, 1440, 9000, 1080);
    grd.setCols(kColumnasGrid);
    grd.setRows(2);
    grd.setFixedRows(1);
    grd.setFixedCols(0);
    auto& otros = add<ui::Label>("shaRectangulo", kIndiceOtros, fra[1]);
    otros.Move(120, 2640, 9240, 360);
    otros.setBorderStyle(1);
    otros.setBackColor(0xC0FFFF);
    etiqueta("lblEntidad", kIndiceOtros, fra[1], 240, 2690, 3300, "Otros", "M_OTROS");
    etiqueta("lblRechazados", kIndiceOtros, fra[1], xs[3], 2690, 1400, "0", "");

    // Step 2: the withholders that already exist.
    etiqueta("lblFrase", 0, fra[2], 240, 360, 9000,
             "Alguno de los retenedores del fichero ya existe en el programa _", "");
    // The lblFrase captions are provisional: Form_Load replaces the four of them with the phrases
    // of an entity that reports existing records.
    etiqueta("lblFrase", 1, fra[2], 240, 900, 9000,
             "¿Que desea hacer en el caso de que alguno de estos retenedores tenga perceptores "
             "asociados en el programa? _",
             "");
    // The option buttons carry no caption. Their texts are the separate labels lblFrase 2 and 3,
    // which is why those labels get click handlers of their own.
    for (int32_t i = 0; i < 2; ++i) {
        auto& o = add<ui::OptionButton>("opt", i, fra[2]);
        o.Move(480, 1500 + 540 * i, 300, 255);
    }
    auto* f2 = etiqueta("lblFrase", 2, fra[2], 840, 1500, 8400,
                        "Deseo agregar los perceptores del fichero a los que tengo en el "
                        "programa. _",
                        "");
    auto* f3 = etiqueta("lblFrase", 3, fra[2], 840, 2040, 8400,
                        "Deseo sustituir los perceptores que tengo en el prorgama por los que "
                        "tengo en el fichero. _",
                        "");
    f2->onClick = [this] { lblFrase_Click(2); };
    f3->onClick = [this] { lblFrase_Click(3); };
    etiqueta("lblNotaPaso2", -1, fra[2], 240, 2820, 9000, "Nota: Los registros ....", "");

    // Step 3: the import.
    etiqueta("lbl", 9, fra[3], 240, 240, 9000, "Importando Datos _", "");
    add<ui::ListBox>("lstErrores", -1, fra[3]).Move(240, 600, 9000, 5000);

    // The buttons.
    auto& botones = add<ui::Frame>("FraBotones");
    botones.Move(0, 6840, 9600, 600);
    const char* captions[][2] = {{"< &Anterior _", "M_ANTERIOR"},
                                 {"Si&guiente > _", "M_SIGUIENTE"},
                                 {"&Salir _", "M_SALIR"},
                                 {"&Registros Rechazados", "M_LST_RECHAZADOS"},
                                 {"&Lista de Errores", "M_LST_ERRORES"}};
    // Left edges by button index: 0 to 2 stand at the right, while the two list buttons, 3 and 4,
    // stand at the left and are wider.
    const double xb[] = {5160, 6600, 8160, 120, 2040};
    for (int32_t i = 0; i < 5; ++i) {
        auto& b = add<ui::CommandButton>("cmd", i, &botones);
        b.Move(xb[i], 120, i < 3 ? 1320 : 1800, 375);
        b.setCaption(captions[i][0]);
        b.setTag(captions[i][1]);
        // The index is captured by value, since the loop variable is gone by the time the button
        // is clicked.
        b.onClick = [this, i] { cmd_Click(i); };
    }
}

// A failed lookup gives an empty text, so callers show a blank caption instead of breaking off.
std::string F_IMPORTAR::strTextoMensaje(const std::string& p_strCodigo) const {
    std::string texto;
    platform::silently(
        [&] { texto = objGesImportacion->objGestorMensajes->strMensaje(p_strCodigo); });
    return texto;
}

// Appends 100 pairs of space and dot, 200 characters, as a dotted leader after the text.
// MostrarPaso looks for the start of that run to tell whether a label already has it.
std::string F_IMPORTAR::strRellenarConPuntos(const std::string& p_strTexto) {
    std::string s = p_strTexto;
    for (int i = 0; i < 100; ++i) s += " .";
    return s;
}

// Runs as separate steps, so a failure shows its box and the later ones still run. The order
// matters in places: the heights are noted before any layout changes them, and the fallback to the
// first format comes after the remembered one has been tried.
void F_IMPORTAR::Form_Load() {
    Pasos paso("Form Load");
    paso([&] {
        // The original heights of block 0, to which CargarDatosImportar returns before it works
        // out a new layout.
        m_lngAltoGrid = control("GrdEntidad", 0).Height();
        m_lngAltoRectangulo = control("shaRectangulo", 0).Height();
    });
    paso([&] { objGesImportacion->objGestorMensajes->CargarMensajes(*this, "M_CAPTION"); });
    paso([&] {
        // Each entity that reports existing records writes the same four labels, so with several
        // of them the last one in the collection wins. The phrases count from 1 and the labels
        // from 0, hence the i + 1.
        for (auto& v : *objGesImportacion->colEntidades) {
            auto entidad = v.as<clsEntidad>();
            if (!entidad->booComprobarExistencia()) continue;
            for (int32_t i = 0; i < 4; ++i)
                control("lblFrase", i).setCaption(entidad->colFrases->Item(i + 1).toString());
        }
    });
    paso([&] {
        auto& nota = control("lblNotaPaso2");
        nota.setVisible(!objGesImportacion->strNotaPaso2.empty());
        nota.setCaption(objGesImportacion->strNotaPaso2);
    });
    paso([&] { MostrarPaso(); });
    paso([&] {
        // While this is set, cboJuego_Click ignores the selections made by filling the combo,
        // which would otherwise overwrite the remembered character set with the default.
        m_booCargando = true;
        CargarCombos();
        m_booCargando = false;
    });
    // Repeated outside the step because a failure in CargarCombos skips the reset inside it; left
    // set, the flag would keep later choices of character set from being stored.
    m_booCargando = false;
    paso([&] {
        // Applies when no usable format was remembered. With an empty list nothing is selected.
        auto& formato = static_cast<ui::ComboBox&>(control("cboFormato"));
        if (formato.ListIndex() < 0 && formato.ListCount() > 0) formato.setListIndex(0);
    });
    m_booPrimeraActivacion = true;
}

// A window can be activated many times, for instance when a modal one over it closes. The flag set
// by Form_Load lets the small upward shift happen once.
void F_IMPORTAR::Form_Activate() {
    if (!m_booPrimeraActivacion) return;
    m_booPrimeraActivacion = false;
    platform::silently([&] { setTop(Top() - 110); });
}

// The position of a character set in the list is also the value stored for it, "0" for ANSI and
// "1" for ASCII, so reordering the items would change the meaning of settings already saved.
void F_IMPORTAR::CargarCombos() {
    auto& juego = static_cast<ui::ComboBox&>(control("cboJuego"));
    juego.Clear();
    juego.AddItem("ANSI");
    juego.AddItem("ASCII");
    juego.setListIndex(0);
    platform::silently([&] {
        const std::string v = text::Trim(objGesImportacion->strParametroIni("Juego Caracteres"));
        // Any other stored value, or a failed read, leaves ANSI selected.
        if (v == "0" || v == "1") juego.setListIndex(v == "1" ? 1 : 0);
    });
    auto& formato = static_cast<ui::ComboBox&>(control("cboFormato"));
    formato.Clear();
    for (auto& v : *objGesImportacion->colFormatosImportacion)
        formato.AddItem(v.as<clsFtoImportacion>()->strDescripcion);
    platform::silently([&] {
        const std::string v = text::Trim(objGesImportacion->strParametroIni("Formato Importacion"));
        // Digits alone, and at most eight of them, keep std::stoi from throwing: the largest value
        // is 99999999. The index must then exist in the list, so with three formats "2" selects
        // the last one and "3" is ignored.
        if (!v.empty() && KVX_STR::booTodoDigitos(v) && v.size() < 9) {
            const int32_t i = std::stoi(v);
            if (i >= 0 && i < formato.ListCount()) formato.setListIndex(i);
        }
    });
    // Not guarded here, so a failure reaches the step in Form_Load and shows its box.
    control("txt", 0).setText(objGesImportacion->strParametroIni("Fichero"));
}

// Brings the whole window in line with m_lngPaso and can be called again for the same step. The
// pieces are guarded one by one, so a control or text that fails leaves the others up to date.
void F_IMPORTAR::MostrarPaso() {
    const int32_t n = m_lngPaso;
    auto callado = [](auto&& f) { platform::silently(f); };
    const std::string numero = std::to_string(n);
    callado([&] {
        control("lblMensajePasoTitulo")
            .setCaption(strTextoMensaje("M_MSG_PASO_" + numero + "_TITULO"));
    });
    callado([&] {
        control("lblMensajePasoExplicacion")
            .setCaption(strTextoMensaje("M_MSG_PASO_" + numero + "_EXPLICACION"));
    });
    for (int32_t k = 0; k < numeroPasos(); ++k) {
        callado([&] {
            auto& f = control("Fra", k);
            f.setVisible(k == n);
            f.setBackColor(control("fraCentral").BackColor());
        });
    }
    // Going back is possible from step 2 alone, and it leads to the processing results of step 1.
    callado([&] { control("cmd", 0).setEnabled(n == 2); });
    callado([&] {
        auto& siguiente = control("cmd", 1);
        siguiente.setEnabled(n < numeroPasos() - 1);
        // The tag of the button holds the code of its normal text; on step 2 the next move starts
        // the import, so the button says that instead.
        siguiente.setCaption(strTextoMensaje(n == 2 ? "M_IMPORTAR" : siguiente.Tag()));
    });
    callado([&] {
        control("cmd", 4).setVisible(n == 1 && objGesImportacion->BooHabilitarButonLErrores);
    });
    callado([&] {
        auto& rechazados = control("cmd", 3);
        if (n == 1) rechazados.setCaption(strTextoMensaje("M_REGISTROS_RECHAZADOS"));
        rechazados.setVisible(n == 1);
    });
    // The data file's path in the label's room, whole in its tooltip.
    callado([&] {
        auto& fichero = static_cast<ui::Label&>(control("lblFichero"));
        fichero.setCaption(ui::fittedPath(fichero, control("txt", 0).Text()));
        fichero.setToolTipText(control("txt", 0).Text());
    });
    callado([&] {
        auto& tama = control("lblTama");
        // Cleared before the size is asked for, so that a failure leaves the label blank and not
        // showing the size of an earlier file.
        tama.setCaption("");
        const int64_t bytes = platform::fs::FileLen(control("txt", 0).Text());
        tama.setCaption(
            platform::formatNumber(static_cast<double>(bytes), "###,###,###,##0", ',', '.') + " " +
            strTextoMensaje("M_BYTES"));
    });
    for (int32_t i = 0; i < 4; ++i)
        callado([&] { control("lblFrase", i).setEnabled(m_booExisteRetenedor); });
    for (int32_t i = 0; i < 2; ++i)
        callado([&] { control("opt", i).setEnabled(m_booExisteRetenedor); });
    // Has to follow the two loops above, which would otherwise enable these controls again. Option
    // 0 and its text, lblFrase 2, are switched together.
    if (m_booExisteRetenedor) {
        callado([&] {
            control("opt", 0).setEnabled(objGesImportacion->BooHabilitarOpt0);
            control("lblFrase", 2).setEnabled(objGesImportacion->BooHabilitarOpt0);
        });
    }
    if (n == 0) {
        for (int32_t i : {1, 2})
            callado([&] {
                auto& l = control("lbl", i);
                // The check keeps the leader from being appended again when the step is shown
                // another time.
                if (l.Caption().find(" . . .") == std::string::npos)
                    l.setCaption(strRellenarConPuntos(l.Caption()));
            });
    }
    // Lets the new step paint before cmd_Click goes on to work that may take long.
    ui::DoEvents();
}

// The index is the position of the button: 0 back, 1 next, 2 exit, 3 rejected records, 4 error
// list. Back skips validation. The work of a step runs after the step is on screen, and a failure
// in one statement shows its box and lets the next run.
void F_IMPORTAR::cmd_Click(int32_t p_intIndice) {
    Pasos paso("cmd Click");
    switch (p_intIndice) {
        case 0:
        case 1: {
            if (p_intIndice == 1) {
                // Starts as false, so a validation that fails with an error counts as a refusal
                // and the wizard stays on its step.
                bool acepta = false;
                paso([&] { acepta = booValidarPaso(); });
                if (!acepta) return;
            }
            m_lngPaso = std::clamp(m_lngPaso + (p_intIndice == 1 ? 1 : -1), 0, numeroPasos() - 1);
            paso([&] { MostrarPaso(); });
            // Form_Unload refuses to close the window while this is set. The reset below is
            // reached even after a failure, because each statement in between runs inside a step.
            m_booProcesando = true;
            // The file is processed when the step is entered forwards; coming back from step 2
            // shows the earlier results untouched. The blocks must be laid out first because the
            // processing writes into their grids and counters.
            if (m_lngPaso == 1 && p_intIndice == 1) {
                paso([&] { CargarDatosImportar(); });
                paso([&] { ProcesarFichero(); });
            } else if (m_lngPaso == 2) {
                // Clears both options on arrival, so neither choice is preselected and an answer
                // from an earlier visit does not linger.
                for (int32_t i = 0; i < 2; ++i) paso([&] { control("opt", i).setValue(false); });
            } else if (m_lngPaso == 3) {
                Collection estado;
                // The state of the form is taken before the import and given back in a step of its
                // own, so it is restored even when the import fails.
                paso([&] { KVX_BAS::GuardarEstadoFormulario(*this, estado, true); });
                paso([&] { RealizarImportacion(); });
                paso([&] { KVX_BAS::RecuperarEstadoFormulario(*this, estado); });
            }
            m_booProcesando = false;
            break;
        }
        case 2:
            // Form_Unload can still refuse the closing.
            paso([&] { Unload(); });
            break;
        case 3:
            if (m_lngPaso > 0) paso([&] { MostrarRegistrosRechazados(); });
            break;
        case 4:
            paso([&] {
                objGesImportacion->objArbolErrores->MostrarVentana(
                    *objGesImportacion->objGestorMensajes, true);
            });
            break;
        default:
            break;
    }
}

// Cancelling the dialog leaves the path and the stored setting as they were. The dialog opens in
// the folder of the path now in the box, and a chosen file is stored at once, so CargarCombos
// offers it next time.
void F_IMPORTAR::cmdBuscar_Click() {
    platform::silently([&] {
        ui::FileDialogRequest peticion;
        peticion.mode = ui::FileDialogRequest::Open;
        peticion.filter =
            strTextoMensaje("M_TODOS") + "|*.*|" + strTextoMensaje("M_TEXTO") + "|*.txt";
        peticion.filterIndex = 1;
        peticion.initialFolder = KVX_FIC::strExtraerRuta(control("txt", 0).Text(), false);
        peticion.mustExist = true;
        auto elegido = ui::FileDialog(peticion);
        if (!elegido) return;
        control("txt", 0).setText(*elegido);
        objGesImportacion->setStrParametroIni("Fichero", *elegido);
    });
}

// Stores the list index as text, the same "0" or "1" that CargarCombos reads back.
void F_IMPORTAR::cboJuego_Click() {
    if (m_booCargando) return;
    platform::silently([&] {
        auto& juego = static_cast<ui::ComboBox&>(control("cboJuego"));
        objGesImportacion->setStrParametroIni("Juego Caracteres",
                                              std::to_string(juego.ListIndex()));
    });
}

// Gets a control of a later entity block in place, reusing one already loaded under that index and
// loading it otherwise. Only the top and caption are set here. A failure is swallowed, so the
// caller is not told that the control is missing.
void F_IMPORTAR::CargarControl(const std::string& p_strNombre, int32_t p_intIndice, double p_dblTop,
                               const std::string& p_strCaption) {
    platform::silently([&] {
        ui::Control* c = findControl(p_strNombre, p_intIndice);
        if (!c) c = &LoadControl(p_strNombre, p_intIndice);
        c->setVisible(true);
        c->setTop(std::nearbyint(p_dblTop));
        platform::silently([&] { c->setCaption(p_strCaption); });
    });
}

// Lays out step 1 from the top down: restore block 0, share the free height among the entities,
// unload the blocks of an earlier layout, then place one block per entity with the catch-all block
// below. The references taken first stay valid throughout, because the controls with index 0 and
// 99 are never unloaded here.
void F_IMPORTAR::CargarDatosImportar() {
    Pasos paso("Cargar Datos Importar");
    const int32_t n = objGesImportacion->colEntidades->Count();
    auto& rect0 = control("shaRectangulo", 0);
    auto& grd0 = control("GrdEntidad", 0);
    auto& rect99 = control("shaRectangulo", kIndiceOtros);
    auto& ent99 = control("lblEntidad", kIndiceOtros);
    auto& rech99 = control("lblRechazados", kIndiceOtros);
    paso([&] {
        // Starting from the original heights keeps a repeated call from adding growth to growth.
        grd0.setHeight(m_lngAltoGrid);
        rect0.setHeight(m_lngAltoRectangulo);
    });
    paso([&] {
        rect99.setTop(rect0.Top() + rect0.Height() + 30);
        ent99.setTop(rect99.Top() + 50);
        rech99.setTop(ent99.Top());
    });
    double libre = 0;
    // Height left for entity blocks once the catch-all block, its gap and a margin are taken off.
    // With the sizes of crearControles: 5820 - 1080 - (360 + 30) - 60 = 4290.
    paso([&] { libre = control("Fra", 1).Height() - rect0.Top() - (rect99.Height() + 30) - 60; });
    // Testing n also keeps the division below away from zero.
    if (libre > 0 && n > 0) {
        paso([&] {
            // The share of each block less its gap of 30. With two entities, 4290 / 2 - 30 = 2115,
            // so the rectangle grows by 615 from 1500 and the grid by the same amount, from 1080
            // to 1695. With three, the share is 1400, less than the present height, and the blocks
            // keep their size.
            const double hueco = std::nearbyint(libre / n - 30);
            const double crecer = std::nearbyint(hueco - rect0.Height());
            if (crecer >= 1) {
                rect0.setHeight(rect0.Height() + crecer);
                grd0.setHeight(grd0.Height() + crecer);
                rect99.setTop(rect99.Top() + crecer);
                ent99.setTop(ent99.Top() + crecer);
                rech99.setTop(ent99.Top());
            }
        });
    }
    paso([&] {
        for (ui::Control* c : controlArray("lblEntidad")) {
            // The index is read before the unloading, since the label being visited is itself
            // among the controls that go.
            const int32_t i = c->arrayIndex();
            if (i == 0) continue;
            if (i == kIndiceOtros) {
                rech99.setCaption("0");
                continue;
            }
            for (const char* nombre :
                 {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados", "shaRectangulo",
                  "GrdEntidad", "lblEntidad"})
                platform::silently([&] { UnloadControl(nombre, i); });
        }
    });
    // Distance from one block to the next, taken after the growth above. With two entities it is
    // 2115 + 30 = 2145.
    const double b = rect0.Height() + 30;
    int32_t k = 0;
    for (auto& v : *objGesImportacion->colEntidades) {
        auto entidad = v.as<clsEntidad>();
        // The first entity uses the index 0 controls where they stand, so only its texts are set.
        if (k == 0) {
            paso([&] {
                control("lblEntidad", 0).setCaption(entidad->strDescripcionPlural);
                for (const char* nombre :
                     {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"})
                    control(nombre, 0).setCaption("0");
            });
        } else {
            paso([&] {
                // Positions are chained from the block before, so the blocks must be made in
                // order. With two entities the second name label lands at 1130 + 2145 = 3275.
                const double top = control("lblEntidad", k - 1).Top() + b;
                CargarControl("lblEntidad", k, top, entidad->strDescripcionPlural);
                for (const char* nombre :
                     {"lblProcesados", "lblCorrectos", "lblErroneos", "lblRechazados"})
                    CargarControl(nombre, k, top, "0");
                CargarControl("shaRectangulo", k, control("shaRectangulo", k - 1).Top() + b, "");
                // CargarControl makes the rectangle visible, so it is hidden afterwards. It stays
                // loaded because the next block takes its own position from it.
                platform::silently([&] { control("shaRectangulo", k).setVisible(false); });
                CargarControl("GrdEntidad", k, control("GrdEntidad", k - 1).Top() + b, "");
                // Each further block pushes the catch-all block down by one distance. With two
                // entities it goes from 3225 to 5370 and ends at 5730, inside the frame height of
                // 5820.
                rect99.setTop(rect99.Top() + b);
                ent99.setTop(ent99.Top() + b);
                rech99.setTop(ent99.Top());
            });
        }
        paso([&] {
            ConfigurarGrid(static_cast<ui::FlexGrid&>(control("GrdEntidad", k)), *entidad);
        });
        ++k;
    }
}

// Opens the log whose path the constructor worked out. The viewer is a local object, which works
// because the modal Show returns once it has been closed.
void F_IMPORTAR::MostrarRegistrosRechazados() {
    ui::HourglassCursor reloj;
    F_MOSTRAR visor;
    visor.strFichero(m_strFicheroLog);
    visor.Show(ui::vbModal);
}

int32_t F_IMPORTAR::MensajeSiNo(const std::string& p_strMensaje) {
    int32_t respuesta = 0;
    platform::silently(
        [&] { respuesta = ui::MsgBox(p_strMensaje, ui::vbQuestion | ui::vbYesNo, Caption()); });
    return respuesta;
}

// As with MensajeSiNo, an answer of 0 means the box could not be shown; here the caller picks the
// buttons and the title.
int32_t F_IMPORTAR::lngMsgBox(const std::string& p_strCaption, int32_t p_lngParametros,
                              const std::string& p_strTitulo) {
    int32_t respuesta = 0;
    platform::silently([&] { respuesta = ui::MsgBox(p_strCaption, p_lngParametros, p_strTitulo); });
    return respuesta;
}

// A nonzero cancel keeps the window open. A running step refuses outright, steps 1 and 2 ask
// first, and steps 0 and 3 close without a question.
void F_IMPORTAR::Form_Unload(int32_t& cancel) {
    if (m_booProcesando) {
        cancel = 1;
        return;
    }
    if (m_lngPaso == 1 || m_lngPaso == 2) {
        // Stays 0 when the box cannot be shown, which counts as not confirmed, so the window
        // remains open.
        int32_t respuesta = 0;
        platform::silently([&] {
            respuesta =
                ui::MsgBox(strTextoMensaje("M_CONFIRMAR"), ui::vbQuestion | ui::vbYesNo, Caption());
        });
        if (respuesta != ui::vbYes) {
            cancel = 1;
            return;
        }
    }
    // Cleared only once the closing goes through, so callers that read it do not take a refused
    // attempt for a closed window.
    booActivo = false;
}

// Lets go of the import manager, which this window points to but does not delete, and of the kept
// records, behind a progress window. The texts must be fetched before the pointer is cleared
// because strTextoMensaje reads them through it; for the same reason, methods that use the manager
// must not be called afterwards.
void F_IMPORTAR::Terminar() {
    platform::silently([&] {
        presentacion::F_AVANCE avance;
        avance.lngMinimo = 1;
        avance.lngMaximo = 100;
        avance.lngIncremento = 1;
        avance.booAutoIncremento = true;
        avance.booAutoReverse = true;
        avance.strTitulo(strTextoMensaje("M_DESCARGA"));
        avance.strCancelar(strTextoMensaje("M_CANCELAR"));
        avance.Show(ui::vbModeless);
        objGesImportacion = nullptr;
        m_colDatosAceptados = Collection::make();
        avance.Descargar(true);
        ui::DoEvents();
    });
}

}  // namespace intake
}  // namespace korva

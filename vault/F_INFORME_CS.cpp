/*
 * Fills a dialog that describes a backup before it is restored, and records whether the user
 * agrees to go on. Form_Load first takes the column definitions from the reference database
 * strBDL, then the presenter and the declarant rows from strBDE. The definitions in m_colCampos
 * and the rows in m_colFilas stay in memory, so a click on a heading sorts and redraws the list
 * without a new query. Callers set the paths, the language and colConsultas before loading, and
 * read booAceptar once the window has unloaded.
 */
#include "vault/F_INFORME_CS.h"

#include <cstdlib>
#include <map>

#include "common/KVX_BAS.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/database.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/fitted_path.h"
#include "platform/ui/listview.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/centrado.h"
#include "vault/clsCampoConsulta.h"
#include "vault/clsOrdenacion.h"

namespace korva {
inline namespace vault {

namespace ui = platform::ui;
namespace text = platform::text;
namespace db = platform::db;
using platform::Collection;
using platform::CollectionPtr;

namespace {

// Numbers are a language base, 100 or 200, plus an offset from 1 to 10 that means the same text in
// both halves. A text added to one half needs its twin in the other, because callers add the
// offset to m_intBaseTextos without checking the result.
const std::map<int32_t, const char*> kTextos = {
    {101, "&Aceptar"},
    {102, "&Cancelar"},
    {103, "Informe de la Copia de Seguridad"},
    {104, "Copia de Seguridad"},
    {105, "Contenido de la Copia Seguridad"},
    {106, "Datos del Presentador"},
    {107, "Fecha de la Copia"},
    {108, "Nº Declarantes:"},
    {109, "Resumen de los Declarantes"},
    {110,
     "Al restaurar la copia de seguridad perderá todos los datos que tiene en el programa "
     "en este momento, siendo sustituidos por los de la copia de seguridad. ¿Desea "
     "continuar?"},
    {201, "&Onartu"},
    {202, "&Utzi"},
    {203, "Segurtasun-kopiaren txostena"},
    {204, "Segurtasun kopia"},
    {205, "Segurtasun-kopiaren edukia"},
    {206, "Aurkezlearen datuak"},
    {207, "Segurtasun-kopia data"},
    {208, "Aitortzaileen kop.:"},
    {209, "Aitortzaileen laburpena"},
    {210,
     "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak galduko "
     "dituzu eta haien ordez kopiakoak sartuko dituzu. Jarraitu nahi duzu?"},
};

// A failure of one of the window's own routines, signed with its name.
void MostrarError(const std::string& p_strDescripcion, const std::string& p_strRutina) {
    ui::MsgBox(p_strDescripcion + "\r\nen F_INFORME_CS." + p_strRutina + ".\r\n", ui::vbInformation,
               "Error");
}

// Runs the body of a routine and turns an exception into a message box, so nothing derived from
// std::exception reaches the caller. The caller also gets no sign of the failure: whatever the
// body had done by then stays done.
template <class F>
void Rutina(const char* p_strNombre, F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const platform::RuntimeError& e) {
        MostrarError(e.description(), p_strNombre);
    } catch (const std::exception& e) {
        MostrarError(e.what(), p_strNombre);
    }
}

// Opens a database to be looked at only: read only, its views and triggers untrusted.
db::DatabasePtr AbrirParaLeer(const std::string& p_strBD) {
    auto base = db::OpenDatabase(p_strBD, false, true);
    // SQLite keeps this setting per connection, so it has to be issued on each newly opened
    // handle, before the first query.
    base->Execute("PRAGMA trusted_schema = OFF");
    return base;
}

}  // namespace

F_INFORME_CS::F_INFORME_CS()
    : Form("F_INFORME_CS", ui::FormOptions{false, ui::vbSizable}),
      colConsultas(Collection::make()),
      m_colCampos(Collection::make()),
      m_objListView(std::make_unique<clsListView>()),
      m_objManejadorControles(std::make_unique<clsManejadorControles>()) {
    setCaption(" Informe Copia de Seguridad_");
    setWidth(7365 + 240);
    setHeight(6135 + 510);
    // One row of the layout tables below. With enMarco set the control is a child of m_fra and its
    // coordinates count from the frame's corner, not the window's.
    struct Sitio {
        int32_t indice;
        bool enMarco;
        double left, top, width, height;
        const char* caption;
    };
    m_fra = &add<ui::Frame>("Fra", 0);
    m_fra->Move(30, 930, 7275, 4635);
    m_fra->setCaption("Datos contenidos en la Copia Seguridad_");
    // These captions only hold the place until CargarMensajes runs. The table has to fill all five
    // slots of m_lbl, which start uninitialised and are later used without a null check.
    const Sitio kLbl[] = {{0, false, 210, 225, 1365, 210, "Copia Segurida_"},
                          {1, false, 195, 525, 1860, 195, "Fecha de Copia Segurda_"},
                          {2, true, 165, 705, 2130, 360, "Resumen de los Declarantes_"},
                          {3, true, 165, 375, 1665, 195, "Datos del Presentador_"},
                          {4, true, 165, 4290, 1320, 195, "Num Declarantes_"}};
    for (const auto& s : kLbl) {
        m_lbl[s.indice] = &add<ui::Label>("Lbl", s.indice, s.enMarco ? m_fra : nullptr);
        m_lbl[s.indice]->Move(s.left, s.top, s.width, s.height);
        m_lbl[s.indice]->setCaption(s.caption);
    }
    const Sitio kDato[] = {{0, false, 2520, 225, 4650, 210, ""},
                           {1, false, 2520, 525, 4650, 210, ""},
                           {2, true, 2505, 360, 4620, 210, ""}};
    for (const auto& s : kDato) {
        m_lblDato[s.indice] = &add<ui::Label>("LblDato", s.indice, s.enMarco ? m_fra : nullptr);
        m_lblDato[s.indice]->Move(s.left, s.top, s.width, s.height);
    }
    // The declarant count is appended to this label during loading, so its width has to follow the
    // text.
    m_lbl[4]->setAutoSize(true);
    m_ltcs = &add<ui::ListView>("LtCS", -1, m_fra);
    m_ltcs->Move(165, 990, 7020, 3225);
    for (int32_t i = 0; i < 2; ++i) {
        m_cmd[i] = &add<ui::CommandButton>("Cmd", i);
        // The second button starts at 4725 + 1290 = 6015 and ends at 7275, which leaves a gap of
        // 30 after the first.
        m_cmd[i]->Move(4725 + i * 1290, 5685, 1260, 405);
        m_cmd[i]->setCaption(i == 0 ? "&Aceptar_" : "&Cancelar_");
        m_cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    }
    // Enter accepts (with its question), Escape cancels, as in every dialog.
    m_cmd[0]->setDefault(true);
    m_cmd[1]->setCancel(true);
    m_objListView->strNombre = "LtCS";
}

F_INFORME_CS::~F_INFORME_CS() = default;

std::string F_INFORME_CS::strTexto(int32_t p_intNumero) {
    // An unknown number gives an empty text instead of an exception.
    auto it = kTextos.find(p_intNumero);
    return it == kTextos.end() ? std::string() : it->second;
}

// Changes no caption by itself. The new base is used when CargarMensajes runs during loading, and
// the language is also handed to each column definition there, so it must be set before Load.
void F_INFORME_CS::strIdioma(const std::string& p_strValor) {
    m_strIdioma = p_strValor;
    m_intBaseTextos = p_strValor == "E" ? 200 : 100;
}

void F_INFORME_CS::Form_Load() {
    platform::Operation op("Load");
    BooActivo = true;
    platform::silently([&] { screens::CentrarEnPantalla(*this); });
    // Measured before booCargarPresentador can move either control, since that method uses the
    // distance to place the list again.
    op.step([&] { m_lngSeparacionLista = m_ltcs->Top() - m_lbl[2]->Top(); });
    // Must come before the rows are read: it creates the list columns, and it sets the label text
    // to which booCargarDeclaraciones appends the count. Its result is not used, so the backup is
    // still read after a failure here.
    booInicializar(strBDL);
    db::DatabasePtr base;
    op.step([&] { base = AbrirParaLeer(strBDE); });
    // Stays null when the backup could not be opened; the window then loads without data.
    if (base) {
        booCargarPresentador(*base);
        booCargarDeclaraciones(*base);
        platform::silently([&] { base->Close(); });
    }
    // Comes last so that the resize handler is given the controls where the presenter step left
    // them.
    op.step([&] {
        m_objManejadorControles->InicializarFormularioNormal(*this);
        m_objManejadorControles->AsignarControlAdaptable(*m_fra, true, true, false, false, 1, 1);
        m_objManejadorControles->AsignarControlAdaptable(*m_ltcs, true, true, false, false, 1, 1);
        for (auto* cmd : m_cmd)
            m_objManejadorControles->AsignarControlAdaptable(*cmd, false, false, true, true, 1, 1);
        m_objManejadorControles->AsignarControlAdaptable(*m_lbl[4], false, false, false, true, 1,
                                                         1);
    });
}

bool F_INFORME_CS::booInicializar(const std::string& p_strBD) {
    platform::Operation op("Inicializar");
    db::DatabasePtr referencia;
    op.step([&] { referencia = AbrirParaLeer(p_strBD); });
    // Without the reference database there are no column definitions to build the list from.
    if (!op.ok()) return false;
    CargarMensajes();
    // Has to follow CargarMensajes, which would overwrite the caller's titles. A title of blanks
    // counts as not given and keeps the standard text.
    op.step([&] {
        if (!text::Trim(m_strTituloLista).empty()) m_lbl[2]->setCaption(m_strTituloLista);
        if (!text::Trim(m_strTituloNum).empty()) m_lbl[4]->setCaption(m_strTituloNum);
    });
    // booCargarCampos runs an Operation of its own, so its failure is only carried into this
    // result. The columns that did load are still added below.
    if (!booCargarCampos(*referencia)) op.failSilently();
    op.step([&] {
        m_objListView->strFicheroConfiguracion = strConfiguracion;
        m_objListView->Conectar(*m_ltcs, true, false);
        // The heading index counts from 1, as do the positions in m_colCampos, so LtCS_ColumnClick
        // can use it directly to find the definition.
        m_ltcs->onColumnClick = [this](ui::ColumnHeader& h) { LtCS_ColumnClick(h.Index()); };
        for (auto& item : *m_colCampos) {
            auto campo = item.as<clsCampoConsulta>();
            m_objListView->booAgregarColumna(campo->strTitulo, campo->lngLongitud,
                                             campo->lngColAlignment(), true, 0);
        }
    });
    platform::silently([&] { referencia->Close(); });
    // Runs after the columns have been added; Form_Unload saves the list's settings to
    // strConfiguracion.
    op.step([&] { m_objListView->CargarConfiguracion(std::string()); });
    return op.ok();
}

void F_INFORME_CS::CargarMensajes() {
    Rutina("CargarMensajes", [&] {
        auto t = [&](int32_t n) { return strTexto(m_intBaseTextos + n); };
        setCaption(t(3));
        m_cmd[0]->setCaption(t(1));
        m_cmd[1]->setCaption(t(2));
        m_lbl[0]->setCaption(t(4));
        m_lbl[1]->setCaption(t(7));
        m_lbl[2]->setCaption(t(9));
        m_lbl[3]->setCaption(t(6));
        m_lbl[4]->setCaption(t(8));
        m_fra->setCaption(t(5));
    });
}

// Fills m_colCampos in ORDEN order, which becomes the order of the list columns. FormatearImportes
// and the sorting match these definitions to the query's columns by position, not by name, so
// ORDEN must follow the column order of RESUMEN_DECLARANTES.
bool F_INFORME_CS::booCargarCampos(db::Database& p_Dtb) {
    platform::Operation op("Cargar Campos");
    bool correcto = true;
    op.step([&] {
        Collection filas;
        if (!KVX_BAS::booConsultaBaseDatos(p_Dtb, filas,
                                           "SELECT * FROM " + strNombre + " ORDER BY ORDEN", 0, "",
                                           false, false)) {
            correcto = false;
            return;
        }
        for (auto& fila : filas) {
            auto campo = std::make_shared<clsCampoConsulta>();
            // Set before booCargar, which uses it to choose between the Spanish and the Basque
            // columns.
            campo->strIdioma = m_strIdioma;
            // A definition that cannot be read is left out and makes the result false, but the
            // remaining rows are still loaded.
            if (!campo->booCargar(*fila.toCollection())) {
                correcto = false;
                continue;
            }
            m_colCampos->Add(platform::Variant(campo), campo->strNombre);
        }
    });
    return correcto && op.ok();
}

// Gives an empty text when the query was not requested or the lookup fails. Callers only test the
// result for blank; the SQL they run names its query literally.
std::string F_INFORME_CS::strNombreConsulta(const std::string& p_strNombre) const {
    std::string nombre;
    platform::silently([&] {
        if (colConsultas && colConsultas->Exists(p_strNombre))
            nombre = colConsultas->Item(p_strNombre).toString();
    });
    return nombre;
}

bool F_INFORME_CS::booCargarPresentador(db::Database& p_Dtb) {
    platform::Operation op("Cargar Presentador");
    bool cargado = false;
    op.step([&] {
        if (text::Trim(strNombreConsulta("RESUMEN_PRESENTADOR")).empty()) return;
        Collection filas;
        if (!KVX_BAS::booConsultaBaseDatos(p_Dtb, filas, "SELECT * FROM RESUMEN_PRESENTADOR", 0, "",
                                           false, false))
            return;
        // A further row would overwrite the caption, so the last one stays. A result with no rows
        // still counts as loaded and keeps the presenter's line visible.
        for (auto& fila : filas) {
            auto f = fila.toCollection();
            m_lblDato[2]->setCaption(f->Item(1).toString() + "  " + f->Item(2).toString());
        }
        cargado = true;
    });
    if (!cargado) {
        // Closes the gap left by the presenter's line. With the constructor's positions the
        // distance is 990 - 705 = 285, so the summary label goes to 375, the list to 375 + 285 =
        // 660, and its height grows from 3225 to 3510.
        op.step([&] {
            m_lblDato[2]->setVisible(false);
            m_lbl[3]->setVisible(false);
            m_lbl[2]->setTop(m_lbl[3]->Top());
            m_ltcs->setTop(m_lbl[3]->Top() + m_lngSeparacionLista);
            m_ltcs->setHeight(m_ltcs->Height() + m_lngSeparacionLista);
        });
    }
    return cargado && op.ok();
}

bool F_INFORME_CS::booCargarDeclaraciones(db::Database& p_Dtb) {
    platform::Operation op("Cargar Declaraciones");
    bool cargado = false;
    op.step([&] {
        // Unlike the presenter, the declarants are required, so their absence is reported to the
        // user.
        if (text::Trim(strNombreConsulta("RESUMEN_DECLARANTES")).empty()) {
            ui::MsgBox("Falta la Consulta RESUMEN_DECLARANTES en la base de Datos", ui::vbOKOnly);
            return;
        }
        auto filas = Collection::make();
        // On failure m_colFilas stays null, the state that LLenarLista and LtCS_ColumnClick test
        // for.
        if (!KVX_BAS::booConsultaBaseDatos(p_Dtb, *filas, "SELECT * FROM RESUMEN_DECLARANTES", 0,
                                           "", false, false))
            return;
        // The backup file's path, with its name in view however deep its folder lies.
        m_lblDato[0]->setCaption(ui::fittedPath(*m_lblDato[0], strRutaCs));
        m_lblDato[0]->setToolTipText(strRutaCs);
        // A date that cannot be read leaves its label unchanged and does not stop the list from
        // loading.
        platform::silently([&] {
            m_lblDato[1]->setCaption(
                platform::formatDate(platform::fs::FileDateTime(strRutaCs), "dd/mm/yyyy hh:nn:ss"));
        });
        // Three rows turn "Nº Declarantes:" into "Nº Declarantes: 3". Because it appends, a second
        // run without CargarMensajes in between would add a second number.
        m_lbl[4]->setCaption(m_lbl[4]->Caption() + " " + std::to_string(filas->Count()));
        // Shared with the member so that the rows outlive this call and the database, ready for
        // sorting.
        m_colFilas = filas;
        LLenarLista();
        cargado = true;
    });
    return cargado && op.ok();
}

void F_INFORME_CS::LLenarLista() {
    Rutina("LLenarLista", [&] {
        m_objListView->Clear();
        bool importes = false;
        // One column whose type begins with "IM" is enough to send every row through
        // FormatearImportes.
        for (auto& item : *m_colCampos)
            if (text::Left(item.as<clsCampoConsulta>()->strTipo, 2) == "IM") importes = true;
        if (!m_colFilas) return;
        for (auto& item : *m_colFilas) {
            CollectionPtr fila = item.toCollection();
            // The formatted row is a new collection; m_colFilas keeps the raw values, which are
            // the ones LtCS_ColumnClick sorts.
            if (importes) fila = FormatearImportes(*fila);
            m_objListView->booAgregarFila(*fila, "", "", false, "", importes);
        }
    });
}

CollectionPtr F_INFORME_CS::FormatearImportes(Collection& p_colFila) {
    auto nueva = Collection::make();
    Rutina("FormatearImportes", [&] {
        // Stops at the shorter of the two counts, so query columns beyond the definitions are
        // dropped from the copy.
        for (int32_t i = 1; i <= m_colCampos->Count() && i <= p_colFila.Count(); ++i) {
            auto campo = m_colCampos->Item(i).as<clsCampoConsulta>();
            std::string valor = p_colFila.Item(i).toString();
            if (text::Left(campo->strTipo, 2) == "IM") {
                // strtod expects a point in the C locale: "1234,5" is read as 1234.5 and shown
                // with two decimals. Text that does not start with a number becomes zero.
                const std::string t = text::Replace(text::Trim(valor), ",", ".");
                valor =
                    platform::formatNumber(std::strtod(t.c_str(), nullptr), "##,##0.00", ',', '.');
            }
            nueva->Add(valor, campo->strNombre);
        }
    });
    return nueva;
}

void F_INFORME_CS::Cmd_Click(int32_t p_intIndex) {
    platform::silently([&] {
        // Both answers close the window; only Yes sets booAceptar. The answer is stored before
        // Unload, so it is there when the caller looks.
        if (p_intIndex == 0)
            booAceptar = ui::MsgBox(strTexto(m_intBaseTextos + 10), ui::vbYesNo | ui::vbInformation,
                                    Caption()) == ui::vbYes;
        Unload();
    });
}

void F_INFORME_CS::LtCS_ColumnClick(int32_t p_lngColumna) {
    Rutina("LtCS_ColumnClick", [&] {
        if (!m_colFilas) return;
        bool descendente = false;
        // A repeated click sorts descending and forgets the column, so clicks on one heading
        // alternate: the first stores 2 and ascends, the second descends and resets to -1, the
        // third ascends again.
        if (p_lngColumna == m_lngColumnaOrdenada) {
            descendente = true;
            m_lngColumnaOrdenada = -1;
        } else {
            m_lngColumnaOrdenada = p_lngColumna;
        }
        auto campo = m_colCampos->Item(p_lngColumna).as<clsCampoConsulta>();
        // Reorders the stored rows in place, so the list must be filled again to show the new
        // order.
        clsOrdenacion().Ordenar(*m_colFilas, campo->strTipo, p_lngColumna, descendente);
        LLenarLista();
    });
}

void F_INFORME_CS::Form_Resize() {
    platform::silently([&] { m_objManejadorControles->Resize(*this); });
}

void F_INFORME_CS::Form_Unload(int32_t&) {
    // A failed save is dropped so that the window still closes and BooActivo is cleared. The
    // cancel argument is left untouched, so this handler does not hold the window open.
    platform::silently([&] { m_objListView->GuardarConfiguracion(strConfiguracion); });
    BooActivo = false;
}

}  // namespace vault
}  // namespace korva

// The import wizard's manager.
#include "intake/clsGesImportacion.h"

#include "common/KVX_BAS.h"
#include "common/presentacion/F_AVANCE.h"
#include "intake/F_IMPORTAR.h"
#include "intake/clsEntidad.h"
#include "intake/clsFtoImportacion.h"
#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
// Prepares what the import wizard works with and runs its window. Once the language, name and
// model are set, booInicializar loads the messages and then the entities; the caller adds code
// lists and formats, and MostrarVentana opens the window, waits for it to end and drops it. Raised
// failures are recorded by a platform::Operation, while a separate flag carries those that only
// return false or null. The window keeps a plain pointer to the manager, so the manager has to
// outlive it.
inline namespace intake {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;

namespace {

const char* const kSeccion = "Importacion";

// The common key form of list, format and entity names: " abc " and "ABC" both give "ABC".
std::string clave(const std::string& s) { return text::UCase(text::Trim(s)); }

}  // namespace

clsGesImportacion::clsGesImportacion() {
    platform::silently(
        [&] { StrFicheroINI = platform::fs::userSettingsFile("Gestor Importaciones.INI"); });
    objArbolErrores = std::make_shared<clsArbolErrores>();
}

// Shows a progress window while the parts are released. Its texts have to be read first, because
// objGestorMensajes is itself one of the parts reset below.
clsGesImportacion::~clsGesImportacion() {
    platform::silently([&] {
        ui::DoEvents();
        presentacion::F_AVANCE avance;
        avance.lngMinimo = 1;
        avance.lngMaximo = 100;
        avance.lngIncremento = 1;
        avance.booAutoIncremento = true;
        avance.booAutoReverse = true;
        // The texts come from the message table; a table never loaded gives its own
        // not-found texts.
        std::string titulo, cancelar;
        // Each text is read in a block of its own, so that a failure with the title does not cost
        // the cancel text or the releases below.
        platform::silently([&] { titulo = objGestorMensajes->strMensaje("M_DESCARGA"); });
        platform::silently([&] { cancelar = objGestorMensajes->strMensaje("M_CANCELAR"); });
        avance.strTitulo(titulo);
        avance.strCancelar(cancelar);
        avance.Show(ui::vbModeless);
        colFormatosImportacion.reset();
        colEntidades.reset();
        objGestorMensajes.reset();
        colListas.reset();
        objArbolErrores.reset();
        objAppImportacion.reset();
        m_frmImportar.reset();
        avance.Descargar(true);
    });
}

bool clsGesImportacion::booAgregarListaCOL(const CollectionPtr& p_Lista,
                                           const std::string& p_strNombre) {
    platform::Operation op("Agregar Lista COL");
    // A key already in use makes Add fail: after "Paises", a list named "PAISES" is refused and
    // the first one stays.
    op.step([&] { colListas->Add(p_Lista, clave(p_strNombre)); });
    if (!op.ok()) ui::MsgBox("Error al agregar la lista '" + p_strNombre + "'");
    return op.ok();
}

bool clsGesImportacion::booAgregarListaSQL(const std::string& p_strSQL, const std::string& p_strBD,
                                           const std::string& p_strNombre) {
    platform::Operation op("Agregar Lista SQL");
    // A null result or a false answer raises nothing, so op would still report success; this flag
    // carries those cases to the result.
    bool ok = true;
    op.step([&] {
        auto bd = platform::db::OpenDatabase(p_strBD, false, true);
        CollectionPtr filas = KVX_BAS::colConsultaDAO(*bd, p_strSQL);
        // A query that fails has shown its box; the list is then missing, which the caller
        // must hear about.
        if (!filas) {
            ok = false;
        } else if (!booAgregarListaCOL(filas, p_strNombre)) {
            ok = false;
        }
        bd->Close();
    });
    return op.ok() && ok;
}

bool clsGesImportacion::booInicializar(const std::string& p_strBDL) {
    platform::Operation op("Inicializar");
    platform::db::DatabasePtr bd;
    op.step([&] { bd = platform::db::OpenDatabase(p_strBDL, false, true); });
    // Nothing else is done without a database, so the error tree keeps the model it had.
    if (!bd) return false;
    bool ok = true;
    op.step([&] {
        // The table name follows from strNombre: "IMPORTACION" gives IMPORTACION_MENSAJES.
        objGestorMensajes->strTabla = strNombre + "_MENSAJES";
        objGestorMensajes->strIdioma = strIdioma == "E" ? "E" : "C";
        if (!objGestorMensajes->booCargar(*bd)) ok = false;
    });
    // The entities are read only once the messages are in, but the database is closed and the
    // model handed over either way.
    if (op.ok() && ok) op.step([&] { ok = booCargarEntidades(*bd); });
    op.step([&] { bd->Close(); });
    op.step([&] { objArbolErrores->strModelo(strModelo); });
    return op.ok() && ok;
}

bool clsGesImportacion::booAgregarFormato(const std::string& p_strNombre,
                                          const std::string& p_strBDL,
                                          const std::string& p_strTablaFormato,
                                          const std::string& p_strDescripcion, bool p_booEditable,
                                          const std::string& p_strAvisoFormato) {
    platform::Operation op("Agregar Formato");
    bool cargado = false;
    op.step([&] {
        auto formato = std::make_shared<clsFtoImportacion>();
        auto bd = platform::db::OpenDatabase(p_strBDL, false, true);
        cargado = formato->objGesFicheros->booFormatos_Cargar(*bd, p_strTablaFormato);
        // The format is offered only after its own engine has read the layouts. Its name is stored
        // in key form, and a name already registered makes Add fail, which leads to the box below.
        if (cargado) {
            formato->strNombre = clave(p_strNombre);
            formato->strFichero = p_strTablaFormato;
            formato->strDescripcion = p_strDescripcion;
            formato->booEditable = p_booEditable;
            formato->strNotaAviso = p_strAvisoFormato;
            colFormatosImportacion->Add(formato, formato->strNombre);
        }
        bd->Close();
    });
    if (!op.ok()) {
        ui::MsgBox("Error al agregar el formato '" + p_strDescripcion + "' - " + p_strNombre +
                   ".->" + p_strTablaFormato);
        return false;
    }
    // A layout table that the engine could not load has shown the engine's message; the
    // format is then not offered, and that is a failure.
    return cargado;
}

// Works in two passes: first it loads the rows in the order of ORDEN, which also fixes the
// positions that lngNumeroEntidad gives, then it links the entities. The links have to wait,
// because an entity may name another that comes later in the table.
bool clsGesImportacion::booCargarEntidades(platform::db::Database& p_Dtb) {
    platform::Operation op("Cargar Entidades");
    CollectionPtr filas;
    op.step([&] {
        filas =
            KVX_BAS::colConsultaDAO(p_Dtb, "SELECT * FROM IMPORTACION_ENTIDADES ORDER BY ORDEN");
    });
    if (!op.ok()) return false;
    // A query that fails has shown its box; without entities the wizard cannot work.
    if (!filas) return false;
    bool ok = true;
    // Takes the first row and removes it until none is left. The first failure ends the loop, and
    // the entities loaded before it stay in colEntidades.
    while (ok && filas->Count() > 0) {
        auto entidad = std::make_shared<clsEntidad>();
        entidad->strIdioma = strIdioma;
        auto fila = filas->Item(1).toCollection();
        if (fila && entidad->booCargar(*fila)) {
            op.step([&] { colEntidades->Add(entidad, entidad->strNombre); });
            if (!op.ok()) ok = false;
        } else {
            ok = false;
        }
        if (!ok) ui::MsgBox("Error al cargar la entidad '" + entidad->strNombre + "'");
        filas->Remove(1);
    }
    // Turns each association round: when PERCEPTOR names RETENEDOR as associated, PERCEPTOR is
    // added to the dependants of RETENEDOR. This pass also runs after a failed load, on the
    // entities that are there. Each link is a step of its own, so a name with no entity makes the
    // result false but does not stop the other links.
    for (auto& v : *colEntidades) {
        auto entidad = v.as<clsEntidad>();
        for (auto& asociada : *entidad->colEntidadesAsociadas) {
            op.step([&] {
                auto otra = colEntidades->Item(clave(asociada.toString())).as<clsEntidad>();
                otra->colEntidadesDependientes->Add(entidad->strNombre, entidad->strNombre);
            });
        }
    }
    return op.ok() && ok;
}

// The language and the manager are set before Show, so that the window has them when it loads. The
// returned reference is good only while m_frmImportar holds the window, thus until CerrarVentana
// or another call of this method.
F_IMPORTAR& clsGesImportacion::AbrirVentana() {
    m_frmImportar = std::make_shared<F_IMPORTAR>();
    m_frmImportar->strIdioma = strIdioma;
    m_frmImportar->objGesImportacion = this;
    m_frmImportar->Show(ui::vbModeless);
    return *m_frmImportar;
}

void clsGesImportacion::CerrarVentana() {
    // The member is emptied before Terminar runs, so anything called from there finds no open
    // wizard. The local pointer keeps the window alive until Terminar has returned.
    auto ventana = std::move(m_frmImportar);
    m_frmImportar.reset();
    if (ventana) ventana->Terminar();
}

void clsGesImportacion::MostrarVentana() {
    platform::Operation op("MostrarVentana");
    op.step([&] {
        F_IMPORTAR& ventana = AbrirVentana();
        // The window is modeless, so this wait is what holds the caller until the wizard turns
        // inactive or is unloaded.
        ui::waitUntil([&] { return !ventana.booActivo || !ventana.isLoaded(); }, 100);
    });
    // Stands outside the step above so that the window is dropped even when opening or waiting
    // failed.
    platform::silently([&] { CerrarVentana(); });
}

std::string clsGesImportacion::strParametroIni(const std::string& p_strNombre) const {
    std::string valor;
    // A setting that is missing or cannot be read gives an empty text. The cut comes before the
    // trimming, so leading blanks count towards the 256 characters.
    platform::silently([&] {
        valor = text::Trim(
            text::Left(platform::ini::readString(StrFicheroINI, kSeccion, p_strNombre, ""), 256));
    });
    return valor;
}

void clsGesImportacion::setStrParametroIni(const std::string& p_strNombre,
                                           const std::string& p_strValor) {
    platform::silently(
        [&] { platform::ini::writeString(StrFicheroINI, kSeccion, p_strNombre, p_strValor); });
}

int32_t clsGesImportacion::lngNumeroEntidad(const std::string& p_strNombre) const {
    const std::string buscado = clave(p_strNombre);
    for (int32_t i = 1; i <= colEntidades->Count(); ++i) {
        bool igual = false;
        // One operation for each entity: an element that cannot be read counts as no match and the
        // search goes on.
        platform::Operation op("Numero de Entidad");
        op.step(
            [&] { igual = clave(colEntidades->Item(i).as<clsEntidad>()->strNombre) == buscado; });
        if (igual) return i;
    }
    return 0;
}

int32_t clsGesImportacion::PreguntaSiNo(const std::string& p_strMensaje) {
    // 0 means that no answer was obtained, either because no wizard is open or because asking
    // failed.
    if (!m_frmImportar) return 0;
    int32_t respuesta = 0;
    platform::silently([&] { respuesta = m_frmImportar->MensajeSiNo(p_strMensaje); });
    return respuesta;
}

}  // namespace intake
}  // namespace korva

/*
 * Brings declarants from the database of another program or edition into this one. The source is
 * first sought through the settings of the installed programs and, failing that, chosen by the
 * user. From there strTipo decides the path: ANTERIOR copies two tables straight into the target
 * database, while the other types show a list of persons and read the chosen ones into memory. For
 * those types booCargadeTablas has to be called afterwards with the same collection, as that is
 * the step that stores them through objDeclarante.
 */
#include "desk/presentacion/ClsImportador.h"

#include <memory>
#include <vector>

#include "catalog/clsgestorObjetos.h"
#include "common/KVX_BAS.h"
#include "common/KVX_FIC.h"
#include "desk/KVX_BAS.h"
#include "desk/KVX_FINI.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/presentacion/F_BUSCAR_BD.h"
#include "desk/presentacion/F_ELEGIR_DECLARANTES.h"
#include "desk/presentacion/valores_objeto.h"
#include "platform/core/date.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace desk {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::Operation;
using platform::Variant;

namespace {

constexpr const char* kTitulo = "Recuperar todos los declarantes";

// Fetches text n of the IMPORTAR group in the given language.
std::string mensaje(int32_t n, const std::string& idioma) {
    return QM480_MAIN::ObtenerMensaje("IMPORTAR", n, idioma).toString();
}

// Whether the source database holds what the person list reads: its persons' tax ids and
// names, and for the 190 program the withholders' tax ids.
bool booOrigenConDeclarantes(platform::db::Database& p_Dtb, bool p_boo190) {
    bool ok = true;
    auto tiene = [&](const char* tabla, std::initializer_list<const char*> columnas) {
        // Starts as false and turns true once TableDefs has answered, so a table that cannot be
        // opened counts as incomplete. A column not found sets it back to false.
        bool completa = false;  // a missing table is a failure of TableDefs
        platform::silently([&] {
            const auto def = p_Dtb.TableDefs(tabla);
            completa = true;
            for (const char* c : columnas)
                if (!def.FindField(c)) completa = false;
        });
        if (!completa) ok = false;
    };
    tiene("PERSONAS", {"NIF", "NOMBRE"});
    // Tables are tested one after another and ok never returns to true, so a single incomplete one
    // decides the result.
    if (p_boo190) tiene("RETENEDOR", {"NIF"});
    return ok;
}

// Quotes a table or column name for SQL, where names cannot be passed as parameters. A quote
// inside is doubled: a"b becomes "a""b".
std::string entreComillas(const std::string& nombre) {
    std::string r = "\"";
    for (char c : nombre) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}

}  // namespace

// The collection is created here because booRecuperarDeclarantes dereferences it and passes the
// same one for each declarant.
ClsImportador::ClsImportador() : colConexionImportacion(Collection::make()) {}

ClsImportador::~ClsImportador() {
    objDeclarante = nullptr;
    colConexionImportacion.reset();
}

// Comparisons of the type go through this, so " iva " is treated as IVA.
std::string ClsImportador::strTipoNormalizado() const { return text::UCase(text::Trim(strTipo)); }

// Looks for the folder of the earlier program through its settings file and returns the expected
// database path, or an empty text. It does not test whether the database exists; the caller does.
// strCodigoPrograma takes part in the search and must be set before.
std::string ClsImportador::strFicheroMdbAnterior() {
    std::string r;
    platform::silently([&] {
        const std::string tipo = strTipoNormalizado();
        std::vector<std::string> ficheros;
        if (tipo == "ANTERIOR")
            ficheros = {"QM480_2007.INI"};
        else if (tipo == "190")
            ficheros = {"QM520_2008.INI"};
        else if (tipo == "IVA")
            ficheros = {"QM61008.INI", "QM61007V2.INI"};
        // The first settings file that yields a folder wins, so for IVA the order of the two names
        // is their precedence.
        for (const auto& fichero : ficheros) {
            const std::string carpeta =
                KVX_FINI::strCarpetaProgramaAyuda(strCodigoPrograma, fichero);
            if (!carpeta.empty()) {
                r = KVX_FIC::strComponerRuta(carpeta, strNombreBaseDatosAnterior);
                return;
            }
        }
    });
    return r;
}

// Gives the path first proposed to the user when the settings lead nowhere. Types other than
// ANTERIOR and 190 are treated as IVA.
std::string ClsImportador::strCarpetaDefecto() const {
    // The folders the authority's programs install into by default, as this system lays them
    // out on Linux: below the data folder of the user.
    const std::string base = KVX_FIC::strComponerRuta(globals().strCarpetaTrabajo, "KVO");
    const std::string tipo = strTipoNormalizado();
    if (tipo == "ANTERIOR") return base + "/MOD_110/2007";
    if (tipo == "190") return base + "/MOD_190/2008";
    std::string version;
    if (strCodigoPrograma == "RL07V2")
        version = "2008V2";
    else if (strCodigoPrograma == "RL08")
        version = "2009";
    else
        version = platform::now().year() == 2008 ? "2008V2" : "2009";
    return base + "/MOD_IVA/" + version;
}

// Asks the user for the source database and returns its path, or an empty text when the window is
// cancelled.
std::string ClsImportador::strLocalizar() {
    const std::string tipo = strTipoNormalizado();
    std::string propuesta =
        KVX_FIC::strComponerRuta(strCarpetaDefecto(), strNombreBaseDatosAnterior);
    // Repeats for ANTERIOR alone, until the chosen file passes the check or the user gives up. A
    // new window is made each time, opening with the path last chosen.
    for (;;) {
        auto ventana = std::make_unique<F_BUSCAR_BD>();
        ventana->strBDE = propuesta;
        ventana->strIdioma = strIdioma;
        if (tipo == "ANTERIOR") {
            ventana->strAplicacion = "Modelo 110, 111";
        } else {
            ventana->strTitulo = mensaje(tipo == "190" ? 4 : 5, strIdioma);
            ventana->strMensaje = mensaje(tipo == "190" ? 6 : 7, strIdioma);
            ventana->booRecuperarAñoAnterior = false;
            ventana->strErrorFicheroInexistente = mensaje(3, strIdioma);
            ventana->strErrorNombreFichero = mensaje(2, strIdioma);
            ventana->strFiltro =
                mensaje(1, strIdioma) + " (*.*)|*.*|" + mensaje(10, strIdioma) + " |*.mdb";
        }
        ventana->Show(ui::vbModal);
        if (!ventana->booAceptado) return {};
        // For the other types the content is not examined here; booRecuperarDeclarantes does that
        // after connecting.
        if (tipo != "ANTERIOR") return ventana->strBDE;
        propuesta = ventana->strBDE;
        if (KVX_BAS::booComprobarBaseDatos(propuesta, 1, "EJERCICIO")) return propuesta;
        KVX_BAS::MostrarBDNoCorresponde();
    }
}

// Copies PERSONAS and DECLARANTES row by row inside one transaction, so either both tables are
// brought over or neither is.
bool ClsImportador::booCopiarAnterior(const std::string& p_strOrigen) {
    Operation op(kTitulo);
    platform::db::DatabasePtr origen, destino;
    op.step([&] { origen = platform::db::OpenDatabase(p_strOrigen, false, true); });
    // The data database's own connection when it is the target, else one of the copy's own.
    bool propia = false;
    op.stepIfOk([&] {
        auto& g = globals();
        // If the target is already open for writing, that connection is used, and propia stays
        // false so that it is not closed at the end.
        if (g.objBDEscritura && g.objBDEscritura->Dtb &&
            g.objBDEscritura->Dtb->Name() == strBaseDestino) {
            destino = g.objBDEscritura->Dtb;
        } else {
            destino = platform::db::OpenDatabase(strBaseDestino);
            propia = true;
        }
    });
    if (!op.ok()) return false;
    bool enTransaccion = false;
    op.step([&] {
        destino->BeginTrans();
        // Set after BeginTrans has succeeded and cleared after the commit, so the rollback below
        // runs just for a transaction that is really open.
        enTransaccion = true;
        for (const char* tabla : {"PERSONAS", "DECLARANTES"}) {
            // The columns that both editions have; a column of one edition only is left out.
            const auto tablaOrigen = origen->TableDefs(tabla);
            const auto tablaDestino = destino->TableDefs(tabla);
            std::vector<std::string> columnas;
            // With target columns A, B, C and source columns B, C, D, the copy takes B and C in
            // the order of the target.
            for (const auto& campo : tablaDestino.Fields)
                if (tablaOrigen.FindField(campo.Name)) columnas.push_back(campo.Name);
            if (columnas.empty()) continue;
            std::string lista, marcas;
            // Builds the column list and one placeholder per column together. For B and C these
            // are "B", "C" and ?, ?.
            for (const auto& c : columnas) {
                lista += (lista.empty() ? "" : ", ") + entreComillas(c);
                marcas += marcas.empty() ? "?" : ", ?";
            }
            auto rs = origen->OpenRecordset("SELECT " + lista + " FROM " + entreComillas(tabla),
                                            platform::db::dbOpenForwardOnly);
            const std::string insercion =
                "INSERT INTO " + entreComillas(tabla) + " (" + lista + ") VALUES (" + marcas + ")";
            while (!rs->IsEOF()) {
                std::vector<Variant> valores;
                // The SELECT used the same list, so field i of the record belongs to column i of
                // the INSERT. An insert that fails ends the step and undoes the rows already
                // copied.
                for (int32_t i = 0; i < static_cast<int32_t>(columnas.size()); ++i)
                    valores.push_back(rs->Fields(i).Value());
                destino->Execute(insercion, valores);
                rs->MoveNext();
            }
        }
        destino->CommitTrans();
        enTransaccion = false;
    });
    // The rollback comes before closing. These closing steps are silent, so a failure in them does
    // not change the result, which depends on the copy.
    if (enTransaccion) platform::silently([&] { destino->Rollback(); });
    if (propia) platform::silently([&] { destino->Close(); });
    platform::silently([&] { origen->Close(); });
    return op.ok();
}

// Returns false on an error. A user who cancels is not an error: the result is true and p_colDatos
// gains nothing.
bool ClsImportador::booRecuperarDeclarantes(Collection& p_colDatos) {
    bool error = false;
    Operation op(kTitulo);
    const std::string tipo = strTipoNormalizado();
    const bool booIva = tipo == "IVA";
    const bool boo190 = tipo == "190";
    std::string origen;
    bool seguir = true;
    op.step([&] {
        const std::string candidato = booIva ? strCodigoPrograma : boo190 ? "RP08" : "RN07";
        // Must come before the search, since strFicheroMdbAnterior and strCarpetaDefecto read this
        // member. The new code stays in the object after the call.
        strCodigoPrograma = candidato;
        const std::string fichero = strFicheroMdbAnterior();
        if (!fichero.empty() && KVX_FIC::booExisteFichero(fichero)) origen = fichero;
    });
    if (!op.ok()) error = true;
    if (origen.empty() && !error) {
        op.step([&] {
            // ANTERIOR asks for confirmation before the file window; a refusal ends the recovery
            // without an error.
            if (tipo == "ANTERIOR" && !KVX_BAS::booConfirmarRecuperacionAnterior()) {
                seguir = false;
                return;
            }
            origen = strLocalizar();
        });
        if (!op.ok()) error = true;
    }
    if (!seguir || origen.empty() || error) return !error;

    // This path writes to the database directly and leaves p_colDatos untouched.
    if (tipo == "ANTERIOR") return booCopiarAnterior(origen);

    clsInterfazAlmacDAO36 interfaz;
    if (!interfaz.booConectar(origen, false, true)) error = true;
    Collection personas;
    // A database of another kind is told in the user's language, not by the engine's
    // description of the query it cannot run.
    if (!error && interfaz.Dtb && !booOrigenConDeclarantes(*interfaz.Dtb, boo190)) {
        platform::silently([&] {
            ui::MsgBox(mensaje(boo190 ? 12 : 11, strIdioma), ui::vbOKOnly | ui::vbInformation,
                       mensaje(boo190 ? 4 : 5, strIdioma));
        });
        error = true;
    }
    if (!error) {
        op.step([&] {
            if (!interfaz.booCargarColeccion(personas, strConsultaRecuperacion, 0)) error = true;
        });
        if (!op.ok()) error = true;
    }
    // Begins empty and is replaced only on acceptance, so cancelling the selection makes the loop
    // below do nothing.
    auto elegidos = Collection::make();
    if (!error && personas.Count() > 0) {
        op.step([&] {
            auto ventana = std::make_unique<F_ELEGIR_DECLARANTES>();
            ventana->strIdioma = strIdioma;
            // The window borrows the local collection without owning it. That holds because the
            // window is destroyed at the end of this step, while personas still exists.
            ventana->colNifs = Collection::borrowed(personas);
            // In Basque the whole caption is Basque: "Aitortzaileen hautaketa" (the
            // selection of declarants) and the VAT program's Basque name.
            ventana->setCaption(strIdioma == "C"
                                    ? "Seleccion Declarantes " + strTipo
                                    : "Aitortzaileen hautaketa " +
                                          (tipo == "IVA" ? std::string("BEZ") : strTipo));
            ventana->Show(ui::vbModal);
            if (ventana->booAceptado) elegidos = ventana->colNifsSeleccionados;
        });
        if (!op.ok()) error = true;
    }
    if (!error) {
        for (int32_t i = 1; i <= elegidos->Count(); ++i) {
            // Each declarant has its own step. One that fails makes the result false, but those
            // read before it remain in p_colDatos.
            op.step([&] {
                // The first column of each chosen row has to be the tax id, so the recovery query
                // must return it first.
                const std::string nif = elegidos->Item(i).toCollection()->Item(1).toString();
                auto datos = Collection::make();
                if (objDeclarante &&
                    objDeclarante->booIMPORTACION_BAS_MEM(*datos, nif, *colConexionImportacion,
                                                          interfaz, boo190, booIva, strIdioma))
                    p_colDatos.Add(Variant(datos));
                else
                    error = true;
            });
            if (!op.ok()) error = true;
        }
    }
    // Closed last because booIMPORTACION_BAS_MEM reads each declarant through this connection.
    platform::silently([&] { interfaz.CerrarBD(); });
    return !error && op.ok();
}

// Stores the declarants gathered by booRecuperarDeclarantes, one step each. An empty collection
// returns true.
bool ClsImportador::booCargadeTablas(Collection& p_colDatos) {
    bool error = false;
    Operation op("Carga de Tabla");
    for (int32_t i = 1; i <= p_colDatos.Count(); ++i) {
        op.step([&] {
            auto item = p_colDatos.Item(i).toCollection();
            auto declarante = item->Item("DECLARANTE").toCollection();
            const std::string nif =
                presentacion::valorObjeto("DECLARANTE", "NIF", *declarante).toString();
            const std::string nombre =
                presentacion::valorObjeto("DECLARANTE", "NOMBRE", *declarante).toString();
            // An entry whose tax id or name is blank is passed over without counting as an error.
            if (text::Trim(nif).empty() || text::Trim(nombre).empty()) return;
            if (!objDeclarante || !objDeclarante->booMEM_BAS(*item, true, strIdioma, true))
                error = true;
        });
    }
    return !error && op.ok();
}

}  // namespace desk
}  // namespace korva

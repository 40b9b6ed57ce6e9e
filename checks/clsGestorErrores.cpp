/*
 * Fills two in-memory collections, errors and objects with their fields, from database tables and
 * then answers lookups from them without going back to the database. booInicializar drives the
 * load: it normalises the table names, opens the database, runs the two loaders and closes it
 * again. Rows arrive in ORDEN order, and each becomes a definition object added under its key, so
 * the collections keep the display order. Bad data is told in a box and returned as false or
 * nullptr, while errors raised inside a step are held by the local Operation and read through
 * ok(). The loaders add without emptying, so loading the same rows twice stops at a duplicate key.
 */
#include "checks/clsGestorErrores.h"

#include "checks/clsListaErrores.h"
#include "checks/clsRegError.h"
#include "common/KVX_BAS.h"
#include "common/KVX_COL.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace checks {

namespace db = platform::db;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {

std::string mayusculas(const std::string& s) { return text::UCase(text::Trim(s)); }

void aviso(const std::string& texto, const std::string& titulo) {
    ui::MsgBox(texto, ui::vbInformation | ui::vbOKOnly, titulo);
}

std::string consultaFallida(const std::string& sql) {
    return "No se ha podido ejecutar la consulta [ " + sql + " ] en la base de datos";
}

// Reads the rows of a definition table: a missing table or a failed query shows its box
// (the table described by `queTabla`) and gives false.
bool leerTabla(db::Database& p_Dtb, const std::string& p_strTabla, const std::string& queTabla,
               const std::string& sql, const std::string& titulo, platform::Collection& filas) {
    // Checked before the query so that a missing table gets a message naming it rather than the
    // general one about a failed query.
    if (!KVX_BAS::booExisteTabla(p_Dtb, p_strTabla)) {
        aviso("No existe la tabla " + queTabla + " " + text::UCase(p_strTabla) +
                  " en la base de datos",
              titulo);
        return false;
    }
    if (!KVX_BAS::booConsultaBaseDatos(p_Dtb, filas, sql, 0, "", false, false)) {
        aviso(consultaFallida(sql), titulo);
        return false;
    }
    return true;
}

// The text of column i (1-based) of a query row.
std::string columna(const platform::Variant& fila, int32_t i) {
    return fila.toCollection()->Item(i).toString();
}

}  // namespace

std::shared_ptr<clsDefError> clsGestorErrores::objDefError(int32_t p_lngCodigoError) const {
    // The key is the code as decimal text: 5 is looked up as "5", whatever its place in the
    // display order.
    if (const platform::Variant* v = colErrores->Find(std::to_string(p_lngCodigoError)))
        return v->as<clsDefError>();
    aviso("No existe el error con código " + std::to_string(p_lngCodigoError) +
              " en la tabla de errores " + text::UCase(strTablaErrores),
          "Propiedad Obtener Error");
    return nullptr;
}

std::shared_ptr<clsDefObjeto> clsGestorErrores::objDefObjeto(
    const std::string& p_strNombreObjeto) const {
    // Callers may pass blanks or lower case: " otro" is searched, and named in the message, as
    // "OTRO".
    const std::string strObjeto = mayusculas(p_strNombreObjeto);
    if (const platform::Variant* v = colObjetos->Find(strObjeto)) return v->as<clsDefObjeto>();
    aviso("No existe el objeto " + strObjeto + " en la tabla de objetos " +
              text::UCase(strTablaObjetos),
          "Propiedad Obtener Objeto");
    return nullptr;
}

std::shared_ptr<clsDefCampo> clsGestorErrores::objDefCampo(
    const std::string& p_strNombreObjeto, const std::string& p_strNombreCampo) const {
    auto objObjeto = objDefObjeto(p_strNombreObjeto);
    // An unknown object has already shown its box in objDefObjeto, so the field lookup is skipped
    // and the user sees one message, not two.
    return objObjeto ? objObjeto->objCampo(p_strNombreCampo) : nullptr;
}

bool clsGestorErrores::booCampoGenerico(const std::string& p_strCampo) const {
    // The leading $ is part of the name: "$aviso " matches after trimming and upper-casing,
    // "AVISO" does not.
    const std::string c = mayusculas(p_strCampo);
    return c == strCampoGenerico_Aviso() || c == strCampoGenerico_Error();
}

bool clsGestorErrores::booEsTipoError(const clsRegError& p_objRegError,
                                      const std::string& p_strTipo) const {
    bool booEs = false;
    platform::silently([&] {
        auto def = objDefError(p_objRegError.lngCodigo);
        // Definitions keep the severity as read from the table, for example " aviso ", so both
        // sides must be normalised before comparing. The test of def comes first because an
        // unknown code gives nullptr.
        booEs = def && strTipoNormalizado(def->strTipo) == strTipoNormalizado(p_strTipo);
    });
    return booEs;
}

std::shared_ptr<clsListaErrores> clsGestorErrores::objCrearListaErrores() {
    std::shared_ptr<clsListaErrores> lista;
    platform::Operation op("Crear Lista Errores");
    op.step([&] {
        // Only an object owned by a shared_ptr can be locked here. For any other the error raised
        // in this step is shown under the Operation's title and the method returns nullptr.
        auto self = weak_from_this().lock();
        if (!self) platform::raise(platform::err::ObjectVariableNotSet);
        auto nueva = std::make_shared<clsListaErrores>();
        nueva->objGestorErrores = self;
        // Assigned last, so the caller receives either a list already bound to its catalogue or
        // nullptr.
        lista = nueva;
    });
    return lista;
}

bool clsGestorErrores::booInicializar() {
    platform::Operation op("Inicializar Gestor de Errores");
    bool booError = false;
    op.step([&] {
        // The normalised names are written back to the members because the loaders paste them into
        // their SQL and messages. This step must therefore stay ahead of the loading.
        strTablaErrores = mayusculas(strTablaErrores);
        strTablaObjetos = mayusculas(strTablaObjetos);
        strTablaMaestroObjetos = mayusculas(strTablaMaestroObjetos);
        // A path keeps its letters: only the surrounding blanks go.
        strBDL = text::Trim(strBDL);
    });
    std::shared_ptr<db::Database> dtb;
    // booAbrirBaseDatos reports its own failure, so nothing is added here. Returning now also
    // keeps *dtb below from dereferencing a null pointer.
    if (!booAbrirBaseDatos(dtb, strBDL, false, true)) return false;
    // A false from the error loader only sets the flag. The objects are still loaded, so one call
    // can show the problems of both groups of tables.
    op.step([&] {
        if (!booCargarErrores(*dtb)) booError = true;
    });
    op.step([&] {
        if (!booCargarObjetos(*dtb)) booError = true;
    });
    CerrarBD(dtb);
    // Both tests are needed: booError records loaders that returned false, op.ok() covers errors
    // raised in the steps of this method.
    return op.ok() && !booError;
}

bool clsGestorErrores::booAbrirBaseDatos(std::shared_ptr<db::Database>& p_Dtb,
                                         const std::string& p_strRuta, bool p_booExclusivo,
                                         bool p_booSoloLectura) {
    platform::Operation op("Abrir Base Datos");
    op.step([&] { p_Dtb = db::OpenDatabase(p_strRuta, p_booExclusivo, p_booSoloLectura); });
    // When opening raises an error, p_Dtb is left as the caller passed it, so the result depends
    // on the Operation as well as on the pointer.
    return op.ok() && p_Dtb;
}

void clsGestorErrores::CerrarBD(std::shared_ptr<db::Database>& p_Dtb) {
    platform::Operation op("CerrarBD");
    op.step([&] {
        if (p_Dtb) p_Dtb->Close();
    });
    // Outside the step, so the handle is released even when Close raises an error.
    p_Dtb.reset();
}

// Stops at the first row with a bad severity or a repeated code. The rows added before it stay in
// colErrores, so a false result can leave a partly filled catalogue.
bool clsGestorErrores::booCargarErrores(db::Database& p_Dtb) {
    const std::string strTitulo = "Cargar Errores";
    const std::string t = text::UCase(strTablaErrores);
    const std::string sql =
        "SELECT CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN FROM " + strTablaErrores + " ORDER BY ORDEN";
    platform::Collection filas;
    if (!leerTabla(p_Dtb, strTablaErrores, "de errores", sql, strTitulo, filas)) return false;
    platform::Operation op(strTitulo);
    bool booFallo = false;
    for (const auto& fila : filas) {
        // booFallo marks a data problem already shown in a box; raised errors are tracked by op
        // instead. The final result needs both to be clear.
        if (booFallo) break;
        op.step([&] {
            auto def = std::make_shared<clsDefError>();
            // Columns are read by their 1-based place in the SELECT list, where TIPO is 4 and
            // ORDEN is 5. A change to that list must be matched here.
            def->lngCodigo = fila.toCollection()->Item(1).toLong();
            def->strDesCas = columna(fila, 2);
            def->strDesEus = columna(fila, 3);
            def->lngOrden = fila.toCollection()->Item(5).toLong();
            const std::string strTipo = columna(fila, 4);
            if (!def->booValidarTipoError(strTipo)) {
                aviso("El tipo de error " + text::UCase(strTipo) + " es inválido", strTitulo);
                booFallo = true;
                return;
            }
            def->strTipo = strTipo;
            const std::string clave = std::to_string(def->lngCodigo);
            // A row reached when op has already failed is not added, though its severity has been
            // checked by then.
            if (!op.ok()) return;
            // Tested before Add so that the box can name the repeated code. With two rows of code
            // 2, the one with the lower ORDEN is kept and the other ends the load.
            if (KVX_COL::booExisteClave(clave, colErrores.get())) {
                aviso("El error con código " + clave + " ya existe en la tabla de errores " + t +
                          " de la base de datos",
                      strTitulo);
                booFallo = true;
                return;
            }
            colErrores->Add(def, clave);
        });
    }
    return op.ok() && !booFallo;
}

bool clsGestorErrores::booCargarObjetos(db::Database& p_Dtb) {
    const std::string strTitulo = "Cargar Objetos - Campos";
    const std::string m = text::UCase(strTablaMaestroObjetos);
    const std::string sql =
        "SELECT OBJETO, DES_CAS, DES_EUS, ORDEN FROM " + strTablaMaestroObjetos + " ORDER BY ORDEN";
    platform::Collection filas;
    if (!leerTabla(p_Dtb, strTablaMaestroObjetos, "maestro", sql, strTitulo, filas)) return false;
    platform::Operation op(strTitulo);
    bool booFallo = false;
    for (const auto& fila : filas) {
        if (booFallo) break;
        op.step([&] {
            auto def = std::make_shared<clsDefObjeto>();
            def->strNombre = columna(fila, 1);
            def->strDesCas = columna(fila, 2);
            def->strDesEus = columna(fila, 3);
            def->lngOrden = fila.toCollection()->Item(4).toLong();
            // Runs a query of its own for each object, before the duplicate test below, so the
            // fields of a repeated object are read as well.
            def->colCampos = booCargarCampos(p_Dtb, def->strNombre);
            // Null means that the fields could not be loaded, which booCargarCampos has already
            // reported. The object is left out and the load ends without a second box.
            if (!def->colCampos) {
                booFallo = true;
                return;
            }
            if (!op.ok()) return;
            if (KVX_COL::booExisteClave(def->strNombre, colObjetos.get())) {
                aviso("El objeto " + def->strNombre + " ya existe en la tabla de maestro " + m +
                          " de la base de datos",
                      strTitulo);
                booFallo = true;
                return;
            }
            colObjetos->Add(def, def->strNombre);
        });
    }
    return op.ok() && !booFallo;
}

// Returns the fields of one object keyed by name, or nullptr on failure. An object whose query
// succeeds with no rows gets an empty collection, which its caller accepts; only nullptr stops the
// load.
platform::CollectionPtr clsGestorErrores::booCargarCampos(db::Database& p_Dtb,
                                                          const std::string& p_strObjeto) {
    const std::string strTitulo = "Cargar Campos";
    const std::string strObjeto = mayusculas(p_strObjeto);
    // Object names come from the master table; apostrophes are doubled all the same.
    const std::string sql = "SELECT CAMPO, DES_CAS, DES_EUS, ORDEN FROM " + strTablaObjetos +
                            " WHERE OBJETO = '" + text::Replace(strObjeto, "'", "''") + "'" +
                            " ORDER BY ORDEN";
    platform::Collection filas;
    if (!leerTabla(p_Dtb, strTablaObjetos, "de objetos", sql, strTitulo, filas)) return nullptr;
    auto campos = platform::Collection::make();
    platform::Operation op(strTitulo);
    for (const auto& fila : filas) {
        bool booFallo = false;
        op.step([&] {
            auto def = std::make_shared<clsDefCampo>();
            def->strNombre = columna(fila, 1);
            def->strDesCas = columna(fila, 2);
            def->strDesEus = columna(fila, 3);
            def->lngOrden = fila.toCollection()->Item(4).toLong();
            if (KVX_COL::booExisteClave(def->strNombre, campos.get())) {
                aviso("El campo " + def->strNombre + " del objeto " + strObjeto +
                          " ya existe en la tabla de objetos " + text::UCase(strTablaObjetos) +
                          " de la base de datos",
                      strTitulo);
                booFallo = true;
                return;
            }
            campos->Add(def, def->strNombre);
        });
        // Leaves at the first failure of either kind, dropping the fields gathered so far, so a
        // caller never receives a partial set.
        if (booFallo || !op.ok()) return nullptr;
    }
    return campos;
}

}  // namespace checks
}  // namespace korva

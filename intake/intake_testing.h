/*
 * The pieces here depend on each other by value. The CONTADOR numbers of the format table reappear
 * in the keys "K_11", "K_12", "K_21" and "K_22" that AppGrabadora reads, and its LONGITUD widths
 * are the ones linea pads to. The TIPO_REGISTRO values of the entities pick the record types of
 * the format. crearBDImportacion puts messages, entities and format into one file, so a change to
 * a width, a number or a type has to be made in every place that uses it.
 */
#pragma once
// What the import manager's tests share: a small import database (messages, two entities —
// withholders and their recipients — and one format table), the data-file lines of that
// format, and an application object that records every call it gets.
#include <set>
#include <string>
#include <vector>

#include "intake/ObjetoAppImportacion.h"
#include "intake/clsGesImportacion.h"
#include "platform/core/collection.h"
#include "platform/db/database.h"
#include "platform/text/text.h"

namespace korva::intake_test {

// Every message code the wizard and its manager use; their texts are "cas:" or "eus:" and
// the code.
inline const std::vector<std::string>& codigos() {
    // Built once, on the first call, and kept for the rest of the program, so the returned
    // reference stays valid.
    static const std::vector<std::string> c = [] {
        std::vector<std::string> v = {"M_CAPTION",
                                      "M_FICH",
                                      "M_BUSCAR",
                                      "M_JUEGO",
                                      "M_FTO",
                                      "M_FICHERO_DATOS",
                                      "M_PROCESADOS",
                                      "M_CORRECTOS",
                                      "M_ERRONEOS",
                                      "M_RECHAZADOS",
                                      "M_OTROS",
                                      "M_ANTERIOR",
                                      "M_SIGUIENTE",
                                      "M_SALIR",
                                      "M_LST_RECHAZADOS",
                                      "M_LST_ERRORES",
                                      "M_IMPORTAR",
                                      "M_REGISTROS_RECHAZADOS",
                                      "M_BYTES",
                                      "M_TODOS",
                                      "M_TEXTO",
                                      "M_CONFIRMAR",
                                      "M_DESCARGA",
                                      "M_CANCELAR",
                                      "M_ERROR_FALTA_FICHERO",
                                      "M_ERROR_FICHERO_NO_ENCONTRADO",
                                      "M_SELECCIONAR_FORMATO",
                                      "M_ERROR_SELECCION",
                                      "M_ERROR_ASOCIAR",
                                      "M_FORMATO_NO_TRATABLE",
                                      "M_LISTA_ERRORES",
                                      "M_CARGA_ERRORES",
                                      "M_GENERANDO_INFORME",
                                      "M_ESPERE",
                                      "M_IMPORTANDO",
                                      "M_FINAL_IMPORTACION"};
        // Adds eight codes, a title and an explanation for each of the steps 0 to 3, from
        // M_MSG_PASO_0_TITULO to M_MSG_PASO_3_EXPLICACION.
        for (int i = 0; i < 4; ++i) {
            v.push_back("M_MSG_PASO_" + std::to_string(i) + "_TITULO");
            v.push_back("M_MSG_PASO_" + std::to_string(i) + "_EXPLICACION");
        }
        return v;
    }();
    return c;
}

// Withholders "1": type, tax id (mandatory), name, amount. Recipients "2": the same under
// the withholder. Notes "3": a record type that no entity takes.
inline constexpr const char* kFormato = R"(
CREATE TABLE FTO_PRUEBA (TIPO_REG TEXT(10), ORDEN INTEGER, NOMBRE TEXT(30),
    TIPO_DATO TEXT(10), LONGITUD INTEGER, CONTADOR TEXT(10), VAL_DEF TEXT(20),
    DEFINE_REG TEXT(1), OBLIGATORIO TEXT(1), OBJETO TEXT(30), PROPIEDAD TEXT(30),
    DESCRIPCION TEXT(100), TIPO_VISOR TEXT(50));
INSERT INTO FTO_PRUEBA VALUES
    ('1', 1, 'TIPO', 'TXT', 1, '10', '1', 'S', 'N', NULL, NULL, 'Tipo', 'IMPORTACION_OCULTO'),
    ('1', 2, 'NIF', 'TXT', 9, '11', NULL, 'N', 'S', NULL, NULL, 'NIF', NULL),
    ('1', 3, 'NOMBRE', 'TXT', 20, '12', NULL, 'N', 'N', NULL, NULL, 'Nombre', NULL),
    ('1', 4, 'IMPORTE', 'NUM', 5, '13', NULL, 'N', 'N', NULL, NULL, 'Importe', NULL),
    ('2', 1, 'TIPO', 'TXT', 1, '20', '2', 'S', 'N', NULL, NULL, 'Tipo', 'IMPORTACION_OCULTO'),
    ('2', 2, 'NIF', 'TXT', 9, '21', NULL, 'N', 'S', NULL, NULL, 'NIF', NULL),
    ('2', 3, 'NOMBRE', 'TXT', 20, '22', NULL, 'N', 'N', NULL, NULL, 'Nombre', NULL),
    ('2', 4, 'IMPORTE', 'NUM', 5, '23', NULL, 'N', 'N', NULL, NULL, 'Importe', NULL),
    ('3', 1, 'TIPO', 'TXT', 1, '30', '3', 'S', 'N', NULL, NULL, 'Tipo', NULL),
    ('3', 2, 'TEXTO', 'TXT', 34, '31', NULL, 'N', 'N', NULL, NULL, 'Texto', 'FILLER');
)";

// The names differ in case and blanks on purpose of coverage: ' retenedor ' is its own parent as
// 'RETENEDOR', and the recipient names its parent as 'retenedor'. AppGrabadora compares with
// "RETENEDOR" exactly, so it relies on receiving the name trimmed and in capitals. No row has type
// '3', which leaves the notes without an entity. The recipient's phrases are '-' or null, while
// the withholder has all four in both languages.
inline constexpr const char* kEntidades = R"(
CREATE TABLE IMPORTACION_ENTIDADES (ENTIDAD TEXT(30), PADRE TEXT(30), LISTA_CODIGO TEXT(30),
    LISTA_CAMPO TEXT(30), TIPO_REGISTRO TEXT(10), ENTIDAD_ASOCIADA TEXT(100), ORDEN INTEGER,
    DES_CAS TEXT(50), DES_EUS TEXT(50), DES_PLURAL_CAS TEXT(50), DES_PLURAL_EUS TEXT(50),
    LISTA_MSG_CAS TEXT(50), LISTA_MSG_EUS TEXT(50), RECHAZO_CAS TEXT(100), RECHAZO_EUS TEXT(100),
    FRASE1_CAS TEXT(100), FRASE1_EUS TEXT(100), FRASE2_CAS TEXT(100), FRASE2_EUS TEXT(100),
    FRASE3_CAS TEXT(100), FRASE3_EUS TEXT(100), FRASE4_CAS TEXT(100), FRASE4_EUS TEXT(100));
INSERT INTO IMPORTACION_ENTIDADES VALUES
    (' retenedor ', 'RETENEDOR', 'l1', 'c1', '1', NULL, 1, 'Retenedor', 'Atxikitzailea',
     'Retenedores', 'Atxikitzaileak', 'lm', 'lm', 'Retenedor rechazado', 'Atxikitzailea baztertua',
     'Existe el retenedor', 'Badago', '¿Qué hacer?', 'Zer egin?', 'Agregar', 'Gehitu',
     'Sustituir', 'Ordeztu'),
    ('PERCEPTOR', 'retenedor', 'l2', 'c2', '2', 'RETENEDOR', 2, 'Perceptor', 'Hartzailea',
     'Perceptores', 'Hartzaileak', 'lm', 'lm', 'Perceptor rechazado', 'Hartzailea baztertua',
     '-', '-', NULL, NULL, NULL, NULL, NULL, NULL);
)";

// Makes the import database in the folder and returns its path.
inline std::string crearBDImportacion(const std::string& p_strCarpeta) {
    // The folder is given without a final slash.
    const std::string ruta = p_strCarpeta + "/IMPORTACION.MDB";
    auto bd = platform::db::CreateDatabase(ruta);
    bd->Execute(
        "CREATE TABLE IMPORTACION_MENSAJES (CODIGO TEXT(50), DES_CAS TEXT(200), DES_EUS "
        "TEXT(200))");
    // Each text carries its language and its code, for example "cas:M_SALIR" and "eus:M_SALIR", so
    // a test can tell from a shown text which message and which language were used.
    for (const auto& c : codigos())
        bd->Execute(
            "INSERT INTO IMPORTACION_MENSAJES VALUES (?, ?, ?)",
            {platform::Variant(c), platform::Variant("cas:" + c), platform::Variant("eus:" + c)});
    // Each of these two strings holds a CREATE and an INSERT, run by a single Execute call.
    bd->Execute(kEntidades);
    bd->Execute(kFormato);
    // Closed before the path is returned, so this connection is not left open beside the one the
    // caller makes.
    bd->Close();
    return ruta;
}

// A line of a withholder ("1") or a recipient ("2"): the values padded to their widths.
inline std::string linea(const std::string& p_strTipo, const std::string& p_strNif,
                         const std::string& p_strNombre, const std::string& p_strImporte) {
    // With values that fit, the line has 1 + 9 + 20 + 5 = 35 characters, the same total as a
    // note's 1 + 34. An amount "150" becomes "00150", and a tax id "B12" is followed by six
    // blanks. No line end is added.
    return p_strTipo + platform::text::PadRight(p_strNif, 9) +
           platform::text::PadRight(p_strNombre, 20) +
           platform::text::PadLeft(p_strImporte, 5, '0');
}

// Records every call as a line; answers as its switches say.
class AppGrabadora : public ObjetoAppImportacion {
public:
    // One line per recorded call, in the order of the calls, so a test can check the sequence as
    // well as the contents.
    std::vector<std::string> llamadas;
    std::set<std::string> rechazar;            // tax ids whose records are rejected
    std::set<std::string> existentes;          // tax ids whose withholder already exists
    std::string nifRechazarTodo;               // a tax id after which every line is rejected
    std::set<std::string> saltarTrasImportar;  // keys whose import call sets the skip flag
    // With 0, booImportar adds no message at all.
    int mensajesPorRegistro = 1;
    // Changed by the setter, by booValidar when it meets nifRechazarTodo, or directly by a test.
    bool rechazarTodo = false;
    std::vector<std::string> valores;  // the names of the validated records

    // The table name arrives by reference but is left as it came.
    void CargarFormato(std::string& p_strTablaFormato) override {
        llamadas.push_back("CargarFormato " + p_strTablaFormato);
    }
    // Reading the switch leaves no line in llamadas; only setting it does.
    bool booRechazarTodo() const override { return rechazarTodo; }
    void setBooRechazarTodo(bool p_booValor) override {
        llamadas.push_back(std::string("booRechazarTodo=") + (p_booValor ? "1" : "0"));
        rechazarTodo = p_booValor;
    }
    bool booIdentificarRegistrosEspeciales(std::string& p_strLinea, std::string& p_strTipo,
                                           bool p_booReservado, std::string& p_strTabla) override {
        // The first 10 characters are the type and the padded tax id, as linea lays them out. A
        // shorter line is recorded whole.
        llamadas.push_back("Identificar " + p_strLinea.substr(0, 10));
        // No line is ever special here, and the type and table arguments keep the caller's values.
        return false;
    }
    bool booValidar(platform::Collection& p_colRegistro, std::string p_strEntidad,
                    clsGesImportacion& p_objGes, std::string& p_strClave,
                    std::string& p_strClavePadre, bool& p_booRechazado, bool& p_booExisteRetenedor,
                    platform::Collection& p_colModificaciones) override {
        // Item 1, counting from 1, holds the record's own fields, so the caller must pass a
        // collection with at least that item.
        auto propios = p_colRegistro.Item(1).toCollection();
        // The trim takes off the padding, so the sets can hold plain tax ids such as "B12". Any
        // entity other than "RETENEDOR" is read with the recipient's keys.
        const std::string nif = platform::text::Trim(
            propios->Item(p_strEntidad == "RETENEDOR" ? "K_11" : "K_21").toString());
        // Gives "Validar PERCEPTOR key<parent key>" and then the key of each item in the record,
        // in order. This local variable hides the function linea inside the method.
        std::string linea =
            "Validar " + p_strEntidad + " " + p_strClave + "<" + p_strClavePadre + ">";
        for (int32_t i = 1; i <= p_colRegistro.Count(); ++i) linea += " " + p_colRegistro.Key(i);
        llamadas.push_back(linea);
        valores.push_back(platform::text::Trim(
            propios->Item(p_strEntidad == "RETENEDOR" ? "K_12" : "K_22").toString()));
        // Sets the field directly, so no "booRechazarTodo=1" line is recorded. The record that
        // triggers it is not rejected by this; for that its tax id must also be in rechazar.
        if (!nifRechazarTodo.empty() && nif == nifRechazarTodo) rechazarTodo = true;
        // Both flags are written on every call, so a value left from an earlier record does not
        // carry over. The lookup uses the record's own tax id, for a recipient too.
        p_booRechazado = rechazar.count(nif) > 0;
        p_booExisteRetenedor = existentes.count(nif) > 0;
        // A record counts as valid only while it has no modifications. Rejection is reported
        // apart, through p_booRechazado.
        return p_colModificaciones.Count() == 0;
    }
    void AntesDeImportar(F_IMPORTAR& p_frm) override { llamadas.push_back("AntesDeImportar"); }
    bool booImportar(platform::Collection& p_colRegistro, std::string p_strEntidad,
                     platform::Collection& p_colSiguiente, std::string& p_strEntidadSiguiente,
                     bool& p_booSaltar, bool& p_booReemplazar, bool p_booReservado,
                     platform::Collection& p_colMensajes) override {
        // The line is finished before the skip flag can change, so saltar and reemplazar show what
        // the caller passed in. With a next recipient of two items and both flags off, it ends in
        // "next=PERCEPTOR(2) saltar=0 reemplazar=0".
        std::string linea = "Importar " + p_strEntidad + ":";
        for (int32_t i = 1; i <= p_colRegistro.Count(); ++i) linea += " " + p_colRegistro.Key(i);
        linea +=
            " next=" + p_strEntidadSiguiente + "(" + std::to_string(p_colSiguiente.Count()) + ")";
        linea += std::string(" saltar=") + (p_booSaltar ? "1" : "0");
        linea += std::string(" reemplazar=") + (p_booReemplazar ? "1" : "0");
        llamadas.push_back(linea);
        auto propios = p_colRegistro.Item(1).toCollection();
        const std::string nif = platform::text::Trim(
            propios->Item(p_strEntidad == "RETENEDOR" ? "K_11" : "K_21").toString());
        // The flag is only ever raised here; a value already true on entry stays true. The lookup
        // is by tax id.
        if (saltarTrasImportar.count(nif)) p_booSaltar = true;
        // With mensajesPorRegistro at 2, the tax id "B12" adds "B12 1" and "B12 2", so each
        // message can be traced to its record.
        for (int i = 0; i < mensajesPorRegistro; ++i)
            p_colMensajes.Add(nif + " " + std::to_string(i + 1));
        // The import itself never fails; tests steer the run through the flags and messages.
        return true;
    }
};

}  // namespace korva::intake_test

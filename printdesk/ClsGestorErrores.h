#pragma once
// The errors file of a print run: the findings of the run, as "ERROR" records of the layout
// table that the caller names, appended to the file that the main program reads back. A
// description longer than the record's description field goes on in further records.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace ledger {
class clsProcesadorFicheros;
}  // namespace ledger
}  // namespace korva

namespace korva {
inline namespace printdesk {}
}  // namespace korva

namespace korva {
inline namespace printdesk {

class ClsGestorErrores {
public:
    ClsGestorErrores();
    ~ClsGestorErrores();
    ClsGestorErrores(const ClsGestorErrores&) = delete;
    ClsGestorErrores& operator=(const ClsGestorErrores&) = delete;

    // The code of the records of booGrabarErrorEjGrave.
    std::string strCodigoErroresEjecucion;
    // Full path of the errors file.
    std::string strFicheroErrores;

    // Loads the record layouts of the table; false (after a box) when the table cannot be
    // loaded or holds no usable "ERROR" record, so that no finding is written without it.
    bool booInicializar(platform::db::Database& p_Dtb, const std::string& p_strTablaFtoFicErrores);
    // Appends every item of the list in order; the first failing item stops the list.
    bool booGrabarListaErrores(platform::Collection& p_Errores);
    // Appends one grave execution error (number 0, type "GRV") with the code
    // strCodigoErroresEjecucion.
    bool booGrabarErrorEjGrave(const std::string& p_strDescripcion, const std::string& p_strRef);
    // Appends one error item.
    bool booGrabarError(platform::Collection& p_Errores);
    // Adds a new error item at the end of the list; nothing is written.
    bool booActualizarColeccionErrores(int16_t p_intNumeroDeclaracion,
                                       const std::string& p_strCodigo, const std::string& p_strTipo,
                                       const std::string& p_strDescripcion,
                                       const std::string& p_strReferencia,
                                       platform::Collection& p_colErrores);

private:
    class Fichero;
    // Cuts a description into pieces of at most the description field's width, before the
    // last blank that fits (a further piece begins with that blank).
    void DescomponerDescripcion(const std::string& p_strDescripcion,
                                platform::Collection& p_colPiezas);
    bool booEscribirError(Fichero& p_fichero, platform::Collection& p_colError);
    bool booEscribirLinea(Fichero& p_fichero, const std::string& p_strLinea);
    template <class F>
    bool booGrabar(F&& p_escribir);
    // The record with the piece as its description, leading blank kept.
    std::string conBlancoInicial(const std::string& p_strRegistro,
                                 const std::string& p_strPieza) const;
    // The record engine; a run-time failure when it could not be made.
    clsProcesadorFicheros& motor() const;

    std::unique_ptr<clsProcesadorFicheros> objProcesadorFicheros;
    // Where the description field stands in the record (from 1) and its width: the engine
    // trims a text value, so a piece that begins with the blank at which the description
    // was cut is put into the record here.
    int32_t m_lngInicioDescripcion = 0;
    int32_t m_lngAnchoDescripcion = 0;
};

}  // namespace printdesk
}  // namespace korva

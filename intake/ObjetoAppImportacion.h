#pragma once
// What a caller of the import wizard implements: the application object that knows the
// caller's data. The wizard calls it to prepare a format, to recognise special records, to
// validate every record it takes and, at the end, to import the kept records one by one.
// A member that raises a run-time failure stops the processing run (box "Procesar
// Fichero") or costs its own statement during the import (box "Realizar Importación").
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace intake {

class clsGesImportacion;
class F_IMPORTAR;

class ObjetoAppImportacion {
public:
    virtual ~ObjetoAppImportacion() = default;

    // Once at the start of every processing run, with the chosen format's table name.
    virtual void CargarFormato(std::string& p_strTablaFormato) = 0;

    // While true, every line is rejected unread. The wizard clears it before each run.
    virtual bool booRechazarTodo() const = 0;
    virtual void setBooRechazarTodo(bool p_booValor) = 0;

    // For every line examined: may rewrite the line and, answering true, name its record
    // type (left empty, the record engine identifies the line).
    virtual bool booIdentificarRegistrosEspeciales(std::string& p_strLinea,
                                                   std::string& p_strTipoRegistro,
                                                   bool p_booReservado,
                                                   std::string& p_strTablaFormato) = 0;

    // For every record taken by an entity whose ancestry is complete: true when the record
    // is correct. Setting the rejection flag drops it; setting the withholder flag reports
    // that its withholder already exists; the key and parent key may be changed.
    virtual bool booValidar(platform::Collection& p_colRegistro, std::string p_strEntidad,
                            clsGesImportacion& p_objGesImportacion, std::string& p_strClave,
                            std::string& p_strClavePadre, bool& p_booRechazado,
                            bool& p_booExisteRetenedor,
                            platform::Collection& p_colModificaciones) = 0;

    // Once at the start of the import step; a failure is passed over.
    virtual void AntesDeImportar(F_IMPORTAR& p_frmImportar) {}

    // For every kept record in file order (skipped once after a call that set the skip
    // flag). The texts added to the message collection go to the wizard's list.
    virtual bool booImportar(platform::Collection& p_colRegistro, std::string p_strEntidad,
                             platform::Collection& p_colSiguiente,
                             std::string& p_strEntidadSiguiente, bool& p_booSaltarSiguiente,
                             bool& p_booReemplazar, bool p_booReservado,
                             platform::Collection& p_colMensajes) = 0;
};

}  // namespace intake
}  // namespace korva

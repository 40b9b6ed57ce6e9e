#pragma once
// The verification report of one record: one note per finding of the record's field
// checks, and a corrected copy of the record in which every field with wrong content, a
// wrong prefix or a wrong suffix holds its default value. Missing mandatory values are
// noted, never filled in.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace ledger {

class ClsCampo;

class clsInformeErrores {
public:
    std::string strFormato;
    std::string strRegistro;           // the record as given, never changed
    std::string strRegistroCorregido;  // the record with every correction so far
    platform::CollectionPtr colNotas = platform::Collection::make();  // clsInformeNota items

    // Starts a report for one record; earlier notes are dropped.
    void Inicializar(const std::string& p_strFormato, const std::string& p_strRegistro);
    // Notes a finding about a field in a row (0 outside a repeated group); every code but 1
    // also writes the field's default, in file form, into the corrected record.
    void AgregarNota(const ClsCampo& p_objCampo, int32_t p_lngFila, const std::string& p_strValor,
                     int32_t p_lngError, const std::string& p_strDesCas,
                     const std::string& p_strDesEus);
    // The number of corrected notes.
    int32_t lngCorregidos() const;
    // Appends one item ("ERROR_DESCRIPCION", "CAMPO_DESCRIPCION", "CAMPO_VALOR") per corrected
    // note whose field has a counter.
    void InformeModificaciones(platform::Collection& p_colAvisos) const;
};

}  // namespace ledger
}  // namespace korva

#pragma once
// How the main program opens an attached document: the tax concepts and the organ from its
// messages, the reference database with the models, years and periods, and the document
// class of the kind, shown until the user closes its window.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace desk {

// What the main program hands to the attached documents.
struct DatosDocumentoAdjunto {
    // The taxpayer, pre-assigned when the tax id is not empty.
    std::string strNif;
    std::string strNombre;
    // The organ printed on the document and the tax concepts offered.
    std::string strOrgano;
    platform::CollectionPtr colConceptos;
    bool booVariosModelos = true;
    // The reference database, from which the documents read models, years and periods.
    std::string strBDProgramaAyuda;
    // The data folder, where the documents are stored (empty: the user's own data folder).
    std::string strCarpetaDatos;
    std::string strIdioma;
    std::string strModelo;
    // A test build of the program.
    bool booPruebas = false;
};

namespace DocumentosAdjuntos {

// The kinds, as the menus number them.
enum Tipo : int32_t { tipoRequerimiento = 1, tipoRectificacion = 2, tipoRecurso = 3 };

// The concepts, organ, reference database, data folder, model and test flag of every attached
// document, in the language.
DatosDocumentoAdjunto datosDocumento(const std::string& p_strIdioma);
// Creates the document class of the kind, hands it the data and shows it; another kind does
// nothing. A run-time failure is shown under the title.
void Mostrar(int32_t p_intTipo, const DatosDocumentoAdjunto& p_Datos,
             const std::string& p_strTitulo);
// The same without a taxpayer, with the data of datosDocumento in the language.
void Mostrar(int32_t p_intTipo, const std::string& p_strIdioma, const std::string& p_strTitulo);

}  // namespace DocumentosAdjuntos
}  // namespace desk
}  // namespace korva

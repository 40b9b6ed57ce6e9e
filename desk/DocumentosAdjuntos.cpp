// The main program's road to the attached documents.
#include "desk/DocumentosAdjuntos.h"

#include <memory>

#include "attached/documents/clsRectificacion.h"
#include "attached/documents/clsRecurso.h"
#include "attached/documents/clsRequerimiento.h"
#include "common/KVX_FIC.h"
#include "desk/B_Utilidades_Comun.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "platform/fs/folders.h"
#include "platform/ui/operation.h"

namespace korva {
// Being inline, desk can be left out: korva::DocumentosAdjuntos names the same namespace as
// korva::desk::DocumentosAdjuntos.
inline namespace desk {
namespace DocumentosAdjuntos {

// Reads the work folder and the program version at the moment of the call, so both must be set
// beforehand. The taxpayer's fields stay empty, which makes Preparar skip the assignment.
DatosDocumentoAdjunto datosDocumento(const std::string& p_strIdioma) {
    DatosDocumentoAdjunto datos;
    // Fetches one text of the "DOCADJ" group in the requested language: 1 and 2 are the concepts
    // and 3 is the organ.
    auto mensaje = [&](int32_t n) {
        return QM480_MAIN::ObtenerMensaje("DOCADJ", n, p_strIdioma).toString();
    };
    // The pointer has to receive a collection before the first Add.
    datos.colConceptos = platform::Collection::make();
    datos.colConceptos->Add(mensaje(1));
    datos.colConceptos->Add(mensaje(2));
    datos.strOrgano = mensaje(3);
    datos.booVariosModelos = true;
    datos.strBDProgramaAyuda =
        KVX_FIC::strComponerRuta(platform::fs::programFolder(), "QM480R08.MDB");
    datos.strCarpetaDatos = globals().strCarpetaTrabajo;
    datos.strIdioma = p_strIdioma;
    datos.strModelo = "110/111";
    datos.booPruebas = B_Utilidades_Comun::versionPrograma().Revision > 0;
    return datos;
}

namespace {

// A template because it relies only on member names: a document class needs these fields and the
// two Asignar methods, not a particular base.
template <class Documento>
void Preparar(Documento& p_objDocumento, const DatosDocumentoAdjunto& p_Datos) {
    // The tax id decides for both fields: a name that comes without one is not passed on.
    if (!p_Datos.strNif.empty()) {
        p_objDocumento.AsignarNIF(p_Datos.strNif);
        p_objDocumento.AsignarNombre(p_Datos.strNombre);
    }
    p_objDocumento.strOrgano = p_Datos.strOrgano;
    // A null list is replaced by an empty collection, so the document does not have to deal with a
    // missing one.
    p_objDocumento.colConceptos =
        p_Datos.colConceptos ? p_Datos.colConceptos : platform::Collection::make();
    p_objDocumento.booVariosModelos = p_Datos.booVariosModelos;
    p_objDocumento.strBDProgramaAyuda = p_Datos.strBDProgramaAyuda;
    p_objDocumento.strCarpetaDatos = p_Datos.strCarpetaDatos;
}

}  // namespace

void Mostrar(int32_t p_intTipo, const DatosDocumentoAdjunto& p_Datos,
             const std::string& p_strTitulo) {
    platform::Operation op(p_strTitulo);
    op.step([&] {
        const DatosDocumentoAdjunto& d = p_Datos;
        switch (p_intTipo) {
            case tipoRequerimiento: {
                // The document is local to its case. The Mostrar call returns when the user closes
                // the window, so the object lives as long as its window and is destroyed on
                // leaving the block.
                clsRequerimiento documento;
                Preparar(documento, d);
                documento.MostrarRequerimiento(d.strIdioma, d.strModelo, d.booPruebas);
                break;
            }
            case tipoRectificacion: {
                clsRectificacion documento;
                Preparar(documento, d);
                documento.MostrarRectificacion(d.strIdioma, d.strModelo, d.booPruebas);
                break;
            }
            case tipoRecurso: {
                clsRecurso documento;
                Preparar(documento, d);
                documento.MostrarRecurso(d.strIdioma, d.strModelo, d.booPruebas);
                break;
            }
            default:
                break;
        }
    });
}

void Mostrar(int32_t p_intTipo, const std::string& p_strIdioma, const std::string& p_strTitulo) {
    platform::Operation op(p_strTitulo);
    DatosDocumentoAdjunto datos;
    // The data is gathered in a step of its own. If a message cannot be fetched, op.ok() is false
    // and no document opens with half-filled data; otherwise the other overload runs its own
    // operation under the same title.
    op.step([&] { datos = datosDocumento(p_strIdioma); });
    if (op.ok()) Mostrar(p_intTipo, datos, p_strTitulo);
}

}  // namespace DocumentosAdjuntos
}  // namespace desk
}  // namespace korva

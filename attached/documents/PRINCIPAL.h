#pragma once
// The attached documents' start-up and shut-down of the shared services, and the small
// procedures that the document classes and their windows share: loading one named
// connection, completing a person's data, the description of a period, reading and storing
// one free text through the document object, showing an error item and writing a value into
// the control bound to a property.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::ui {
class Form;
}

namespace korva {
inline namespace attached {

class clsDocumentoAdjunto;

namespace PRINCIPAL {

// The page-image folder, below the program folder.
inline constexpr const char* kCarpetaImagenes = "_NQ/_WMF";
inline constexpr const char* kAplicacion = "NQ08";

// The database path of the attached documents: the user's own, below the data folder (the
// user's own data folder when `p_strCarpetaDatos` is empty; see base_documentos.h).
std::string strRutaBaseDatos(const std::string& p_strCarpetaDatos = {});

// Starts the six services on the user's attached database of the data folder, made or
// brought to the installation's definitions first; false when one failed (it has shown why).
bool booInicializar(bool p_booPruebas, const std::string& p_strImpreso,
                    const std::string& p_strIdioma, const std::string& p_strCarpetaDatos = {});
// Empties the six slots; failures are ignored.
void LiberarObjetosGlobales();

// Loads the one stored row of a connection into the data set's objects; false when there is
// no row or the query failed. `p_booSinFila`, when given, tells the first from the second:
// true when the query ran and found no row.
bool booRecuperarDatosConexion(const std::string& p_strConexion, platform::Collection& p_Datos,
                               bool* p_booSinFila = nullptr);
// Adds the twelve person keys that the collection lacks, each with an empty text.
void InicializarDatosPersona(platform::Collection& p_colDatos);
// The twelve person keys, in order.
const char* const* clavesPersona();
inline constexpr int kNumClavesPersona = 12;
// The description of the period of that order in the language ("E" Basque); "" when none.
std::string strDescripcionPeriodo(const std::string& p_strOrden, const std::string& p_strIdioma);

// Reads one text property of the stored document.
void RecuperarTexto(std::string& p_strTexto, const std::string& p_strObjeto,
                    const std::string& p_strPropiedad, clsDocumentoAdjunto& p_objDocumento,
                    bool& p_booAlta);
// Stores one text property of the document through one connection.
void GuardarTexto(const std::string& p_strTexto, const std::string& p_strConexion,
                  const std::string& p_strObjeto, const std::string& p_strPropiedad,
                  clsDocumentoAdjunto& p_objDocumento, const std::string& p_strIdioma,
                  bool& p_booAlta);

// The search for a stored document of the window's kind (by its name "F_REQUER", "F_RECTIF"
// or "F_RECURSO"), of the taxpayer's tax id when one is given: the number picked goes into
// p_lngSecuencia (0 when none was), and a picked document becomes the one the document object
// works on, no longer new.
void RecuperarDatos(platform::Collection& p_colContribuyente, platform::ui::Form& p_frmVentana,
                    int32_t& p_lngSecuencia, clsDocumentoAdjunto& p_objDocumento, bool& p_booAlta,
                    const std::string& p_strIdioma);

// Writes the value into the control of the window bound to the object's property, when that
// control shows nothing or the value is forced.
void MostrarValor(platform::ui::Form& p_Form, const std::string& p_strPropiedad,
                  const std::string& p_strValor, const std::string& p_strPantalla,
                  const std::string& p_strObjeto, bool p_booForzar);

// Shows the first error item of the list; p_strCampo receives its property. True only when
// the box asked a question and the answer was Yes.
bool booMostrarError(platform::Collection& p_colErrores, const std::string& p_strObjeto,
                     const std::string& p_strIdioma, const std::string& p_strTitulo,
                     std::string& p_strCampo, bool p_booPregunta);

}  // namespace PRINCIPAL
}  // namespace attached
}  // namespace korva

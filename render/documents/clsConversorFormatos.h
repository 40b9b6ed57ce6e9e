#pragma once
// Turns a return's XML data (XRP) into the print records of a printed document: a DOC
// record, then per page a PAG record and one CAM record per printed value. Which pages,
// fields and XML names take part comes from four definition text files (documents, pages,
// fields and XML mapping, ";"-separated, first line the column names).
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace render {

class clsConversorFormatos {
public:
    bool booOmitirMsgCampoNoEncontrado = false;

    // Converts with "DOCS.TXT", "PAGS.TXT", "CPOS.TXT" and "FXML.TXT" of the folder and
    // writes the records wrapped in an XML print-record file.
    bool booGenerarXML_RIM(const std::string& p_strFicXRP,
                           const std::string& p_strCarpetaFicherosDefinicion,
                           const std::string& p_strFicResultado,
                           const std::string& p_strCodigoAplicacion,
                           const std::string& p_strVersionAplicacion,
                           const std::string& p_strModelo, const std::string& p_strIdioma,
                           platform::CollectionPtr& p_colInforme, bool& p_booFaltaAlgunDato);
    // The records go to p_colRegsRIM when given, else as lines to p_strFicRIM (a new "KVO"
    // temporary file when empty, its name written back).
    bool booXRP_to_RIM(const std::string& p_strFicXRP, const std::string& p_strFic_DOCS,
                       const std::string& p_strFic_PAGS, const std::string& p_strFic_CPOS,
                       const std::string& p_strFic_FXML, std::string& p_strFicRIM,
                       const std::string& p_strCodigoAplicacion,
                       const std::string& p_strVersionAplicacion, const std::string& p_strModelo,
                       const std::string& p_strIdioma, bool p_booOnline,
                       const platform::CollectionPtr& p_colRegsRIM,
                       platform::CollectionPtr& p_colErrores, bool& p_booErrorFaltaAlgunDato);

private:
    bool booObtenerValorXRP(const std::string& p_strContador, platform::Collection& p_colFXML,
                            platform::Collection& p_colXRP, const std::string& p_strIdioma,
                            std::string& p_strValor, platform::CollectionPtr& p_colErrores);
    bool booGenerarFicRIM_XML(const std::string& p_strFichero, platform::Collection& p_colRegsRIM,
                              platform::CollectionPtr& p_colErrores);
};

}  // namespace render
}  // namespace korva

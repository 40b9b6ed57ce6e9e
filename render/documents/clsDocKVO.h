#pragma once
// One printable document: the properties of its DOC record, its pages (each PAG record with
// the CAM records after it), its document variables and its print records in order. It
// saves itself as a document file: print records and page backgrounds into a container,
// encoded in the system's own Base64 alphabet, packed by the caller's compression service.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace render {

class clsGesDocKVO;

class clsDocKVO : public platform::Object {
public:
    clsDocKVO();

    std::string strArchivo;
    platform::CollectionPtr colPropiedades;
    platform::CollectionPtr colPaginas;
    platform::CollectionPtr colVariablesInternet;

    bool booGenerarFicheroRIM(std::string& p_strFichero, platform::CollectionPtr& p_colInforme);
    int32_t lngNumRegsRIM() const;
    // {"FICHERO", "CODIGO"} per distinct page code, or none when a background is missing.
    platform::CollectionPtr colPreimpresosWMF(const std::string& p_strBiblioteca);
    bool booGuardar(const std::string& p_strFichero, clsGesDocKVO& p_objGesDoc);
    std::string strVariableInternet(const std::string& p_strNombre) const;
    std::string strCodigoDocumento();
    std::string strVersionDocumento();

    bool booAgregarRegistroImpresion(const std::string& p_strRegistro);
    void AgregarCampo(platform::Collection& p_colCampos, const std::string& p_strTipo,
                      int32_t p_lngX, int32_t p_lngY, const std::string& p_strValor);
    bool booExistePreimpreso(platform::Collection& p_colPreimpresos,
                             const std::string& p_strCodigo) const;
    std::string strTextoCopiaNoValida() const;

private:
    platform::CollectionPtr colRegistrosRIM;
};

}  // namespace render
}  // namespace korva

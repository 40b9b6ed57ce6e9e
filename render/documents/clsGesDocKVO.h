#pragma once
// The entry point for document files: loads a document file (the caller's compression
// service's archive holding the Base64 text, in the system's own alphabet, of a document
// container, or of the XML print-record form when the extension is "KVZ") into printable
// documents, unpacks print-module library archives, and holds what the document classes
// need from their caller.
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace render {

class clsDocKVO;
class clsFTP;
class ClsProcesadorImpresion;
class IServicioCompresion;

class clsGesDocKVO {
public:
    clsGesDocKVO();
    ~clsGesDocKVO();
    clsGesDocKVO(const clsGesDocKVO&) = delete;
    clsGesDocKVO& operator=(const clsGesDocKVO&) = delete;

    std::shared_ptr<IServicioCompresion> objInterfaz;
    std::shared_ptr<platform::db::Database> objDTB;
    std::shared_ptr<clsFTP> objFTP;
    std::shared_ptr<ClsProcesadorImpresion> objPI;
    std::string strBiblioteca;
    std::string strArchivoINI;
    bool booLogActivo = false;

    // Unpacks the archive and decodes each of its files; the decoded files are moved into
    // the destination folder only when every one of them decoded.
    bool booDescomprimirCarpeta(const std::string& p_strArchivo,
                                const std::string& p_strCarpetaDestino,
                                platform::CollectionPtr& p_colErrores);
    bool booDescomprimir(const std::string& p_strArchivo, const std::string& p_strDestino,
                         platform::CollectionPtr& p_colErrores);
    // p_colDocumentos becomes a new collection of the file's documents, in file order.
    bool booCargar(const std::string& p_strArchivo, platform::CollectionPtr& p_colDocumentos);
    // Shows the document file in the viewer (the blank one when it cannot be opened) and
    // returns when the viewer is closed.
    void PrevisualizarDocumento(const std::string& p_strDocumento,
                                const std::string& p_strDocumentoBlanco);

    bool booCargarDeFicheroKVO(const std::string& p_strFichero,
                               platform::CollectionPtr& p_colDocumentos,
                               platform::CollectionPtr& p_colLog);
    bool booCargarDeColeccionKVO(platform::Collection& p_colRegsRIM,
                                 platform::CollectionPtr& p_colDocumentos,
                                 const std::string& p_strBiblioteca,
                                 const platform::CollectionPtr& p_colArchivosWMF,
                                 const platform::CollectionPtr& p_colVariables,
                                 platform::CollectionPtr& p_colLog);
    platform::CollectionPtr colArchivoWMF(const platform::CollectionPtr& p_colArchivosWMF,
                                          const std::string& p_strCodigo);
    bool booCargarDeFicheroXML(const std::string& p_strFichero,
                               platform::CollectionPtr& p_colDocumentos,
                               platform::CollectionPtr& p_colLog);
    std::string strTipoSeccionPrincipal(const std::string& p_strLinea);
    void DescomponerCampoHTML(const std::string& p_strLinea, std::string& p_strNombre,
                              std::string& p_strValor);
    bool booLocalizarPreimpresos(clsDocKVO& p_objDocumento, std::shared_ptr<clsFTP> p_objFTP,
                                 platform::CollectionPtr& p_colLog);

private:
    platform::CollectionPtr colSeccionesXML;
};

}  // namespace render
}  // namespace korva

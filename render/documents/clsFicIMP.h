#pragma once
// The document container file: a header of fixed-width records (format "KVO" read from a
// layout table), the page background metafiles, the print records and the document's
// variables, closed by the keyed file mark. The record form is written and read; the XML
// form, which carries the return's data instead, is read, its print definitions fetched
// from the print-module library and the data turned into print records.
//
// Every finding goes as a line into the caller's log; results tell success.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace render {

class clsFTP;
class clsGesDocKVO;

class clsFicIMP {
public:
    clsFicIMP() = default;
    ~clsFicIMP();
    clsFicIMP(const clsFicIMP&) = delete;
    clsFicIMP& operator=(const clsFicIMP&) = delete;

    platform::CollectionPtr colRegsRIM;
    platform::CollectionPtr colArchivosWMF;
    platform::CollectionPtr colVariables;
    std::shared_ptr<clsFTP> objFTP;

    bool booCargarFormato(platform::db::Database& p_Dtb, platform::CollectionPtr& p_colInforme,
                          const std::string& p_strTabla);
    bool booGenerarFichero(const std::string& p_strRIM, int32_t p_lngNumRIM,
                           platform::Collection& p_colWMF,
                           const platform::CollectionPtr& p_colVariablesInternet,
                           std::string& p_strFichero, platform::CollectionPtr& p_colInforme);
    bool booCargar(const std::string& p_strFichero, clsGesDocKVO& p_objGesDoc, bool& p_booGuardar,
                   platform::CollectionPtr& p_colInforme);
    bool booGenerarArchivoRIM(const std::string& p_strFic_FXRP,
                              const std::shared_ptr<clsFTP>& p_objFTP,
                              const std::string& p_strCodigo, const std::string& p_strVersion,
                              const std::string& p_strModelo, const std::string& p_strIdioma,
                              const std::string& p_strOnline, const std::string& p_strBiblioteca,
                              std::string& p_strArchivoRIM, platform::CollectionPtr& p_colRegsRIM,
                              clsGesDocKVO& p_objGesDoc, platform::CollectionPtr& p_colInforme);
    void Class_Terminate();

    struct Reader;  // the open container, read line by line with its byte position

private:
    bool booCargarRegistro(Reader& p_intFichero, const std::string& p_strTipo,
                           platform::CollectionPtr& p_colValores,
                           platform::CollectionPtr& p_colInforme);
    bool booCargarFichero_Formato1(const std::string& p_strFichero, Reader& p_intFichero,
                                   platform::CollectionPtr& p_colInforme);
    bool booCargarFichero_Formato2(const std::string& p_strFichero, Reader& p_intFichero,
                                   clsGesDocKVO& p_objGesDoc,
                                   platform::CollectionPtr& p_colInforme);
    void BorrarMetafiles();
    std::string strValorVariable(const std::string& p_strNombre);
    bool booCargarVariable(const std::string& p_strVariable, platform::CollectionPtr& p_colInforme,
                           bool p_booSilencioso);
    bool booCargarVariables(Reader& p_intFichero, int64_t p_lngNumVars,
                            platform::CollectionPtr& p_colInforme);

    platform::CollectionPtr colFormato;
};

}  // namespace render
}  // namespace korva

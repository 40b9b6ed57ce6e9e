#pragma once
// What the three kinds of attached document share: the answer to a requirement, the
// rectification request and the appeal differ only in the names of their object, properties,
// connections, messages and box titles (a `Familia`), and the appeal adds checks and print
// values of its own. The class is the document's model while its main window is open: it
// makes empty document objects, stores one connection at a time, reloads the whole stored
// document and checks one screen or the whole document.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/collection.h"

namespace korva {
inline namespace attached {

class clsDocumentoAdjunto {
public:
    struct Familia {
        std::string strObjeto;     // "CONTESTACION", "RECTIFICACION", "RECURSO"
        std::string strSecuencia;  // the number property
        std::string strNIF;        // taxpayer's (appellant's) tax id
        std::string strNIFRepresentante;
        std::string strPeriodo;
        std::string strPeriodoDes;
        std::string strOrgano;
        std::vector<std::string> conexiones;  // in reload order; the last two are the persons
        std::string strTabla;                 // the document table, numbered by SECUENCIA
        std::string strImpreso;               // print document code
        std::string strPantallaPersonas;
        int32_t lngMensajeTitulo;  // "CLS" message that titles the check boxes
        std::string strTituloMostrar, strTituloNuevo, strTituloMEM_BAS, strTituloValidar,
            strTituloBAS_MEM, strTituloCalculados;
        bool booRecurso = false;
    };

    // What shows the document's main window: it receives the document, the taxpayer's and
    // the representative's pre-assigned data, the language letter and the model text, and
    // returns when the window has closed.
    using VentanaPrincipal =
        std::function<void(clsDocumentoAdjunto&, platform::CollectionPtr, platform::CollectionPtr,
                           const std::string&, const std::string&)>;

    explicit clsDocumentoAdjunto(Familia p_familia);
    virtual ~clsDocumentoAdjunto();
    clsDocumentoAdjunto(const clsDocumentoAdjunto&) = delete;
    clsDocumentoAdjunto& operator=(const clsDocumentoAdjunto&) = delete;

    bool booPrimeraVez = true;
    int32_t lngSecuencia = 0;
    platform::CollectionPtr colConceptos;
    std::string strOrgano;
    bool booVariosModelos = false;
    std::string strBDProgramaAyuda;
    // The folder of the user's data, where the documents are stored: a network
    // installation's shared folder; empty, the user's own data folder.
    std::string strCarpetaDatos;

    void AsignarNIF(const std::string& p_strNif, bool p_booRepre = false);
    void AsignarNombre(const std::string& p_strNombre, bool p_booRepre = false);
    void AsignarDomicilio(const std::string& p_strDom, bool p_booRepre = false);
    void AsignarNumero(const std::string& p_strNum, bool p_booRepre = false);
    void AsignarPiso(const std::string& p_strPiso, bool p_booRepre = false);
    void AsignarEscalera(const std::string& p_strEscalera, bool p_booRepre = false);
    void AsignarPuerta(const std::string& p_strPuerta, bool p_booRepre = false);
    void AsignarCPO(const std::string& p_strCPO, bool p_booRepre = false);
    void AsignarMunicipio(const std::string& p_strMun, bool p_booRepre = false);
    void AsignarProvincia(const std::string& p_strPro, bool p_booRepre = false);
    void AsignarTelefono(const std::string& p_strTel, bool p_booRepre = false);
    void AsignarEmail(const std::string& p_strEmail, bool p_booRepre = false);

    // Makes p_Datos (emptied first) a new document object with every property at its default.
    bool booNuevo(platform::Collection& p_Datos);
    // Stores one connection of the data set: inserts with p_booAlta, else updates.
    bool booMEM_BAS(platform::Collection& p_Datos, const std::string& p_strIdioma,
                    const std::string& p_strConexion, bool p_booAlta, bool p_booPersona);
    // Checks the object for one screen, or the whole document when p_strForm is empty;
    // p_strCampo receives the property of the error shown.
    bool booValidar(platform::Collection& p_Datos, const std::string& p_strIdioma,
                    std::string& p_strCampo, const std::string& p_strForm);
    // Reloads the stored document numbered lngSecuencia into an empty data set.
    bool booBAS_MEM(platform::Collection& p_Datos);
    // The values that only the printed page needs, written into the reloaded data set.
    virtual void ObtenerValoresCalculados(platform::Collection& p_Datos,
                                          const std::string& p_strIdioma);

    const Familia& familia() const { return m_familia; }
    // The pre-assigned data, as the main window receives them.
    platform::CollectionPtr colContribuyente() const { return m_colContribuyente; }
    platform::CollectionPtr colRepresentante() const { return m_colRepresentante; }

    // A stand-in for the main window of a kind (tests); empty, the kind's own window shows.
    static VentanaPrincipal& ventana(const std::string& p_strObjeto);

protected:
    // The show operation: start-up, numbering, the main window, shut-down.
    void Mostrar(const std::string& p_strIdioma, const std::string& p_strModelo, bool p_booPruebas);
    void CalcularSecuencia();
    // Shows the kind's own main window modally with the pre-assigned persons.
    virtual void MostrarVentanaPrincipal(platform::CollectionPtr p_colContribuyente,
                                         platform::CollectionPtr p_colRepresentante,
                                         const std::string& p_strIdioma,
                                         const std::string& p_strModelo) = 0;

private:
    void AsignarCampo(bool p_booRepre, const std::string& p_strClave, const std::string& p_strValor,
                      const char* p_strTitulo);

    Familia m_familia;
    platform::CollectionPtr m_colContribuyente;
    platform::CollectionPtr m_colRepresentante;
    bool m_booContribuyenteAsignado = false;
    bool m_booRepresentanteAsignado = false;
};

}  // namespace attached
}  // namespace korva

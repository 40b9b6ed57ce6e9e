#pragma once
// The main window of an answer to a requirement, and (F_RECTIF) of a rectification request,
// which works in exactly the same way with the rectification's names: the header, the
// taxpayer and representative, the allegations and the documentation, in that order.
#include <string>

#include "attached/documents/VentanaDocumento.h"

namespace korva {
inline namespace attached {
class clsRequerimiento;
class clsRectificacion;
}  // namespace attached
}  // namespace korva

namespace korva {
inline namespace attached {

class F_REQUER : public VentanaDocumento {
public:
    // The names of one kind of the family.
    struct Familia {
        Diseno diseno;
        std::string strAlegacion, strConexionAlegacion;
        std::string strDocumentacion, strConexionDocumentacion;
    };
    static Familia familiaRequerimiento();

    F_REQUER();
    void Inicializar(clsRequerimiento& p_objReq, platform::CollectionPtr p_colContribuyente,
                     platform::CollectionPtr p_colRepresentante, const std::string& p_strIdioma,
                     const std::string& p_strModelo);

protected:
    explicit F_REQUER(Familia p_familia);
    void PulsarFila(int32_t p_intIndex) override;
    // The header window of the kind; true when it was accepted.
    virtual bool booMostrarVentanaCabecera();

private:
    void MostrarCabecera();
    void MostrarDatosIdentificativos();

    Familia m_familia;
    clsRequerimiento* objReq = nullptr;
};

class F_RECTIF : public F_REQUER {
public:
    static Familia familiaRectificacion();

    F_RECTIF();
    void Inicializar(clsRectificacion& p_objRec, platform::CollectionPtr p_colContribuyente,
                     platform::CollectionPtr p_colRepresentante, const std::string& p_strIdioma,
                     const std::string& p_strModelo);

protected:
    bool booMostrarVentanaCabecera() override;

private:
    clsRectificacion* objRec = nullptr;
};

}  // namespace attached
}  // namespace korva

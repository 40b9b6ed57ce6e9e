#pragma once
// The findings of one check run, in the order the checks register them, and the questions
// the callers ask about them: presence and counts by severity, the first finding in display
// order, texts and listings, and the continue-or-stop dialogue.
#include <cstdint>
#include <memory>
#include <string>

#include "checks/clsRegError.h"
#include "platform/core/collection.h"

namespace korva {
inline namespace checks {

class clsGestorErrores;

class clsListaErrores : public platform::Object {
public:
    clsListaErrores();

    // clsRegError, without keys; callers may remove items.
    platform::CollectionPtr colErrores = platform::Collection::make();
    platform::CollectionPtr colIdentificadores = platform::Collection::make();
    // The catalogue that checks registrations, tells severities and orders findings.
    std::shared_ptr<clsGestorErrores> objGestorErrores;

    // Registers one finding; the texts come back normalised (object and field trimmed and
    // upper-cased, the others too when not blank). The code, the object and the fields must be
    // known to the catalogue; otherwise its not-found message is shown and nothing is added.
    bool booAgregarError(int32_t& p_lngCodigo, std::string& p_strObjeto, int32_t& p_lngObjetoNdx,
                         std::string& p_strCampo, std::string& p_strCampoAdicional,
                         int32_t& p_lngNdxCampo, int32_t& p_lngNdxCampoAdicional,
                         std::string& p_strValorCampo, std::string& p_strValorCampoAdicional,
                         std::string& p_strTextoComplementario);
    // The same for callers that keep no variables of their own.
    bool booAgregarError(int32_t p_lngCodigo, std::string p_strObjeto, int32_t p_lngObjetoNdx,
                         std::string p_strCampo, std::string p_strValorCampo = {},
                         std::string p_strTextoComplementario = {},
                         std::string p_strCampoAdicional = {},
                         std::string p_strValorCampoAdicional = {});

    std::string strMensajePrimerError(const clsGestorErrores& p_objGesErrores,
                                      const std::string& p_strIdioma) const;
    std::string strMensajePrimerAviso(const clsGestorErrores& p_objGesErrores,
                                      const std::string& p_strIdioma) const;
    // The first finding of a severity in display order (object, then field, then error order;
    // the earliest registered among equals), or nullptr. A missing grave finding or message
    // shows "No se pudo encontrar ningún registro del tipo '...'".
    std::shared_ptr<clsRegError> objPrimerAviso() const;
    std::shared_ptr<clsRegError> objPrimerError() const;
    std::shared_ptr<clsRegError> objPrimerMensaje() const;
    // The finding a caller shows after a failed check: the first grave one, else the first
    // warning, else the first message, else the first registered; nullptr for an empty list.
    // Shows nothing of its own.
    std::shared_ptr<clsRegError> objPrimerRegistro() const;

    platform::CollectionPtr colListadoErrores(const clsGestorErrores& p_objGesErrores,
                                              const std::string& p_strIdioma) const;
    platform::CollectionPtr colListadoAvisos(const clsGestorErrores& p_objGesErrores,
                                             const std::string& p_strIdioma) const;
    // One item per finding with "TIPO", "MENSAJE_COMPLETO", "DES_CAMPO" and "DES_ERROR".
    platform::CollectionPtr colListadoGenerico(const clsGestorErrores& p_objGesErrores,
                                               const std::string& p_strIdioma) const;

    bool booHayRegistros(const std::string& p_strTipo) const;
    bool booHayErroresGraves() const;
    bool booHayAvisos() const;
    bool booHayMensajes() const;
    // The parts of the finding at a position (1-based); empty outside the list.
    void ObtenerPartesError(const clsGestorErrores& p_objGestorErrores, int32_t p_lngError,
                            const std::string& p_strIdioma, std::string& p_strDescripcionCampo,
                            std::string& p_strDescripcionError, std::string& p_strTipo) const;
    int32_t lngNumElementosRegistrados() const;
    int32_t lngNumErroresGraves(const clsGestorErrores& p_objGesErr) const;
    int32_t lngNumAvisos(const clsGestorErrores& p_objGesErr) const;
    int32_t lngNumMensajes(const clsGestorErrores& p_objGesErr) const;
    std::string strCodigoGRAVE() const;
    std::string strCodigoAVISO() const;
    std::string strCodigoMENSAJE() const;
    // Shows the first grave finding (and stops), else asks whether to go on past the first
    // warning; tells the caller whether to continue and which object and field to focus.
    void GestionMensaje(const std::string& p_strIdioma, const std::string& p_strTitulo,
                        bool& p_booHayErrorGrave, bool& p_booContinuar, bool& p_booEnfocar,
                        std::string& p_strObjeto, std::string& p_strPropiedad) const;

private:
    std::shared_ptr<clsRegError> objPrimerObjeto(const std::string& p_strTipo) const;
    platform::CollectionPtr colErroresEnTexto(const clsGestorErrores& p_objGesErrores,
                                              const std::string& p_strIdioma,
                                              const std::string& p_strTipo) const;
    int32_t lngContar(const clsGestorErrores& p_objGesErr, const std::string& p_strTipo) const;
    // Whether the finding's error, in the catalogue given, is of the severity (trimmed and
    // upper-cased on both sides).
    static bool booDelTipo(const clsGestorErrores& p_objGesErr, const clsRegError& p_objReg,
                           const std::string& p_strTipo);
};

}  // namespace checks
}  // namespace korva

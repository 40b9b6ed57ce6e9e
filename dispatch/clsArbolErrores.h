#pragma once
// The error tree: the findings of a run as groups, each with its ordered error entries
// (message, field, value), held flat in one keyed collection with the parent-child links in
// the groups; a limit on the stored entries, the removal of groups that hold nothing, and
// the window that shows and prints the tree.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace common {
class clsGesMSG;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace dispatch {

class clsGrupoErrores : public platform::Object {
public:
    clsGrupoErrores();

    std::string strClave;
    std::string strClavePadre;
    std::string strDescripcion;
    bool booDesplegado = false;
    std::string strTipoGrupo;
    platform::CollectionPtr colHijos;
    platform::CollectionPtr colErrores;

    // 3 "INFORMATIVO", 2 "GRUPO", 1 "ERROR", 0 anything else.
    int16_t intImagen() const;
    void AgregarError(const std::string& p_strMensaje, const std::string& p_strCampo,
                      const std::string& p_strValor);
    // The entries of this group and of every group below it, looked up in the tree's groups.
    int32_t lngNumeroErrores(platform::Collection& p_colErrores);
    void EliminarHijo(const std::string& p_strClave);
};

class clsArbolErrores {
public:
    clsArbolErrores();

    int32_t lngNumErrores = 0;
    int32_t lngNumeroMaximoErrores = 500;
    platform::CollectionPtr colErrores;
    bool booDemasiadosErrores = false;
    void strModelo(const std::string& p_strModelo) { m_strModelo = p_strModelo; }

    void Inicializar();
    void AgregarGrupo(const std::string& p_strTexto, const std::string& p_strClave,
                      const std::string& p_strClavePadre, bool p_booDesplegado,
                      const std::string& p_strTipoGrupo);
    void AgregarColeccionErrores(const std::string& p_strClaveGrupo,
                                 platform::Collection& p_colErrores);
    // True also when the entry was dropped at the limit (booDemasiadosErrores tells it).
    bool booAgregarError(const std::string& p_strClaveGrupo, const std::string& p_strDescripcion,
                         const std::string& p_strCampo, const std::string& p_strValor);
    void MostrarVentana(clsGesMSG& p_objGesMensajes, bool p_booEliminarNodosVacios);
    // Removes every group with no entry in itself or below it.
    void EliminarNodosVacios(clsGesMSG& p_objGesMensajes);

    const std::string& modelo() const { return m_strModelo; }

private:
    std::string m_strModelo;
};

// The group of a tree's collection (nullptr when the item is not a group).
std::shared_ptr<clsGrupoErrores> grupoDe(const platform::Variant& p_varItem);

}  // namespace dispatch
}  // namespace korva

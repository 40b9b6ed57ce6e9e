#pragma once
// The error tree of an import run as the wizard and its application object use it: emptied
// at the start of every processing run, filled by the application object, shown by the
// wizard's error-list button. The wizard holds it through this interface so that a caller
// can hand it the error tree of its own; the plain tree below keeps the groups and rows and
// shows them as lines.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/collection.h"

namespace korva::inline common {
class clsGesMSG;
}

namespace korva::inline intake {

class ArbolErroresImportacion {
public:
    virtual ~ArbolErroresImportacion() = default;
    // Empties the tree.
    virtual void Inicializar() = 0;
    virtual std::string strModelo() const = 0;
    virtual void setStrModelo(const std::string& p_strModelo) = 0;
    virtual void AgregarGrupo(const std::string& p_strTexto, const std::string& p_strClave,
                              const std::string& p_strClavePadre, bool p_booExpandido,
                              const std::string& p_strTipo) = 0;
    virtual void AgregarColeccionErrores(const std::string& p_strClave,
                                         platform::Collection& p_colErrores) = 0;
    // Shows the tree modal, its texts from the message table; empty groups left out first
    // when asked.
    virtual void MostrarVentana(clsGesMSG& p_objGesMensajes, bool p_booEliminarNodosVacios) = 0;
};

// Groups and error rows in memory; shown as indented lines in the text viewer.
class ArbolErroresLineas : public ArbolErroresImportacion {
public:
    void Inicializar() override;
    std::string strModelo() const override { return m_strModelo; }
    void setStrModelo(const std::string& p_strModelo) override { m_strModelo = p_strModelo; }
    // A key already in the tree, or an unknown parent, is refused with its message.
    void AgregarGrupo(const std::string& p_strTexto, const std::string& p_strClave,
                      const std::string& p_strClavePadre, bool p_booExpandido,
                      const std::string& p_strTipo) override;
    void AgregarColeccionErrores(const std::string& p_strClave,
                                 platform::Collection& p_colErrores) override;
    void MostrarVentana(clsGesMSG& p_objGesMensajes, bool p_booEliminarNodosVacios) override;

    // The tree as lines: a group's text indented by its depth, each error row under it.
    std::vector<std::string> lineas(bool p_booEliminarNodosVacios) const;
    int32_t lngErrores() const;

private:
    struct Grupo {
        std::string texto;
        std::string clave;
        std::string padre;
        std::vector<std::string> errores;
    };
    const Grupo* grupo(const std::string& clave) const;
    bool tieneErrores(const Grupo& g) const;
    void anadirLineas(const Grupo& g, int nivel, bool sinVacios,
                      std::vector<std::string>& salida) const;

    std::string m_strModelo;
    std::vector<Grupo> m_grupos;
};

// Makes the error tree of every new import manager (the plain tree unless a caller sets
// another maker).
using FabricaArbolErrores = std::shared_ptr<ArbolErroresImportacion> (*)();
void setFabricaArbolErrores(FabricaArbolErrores p_fabrica);
std::shared_ptr<ArbolErroresImportacion> crearArbolErrores();

}  // namespace korva

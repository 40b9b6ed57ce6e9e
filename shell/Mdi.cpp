#include "shell/Mdi.h"

namespace korva {

Mdi::Mdi() : platform::ui::MdiForm("Mdi") {}

Mdi::~Mdi() = default;

std::string Mdi::strIdioma() const { return m_strIdioma; }

void Mdi::strIdioma(const std::string& value) { m_strIdioma = value; }

void Mdi::strMensajeActualizacion(const std::string& value) { m_strMensajeActualizacion = value; }

void Mdi::booNuevaActualizacion(bool value) { m_booNuevaActualizacion = value; }

void Mdi::ListaDeclarantes(platform::Collection&, bool&) {}

void Mdi::ListaDeclaraciones(platform::Collection&, platform::Collection&) {}

}  // namespace korva

#pragma once
// The start-up splash window: the authority's name, the application's name, the tax year
// and one progress line that the start-up replaces step by step. No member shows a message.
#include <string>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class Label;
}

namespace korva {
inline namespace screens {

class F_INICIO : public platform::ui::Form {
public:
    F_INICIO();

    // The texts shown when the window loads; later changes are not shown.
    const std::string& strCaption() const { return m_strCaption; }
    void strCaption(const std::string& p_strValor) { m_strCaption = p_strValor; }
    const std::string& strAplicacion() const { return m_strAplicacion; }
    void strAplicacion(const std::string& p_strValor) { m_strAplicacion = p_strValor; }
    const std::string& strEjercicio() const { return m_strEjercicio; }
    void strEjercicio(const std::string& p_strValor) { m_strEjercicio = p_strValor; }
    // Shows "<text> ..." at once (loading the window first, hidden, when it is not loaded).
    void strMensaje(const std::string& p_strValor);
    void Descargar();

protected:
    void Form_Load() override;

private:
    std::string m_strCaption = "Oskariko Valdo Konseria";
    std::string m_strAplicacion;
    std::string m_strEjercicio;
    platform::ui::Label* m_lblCaption;
    platform::ui::Label* m_lblAplicacion;
    platform::ui::Label* m_lblEjercicio;
    platform::ui::Label* m_lblMensaje;
};

}  // namespace screens
}  // namespace korva

#pragma once
// The description window: under the coat of arms, the program's title and two notices in
// Basque (left) and in Spanish (right), both shown whatever the user's language; its one
// button closes it. The opener sets any of the six texts before showing it.
#include <string>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class Label;
class Image;
}

namespace korva {
inline namespace shell {

class F_ESCUDO : public platform::ui::Form {
public:
    F_ESCUDO();

    const std::string& strTituloEus() const { return m_strTituloEus; }
    void strTituloEus(const std::string& p_strValor) { m_strTituloEus = p_strValor; }
    const std::string& strMsgEus1() const { return m_strMsgEus1; }
    void strMsgEus1(const std::string& p_strValor) { m_strMsgEus1 = p_strValor; }
    const std::string& strMsgEus2() const { return m_strMsgEus2; }
    void strMsgEus2(const std::string& p_strValor) { m_strMsgEus2 = p_strValor; }
    const std::string& strTituloCas() const { return m_strTituloCas; }
    void strTituloCas(const std::string& p_strValor) { m_strTituloCas = p_strValor; }
    const std::string& strMsgCas1() const { return m_strMsgCas1; }
    void strMsgCas1(const std::string& p_strValor) { m_strMsgCas1 = p_strValor; }
    const std::string& strMsgCas2() const { return m_strMsgCas2; }
    void strMsgCas2(const std::string& p_strValor) { m_strMsgCas2 = p_strValor; }

    // The coat of arms, "images/escudo.svg" of the program folder.
    static std::string strFicheroEscudo();

protected:
    void Form_Load() override;

private:
    std::string m_strTituloEus = "Ereduaren Descripzioa - XXX";
    std::string m_strMsgEus1 = "Programa hau, ... -ren aitorpena errazteko asmoz egina izan da.";
    std::string m_strMsgEus2 =
        "Oharra: Indarreko arautegiak besterik balio, lehentasuna emango zaio.";
    std::string m_strTituloCas = "Descripción Modelo - XXX";
    std::string m_strMsgCas1 =
        "Este programa ha sido elaborado con la finalidad de facilitarle "
        "la confección de su declaración de .... - Modelo ....";
    std::string m_strMsgCas2 =
        "Conviene señalar que en el supuesto de diferencias con la "
        "normativa vigente, en todo caso, prevalecerá ésta.";
    platform::ui::Image* m_imgEscudo = nullptr;
};

}  // namespace shell
}  // namespace korva

// The update search's two ways of reporting: the wizard's window, and the silent check at
// start-up.
#include "bridge/F_KVO_FTP.h"
#include "bridge/clsActualizacion.h"
#include "platform/core/convert.h"
#include "platform/fs/files.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"

namespace korva {
inline namespace bridge {

namespace ui = platform::ui;

namespace {

const char* const kTitulo = "Oskariko Valdo Konseria";
const char* const kSaltos = "\r\n\r\n";

// The report of the version for the language, its lines joined by line breaks.
std::string strInforme(const clsActualizacion& p_objActualizacion, const std::string& p_strIdioma) {
    std::string informe;
    if (platform::CollectionPtr lineas = p_objActualizacion.colInforme(p_strIdioma)) {
        for (int32_t i = 1; i <= lineas->Count(); ++i) {
            if (i > 1) informe += "\r\n";
            informe += lineas->Item(i).toString();
        }
    }
    return informe;
}

}  // namespace

// The window shows the stages in its status line, the notices in boxes, and a newer version's
// report in its second step; it asks the user whether to take the kept copy.
class F_KVO_FTP::AvisosVentana final : public IAvisosBusqueda {
public:
    explicit AvisosVentana(F_KVO_FTP& p_frm) : m_frm(p_frm) {}

    void PermitirSalida(bool p_booPermitida) override {
        m_frm.m_cmdSalir->setEnabled(p_booPermitida);
    }
    void Estado(const std::string& p_strTexto, bool p_booAnimar) override {
        m_frm.MostrarEstado(p_strTexto, p_booAnimar, false);
    }
    IControlProceso* objControlador() override { return &m_frm; }
    bool booUsarGuardado(const std::string& p_strError, const std::string& p_strGuardado) override {
        if (p_strGuardado.empty()) {
            Aviso(p_strError);
            return false;
        }
        return ui::MsgBox(m_frm.strPreguntaGuardado(p_strGuardado), ui::vbYesNo | ui::vbQuestion,
                          kTitulo) == ui::vbYes;
    }
    void Aviso(const std::string& p_strTexto) override {
        ui::MsgBox(p_strTexto, ui::vbInformation, kTitulo);
    }
    void NuevaVersion(const clsActualizacion& p_objActualizacion) override {
        m_frm.m_intPaso = 2;
        m_frm.m_txtVersion->setText(strInforme(p_objActualizacion, m_frm.strIdioma()));
    }
    void Fin() override {
        m_frm.MostrarEstado({}, false, true);
        m_frm.EstablecerEstado();
    }

private:
    F_KVO_FTP& m_frm;
};

// The silent check shows nothing and asks nobody, so a failed download ends it; a newer
// version becomes its two results, the flag and the text that the start-up announcement
// quotes.
class F_KVO_FTP::AvisosSilenciosos final : public IAvisosBusqueda {
public:
    AvisosSilenciosos(const F_KVO_FTP& p_frm, bool& p_booHayNuevaVersion, std::string& p_strMensaje)
        : m_frm(p_frm), m_booHayNuevaVersion(p_booHayNuevaVersion), m_strMensaje(p_strMensaje) {}

    void PermitirSalida(bool) override {}
    void Estado(const std::string&, bool) override {}
    IControlProceso* objControlador() override { return nullptr; }
    bool booUsarGuardado(const std::string&, const std::string&) override { return false; }
    void Aviso(const std::string&) override {}
    void NuevaVersion(const clsActualizacion& p_objActualizacion) override {
        m_booHayNuevaVersion = true;
        m_strMensaje = m_frm.strMsg(58) + ": " + p_objActualizacion.strDescripcionVersion_Numero() +
                       kSaltos + m_frm.strMsg(59) + ": " + p_objActualizacion.strDate;
    }
    void Fin() override {}

private:
    const F_KVO_FTP& m_frm;
    bool& m_booHayNuevaVersion;
    std::string& m_strMensaje;
};

std::unique_ptr<IAvisosBusqueda> F_KVO_FTP::objAvisosVentana() {
    return std::make_unique<AvisosVentana>(*this);
}

std::unique_ptr<IAvisosBusqueda> F_KVO_FTP::objAvisosSilenciosos(bool& p_booHayNuevaVersion,
                                                                 std::string& p_strMensaje) {
    return std::make_unique<AvisosSilenciosos>(*this, p_booHayNuevaVersion, p_strMensaje);
}

// The question when the server cannot be reached: the kept copy's date and time.
std::string F_KVO_FTP::strPreguntaGuardado(const std::string& p_strGuardado) const {
    const platform::Date fecha = platform::fs::FileDateTime(p_strGuardado);
    return strMsg(25) + "." + kSaltos + strMsg(26) + " " +
           platform::formatDate(fecha, "dd/mm/yyyy") + " .. " +
           platform::formatDate(fecha, "hh:nn:ss");
}

}  // namespace bridge
}  // namespace korva

#include "shell/F_ESCUDO.h"

#include "platform/fs/folders.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"
#include "screens/centrado.h"

namespace korva {
inline namespace shell {

namespace ui = platform::ui;

namespace {
// Geometry in twips: two columns of equal width under the picture.
constexpr double kAncho = 9000;
constexpr double kMargen = 120;
constexpr double kColumna = (kAncho - 3 * kMargen) / 2;
constexpr double kAltoEscudo = 1500;
constexpr double kArribaTitulo = kMargen + kAltoEscudo + kMargen;
constexpr double kArribaCaja = kArribaTitulo + 480;
constexpr double kAltoCaja = 2400;
}  // namespace

std::string F_ESCUDO::strFicheroEscudo() {
    return platform::fs::programFolder() + "/images/escudo.svg";
}

F_ESCUDO::F_ESCUDO() : Form("F_ESCUDO", ui::FormOptions{false, ui::vbFixedDialog}) {
    platform::silently([&] {
        setWidth(kAncho);
        setHeight(kArribaCaja + kAltoCaja + 1200);
        m_imgEscudo = &add<ui::Image>("imgEscudo");
        m_imgEscudo->setStretch(true);
        m_imgEscudo->Move((kAncho - kAltoEscudo) / 2, kMargen, kAltoEscudo, kAltoEscudo);
        // Basque on the left (0), Spanish on the right (1).
        for (int32_t i = 0; i < 2; ++i) {
            const double dblIzquierda = kMargen + i * (kColumna + kMargen);
            auto& titulo = add<ui::Label>("lblTitulo", i);
            titulo.Move(dblIzquierda, kArribaTitulo, kColumna, 360);
            titulo.setAlignment(ui::vbCenter);
            titulo.setWordWrap(true);
            titulo.setFontBold(true);
            auto& caja = add<ui::Frame>("fraMsg", i);
            caja.Move(dblIzquierda, kArribaCaja, kColumna, kAltoCaja);
            for (int32_t j = 0; j < 2; ++j) {
                auto& msg = add<ui::Label>("lblMsg", 2 * i + j, &caja);
                msg.Move(kMargen, 240 + j * (kAltoCaja - 240) / 2, kColumna - 2 * kMargen,
                         (kAltoCaja - 360) / 2);
                msg.setWordWrap(true);
            }
        }
        auto& cmd = add<ui::CommandButton>("cmd");
        cmd.setCaption("Onartu/Aceptar");
        cmd.Move((kAncho - 1800) / 2, kArribaCaja + kAltoCaja + 240, 1800, 420);
        cmd.onClick = [this] { platform::silently([this] { Unload(); }); };
    });
}

void F_ESCUDO::Form_Load() {
    platform::silently([&] { screens::CentrarEnPantalla(*this); });
    platform::silently([&] { m_imgEscudo->setPicture(strFicheroEscudo()); });
    platform::silently([&] {
        control("lblTitulo", 0).setCaption(m_strTituloEus);
        control("lblMsg", 0).setCaption(m_strMsgEus1);
        control("lblMsg", 1).setCaption(m_strMsgEus2);
        control("lblTitulo", 1).setCaption(m_strTituloCas);
        control("lblMsg", 2).setCaption(m_strMsgCas1);
        control("lblMsg", 3).setCaption(m_strMsgCas2);
    });
}

}  // namespace shell
}  // namespace korva

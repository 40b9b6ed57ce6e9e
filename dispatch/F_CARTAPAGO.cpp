// The payment-letter warning.
#include "dispatch/F_CARTAPAGO.h"

#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace dispatch {

namespace ui = platform::ui;
using platform::Collection;
using platform::Operation;

F_CARTAPAGO::F_CARTAPAGO()
    : Form("F_CARTAPAGO", ui::FormOptions{false, ui::vbFixedDialog}),
      colMensajes(Collection::make()) {
    setCaption("Oskariko Valdo Konseria");
    setWidth(7200);
    setHeight(3300);
    m_Fra[0] = &add<ui::Frame>("Fra", 0);
    m_Fra[0]->Move(120, 60, 6840, 600);
    auto& descripcion = add<ui::Label>("LblDescripcion", 0, m_Fra[0]);
    descripcion.Move(120, 200, 4200, 255);
    auto& identificativo = add<ui::Label>("LblIdentificativo", 0, m_Fra[0]);
    identificativo.Move(4440, 200, 2280, 255);
    m_Fra[1] = &add<ui::Frame>("Fra", 1);
    m_Fra[1]->Move(120, 720, 6840, 1980);
    m_Lbl[0] = nullptr;
    m_Lbl[1] = &add<ui::Label>("Lbl", 1, m_Fra[1]);
    m_Lbl[1]->Move(840, 200, 5880, 840);
    m_Lbl[1]->setFontBold(true);
    m_Lbl[1]->setWordWrap(true);
    m_Lbl[2] = &add<ui::Label>("Lbl", 2, m_Fra[1]);
    m_Lbl[2]->Move(840, 1080, 5880, 255);
    m_Lbl[2]->setFontBold(true);
    const double izq[3] = {3000, 4440, 1560};
    for (int32_t i = 0; i < 3; ++i) {
        m_Cmd[i] = &add<ui::CommandButton>("Cmd", i, m_Fra[1]);
        m_Cmd[i]->Move(izq[i], 1440, 1320, 420);
        m_Cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    }
}

F_CARTAPAGO::~F_CARTAPAGO() = default;

ui::Label& F_CARTAPAGO::LblDescripcion(int32_t i) const {
    return static_cast<ui::Label&>(control("LblDescripcion", i));
}
ui::Label& F_CARTAPAGO::LblIdentificativo(int32_t i) const {
    return static_cast<ui::Label&>(control("LblIdentificativo", i));
}

void F_CARTAPAGO::Form_Load() {
    Operation op("Form Load");
    const bool cas = strIdioma == "C";
    op.step([&] {
        m_Cmd[0]->setCaption(cas ? "&SI" : "&Bai");
        m_Cmd[1]->setCaption(cas ? "&NO" : "&Ez");
        m_Cmd[2]->setCaption(cas ? "Si a &Todo" : "&Danak Baiezkoa");
        m_Lbl[1]->setCaption(
            cas ? "No ha consignado datos bancarios de domiciliación para esta declaración, cuando "
                  "tramite esta declaración a través del Tramanet se generará un documento de "
                  "Carta "
                  "de Pago que no podrá ser anulado"
                : "Ez duzu helbideratzeko banku-daturik eman aitorpen honetarako; aitorpena "
                  "Tramaneten bidez bideratzean, ezeztatu ezin den Ordain-gutun bat sortuko da");
        m_Lbl[2]->setCaption(cas ? "¿Desea Continuar?" : "Jarraitu nahi al duzu?");
        m_Cmd[2]->setVisible(!booSiUnica);
    });
    const int32_t n = colMensajes ? colMensajes->Count() : 0;
    for (int32_t i = 1; i <= n; ++i) {
        op.step([&] {
            if (i > 1) {
                for (const char* nombre : {"LblDescripcion", "LblIdentificativo"}) {
                    auto& nueva = LoadControl(nombre, i - 1);
                    auto& anterior = control(nombre, i - 2);
                    nueva.Move(control(nombre, 0).Left(), anterior.Top() + anterior.Height() + 50);
                }
            }
            auto entrada = colMensajes->Item(i).toCollection();
            LblDescripcion(i - 1).setCaption(entrada->Item(1).toString());
            LblIdentificativo(i - 1).setCaption(entrada->Item(2).toString());
            LblDescripcion(i - 1).setVisible(true);
            LblIdentificativo(i - 1).setVisible(true);
        });
    }
    if (n > 1) {
        op.step([&] {
            const double crecer = (LblDescripcion(0).Height() + 50) * (n - 1);
            m_Fra[0]->setHeight(m_Fra[0]->Height() + crecer);
            setHeight(Height() + crecer);
            m_Fra[1]->setTop(m_Fra[1]->Top() + crecer);
        });
    }
}

void F_CARTAPAGO::Cmd_Click(int32_t p_intIndice) {
    m_intBoton = static_cast<int16_t>(p_intIndice);
    platform::silently([&] { Unload(); });
}

}  // namespace dispatch
}  // namespace korva

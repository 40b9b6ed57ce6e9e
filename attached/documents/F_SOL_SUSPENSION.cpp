/*
 * Lets the user tick the guarantees offered and enter the amount, then checks and stores them
 * through the appeal object. The constructor builds the controls by hand; Inicializar must come
 * before the window is loaded, because Form_Load reads the stored request from the appeal it was
 * handed. PAN_MEM and MEM_PAN carry values between the controls and a collection whose RECURSO
 * entry holds the appeal's data. Accepting runs PAN_MEM, booValidar and booMEM_BAS in that order,
 * and the window closes with booAceptar true only when the last two succeed.
 */
#include "attached/documents/F_SOL_SUSPENSION.h"

#include <QWidget>

#include "attached/documents/VARGLOBAL.h"
#include "attached/documents/clsRecurso.h"
#include "attached/documents/servicios_documento.h"
#include "common/ctlTextBox.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

namespace korva {
inline namespace attached {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::Operation;

namespace {

// One tick box: its caption, and its top and height in the window's coordinates, not the frame's.
struct Casilla {
    const char* caption;
    double top, height;
};
// The position here is the index of the tick box, chk(0) to chk(3), so a change of order changes
// which guarantee each index stands for.
constexpr Casilla kGarantias[4] = {
    {"Depósito en dinero efectivo o valores públicos en la Tesorería Valdal._", 840, 255},
    {"Aval ó fianza de carácter solidaria prestado por una entidad de crédito ó Sociedad de "
     "Garantía Recíproca._",
     1200, 375},
    {"Fianza personal y solidaria._", 1680, 255},
    {"Seguro de caución._", 2040, 255}};

}  // namespace

F_SOL_SUSPENSION::F_SOL_SUSPENSION()
    : Form("F_SOL_SUSPENSION", ui::FormOptions{false, ui::vbFixedSingle}) {
    // Gives objRecurso something to point to before Inicializar is called; if the making fails,
    // the pointer is simply null.
    platform::silently([&] { m_objPropio = std::make_shared<clsRecurso>(); });
    objRecurso = m_objPropio.get();
    setCaption("Solicitud de Suspensión_");
    setEnterAsTab(true);
    m_fra = &add<ui::Frame>("fra");
    m_fra->Move(120, 0, 8655, 4215);
    // The frame's own offset, subtracted from each place inside it: a tick box at 480 in the
    // window stands at 480 - 120 = 360 in the frame. The buttons are outside the frame and use
    // window places unchanged.
    m_fra->setCaption("");
    // Places are the window's; the controls stand in the frame.
    const double x0 = 120, y0 = 0;
    auto etiqueta = [&](int i, const char* caption, double l, double t, double w, double h) {
        m_lbl[i] = &add<ui::Label>("lbl", i, m_fra);
        // A label higher than one line of 255 wraps its text; all four labels here are higher.
        m_lbl[i]->setWordWrap(h > 255);
        m_lbl[i]->setCaption(caption);
        m_lbl[i]->Move(l - x0, t - y0, w, h);
    };
    etiqueta(0,
             "En el supuesto de solicitar la SUSPENSIÓN DE LA EJECUCIÓN del acto administrativo "
             "que se impugna, cumplimente la siguiente información correspondiente a la GARANTIA "
             "que se aporta:_",
             240, 240, 8295, 615);
    for (int i = 0; i < 4; ++i) {
        m_chk[i] = &add<ui::CheckBox>("chk", i, m_fra);
        m_chk[i]->setCaption(kGarantias[i].caption);
        m_chk[i]->Move(480 - x0, kGarantias[i].top - y0, 5535, kGarantias[i].height);
    }
    etiqueta(1, "NOTA: No olvide adjuntar el justificante de la garantía constituida._", 720, 2640,
             5295, 375);
    etiqueta(2, "Importe garantizado:_", 240, 3240, 2415, 375);
    m_txt[0] = &add<ctlTextBox>("txt", 0, m_fra);
    m_txt[0]->Move(2400 - x0, 3255 - y0, 1575, 195);
    m_txt[0]->onLostFocus = [this] { txt_LostFocus(0); };
    etiqueta(3,
             "NOTA: No será necesario aportar garantía para suspender el procedimiento en los "
             "casos que prevén las normas del recurso de reposición._",
             240, 3600, 8055, 495);
    // The frame of the note.
    const double kLineas[4][4] = {{360, 2520, 6000, 2520},
                                  {360, 3000, 6000, 3000},
                                  {360, 2520, 360, 3020},
                                  {6000, 2520, 6000, 3020}};
    for (int i = 0; i < 4; ++i)
        add<ui::Line>("lin", i, m_fra)
            .setPoints(kLineas[i][0] - x0, kLineas[i][1] - y0, kLineas[i][2] - x0,
                       kLineas[i][3] - y0);
    for (int32_t i = 0; i < 2; ++i) {
        m_cmd[i] = &add<ui::CommandButton>("cmd", i);
        m_cmd[i]->Move(i == 0 ? 6210 : 7440, 4320, 1215, 495);
        m_cmd[i]->setCaption(i == 0 ? "Aceptar_" : "Cancelar_");
        m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
    }
    // The tab order: the four kinds, the amount, the buttons.
    platform::silently([&] {
        // Qt sets the tab order in pairs, so each control is linked to the one before it and then
        // becomes the previous one itself.
        QWidget* anterior = m_chk[0]->widget();
        for (ui::Control* c :
             {static_cast<ui::Control*>(m_chk[1]), static_cast<ui::Control*>(m_chk[2]),
              static_cast<ui::Control*>(m_chk[3]), static_cast<ui::Control*>(m_txt[0]),
              static_cast<ui::Control*>(m_cmd[0]), static_cast<ui::Control*>(m_cmd[1])}) {
            QWidget::setTabOrder(anterior, c->widget());
            anterior = c->widget();
        }
    });
    platform::silently([&] {
        // Width less ScaleWidth is what the borders take, so adding it to 8835 makes the inner
        // area 8835 wide; the height works the same way with 4890. The buttons end at 4320 + 495 =
        // 4815, just inside.
        setWidth(Width() + 8835 - ScaleWidth());
        setHeight(Height() + 4890 - ScaleHeight());
    });
}

F_SOL_SUSPENSION::~F_SOL_SUSPENSION() {
    platform::silently([&] { m_objPropio.reset(); });
}

void F_SOL_SUSPENSION::Inicializar(clsRecurso& p_objRecurso, const std::string& p_strIdioma,
                                   bool p_booAlta) {
    Operation op("Inicializar");
    op.step([&] {
        // Dropping the window's own appeal leaves objRecurso pointing at nothing valid until the
        // next line, so the two belong together. The appeal handed in stays the caller's and must
        // outlive the window.
        m_objPropio.reset();
        objRecurso = &p_objRecurso;
        strIdioma = p_strIdioma;
        booAlta = p_booAlta;
    });
}

// The screen and its interface are prepared first and the stored values shown last. The result of
// booBAS_MEM is not looked at: whatever it left in the collection is what MEM_PAN shows.
void F_SOL_SUSPENSION::Form_Load() {
    Operation op("Form load");
    op.step([&] {
        servicio(VARGLOBAL().objGestorPantallas)
            .booInicializarPantalla(strForm, *this, strIdioma, false);
    });
    op.step([&] {
        servicio(VARGLOBAL().objGestorPantallas)
            .InicializarInterfaz(*this, servicio(VARGLOBAL().objGestorObjetos), strForm, strIdioma);
    });
    op.step([&] {
        auto datos = Collection::make();
        servicio(objRecurso).booBAS_MEM(*datos);
        MEM_PAN(*datos);
    });
}

// The RECURSO entry has to exist before the binding runs, and cmd_Click later takes the same entry
// out to validate it.
void F_SOL_SUSPENSION::PAN_MEM(Collection& p_Datos) {
    Operation op("(Solicitud)PAN->MEM");
    op.step([&] {
        auto objeto = Collection::make();
        servicio(objRecurso).booNuevo(*objeto);
        p_Datos.Add(objeto, "RECURSO");
    });
    op.step([&] {
        enlaces(strForm).booPAN_MEM(*this, p_Datos, servicio(VARGLOBAL().objGestorObjetos),
                                    strIdioma);
    });
}

void F_SOL_SUSPENSION::MEM_PAN(Collection& p_Datos) {
    Operation op("(Solicitud)MEM->PAN");
    op.step([&] {
        enlaces(strForm).booMEM_PAN(*this, p_Datos, servicio(VARGLOBAL().objGestorObjetos),
                                    strIdioma);
    });
}

// Reads the screen into a fresh collection and shows it back, which turns 2500 into 2.500,00.
// Nothing is stored, and a failure is swallowed, since leaving a box should not raise a message.
void F_SOL_SUSPENSION::txt_LostFocus(int32_t) {
    platform::silently([&] {
        auto datos = Collection::make();
        PAN_MEM(*datos);
        MEM_PAN(*datos);
    });
}

void F_SOL_SUSPENSION::cmd_Click(int32_t p_intIndex) {
    Operation op("cmd_click");
    // Anything but button 0 cancels; booAceptar is left untouched.
    if (p_intIndex != 0) {
        op.step([&] { Unload(); });
        return;
    }
    auto datos = Collection::make();
    op.step([&] { PAN_MEM(*datos); });
    std::string strCampo;
    bool booValido = false;
    op.step([&] {
        booValido =
            servicio(objRecurso)
                .booValidar(*datos->Item("RECURSO").toCollection(), strIdioma, strCampo, strForm);
    });
    // A refused request keeps the window open with what was typed. The focus moves only when
    // booValidar named a field.
    if (!booValido) {
        if (!text::Trim(strCampo).empty())
            op.step([&] {
                servicio(VARGLOBAL().objGestorPantallas)
                    .Enfocar("RECURSO", strCampo, *this, strForm);
            });
        return;
    }
    bool booGuardado = false;
    op.step([&] {
        booGuardado =
            servicio(objRecurso).booMEM_BAS(*datos, strIdioma, "RECURSO_SOLICITUD", booAlta, false);
    });
    // Without a successful store the window also stays open, so the caller can't mistake it for an
    // accepted request.
    if (!booGuardado) return;
    booAceptar = true;
    op.step([&] { Unload(); });
}

}  // namespace attached
}  // namespace korva

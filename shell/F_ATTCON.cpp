#include "shell/F_ATTCON.h"

#include <cmath>

#include "desk/VarGlobal.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/process.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"
#include "platform/ui/pointer.h"
#include "screens/clsGestorPantallas.h"

namespace korva {
inline namespace shell {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {

constexpr int32_t kAzul = ui::rgb(0, 0, 192);
constexpr int32_t kVerde = ui::rgb(0, 128, 0);
constexpr double kIzquierdaCaption = 360;
constexpr double kIzquierdaValor = 2160;
constexpr double kAncho = 6840;

// Caption label, value label (-1 none) and row of the design layout: the title, the tax
// section's heading and four rows, the program section's heading and four rows, the note.
struct Fila {
    int32_t intLbl;
    int32_t intLblDat;
    const char* strLbl;
    const char* strLblDat;
    double dblTop;
    int32_t intColor;
};
constexpr Fila kFilas[] = {
    {0, -1, "INFORMACION", nullptr, 120, 0},
    {4, -1, "IMPUESTO", nullptr, 600, kAzul},
    {5, 0, "LUNES", "KVO_HOR_LJ", 900, kAzul},
    {6, 1, "VIERNES", "KVO_HOR_V", 1170, kAzul},
    {2, 2, "TELEFONO", "KVO_TEL", 1440, kAzul},
    {3, 3, "EMAIL", "KVO_EMAIL", 1710, kAzul},
    {7, -1, "PROGRAMA", nullptr, 2160, kVerde},
    {9, 4, "LUNES", "VESTRUM_HOR_LJ", 2460, kVerde},
    {8, 5, "VIERNES", "VESTRUM_HOR_V", 2730, kVerde},
    {11, 6, "TELEFONO", "VESTRUM_TEL", 3000, kVerde},
    {10, 7, "EMAIL", "VESTRUM_EMAIL", 3270, kVerde},
    {1, -1, "COSTO", nullptr, 3720, 0},
};
// The separators above each section and above the note.
constexpr double kLineas[] = {510, 2070, 3630};

bool esCorreo(int32_t p_intIndice) { return p_intIndice == 3 || p_intIndice == 7; }

}  // namespace

F_ATTCON::F_ATTCON() : Form("F_ATTCON", ui::FormOptions{false, ui::vbFixedDialog}) {
    setWidth(kAncho);
    setHeight(4560);
    for (const Fila& f : kFilas) {
        const bool booSoloCaption = f.intLblDat < 0;
        auto& lbl = add<ui::Label>("Lbl", f.intLbl);
        lbl.setCaption(f.strLbl);
        lbl.Move(kIzquierdaCaption, f.dblTop,
                 booSoloCaption ? kAncho - 2 * kIzquierdaCaption : kIzquierdaValor - 480, 255);
        if (booSoloCaption && f.intLbl != 1) lbl.setFontBold(true);  // all but the note
        if (f.intColor && booSoloCaption) lbl.setForeColor(f.intColor);
        if (booSoloCaption) continue;
        auto& dat = add<ui::Label>("LblDat", f.intLblDat);
        dat.setCaption(f.strLblDat);
        dat.Move(kIzquierdaValor, f.dblTop, kAncho - kIzquierdaValor - 240, 255);
        dat.setForeColor(f.intColor);
        if (esCorreo(f.intLblDat)) {
            dat.setFontUnderline(true);
            ui::setMousePointer(dat, ui::vbPointerLink);
            const int32_t intIndice = f.intLblDat;
            dat.onClick = [this, intIndice] { AbrirCorreo(intIndice); };
        }
    }
    auto& nota = control("Lbl", 1);
    nota.setFontSize(6.75);
    nota.setHeight(480);
    static_cast<ui::Label&>(nota).setWordWrap(true);
    control("Lbl", 0).setFontSize(12);
    for (int32_t i = 0; i < 3; ++i)
        add<ui::Line>("lin", i).setPoints(120, kLineas[i], kAncho - 240, kLineas[i]);
}

void F_ATTCON::Form_Load() {
    platform::Operation op("Form load");
    op.step([&] {
        platform::required(globals().objGestorPantallas)
            .booInicializarPantalla(m_strPantalla, *this, m_strIdioma, true);
    });
    if (m_booModoLV) op.step([&] { AplicarModoLV(); });
}

void F_ATTCON::AplicarModoLV() {
    for (int32_t i : {6, 8}) control("Lbl", i).setVisible(false);
    for (int32_t i : {1, 5}) control("LblDat", i).setVisible(false);
    // Each row takes the place that the named caption label has at that moment.
    struct Movimiento {
        int32_t intLbl, intLblDat, intDestino;
    };
    const Movimiento kMovimientos[] = {{3, 3, 2},   {2, 2, 6},  {6, 1, 5},
                                       {10, 7, 11}, {11, 6, 8}, {8, 5, 9}};
    // Each showing moves them from their design places.
    if (m_colArribaDiseno.empty()) {
        for (const Movimiento& m : kMovimientos)
            for (ui::Control* c : {&control("Lbl", m.intLbl), &control("LblDat", m.intLblDat)})
                m_colArribaDiseno.emplace_back(c, c->Top());
    } else {
        for (const auto& [c, dblTop] : m_colArribaDiseno) c->setTop(dblTop);
    }
    for (const Movimiento& m : kMovimientos) {
        const double dblTop = std::round(control("Lbl", m.intDestino).Top());
        control("Lbl", m.intLbl).setTop(dblTop);
        control("LblDat", m.intLblDat).setTop(dblTop);
    }
}

std::string F_ATTCON::strDireccionCorreo(const std::string& p_strTexto) {
    std::string strDireccion = p_strTexto;
    const int32_t intArroba = text::InStr(strDireccion, "@");
    if (intArroba > 0) {
        const int32_t intBlanco = text::InStr(strDireccion, " ", intArroba + 1);
        if (intBlanco > 0) strDireccion = text::Left(strDireccion, intBlanco - 1);
    }
    if (text::Trim(strDireccion).empty()) return {};
    return "mailto:" + strDireccion;
}

void F_ATTCON::AbrirCorreo(int32_t p_intIndice) {
    platform::silently([&] {
        const std::string strDireccion =
            strDireccionCorreo(control("LblDat", p_intIndice).Caption());
        if (!strDireccion.empty()) platform::fs::openDocument(strDireccion);
    });
}

}  // namespace shell
}  // namespace korva

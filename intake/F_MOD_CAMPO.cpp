// The field edit dialog of an import format.
#include "intake/F_MOD_CAMPO.h"

#include "intake/clsGesImportacion.h"
#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"

namespace korva {
// Builds a fixed dialog for a field's start position and length, and wires its text boxes so that
// entering one selects its text and leaving one rewrites it as a number. Controls are created in
// the constructor and found later by name and index, so those pairs must stay in step with the
// handlers. The message manager is reached through objGestorImportacion, which must be set before
// Form_Load runs and is released on unload.
inline namespace intake {

namespace ui = platform::ui;

F_MOD_CAMPO::F_MOD_CAMPO() : Form("F_MOD_CAMPO", {false, ui::vbFixedDialog}) {
    setWidth(6600);
    setHeight(4200);
    struct Etiqueta {
        const char* nombre;
        int32_t indice;
        double x, y, ancho;
        const char* texto;
        const char* tag;
    };
    const Etiqueta etiquetas[] = {
        {"lbl", 0, 120, 120, 1500, "Registro", "M_REGISTRO"},
        {"lblDato", 0, 1680, 120, 4700, "Descripción del registro", ""},
        {"lbl", 1, 120, 480, 1500, "Campo", "M_CAMPO"},
        {"lblDato", 1, 1680, 480, 4700, "Descripción del campo", ""},
        {"lblDato", 2, 1680, 840, 4700, "Obligatoriedad", ""},
        {"lbl", 2, 120, 1320, 1500, "Posición inicial", "M_POSICION_INICIAL"},
        {"lbl", 4, 2700, 1260, 3700,
         "(La primera posicón derá la 1. Si no desea importar este campo consigne 0 en la "
         "posición inicial).",
         "M_AVISO_POSICION"},
        {"lbl", 3, 120, 2160, 1500, "Longitud", "M_LONGITUD"},
        {"lbl", 5, 2700, 2160, 1800, "Longitud máxima", "M_LONGITUD_MAXIMA"},
        {"lblDato", 3, 4560, 2160, 1800, "Cantidad", ""},
        {"lbl", 6, 2700, 2520, 3700, "La longitud de este campo no es modificable",
         "M_AVISO_LONGITUD"},
    };
    for (const auto& e : etiquetas) {
        auto& l = add<ui::Label>(e.nombre, e.indice);
        // Index 4 is the long notice, which needs 600 of height to wrap; the test ignores the
        // name, so a "lblDato" with index 4 would grow too.
        l.Move(e.x, e.y, e.ancho, e.indice == 4 ? 600 : 255);
        l.setWordWrap(true);
        l.setCaption(e.texto);
        l.setTag(e.tag);
    }
    for (int32_t i = 0; i < 2; ++i) {
        auto& t = add<ui::TextBox>("txt", i);
        // Tops come out at 1290 and 2130, 30 above the labels at 1320 and 2160, so box 0 is the
        // start position and box 1 the length.
        t.Move(1680, 1290 + 840 * i, 900, 315);
        // The index is captured by value because the handler runs after the loop variable is gone.
        t.onGotFocus = [this, i] { txt_GotFocus(i); };
        t.onLostFocus = [this, i] { txt_LostFocus(i); };
    }
    const char* botones[][2] = {{"&Aceptar", "M_ACEPTAR"}, {"&Cancelar", "M_CANCELAR"}};
    for (int32_t i = 0; i < 2; ++i) {
        auto& b = add<ui::CommandButton>("cmd", i);
        b.Move(3720 + 1440 * i, 3240, 1320, 375);
        b.setCaption(botones[i][0]);
        b.setTag(botones[i][1]);
    }
}

std::string F_MOD_CAMPO::strTextoMensaje(const std::string& p_strCodigo) const {
    std::string texto;
    // If the lookup fails before assigning, texto is still empty.
    platform::silently(
        [&] { texto = objGestorImportacion->objGestorMensajes->strMensaje(p_strCodigo); });
    return texto;
}

void F_MOD_CAMPO::Form_Load() {
    platform::Operation op("Form Load");
    op.step([&] {
        platform::required(objGestorImportacion->objGestorMensajes).CargarMensajes(*this, "");
    });
}

// Leaves cancel untouched, so this handler does not itself stop the unload.
void F_MOD_CAMPO::Form_Unload(int32_t& cancel) { objGestorImportacion = nullptr; }

void F_MOD_CAMPO::txt_GotFocus(int32_t p_intIndice) {
    platform::silently([&] {
        // The cast holds because the constructor adds each "txt" control as a TextBox.
        auto& t = static_cast<ui::TextBox&>(control("txt", p_intIndice));
        t.setSelStart(0);
        t.setSelLength(platform::text::Len(t.Text()));
    });
}

void F_MOD_CAMPO::txt_LostFocus(int32_t p_intIndice) {
    platform::silently([&] {
        auto& t = control("txt", p_intIndice);
        // Converting to a number and back leaves only the number's own text in the box.
        t.setText(platform::numberToString(platform::Val(t.Text())));
    });
}

}  // namespace intake
}  // namespace korva

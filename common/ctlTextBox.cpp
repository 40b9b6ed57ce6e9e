/*
 * Typed characters are vetted one at a time before the edit field sees them, and a numeric value
 * is cut to its allowed digits when the focus leaves. An event filter on the edit widget drives
 * both: a key press goes to intFiltrarTecla, whose answer decides whether Qt inserts the
 * character, a replacement goes in or nothing happens, while focus events run the two focus
 * handlers. The format and character settings are read anew at each key, so they can change at any
 * time. Text set by code does not pass the key filter.
 */
#include "common/ctlTextBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/KVX_FOR.h"
#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace common {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {
// Ñ takes two bytes in UTF-8, so these sets are searched with a string; a search for one char
// would match half a letter.
const std::string kLetras = "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ";
const std::string kDigitos = "0123456789";
// Refused in all formats and before the per-box settings are looked at, so strOtrosCaracteres
// cannot let them in.
const std::string kRefusedAscii = "<>[]'|*#\"";
constexpr int32_t kBlanco = ui::rgb(255, 255, 255);
constexpr int32_t kNegro = ui::rgb(0, 0, 0);
constexpr int32_t kAzul = ui::rgb(0, 0, 255);

// Null when the control has no widget or its widget is not a QLineEdit; callers test for that.
QLineEdit* editor(const ui::Control& c) { return qobject_cast<QLineEdit*>(c.widget()); }
}  // namespace

// Runs before the control's own event handling: filters typed characters and does the box's
// focus handling before the host sees the focus events.
class ctlTextBox::Filtro : public QObject {
public:
    Filtro(ctlTextBox& box, QObject* parent) : QObject(parent), m_box(box) {}

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::FocusIn:
                m_box.AlRecibirFoco();
                break;
            case QEvent::FocusOut:
                m_box.AlPerderFoco();
                break;
            case QEvent::KeyPress:
                return tecla(static_cast<QKeyEvent*>(event));
            default:
                break;
        }
        // False passes the event on, so the edit field still does its own focus work after the
        // box's.
        return false;
    }

private:
    // True consumes the key press; false leaves it to the edit field.
    bool tecla(QKeyEvent* e) {
        if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Tab ||
            e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Return ||
            e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)
            return false;  // the host's keys (Enter moves on, Esc cancels)
        // Arrows, Home and the like carry no text, so there is nothing to filter.
        if (e->text().isEmpty()) return false;
        if (e->modifiers() & Qt::ControlModifier) return false;
        const std::string strTecleado = e->text().left(1).toStdString();
        const int32_t lngCodigo = text::Asc(strTecleado);
        // A character without a positive code goes in as 255, which the filter refuses because
        // from 127 up it takes just ñ and Ñ.
        const int16_t intAceptado =
            m_box.intFiltrarTecla(static_cast<int16_t>(lngCodigo > 0 ? lngCodigo : 255));
        if (intAceptado == 0) return true;
        if (intAceptado == lngCodigo) return false;
        // The filter changed the character, as when "a" becomes "A": the replacement is inserted
        // here, over any selection, and the original key is consumed so that it does not appear
        // too.
        if (QLineEdit* le = editor(m_box))
            le->insert(QString::fromStdString(text::Chr(intAceptado)));
        return true;
    }

    ctlTextBox& m_box;
};

// m_lngMaxLength starts at 0, so with nothing selected a new box refuses typed characters until
// lngMaxLength gets a positive value.
ctlTextBox::ctlTextBox(const ui::ControlSite& site) : ControlOf(site) {
    platform::silently([&] {
        TextBox::setMaxLength(0);
        setBackColor(kBlanco);
        setForeColor(kNegro);
    });
    // The widget is the filter's QObject parent and deletes it with itself.
    if (QWidget* w = widget()) w->installEventFilter(new Filtro(*this, w));
}

bool ctlTextBox::booTabStop() const {
    bool booValor = false;
    platform::silently([&] { booValor = TabStop(); });
    return booValor;
}
void ctlTextBox::booTabStop(bool p_booValor) {
    platform::silently([&] { setTabStop(p_booValor); });
}

std::string ctlTextBox::strCaracteresAceptados() const {
    // Both "," and "." are accepted because typed numbers may carry thousands dots; the minus
    // needs booSigno.
    if (m_strFormato == "NUMERO" || m_strFormato == "IMPORTE")
        return kDigitos + ",." + (m_booSigno ? "-" : "");
    if (m_strFormato == "CODIGO") return kDigitos;
    // FECHA and HORA end here too, so their characters are not restricted by format.
    if (m_strFormato != "TEXTO" || booCualquierCaracter) return {};
    std::string strAceptados;
    if (booDigitos) strAceptados += kDigitos;
    if (booAlfabeticos) strAceptados += kLetras + text::LCase(kLetras);
    if (booEspacios) strAceptados += " ";
    // With all classes off and no other characters this is also "", which again means any
    // character.
    return strAceptados + strOtrosCaracteres;
}

int16_t ctlTextBox::intFiltrarTecla(int16_t p_intTecla) const {
    // Backspace and tab pass before the length check, so they work in a full box.
    if (p_intTecla == 8 || p_intTecla == 9) return p_intTecla;
    std::string strCaracter = text::Chr(p_intTecla);
    if (p_intTecla >= 127 && strCaracter != "ñ" && strCaracter != "Ñ") return 0;
    // The upper bound keeps the cast to char within ASCII.
    if (p_intTecla < 127 &&
        (p_intTecla == 10 || p_intTecla == 13 ||
         kRefusedAscii.find(static_cast<char>(p_intTecla)) != std::string::npos))
        return 0;
    // A full box still takes a character that replaces a selection: with a limit of 5, "12345"
    // refuses "6", but with "345" selected a "9" gives "129".
    bool booLleno = false;
    platform::silently([&] {
        const QLineEdit* le = editor(*this);
        booLleno =
            le && text::Len(le->text().toStdString()) >= m_lngMaxLength && !le->hasSelectedText();
    });
    if (booLleno) return 0;
    // Upper-casing comes before both set checks, so they see the letter as it will be stored; with
    // it on, a lower-case letter in strProhibidos matches nothing.
    if (m_strFormato == "TEXTO" && m_booMayusculas) strCaracter = text::UCase(strCaracter);
    const std::string strAceptados = strCaracteresAceptados();
    if (!strAceptados.empty() && strAceptados.find(strCaracter) == std::string::npos) return 0;
    if (!strProhibidos.empty() && strProhibidos.find(strCaracter) != std::string::npos) return 0;
    return static_cast<int16_t>(text::Asc(strCaracter));
}

void ctlTextBox::AlRecibirFoco() {
    // Read through the base class to keep the blanks that the box's own Text would trim.
    platform::silently([&] { strValorGotFocus = TextBox::Text(); });
    platform::silently([&] {
        if (QLineEdit* le = editor(*this)) le->setSelection(0, static_cast<int>(le->text().size()));
    });
    platform::silently([&] { setBackColor(kAzul); });
    platform::silently([&] { setForeColor(kBlanco); });
}

void ctlTextBox::AlPerderFoco() {
    platform::silently([&] {
        if (QLineEdit* le = editor(*this)) {
            le->deselect();
            le->setCursorPosition(0);
        }
    });
    platform::silently([&] { setBackColor(kBlanco); });
    platform::silently([&] { setForeColor(kNegro); });
    std::string strTexto;
    platform::silently([&] { strTexto = text::Trim(TextBox::Text()); });
    // Dates, texts and codes leave the box as typed.
    if (strTexto.empty() || (m_strFormato != "IMPORTE" && m_strFormato != "NUMERO")) return;
    std::string strSigno, strEntero, strDecimal;
    KVX_FOR::voidTrocearNumero(strTexto, strSigno, strEntero, strDecimal);
    // With 13 digits and 2 decimals, 11 integer digits remain. The default settings give 0, which
    // turns the shortening off.
    const int32_t lngEnteros = lngNumeroMaximoDigitos - lngDecimales;
    if (lngEnteros < 1) return;
    const int32_t lngDecimalesPermitidos = std::max<int32_t>(lngDecimales, 0);
    // A number that fits is not rewritten, so "1.234.567,8" keeps its dots.
    if (text::Len(strEntero) <= lngEnteros && text::Len(strDecimal) <= lngDecimalesPermitidos)
        return;
    // The rightmost digits stay: "123456" with 5 digits and 2 decimals becomes "456".
    if (text::Len(strEntero) > lngEnteros) strEntero = text::Right(strEntero, lngEnteros);
    strDecimal = text::Left(strDecimal, lngDecimalesPermitidos);
    // A missing integer part is written as 0, so "-,123" with 2 decimals becomes "-0,12".
    std::string strNuevo = strSigno + (strEntero.empty() ? "0" : strEntero);
    if (!strDecimal.empty()) strNuevo += "," + strDecimal;
    platform::silently([&] { TextBox::setText(strNuevo); });
}

void ctlTextBox::Enfocar() {
    platform::silently([&] { SetFocus(); });
    // Qt sends no FocusIn to a field that already has the focus, so the handling is run here as
    // well; a second run just repeats the same settings.
    AlRecibirFoco();
    ui::DoEvents();
}

// The code is stored apart from the visible text, trimmed and in upper case: " 12.5ab " is kept as
// "12.5AB".
void ctlTextBox::strCodigo(const std::string& p_strValor) {
    m_strCodigo = text::UCase(text::Trim(p_strValor));
}

// Takes the number at the start of the code, so "12.5AB" gives 12; 0 is the answer when the
// conversion does not complete.
int32_t ctlTextBox::lngCodigo() const {
    int32_t lngValor = 0;
    platform::silently([&] { lngValor = platform::toLong(platform::Val(m_strCodigo)); });
    return lngValor;
}

std::string ctlTextBox::Text() const {
    std::string strValor;
    platform::silently([&] { strValor = text::Trim(TextBox::Text()); });
    return strValor;
}
void ctlTextBox::setText(const std::string& p_strValor) {
    platform::silently([&] { TextBox::setText(text::Trim(p_strValor)); });
}

void ctlTextBox::lngMaxLength(int32_t p_lngValor) {
    platform::silently([&] {
        TextBox::setMaxLength(p_lngValor);
        // The key filter compares against this copy, so it must change together with the base
        // control's limit.
        m_lngMaxLength = p_lngValor;
    });
}

void ctlTextBox::strToolTipText(const std::string& p_strValor) {
    platform::silently([&] { setToolTipText(p_strValor); });
}

void ctlTextBox::intAlineacion(const platform::Variant& p_varValor) {
    platform::silently([&] { setAlignment(p_varValor.toInteger()); });
}

void ctlTextBox::setEnabled(bool p_booValor) {
    platform::silently([&] { TextBox::setEnabled(p_booValor); });
    // A caller who wants another colour must set it after this call, since white replaces it here.
    platform::silently([&] { setBackColor(kBlanco); });
}

void ctlTextBox::lngBackColor(int32_t p_lngColor) {
    platform::silently([&] { setBackColor(p_lngColor); });
}
int32_t ctlTextBox::lngBackColor() const {
    int32_t lngColor = 0;
    platform::silently([&] { lngColor = BackColor(); });
    return lngColor;
}

void ctlTextBox::strFormato(const std::string& p_strValor) {
    static const char* const kFormatos[] = {"FECHA",  "HORA",    "TEXTO",
                                            "NUMERO", "IMPORTE", "CODIGO"};
    const std::string strValor = text::UCase(text::Trim(p_strValor));
    // TEXTO is the fallback: " importe " is recognised as IMPORTE, while an unknown "MONEDA" ends
    // as TEXTO.
    m_strFormato = "TEXTO";
    for (const char* f : kFormatos)
        if (strValor == f) m_strFormato = strValor;
}

}  // namespace common
}  // namespace korva

// The parameter manager: definitions, reading of the parameter file, checks and answers.
#include "printdesk/clsGestorParametros.h"

#include "base/FuncionesBasicas.h"
#include "common/KVX_BAS.h"
#include "common/KVX_COL.h"
#include "common/KVX_FIC.h"
#include "platform/runtime/runtime_error.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "printdesk/frmCargarParametros.h"

namespace korva {
// Keeps two collections, the definitions loaded from a table and the values read for them from a
// parameter file, both keyed by parameter name. The definitions have to be loaded first, because
// reading the file walks them to know which section, entry and default to use. Validation then
// walks the definitions again and looks up each value. Failures inside a step or a guarded
// question become a box or a fallback value, so callers go by the returned result. The KVO flag
// stays outside both collections and is read from the file on demand.
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Operation;

namespace {

constexpr const char* kTituloEstablecer = "Establecer valor Parámetro";
constexpr const char* kSeccionKvo = "Parametros";
constexpr const char* kClaveKvo = "KVO";

// A NULL column reads as an empty text, so a definition without a default gives "".
std::string columna(const Collection& p_colDefinicion, const char* p_strColumna) {
    return p_colDefinicion.Item(std::string(p_strColumna)).toString();
}

std::string normal(const std::string& s) { return text::UCase(text::Trim(s)); }

// A number as the check accepts it: blanks around it, an optional sign, digits and at most
// one decimal point or comma between digits.
bool esNumero(const std::string& p_strValor, double& p_dblNumero) {
    std::string s = text::Trim(p_strValor);
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0, separators = 0;
    // A separator needs a digit before it and a character after it, and only one is accepted:
    // "1,5" passes, while ".5", "5." and "1.5.2" are refused.
    for (size_t k = i; k < s.size(); ++k) {
        if (s[k] >= '0' && s[k] <= '9') {
            ++digits;
        } else if ((s[k] == '.' || s[k] == ',') && separators == 0 && k > i && k + 1 < s.size()) {
            ++separators;
            // A comma becomes a point, the decimal sign std::stod reads in the "C" locale.
            s[k] = '.';
        } else {
            return false;
        }
    }
    // An empty text or a lone sign stops here; std::stod would throw on either.
    if (digits == 0) return false;
    p_dblNumero = std::stod(s);
    return true;
}

// The text names the entry and section of the file, not the parameter: F_DATOS is reported as
// 'FICHERODATOS'.
std::string errorEntrada(const std::string& p_strInicio, const Collection& p_colDefinicion) {
    return "Error en Fichero de Parámetros. " + p_strInicio + " en la entrada '" +
           columna(p_colDefinicion, "ENTRADA_INI") + "' de la sección '" +
           columna(p_colDefinicion, "SECCION_INI") + "'";
}

}  // namespace

void clsGestorParametros::strFicheroINI(const std::string& p_strValor) {
    Operation op(kTituloEstablecer);
    op.step([&] { m_strFicheroINI = p_strValor; });
}

std::string clsGestorParametros::strFicheroINI() const { return m_strFicheroINI; }

void clsGestorParametros::sustituirDefecto(const std::string& p_strValor,
                                           const std::string& p_strNomClave) {
    Operation op(kTituloEstablecer);
    op.step([&] {
        // The row is shared with the collection, so changing it here changes the stored
        // definition. An unknown name fails the step, which shows a box and changes nothing.
        auto definicion = m_colDefiniciones->Item(p_strNomClave).toCollection();
        KVX_COL::SustituirElementoConClave(*definicion, "VALOR_DEFECTO", p_strValor);
    });
}

// Does the same as FicheroLOGDefecto: the name passed in, not the method called, decides which
// definition changes.
void clsGestorParametros::FicheroDatosDefecto(const std::string& p_strValor,
                                              const std::string& p_strNomClave) {
    sustituirDefecto(p_strValor, p_strNomClave);
}

void clsGestorParametros::FicheroLOGDefecto(const std::string& p_strValor,
                                            const std::string& p_strNomClave) {
    sustituirDefecto(p_strValor, p_strNomClave);
}

int32_t clsGestorParametros::lngParametro(const std::string& p_strNombre) const {
    // The text is fetched before the guarded conversion, so an unknown name shows two boxes: one
    // from strParametro and one because "" is not a number.
    const std::string valor = strParametro(p_strNombre);
    return platform::askOr<int32_t>("lngParametro", 0,
                                    [&] { return platform::Variant(valor).toLong(); });
}

void clsGestorParametros::strParametro(const std::string& p_strNombre,
                                       const std::string& p_strValor) {
    Operation op(kTituloEstablecer);
    // The old value has to go first because a key cannot be added twice. Removal is a step of its
    // own, so a name with no value yet shows a box and is still added below.
    op.step([&] { m_colValores->Remove(p_strNombre); });
    op.step([&] { m_colValores->Add(p_strValor, p_strNombre); });
}

std::string clsGestorParametros::strParametro(const std::string& p_strNombre) const {
    // Answered before the stored values are consulted, so a value stored under KVO has no effect.
    // The name is normalised for this comparison only; other names are looked up as given, blanks
    // included.
    if (normal(p_strNombre) == kClaveKvo) return BooKvo() ? "S" : "N";
    return platform::askOr<std::string>("strParametro", std::string(),
                                        [&] { return m_colValores->Item(p_strNombre).toString(); });
}

// Reads the file again at each call instead of keeping a result, so the answer follows
// strFicheroParametros and the current content of that file.
bool clsGestorParametros::BooKvo() const {
    if (text::Trim(strFicheroParametros).empty()) {
        platform::ui::MsgBox("No se puede recupera Kvo antes de cargar el fichero de parámetros");
    }
    // Stays false when the read fails. The whole value has to be S once normalised: " s " sets the
    // flag, "SI" does not.
    bool kvo = false;
    platform::silently([&] {
        kvo = normal(FuncionesBasicas::INI_strLeerString(strFicheroParametros, kSeccionKvo,
                                                         kClaveKvo, "N")) == "S";
    });
    return kvo;
}

// Matches the number in SECUENCIA, not the position in the list: with definitions numbered 10, 20
// and 30, asking for 20 gives the second value and asking for 2 gives "".
std::string clsGestorParametros::strParametroCont(int16_t p_intContador) const {
    return platform::askOr<std::string>("strParametro", std::string(), [&] {
        for (int32_t i = 1; i <= m_colDefiniciones->Count(); ++i) {
            auto definicion = m_colDefiniciones->Item(i).toCollection();
            double secuencia = 0;
            if (esNumero(columna(*definicion, "SECUENCIA"), secuencia) &&
                secuencia == p_intContador)
                return m_colValores->Item(columna(*definicion, "NOMBRE")).toString();
        }
        return std::string();
    });
}

bool clsGestorParametros::booCargarConfiguracion(platform::db::Database& p_Dtb,
                                                 const std::string& p_strTabla) {
    Operation op("Cargar Configuración");
    // Replaced before the query runs, so a failed load leaves no definitions instead of the
    // previous ones.
    m_colDefiniciones = Collection::make();
    platform::CollectionPtr filas;
    op.step([&] {
        filas = KVX_BAS::colConsultaDAO(p_Dtb,
                                        "SELECT * FROM [" + p_strTabla + "] ORDER BY [SECUENCIA]");
    });
    if (!filas) {
        platform::ui::MsgBox("Error al cargar la lista de parámetros.");
        return false;
    }
    for (int32_t i = 1; i <= filas->Count(); ++i) {
        op.step([&] {
            auto fila = filas->Item(i).toCollection();
            const std::string nombre = columna(*fila, "NOMBRE");
            if (normal(nombre) == kClaveKvo) {
                platform::ui::MsgBox("No se puede utilizar KVO como parametro");
                // The box above has already told the user, so the failure is only recorded.
                op.failSilently();
                return;
            }
            // The name is the key, so a repeated one, even in another case, fails this step and
            // the row with the lower SECUENCIA stays.
            m_colDefiniciones->Add(fila, nombre);
        });
    }
    return op.ok();
}

bool clsGestorParametros::booCargar_FicParametros(const std::string& p_strFichero,
                                                  bool& p_booAceptado, bool p_booValDef) {
    Operation op("Cargar Parámetros");
    // Only the dialog can turn this false. It stays true when a named file is refused, so the
    // caller needs the return value as well.
    p_booAceptado = true;
    // Emptied before anything can fail, so a refused file or a dialog closed without one leaves no
    // values from an earlier load.
    m_colValores = Collection::make();
    std::string fichero;
    if (p_strFichero.empty()) {
        op.step([&] {
            frmCargarParametros dialogo;
            dialogo.booValdef = p_booValDef;
            dialogo.colPlantillaForm = m_colDefiniciones;
            if (!dialogo.booCrearControles()) {
                op.failSilently();
                return;
            }
            // A modal Show returns once the dialog is closed, so the two fields read below hold
            // its outcome.
            dialogo.Show(platform::ui::vbModal);
            p_booAceptado = dialogo.booAceptar;
            fichero = dialogo.strFicheroINI;
        });
        if (!op.ok()) return false;
    } else {
        fichero = p_strFichero;
        // A run whose parameter file is gone must not go on with every default.
        if (!KVX_FIC::booExisteFichero(fichero)) {
            op.fail("No se encuentra el fichero de parámetros '" + fichero + "'.");
            return false;
        }
    }
    if (fichero.empty()) return false;
    // Set only once a file has been settled on; a refused file leaves the earlier name in place.
    strFicheroParametros = fichero;

    for (int32_t i = 1; i <= m_colDefiniciones->Count(); ++i) {
        op.step([&] {
            auto definicion = m_colDefiniciones->Item(i).toCollection();
            std::string defecto = columna(*definicion, "VALOR_DEFECTO");
            // The placeholder is resolved at each load on a local copy, so the definition keeps
            // it. With no printers installed the default is empty.
            if (normal(defecto) == "$(PRINTER)") {
                defecto = platform::print::printerNames().empty()
                              ? std::string()
                              : platform::print::defaultPrinterName();
            }
            std::string valor =
                FuncionesBasicas::INI_strLeerString(fichero, columna(*definicion, "SECCION_INI"),
                                                    columna(*definicion, "ENTRADA_INI"), defecto);
            // An entry that is present but empty, such as "COPIAS=", also takes the default.
            if (valor.empty()) valor = defecto;
            m_colValores->Add(valor, columna(*definicion, "NOMBRE"));
        });
    }
    return op.ok();
}

bool clsGestorParametros::booValidarParametros(std::string& p_strError) const {
    p_strError.clear();
    for (int32_t i = 1; i <= m_colDefiniciones->Count(); ++i) {
        std::string error;
        platform::silently([&] {
            auto definicion = m_colDefiniciones->Item(i).toCollection();
            const std::string nombre = columna(*definicion, "NOMBRE");
            // A parameter without a value gives null here and is checked as an empty text.
            const platform::Variant* hallado = m_colValores->Find(nombre);
            const std::string valor = hallado ? hallado->toString() : std::string();
            const std::string tipo = normal(columna(*definicion, "TIPO_DATO"));
            // Compared as it stands, unlike TIPO_DATO: a lower-case "s" leaves the parameter
            // optional.
            const bool obligatorio = columna(*definicion, "OBLIGATORIO") == "S";
            if (tipo == "NUM") {
                double numero = 0;
                // A blank value skips this branch and leaves numero at 0, so a mandatory number
                // left blank gets the "mayor que 0" text below. An optional number may be blank,
                // zero or negative.
                if (!text::Trim(valor).empty() && !esNumero(valor, numero)) {
                    error = errorEntrada("No hay un dato numérico", *definicion);
                } else if (obligatorio && !(numero > 0)) {
                    error = errorEntrada("Se espera un valor numérico mayor que 0", *definicion);
                }
            } else if (tipo == "TXT") {
                if (obligatorio && valor.empty())
                    error = errorEntrada("Se espera un valor", *definicion);
            }
        });
        // Stops at the first failure in definition order, so one text is reported even when
        // several values are wrong.
        if (!error.empty()) {
            p_strError = error;
            return false;
        }
    }
    return true;
}

}  // namespace printdesk
}  // namespace korva

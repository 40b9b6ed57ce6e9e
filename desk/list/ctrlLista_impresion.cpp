// Printing: the listing of every record of the query on the current printer.
#include <memory>
#include <string>
#include <vector>

#include "common/NombreDocumentoPdf.h"
#include "desk/list/ctrlLista.h"
#include "desk/list/ctrlLista_interno.h"
#include "platform/core/date.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/recordset.h"
#include "platform/print/printer.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/pointer.h"

namespace korva {
// Turns the open query into a fixed-pitch text report, in which alignment comes from counting
// characters. The button handler confirms with the user, reads the records and passes them to
// ImprimirListView. That method measures the columns over the whole set of records before it
// prints a line, because the widths decide the separator, and the separator decides the font size
// shared by the report. Titles, captions, records and totals are then cut or padded by strAjustar
// and sent out by ImprimirCadena. The current printer is shared state: the measuring helpers
// change its font, so each line sets the font again.
inline namespace desk {

// Fits a text to p_lngAncho characters. Numbers lose one leading sign, are cut from the left so
// that their last digits stay, and are filled with zeros; other kinds are cut from the right and
// filled with spaces. As a number, "-12" right-aligned in 5 becomes "00012", and "123456" in 4
// becomes "3456".
std::string ctrlLista::strAjustar(const std::string& p_strTexto, int16_t p_intTipo,
                                  int16_t p_intAlineacion, int32_t p_lngAncho) {
    std::string s = txt::Trim(p_strTexto);
    if (!s.empty() && p_intTipo == kAjusteNumero && (s[0] == '+' || s[0] == '-'))
        s = txt::Trim(s.substr(1));
    if (txt::Len(s) > p_lngAncho)
        s = txt::Trim(p_intTipo == kAjusteNumero ? txt::Right(s, p_lngAncho)
                                                 : txt::Left(s, p_lngAncho));
    // The cut text was trimmed again, so it can be shorter than the width and still need filling.
    const int32_t m = p_lngAncho - txt::Len(s);
    if (m <= 0) return s;
    const std::string relleno = p_intTipo == kAjusteNumero ? "0" : " ";
    switch (p_intAlineacion) {
        case 0:
            return s + txt::String(m, relleno);
        case 1:
            return txt::String(m, relleno) + s;
        // Centred text gets the odd character of filling on its right: "abc" in 8 leaves 5, which
        // is 2 before and 3 after.
        case 2:
            return txt::String(m / 2, relleno) + s + txt::String(m - m / 2, relleno);
        // An unknown alignment leaves the text unfilled, though it has already been cut to the
        // width.
        default:
            return s;
    }
}

// The host's onBeforePrint runs first, even without a query, because it may set the titles, size
// and orientation read below. It has a step of its own, so its failure is shown and the printing
// still goes on.
void ctrlLista::cmdImprimirLista_Click() {
    paso("cmdImprimirLista_Click", [&] {
        if (onBeforePrint) onBeforePrint();
    });
    if (!m_consulta.rsLista) return;
    paso("cmdImprimirLista_Click", [&] {
        ui::DoEvents();
        if (ui::MsgBox(strTextoLista(119 + m_propiedades.intBaseRecursos),
                       ui::vbYesNo + ui::vbQuestion, strTituloImpresion) == ui::vbNo)
            return;
        // The limit of -1 asks for all the records of the query, not just the page on screen.
        CollectionPtr filas = colLeerRegistros(*m_consulta.rsLista, -1);
        if (!filas) platform::raise(3021, "No se pudieron leer los registros de la lista.");
        // The application's title names the print job, so the listing's title, or else its
        // subtitle, takes its place while printing. The program's own title is kept here to be put
        // back afterwards.
        const std::string tituloPrograma = ui::appTitle();
        if (!booCadenaVacia(strTituloImpresion))
            ui::setAppTitle(strTituloImpresion);
        else if (!booCadenaVacia(strSubTituloImpresion))
            ui::setAppTitle(strSubTituloImpresion);
        {
            // The PDF file's name proposed is the list's title.
            NombreDocumentoPdf nombre("");
            ImprimirListView(strTituloImpresion, strSubTituloImpresion, strTituloModelo, *filas,
                             *m_consulta.Definicion, TipoImpresion == 0, intTamañoFuenteImpresion,
                             colTotalesImpresion);
        }
        ui::setAppTitle(tituloPrograma);
    });
}

void ctrlLista::ImprimirCadena(bool p_booNegrita, const std::string& p_strLinea,
                               double p_dblTamFuente) {
    ImprimirCadenaFuente(p_booNegrita, p_dblTamFuente);
    platform::silently([&] { platform::print::printer().Print(p_strLinea); });
}

// Selects the fixed-pitch font that the column layout depends on. The printer may not take the
// name it is given, so the name is read back, and "Courier" is chosen with the size and weight set
// again if it is not Courier New.
void ctrlLista::ImprimirCadenaFuente(bool p_booNegrita, double p_dblTamFuente) {
    auto& prn = platform::print::printer();
    platform::silently([&] { prn.setFontTransparent(true); });
    platform::silently([&] { prn.setFontName("Courier new"); });
    platform::silently([&] { prn.setFontSize(p_dblTamFuente); });
    platform::silently([&] { prn.setFontBold(p_booNegrita); });
    platform::silently([&] {
        if (txt::Left(txt::UCase(txt::Trim(prn.FontName())), 11) != "COURIER NEW") {
            prn.setFontSize(p_dblTamFuente);
            prn.setFontName("Courier");
            prn.setFontBold(p_booNegrita);
        }
    });
}

// Gives how many characters of this font fit across the page, or 0 if the width cannot be
// measured. The fraction is dropped: a page 11000 wide with an "M" of 108 holds 101. The printer
// is left with this font selected.
int32_t ctrlLista::lngCaracteresPorLinea(bool p_booNegrita, double p_dblTamFuente) {
    auto& prn = platform::print::printer();
    int32_t caracteres = 0;
    platform::silently([&] {
        ImprimirCadenaFuente(p_booNegrita, p_dblTamFuente);
        const double ancho = prn.TextWidth("M");
        if (ancho > 0) caracteres = static_cast<int32_t>(prn.ScaleWidth() / ancho);
    });
    return caracteres;
}

// Finds the size by measuring p_strLinea in bold, starting from the host's size. If 9 and 8.5 are
// too wide and 8 fits, the result is 8. The lower limit is tested before the width, so 5 is
// returned without being measured, and a starting size below 5 comes back unchanged.
double ctrlLista::dblTamanoQueCabe(const std::string& p_strLinea, int32_t p_lngTamFuente) {
    // Sizes are tried in half points, down to the smallest that is still legible.
    constexpr double kPaso = 0.5;
    constexpr double kMinimo = 5;
    auto& prn = platform::print::printer();
    double tamano = p_lngTamFuente;
    platform::silently([&] {
        auto cabe = [&](double t) {
            ImprimirCadenaFuente(true, t);
            return prn.TextWidth(p_strLinea) <= prn.ScaleWidth();
        };
        while (tamano - kPaso >= kMinimo && !cabe(tamano)) tamano -= kPaso;
    });
    return tamano;
}

void ctrlLista::ImprimirTitulo(const std::string& p_strTitulo, const std::string& p_strSubTitulo,
                               const std::string& p_strTituloModelo, bool p_booNegrita,
                               const std::string& p_strSeparador, double p_dblTamFuente) {
    paso("ImprimirTitulo", [&] {
        // The header's lines are right-aligned in the separator's width, or in the page's
        // where the separator is wider than the page: the date, time and model stay on it.
        int32_t l = txt::Len(p_strSeparador);
        // A result of 0 means the page could not be measured, and the separator's width then
        // stands.
        const int32_t cabe = lngCaracteresPorLinea(p_booNegrita, p_dblTamFuente);
        if (cabe > 0 && cabe < l) l = cabe;
        const platform::Date ahora = platform::now();
        const std::string fecha = platform::formatDate(ahora, "dd/mm/yyyy");
        const std::string hora = platform::formatDate(ahora, "hh:nn:ss");
        // The values share one right-aligned column, as wide as the date's 10 characters unless
        // the model needs more. Model "110" is thus filled with 7 spaces on its left, which lines
        // it up under the date and time.
        int32_t w = txt::Len(fecha);
        if (txt::Len(p_strTituloModelo) > w) w = txt::Len(txt::Trim(p_strTituloModelo));
        auto derecha = [&](const std::string& s) { return txt::PadLeft(s, w); };
        auto etiqueta = [&](int32_t id) {
            return txt::PadRight(strTextoLista(id + m_propiedades.intBaseRecursos), 6);
        };
        ImprimirCadena(p_booNegrita,
                       strAjustar(etiqueta(120) + ": " + derecha(fecha), kAjusteTexto, 1, l),
                       p_dblTamFuente);
        const std::string tiempo =
            strAjustar(etiqueta(121) + ": " + derecha(hora), kAjusteTexto, 1, l);
        // Title and time share one line. The time line is built at full width, and the title
        // replaces its first characters: a title of 20 after 10 spaces is followed by the time
        // line from character 31. Without room for the indent, the title starts at the edge.
        const std::string t = txt::UCase(txt::Trim(p_strTitulo));
        const int32_t lt = txt::Len(t);
        const std::string lineaTitulo = lt + 10 <= l
                                            ? txt::Space(10) + t + txt::Mid(tiempo, lt + 11)
                                            : t + txt::Mid(tiempo, lt + 1);
        ImprimirCadena(p_booNegrita, lineaTitulo, p_dblTamFuente);
        ImprimirCadena(
            p_booNegrita,
            strAjustar(etiqueta(122) + ": " + derecha(p_strTituloModelo), kAjusteTexto, 1, l),
            p_dblTamFuente);
        if (!booCadenaVacia(p_strSubTitulo)) {
            std::string s = strAjustar(txt::UCase(txt::Trim(p_strSubTitulo)), kAjusteTexto, 0, l);
            // The subtitle is indented like the title only if its text leaves room: with 100
            // characters available, one of 90 is indented and one of 91 is not.
            if (txt::Len(txt::Trim(s)) + 10 <= l) s = txt::Space(10) + s;
            ImprimirCadena(p_booNegrita, s, p_dblTamFuente);
        }
    });
}

// Prints in separate steps, so a failure in one record shows the box and the next record is still
// tried. Definition k describes field k + 1 of each record, so both collections must keep the same
// order.
void ctrlLista::ImprimirListView(const std::string& p_strTitulo, const std::string& p_strSubTitulo,
                                 const std::string& p_strTituloModelo, Collection& p_colFilas,
                                 Collection& p_colDefinicion, bool p_booApaisado,
                                 int32_t p_lngTamFuente, CollectionPtr p_colTotales) {
    platform::Operation op("Imprimir ListView");
    ui::HourglassCursor reloj;
    auto& prn = platform::print::printer();
    // Orientation comes before any measuring, since it changes the page width that the font size
    // is chosen for.
    op.step([&] {
        prn.setOrientation(p_booApaisado ? platform::print::vbPRORLandscape
                                         : platform::print::vbPRORPortrait);
    });
    std::vector<std::shared_ptr<clsControlLista>> defs;
    for (Variant& v : p_colDefinicion) defs.push_back(v.as<clsControlLista>());
    const size_t n = defs.size();
    std::vector<int32_t> ancho(n);
    std::vector<platform::Currency> total(n);
    for (size_t k = 0; k < n; ++k) ancho[k] = defs[k]->intMaxLong();

    // Positions count from 1. A position past the record's end and a Null both read as an empty
    // text.
    auto valor = [](Collection& fila, size_t posicion) -> std::string {
        const auto p = static_cast<int32_t>(posicion);
        if (p > fila.Count()) return {};
        const Variant& v = fila.Item(p);
        return v.isNull() ? std::string() : v.toString();
    };
    std::string marca;
    std::vector<CollectionPtr> registros;
    for (Variant& v : p_colFilas) {
        auto fila = v.toCollection();
        op.step([&] {
            // The host may adjust the record before it is measured, so the widths and totals
            // follow what it leaves there. The mark then goes in at position 1, which moves field
            // k, counted from 0, to position k + 2.
            if (onBeforeShow) onBeforeShow(*fila, marca);
            if (fila->Count() > 0)
                fila->AddBefore(marca, "", 1);
            else
                fila->Add(marca);
            for (size_t k = 0; k < n; ++k) {
                const std::string s = valor(*fila, k + 2);
                // Widths grow from the defined maximum by the stored text, before formatting:
                // "1234.5" counts 6, so a maximum of 8 stands, and "1.234,50" fills it.
                ancho[k] = std::max(ancho[k], txt::Len(s));
                if (!p_colTotales || booCadenaVacia(s)) continue;
                // Total fields are matched by source field, ignoring case and outer spaces, so " b
                // " totals field B. Values are rounded to two decimals before they are added.
                for (Variant& t : *p_colTotales)
                    if (txt::UCase(txt::Trim(t.toString())) ==
                        txt::UCase(txt::Trim(defs[k]->strOrigenDato())))
                        total[k] += platform::Currency::fromDouble(
                            platform::roundHalfAway(platform::Val(s), 2));
            }
        });
        registros.push_back(fila);
    }

    auto formatear = [&](size_t k, const std::string& s) {
        const int16_t tipo = intTipoColumna(*defs[k]);
        // Captions and empty values pass through here too; not being numeric, they come back as
        // they are.
        if (!platform::isNumericText(s)) return s;
        if (tipo == kImporte) return strFormatoNumero(platform::Val(s), "##,##0.00");
        if (tipo == kPorcentaje)
            return strFormatoNumero(platform::Val(s), strPatronPorcentaje(defs[k]->strTipoDato()));
        return s;
    };
    std::string cabecera;
    for (size_t k = 0; k < n; ++k) {
        // Columns of width 0 or less are not printed. The record and total lines repeat this test,
        // and all three must agree or the columns would shift.
        if (defs[k]->lngAncho() <= 0) continue;
        cabecera +=
            " " + strAjustar(formatear(k, defs[k]->strEtiqueta()), kAjusteTexto,
                             static_cast<int16_t>(lngAlinearColumna(defs[k]->strAlineacion())),
                             ancho[k]);
    }
    // A record line puts 6 characters before its columns: 4 for the number, the dot and the mark.
    // Ten extra therefore keep the separator longer than the caption, record and total lines, so
    // measuring it covers them.
    const std::string separador = std::string(static_cast<size_t>(txt::Len(cabecera) + 10), '-');
    // The lines are printed at the host's size, or at the largest smaller one at which the
    // widest of them, the separator, fits the page: no record line runs past its edge.
    const double tamano = dblTamanoQueCabe(separador, p_lngTamFuente);
    // The heading is printed once, so later pages start directly with records. An empty title
    // leaves out the date, time and model block as well.
    op.step([&] {
        ImprimirCadena(true, separador, tamano);
        if (!p_strTitulo.empty()) {
            ImprimirTitulo(p_strTitulo, p_strSubTitulo, p_strTituloModelo, true, separador, tamano);
            ImprimirCadena(true, "", tamano);
            ImprimirCadena(true, separador, tamano);
        }
        ImprimirCadena(true, "     " + cabecera, tamano);
        ImprimirCadena(true, separador, tamano);
        ImprimirCadena(true, "", tamano);
    });
    int32_t numero = 0;
    for (auto& fila : registros) {
        // Counted outside the step, so a record that fails still uses up its number.
        ++numero;
        op.step([&] {
            std::string linea = strAjustar(valor(*fila, 1), kAjusteTexto, 0, 1);
            for (size_t k = 0; k < n; ++k) {
                if (defs[k]->lngAncho() <= 0) continue;
                linea +=
                    " " +
                    strAjustar(formatear(k, valor(*fila, k + 2)), kAjusteTexto,
                               static_cast<int16_t>(lngAlinearColumna(defs[k]->strAlineacion())),
                               ancho[k]);
            }
            ImprimirCadena(false,
                           strAjustar(std::to_string(numero), kAjusteTexto, 1, 4) + "." + linea,
                           tamano);
        });
    }
    if (!registros.empty() && p_colTotales && p_colTotales->Count() > 0) {
        op.step([&] {
            std::string linea;
            for (size_t k = 0; k < n; ++k) {
                if (defs[k]->lngAncho() <= 0) continue;
                // A zero total prints as blank, which also covers the columns that were not asked
                // to be totalled.
                const std::string t = total[k] == platform::Currency()
                                          ? std::string()
                                          : strFormatoNumero(total[k].toDouble(), "##,##0.00");
                linea += " " + strAjustar(t, kAjusteTexto, 1, ancho[k]);
            }
            ImprimirCadena(true, "", tamano);
            ImprimirCadena(true, separador, tamano);
            ImprimirCadena(true, "     " + linea, tamano);
            ImprimirCadena(true, separador, tamano);
        });
    }
    // Closing the document is a step of its own, so it is reached even after a failed line.
    op.step([&] { prn.EndDoc(); });
}

}  // namespace desk
}  // namespace korva

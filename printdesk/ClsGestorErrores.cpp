// The errors file: error items, the description cut into record-sized pieces, and the
// "ERROR" records appended to the file.
#include "printdesk/ClsGestorErrores.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "ledger/ClsCampo.h"
#include "ledger/ClsFormato.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
// Inline, so code in korva names these members without writing printdesk.
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Operation;

namespace {
constexpr const char* kRegistro = "ERROR";
constexpr const char* kCampoTipo = "TIPO_ERROR";
constexpr const char* kCampoDescripcion = "DESCRIPCION_ERROR";
// Code and type of the second and later records of one error; they mark a record that continues
// the description of the one before.
constexpr const char* kCodigoSiguiente = "000";
constexpr const char* kTipoSiguiente = "-----";
constexpr const char* kTipoGrave = "GRV";
}  // namespace

// The errors file opened for appending; records are written in the ANSI code page, each
// ended by CR LF.
class ClsGestorErrores::Fichero {
public:
    explicit Fichero(const std::string& path) {
        // Checked before opening, so a blank path gets its own error instead of the general access
        // error below.
        if (text::Trim(path).empty()) platform::raise(platform::err::BadFileName);
        // Append mode keeps the records already there and makes the file when missing; binary mode
        // leaves the CR LF of each record as written on every platform.
        m_out.open(path, std::ios::binary | std::ios::app);
        if (!m_out) platform::raise(platform::err::PathFileAccessError);
    }
    void write(const std::string& line) {
        m_out << text::toAnsi(line) << "\r\n";
        // The stream buffers, so a failed write may show no earlier than the flush; testing the
        // stream before it could report a record that never reached the disk.
        m_out.flush();
        if (!m_out) platform::raise(platform::err::DeviceIOError);
    }

private:
    std::ofstream m_out;
};

ClsGestorErrores::ClsGestorErrores() {
    // A failure here leaves the pointer null and the object usable: motor() raises when the engine
    // is needed, and DescomponerDescripcion tests the pointer itself.
    platform::silently([&] { objProcesadorFicheros = std::make_unique<clsProcesadorFicheros>(); });
}

ClsGestorErrores::~ClsGestorErrores() = default;

clsProcesadorFicheros& ClsGestorErrores::motor() const {
    if (!objProcesadorFicheros) platform::raise(platform::err::ObjectVariableNotSet);
    return *objProcesadorFicheros;
}

bool ClsGestorErrores::booInicializar(platform::db::Database& p_Dtb,
                                      const std::string& p_strTablaFtoFicErrores) {
    Operation op("Formato De Errores");
    // With both at zero conBlancoInicial returns records unchanged, so positions from an earlier
    // table cannot be applied to a new one.
    m_lngInicioDescripcion = 0;
    m_lngAnchoDescripcion = 0;
    op.step([&] {
        if (!motor().booFormatos_Cargar(p_Dtb, p_strTablaFtoFicErrores)) {
            op.failSilently();
            return;
        }
        // Without its "ERROR" record, with the type as the seventh field and the description
        // as the ninth, no grave finding could reach the main program.
        const Collection& formatos = objProcesadorFicheros->colFormatos();
        // Without the record the names stay empty and the widths 0, so the check at the end fails
        // just as it does for a wrong layout.
        const platform::Variant* formato = formatos.Find(kRegistro);
        std::string tipo, descripcion;
        int32_t anchoTipo = 0, anchoDescripcion = 0;
        if (formato) {
            const Collection& campos = formato->as<ClsFormato>()->colCampos();
            int32_t n = 0;
            for (int32_t i = 1; i <= campos.Count(); ++i) {
                auto campo = std::dynamic_pointer_cast<ClsCampo>(campos.Item(i).toObject());
                // Items that are not fields are skipped without being counted, so the seventh and
                // ninth go by n and not by the index i.
                if (!campo) continue;
                ++n;
                if (n == 7) {
                    tipo = campo->strNombreCampo();
                    anchoTipo = campo->intLongCampo();
                } else if (n == 9) {
                    descripcion = campo->strNombreCampo();
                    anchoDescripcion = campo->intLongCampo();
                    // Kept for conBlancoInicial, which counts positions in the record from 1.
                    m_lngInicioDescripcion = campo->lngPosicionInicial(0);
                    m_lngAnchoDescripcion = anchoDescripcion;
                }
            }
        }
        // The type field must hold the five characters of "-----", or continuation records would
        // lose part of their mark; the names are compared without regard to case.
        if (!text::EqualsNoCase(tipo, kCampoTipo) || anchoTipo < text::Len(kTipoSiguiente) ||
            !text::EqualsNoCase(descripcion, kCampoDescripcion) || anchoDescripcion < 1) {
            op.fail("La tabla '" + p_strTablaFtoFicErrores +
                    "' no define el registro 'ERROR' con los campos 'TIPO_ERROR' y "
                    "'DESCRIPCION_ERROR' en las posiciones séptima y novena.");
        }
    });
    return op.ok();
}

// Opens the file, hands it to p_escribir and closes it on leaving the step, so each public call
// opens it once. If opening raises, p_escribir does not run. Both results are needed: p_escribir
// can return false without raising, and a raise leaves `written` false.
template <class F>
bool ClsGestorErrores::booGrabar(F&& p_escribir) {
    bool written = false;
    Operation op("Grabar Error");
    op.step([&] {
        Fichero fichero(strFicheroErrores);
        written = p_escribir(fichero);
    });
    return op.ok() && written;
}

bool ClsGestorErrores::booGrabarListaErrores(Collection& p_Errores) {
    return booGrabar([&](Fichero& fichero) {
        // Stops at the first error that cannot be written; the records before it are already
        // flushed and stay in the file. An empty list writes nothing and succeeds.
        for (int32_t i = 1; i <= p_Errores.Count(); ++i) {
            if (!booEscribirError(fichero, *p_Errores.Item(i).toCollection())) return false;
        }
        return true;
    });
}

bool ClsGestorErrores::booGrabarError(Collection& p_Errores) {
    return booGrabar([&](Fichero& fichero) { return booEscribirError(fichero, p_Errores); });
}

bool ClsGestorErrores::booGrabarErrorEjGrave(const std::string& p_strDescripcion,
                                             const std::string& p_strRef) {
    return booGrabar([&](Fichero& fichero) {
        Collection item;
        // The error is added as a collection inside `item`, so the one to write is its first
        // element. Declaration number 0 is used here.
        if (!booActualizarColeccionErrores(0, strCodigoErroresEjecucion, kTipoGrave,
                                           p_strDescripcion, p_strRef, item))
            return false;
        return booEscribirError(fichero, *item.Item(1).toCollection());
    });
}

bool ClsGestorErrores::booActualizarColeccionErrores(int16_t p_intNumeroDeclaracion,
                                                     const std::string& p_strCodigo,
                                                     const std::string& p_strTipo,
                                                     const std::string& p_strDescripcion,
                                                     const std::string& p_strReferencia,
                                                     Collection& p_colErrores) {
    Operation op("Actualizar Coleccion de Errores");
    op.step([&] {
        // A new collection for each error, under the same five keys that booEscribirError reads;
        // changing a key means changing it in both.
        auto item = Collection::make();
        item->Add(p_intNumeroDeclaracion, "CORRELATIVO");
        item->Add(p_strCodigo, "CODIGO");
        item->Add(p_strTipo, "TIPO");
        item->Add(p_strDescripcion, "DESCRIPCION");
        item->Add(p_strReferencia, "REFERENCIA");
        p_colErrores.Add(item);
    });
    return op.ok();
}

// Writes the description field of a finished record again when its piece begins with a blank, as a
// piece cut at a word break does, so that the blank stays in the record. Other pieces, unknown
// positions and a record too short to hold the whole field give the record back as it was.
std::string ClsGestorErrores::conBlancoInicial(const std::string& p_strRegistro,
                                               const std::string& p_strPieza) const {
    if (p_strPieza.empty() || p_strPieza[0] != ' ' || m_lngInicioDescripcion < 1 ||
        m_lngAnchoDescripcion < 1 ||
        text::Len(p_strRegistro) < m_lngInicioDescripcion + m_lngAnchoDescripcion - 1)
        return p_strRegistro;
    // The engine's own cleaning of a text value: tabs and line breaks removed.
    std::string limpia;
    for (char c : p_strPieza) {
        if (c != '\t' && c != '\r' && c != '\n') limpia += c;
    }
    // Cut and then padded to the exact width, so the fields after it keep their columns. With
    // start 5 and width 3, characters 1 to 4 are kept, 5 to 7 replaced, and the rest taken from 8.
    const std::string campo =
        text::PadRight(text::Left(limpia, m_lngAnchoDescripcion), m_lngAnchoDescripcion);
    return text::Left(p_strRegistro, m_lngInicioDescripcion - 1) + campo +
           text::Mid(p_strRegistro, m_lngInicioDescripcion + m_lngAnchoDescripcion);
}

bool ClsGestorErrores::booEscribirError(Fichero& p_fichero, Collection& p_colError) {
    Operation op("Escribir Fichero Errores");
    platform::Variant correlativo;
    std::string codigo, tipo, descripcion, referencia;
    op.step([&] { correlativo = p_colError.Item("CORRELATIVO"); });
    op.step([&] { codigo = p_colError.Item("CODIGO").toString(); });
    op.step([&] { tipo = p_colError.Item("TIPO").toString(); });
    op.step([&] { descripcion = p_colError.Item("DESCRIPCION").toString(); });
    op.step([&] { referencia = p_colError.Item("REFERENCIA").toString(); });
    // All five values must be there before anything is written, so an incomplete error leaves no
    // partial record.
    if (!op.ok()) return false;

    Collection piezas;
    // One record is written per piece; an empty description gives no pieces and so no record, and
    // the result is still true.
    DescomponerDescripcion(descripcion, piezas);
    op.step([&] {
        for (int32_t i = 1; i <= piezas.Count(); ++i) {
            // Nine values in the order of the record's fields, the even ones empty. Type and
            // description must stay seventh and ninth, the places booInicializar checks.
            Collection valores;
            valores.Add(correlativo);
            valores.Add(std::string());
            valores.Add(referencia);
            valores.Add(std::string());
            valores.Add(codigo);
            valores.Add(std::string());
            valores.Add(tipo);
            valores.Add(std::string());
            valores.Add(piezas.Item(i));
            const std::string registro = motor().strCOL_FTO(kRegistro, valores);
            // An empty record would read back as no finding at all.
            if (registro.empty())
                platform::raise(platform::err::InvalidProcedureCall,
                                "No se pudo generar el registro de error.");
            if (!booEscribirLinea(p_fichero,
                                  conBlancoInicial(registro, piezas.Item(i).toString()))) {
                op.failSilently();
                return;
            }
            // From the second record on, only the number and the reference repeat. A "GRV" error
            // in three pieces gives types "GRV", "-----", "-----", the last two with code "000".
            codigo = kCodigoSiguiente;
            tipo = kTipoSiguiente;
        }
    });
    return op.ok();
}

// Cuts the description into pieces no wider than its field, at blanks where it can. Nothing is
// trimmed or dropped: the pieces joined give the description again. With width 10, "importe total
// erroneo" becomes "importe", " total" and " erroneo".
void ClsGestorErrores::DescomponerDescripcion(const std::string& p_strDescripcion,
                                              Collection& p_colPiezas) {
    Operation op("Descomponer Descripción");
    op.step([&] {
        p_colPiezas.Clear();
        const int32_t ancho = objProcesadorFicheros ? objProcesadorFicheros->lngLongitudCampo(
                                                          kRegistro, "", kCampoDescripcion)
                                                    : 0;
        // Split into characters, not bytes, so widths count letters and an accented one is not cut
        // in two.
        std::vector<std::string> resto = text::Chars(p_strDescripcion);
        size_t inicio = 0;
        while (inicio < resto.size()) {
            const size_t quedan = resto.size() - inicio;
            size_t largo;
            if (quedan <= static_cast<size_t>(std::max(ancho, 0))) {
                largo = quedan;
            } else {
                // The piece ends before the last blank within the first W + 1 characters;
                // a blank in first place closes an empty word and does not count.
                const size_t explorar = std::min(quedan, static_cast<size_t>(ancho) + 1);
                // `pieza` is the length up to the last blank seen and `palabra` that of the word
                // being read. Looking one character past the width lets a word that fills it
                // exactly stand whole: with width 5, "total erroneo" gives "total".
                size_t pieza = 0, palabra = 0;
                for (size_t k = 0; k < explorar; ++k) {
                    if (resto[inicio + k] == " ") {
                        pieza += palabra;
                        palabra = 0;
                    }
                    // The blank is counted into the word it opens, which is why it starts the next
                    // piece instead of ending this one.
                    ++palabra;
                }
                // With no usable blank the word is cut at the width: with width 5, "abcdefgh"
                // gives "abcde" and "fgh". The minimum of 1 keeps the loop advancing when the
                // width is 0.
                largo = pieza > 0 ? pieza : std::max<size_t>(static_cast<size_t>(ancho), 1);
            }
            std::string trozo;
            for (size_t k = 0; k < largo; ++k) trozo += resto[inicio + k];
            p_colPiezas.Add(trozo);
            inicio += largo;
        }
    });
}

bool ClsGestorErrores::booEscribirLinea(Fichero& p_fichero, const std::string& p_strLinea) {
    Operation op("Escritura De Fichero Errores");
    // The error raised by a failed write is handled in this operation and becomes the false that
    // makes booEscribirError stop.
    op.step([&] { p_fichero.write(p_strLinea); });
    return op.ok();
}

}  // namespace printdesk
}  // namespace korva

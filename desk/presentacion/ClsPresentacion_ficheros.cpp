// ClsPresentacion: the exchange files of a run — the data file of the returns, the parameter
// file, the test of the errors file — the recording of printed and filed returns, and the
// move of the exchange files to the kept copies.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "catalog/clsgestorObjetos.h"
#include "common/FCC_BAS.h"
#include "desk/B_Utilidades_Comun.h"
#include "desk/KVX_FINI.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/presentacion/ClsPresentacion.h"
#include "desk/presentacion/valores_objeto.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/db/database.h"
#include "platform/fs/data_folder.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/FuncionesBasicas.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace desk {

namespace text = platform::text;
using platform::Collection;
using platform::Currency;
using platform::Operation;
using platform::Variant;

namespace {

// `p_strValor` padded on the left with zeros to `p_intAncho`; a longer value stays whole.
std::string ceros(const std::string& p_strValor, int32_t p_intAncho) {
    // With "12" and a width of 4, n is 2 and two zeros go in front: "0012". The comparison comes
    // first because a longer value would make p_intAncho - n negative, a huge length for the
    // string constructor.
    const int32_t n = text::Len(p_strValor);
    return n >= p_intAncho ? p_strValor : std::string(p_intAncho - n, '0') + p_strValor;
}

std::string dosCifras(int32_t n) { return platform::zeroPad(n, 2); }

}  // namespace

// --- the data file ---

bool ClsPresentacion::booDatosBancarios(Collection& p_colPresentacion) {
    // ENTIDAD alone decides: a return with just SUCURSAL or CUENTA filled in counts as one without
    // bank data.
    bool r = false;
    Operation op("Datos Bancarios");
    op.step([&] {
        auto declarante = p_colPresentacion.Item("DECLARANTE").toCollection();
        r = !globals().objGestorObjetos->booVacio("DECLARANTE", "ENTIDAD", *declarante);
    });
    return op.ok() && r;
}

// Gathers the values of the three objects into p_colMAC, from which booCrearFichero then has its R
// records built. A refusal by one object lowers r for good while the loop goes on to the objects
// left.
bool ClsPresentacion::booCargarMAC(Collection& p_colPresentacion, Collection& p_colMAC) {
    bool r = true;
    Operation op("Cargar MAC");
    for (const char* objeto : {"DEC110", "DECLARANTE", "OTROS"}) {
        op.step([&] {
            auto valores = p_colPresentacion.Item(objeto).toCollection();
            if (!globals().objGestorObjetos->booObtenerMAC_FIC(*valores, objeto, p_colMAC, false))
                r = false;
        });
    }
    return op.ok() && r;
}

// Walks the properties in the order of the catalog's list and turns those with a box number and
// one of three types into a record. They are added behind the R records that the caller has
// already put in p_colRegistros.
bool ClsPresentacion::booRecuperarPartidas(const std::string& p_strObjeto,
                                           Collection& p_colPresentacion,
                                           Collection& p_colRegistros) {
    Operation op("Recuperar partidas");
    bool r = true;
    op.step([&] {
        auto& go = *globals().objGestorObjetos;
        auto& motor = *globals().objProcesadorFicheros;
        auto objeto = p_colPresentacion.Item(p_strObjeto).toCollection();
        Collection propiedades;
        go.ObtenerListaPropiedades(p_strObjeto, propiedades);
        for (int32_t i = 1; i <= propiedades.Count(); ++i) {
            const std::string propiedad = propiedades.Item(i).toString();
            const int32_t partida = go.lngPartida(p_strObjeto, propiedad);
            if (partida <= 0) continue;
            const std::string tipo = go.strTipoDato(p_strObjeto, propiedad);
            Collection valores;
            std::string tipoRegistro;
            if (tipo == "IMPORTE") {
                const Currency importe =
                    presentacion::valorObjeto(p_strObjeto, propiedad, *objeto).toCurrency();
                // An amount of 0 leaves no record; percentages follow the same rule, whole numbers
                // do not.
                if (importe == Currency()) continue;
                // Sign and size are stored apart: -12.5 becomes -1250, gives "-" while still
                // negative, and is then stored as 1250. Negating before the sign is taken would
                // turn it into "+".
                Currency centimos = importe * 100;
                const std::string signo = centimos < Currency() ? "-" : "+";
                if (centimos < Currency()) centimos = -centimos;
                tipoRegistro = "P00IM";
                valores.Add(Variant(tipoRegistro));
                valores.Add(Variant(partida));
                valores.Add(Variant(signo));
                valores.Add(Variant(centimos));
            } else if (tipo == "ENTERO") {
                const int32_t valor =
                    presentacion::valorObjeto(p_strObjeto, propiedad, *objeto).toLong();
                tipoRegistro = "P00N0";
                valores.Add(Variant(tipoRegistro));
                valores.Add(Variant(partida));
                // The test is for more than 0, so a 0 goes out with "-", and unlike the amounts it
                // does get a record.
                valores.Add(Variant(std::string(valor > 0 ? "+" : "-")));
                valores.Add(Variant(valor));
            } else if (tipo == "PORCENTAJE") {
                const Currency porcentaje =
                    presentacion::valorObjeto(p_strObjeto, propiedad, *objeto).toCurrency();
                if (porcentaje == Currency()) continue;
                // The cuts below count on a text ending in one separator and two decimals: "12.50"
                // has n = 5, so Left keeps 5 - 3 = 2 characters, "12", and Right "50". A point of
                // its own replaces the separator.
                const std::string texto = FCC::strCurrencyMEM_FIC(porcentaje, 2);
                const int32_t n = text::Len(texto);
                tipoRegistro = "P00P2";
                valores.Add(Variant(tipoRegistro));
                valores.Add(Variant(partida));
                valores.Add(Variant(text::Left(texto, n - 3)));
                valores.Add(Variant(std::string(".")));
                valores.Add(Variant(text::Right(texto, 2)));
            } else {
                continue;
            }
            const std::string registro = motor.strCOL_FTO(tipoRegistro, valores);
            if (registro.empty()) {
                r = false;  // the engine has shown why
                continue;
            }
            p_colRegistros.Add(Variant(registro));
        }
    });
    return op.ok() && r;
}

// Appends to the file, so several returns can gather in it call after call. The collection is
// emptied on the way: a record is removed once the stream has taken it, and a successful call uses
// up the caller's records.
bool ClsPresentacion::booGuardarRegistros(Collection& p_colRegistros,
                                          const std::string& p_strFichero) {
    Operation op("Guardar Registros");
    op.step([&] {
        std::ofstream f(p_strFichero, std::ios::binary | std::ios::app);
        if (!f)
            throw platform::RuntimeError(75,
                                         "No se puede abrir el fichero '" + p_strFichero + "'.");
        while (p_colRegistros.Count() > 0) {
            f << text::toAnsi(p_colRegistros.Item(1).toString()) << "\r\n";
            if (!f)
                throw platform::RuntimeError(
                    61, "No se puede escribir en el fichero '" + p_strFichero + "'.");
            p_colRegistros.Remove(1);
        }
        // Written bytes may still wait in the stream's buffer, so a full disk can show up as late
        // as this close; hence the second test.
        f.close();
        if (!f)
            throw platform::RuntimeError(
                61, "No se puede escribir en el fichero '" + p_strFichero + "'.");
    });
    return op.ok();
}

// The file is touched last: the footer goes into OTROS, booCargarMAC reads the objects, the R
// records and boxes are built in memory, and booGuardarRegistros runs if all of that succeeded.
// The caller's OTROS keeps the new PIE_PAG even when a later stage fails.
bool ClsPresentacion::booCrearFichero(Collection& p_colPresentacion,
                                      const std::string& p_strFichero) {
    Operation op("Crear Fichero");
    bool fallo = false;
    Collection registros;
    Collection mac;
    const bool banco = booDatosBancarios(p_colPresentacion);
    op.step([&] {
        auto& go = *globals().objGestorObjetos;
        auto declarante = p_colPresentacion.Item("DECLARANTE").toCollection();
        auto otros = p_colPresentacion.Item("OTROS").toCollection();
        std::string pie;
        if (banco) {
            auto v = [&](const char* p) {
                return presentacion::valorObjeto("DECLARANTE", p, *declarante).toString();
            };
            // With 12, 34, 5 and 678 the account reads 0012-0034-05-0000000678. The zeros go into
            // this text and not back into DECLARANTE, so R03 still shows ENTIDAD as 12.
            pie = QM480_MAIN::ObtenerMensaje("IMP", 1, strIdioma).toString() + " " +
                  ceros(v("ENTIDAD"), 4) + "-" + ceros(v("SUCURSAL"), 4) + "-" + ceros(v("DC"), 2) +
                  "-" + ceros(v("CUENTA"), 10);
        }
        // Assigned without bank data too, so an empty footer replaces an earlier one. It must come
        // before booCargarMAC, which reads OTROS for the R records.
        go.AsignarValor("OTROS", "PIE_PAG", Variant(pie), *otros);
    });
    if (!op.ok()) fallo = true;
    // A return goes to the file whole or not at all: the print program takes every "R01" as
    // the start of a complete return.
    if (!fallo && booCargarMAC(p_colPresentacion, mac)) {
        op.step([&] {
            auto& motor = *globals().objProcesadorFicheros;
            for (const char* tipo : {"R01", "R02", "R03", "R04", "R05", "R06"}) {
                // tipo is a pointer to characters; making it a string compares the text and not
                // the addresses.
                if (std::string(tipo) == "R03" && !banco) continue;
                const std::string registro = motor.strGenerarRegistro(tipo, mac);
                if (registro.empty()) {
                    fallo = true;  // the engine has shown why
                    return;
                }
                registros.Add(Variant(registro));
            }
        });
    } else {
        fallo = true;
    }
    if (!fallo && !booRecuperarPartidas("DEC110", p_colPresentacion, registros)) fallo = true;
    // An error thrown while the R records were built leaves fallo at false; asking op again here
    // keeps an incomplete set from being written.
    if (!fallo && !op.ok()) fallo = true;
    if (!fallo && !booGuardarRegistros(registros, p_strFichero)) fallo = true;
    return !fallo && op.ok();
}

// --- the parameter file ---

void ClsPresentacion::EscribirFicheroParametros(const std::string& p_strFichero,
                                                const ParametrosEjecucion& p) {
    // The keys reach the file in the order of this table. IDIOMA comes from the member strIdioma
    // and not from p, so the language has to be set before the call.
    const std::pair<const char*, std::string> claves[] = {
        {"FICHERODATOS", p.strFicheroDatos},
        {"FICHEROERRORES", p.strFicheroErrores},
        {"FICHEROINTERNET", p.strFicheroInternet},
        {"COPIASINTERESADO", std::to_string(p.lngCopiasInteresado)},
        {"COPIASADMINISTRACION", std::to_string(p.lngCopiasAdministracion)},
        {"IMPRESORA", p.strImpresora},
        {"KVO", "S"},
        {"IDIOMA", strIdioma},
        {"PREVISUALIZAR", p.strPrevisualizar},
    };
    // Each key is written on its own, so one that fails does not hold back the rest; the caller is
    // not told of it.
    for (const auto& [clave, valor] : claves)
        platform::silently([&] {
            B_Utilidades_Comun::EscribirClaveINI(p_strFichero, "Parametros", clave, valor);
        });
    platform::silently([&] { KVX_FINI::GrabarMarcaOrigenPrograma(p_strFichero); });
}

// --- the errors file ---

bool ClsPresentacion::booHayErrorGrave(const std::string& p_strFichero, bool* p_booLeido) {
    // The answer is true whenever the outcome is unknown: layouts not loaded, file missing or
    // unreadable, no record in it. p_booLeido, which may be null, tells these cases from a real
    // GRV record, as it is raised only once records were read.
    if (p_booLeido) *p_booLeido = false;
    auto motor = std::make_unique<clsProcesadorFicheros>();
    bool cargado = false;
    platform::silently([&] {
        cargado = motor->booFormatos_Cargar(*globals().objBDLectura->Dtb, "MI_FORMATO_LOG");
    });
    if (!cargado) return true;
    bool grave = false;
    bool registros = false;
    Operation op(" Hay Error Grave");
    op.step([&] {
        std::ifstream f(p_strFichero, std::ios::binary);
        if (!f)
            throw platform::RuntimeError(
                53, "No se encuentra el fichero de errores '" + p_strFichero + "'.");
        std::string linea;
        while (std::getline(f, linea)) {
            if (!linea.empty() && linea.back() == '\r') linea.pop_back();
            linea = text::fromAnsi(linea);
            if (text::Trim(linea).empty()) continue;
            // Raised before the type is looked at: a file with nothing but notices still proves a
            // run, while blank lines do not.
            registros = true;
            if (text::Trim(motor->strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0)) == "GRV") {
                grave = true;
                break;
            }
        }
        // A normal end sets eof and fail but not bad, so bad singles out a read error.
        if (f.bad())
            throw platform::RuntimeError(
                62, "No se puede leer el fichero de errores '" + p_strFichero + "'.");
    });
    if (!op.ok()) return true;
    // A print program that ended its run always leaves at least one record; an untouched
    // file tells that it never got there.
    if (!registros) return true;
    if (p_booLeido) *p_booLeido = true;
    return grave;
}

// Gives the CORRELATIVO of the first MEN record with the code kDetenidaEnCola. 0 is a real answer,
// a queue stopped before the first return, so -1 stands for no such record, no file or no layouts,
// without a box.
int32_t ClsPresentacion::lngDeclaracionesEnCola(const std::string& p_strFichero) {
    int32_t r = -1;
    platform::silently([&] {
        clsProcesadorFicheros motor;
        if (!motor.booFormatos_Cargar(*globals().objBDLectura->Dtb, "MI_FORMATO_LOG")) return;
        std::ifstream f(p_strFichero, std::ios::binary);
        for (std::string linea; r < 0 && std::getline(f, linea);) {
            if (!linea.empty() && linea.back() == '\r') linea.pop_back();
            linea = text::fromAnsi(linea);
            if (text::Trim(motor.strFTO_ExtraerCampo(linea, "CODIGO", "", 0)) !=
                    printdesk::Principal::kDetenidaEnCola ||
                text::Trim(motor.strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0)) != "MEN")
                continue;
            const std::string numero =
                text::Trim(motor.strFTO_ExtraerCampo(linea, "CORRELATIVO", "", 0));
            // Digits alone are accepted: "2" gives 2 and ends the loop, while an empty or
            // otherwise written number lets the search go on.
            if (!numero.empty() && numero.find_first_not_of("0123456789") == std::string::npos)
                r = platform::toLong(platform::Val(numero));
        }
    });
    return r;
}

// --- recording ---

bool ClsPresentacion::booActualizarTabla(Collection& p_colDatos, const std::string& p_strDestino) {
    // Stamps the row that the four key values name. It opens no transaction of its own;
    // booRegistrarDeclaraciones puts one round its calls.
    Operation op("Actualizar Tabla");
    bool r = false;
    op.step([&] {
        const std::string nif = p_colDatos.Item("NIF").toString();
        const std::string periodo = p_colDatos.Item("PERIODO").toString();
        const int32_t ejercicio =
            platform::toLong(platform::Val(p_colDatos.Item("EJERCICIO").toString()));
        const int32_t contador =
            platform::toLong(platform::Val(p_colDatos.Item("CONTADOR").toString()));
        // A return printed from its window before it was ever saved has no counter yet
        // (counters start at 1) and no row: there is nothing to record.
        if (contador == 0) {
            r = true;
            return;
        }
        // The clock is read once, so date and time belong to the same moment even at midnight.
        const platform::Date ahora = platform::now();
        const std::string fecha = dosCifras(ahora.day()) + "/" + dosCifras(ahora.month()) + "/" +
                                  platform::zeroPad(ahora.year(), 4);
        const std::string hora = dosCifras(ahora.hour()) + ":" + dosCifras(ahora.minute()) + ":" +
                                 dosCifras(ahora.second());
        const int64_t filas = globals().objBDEscritura->Dtb->Execute(
            "UPDATE DECLARACION110 SET FECHA = ?, HORA = ?, DESTINO = ? "
            "WHERE NIF = ? AND PERIODO = ? AND EJERCICIO = ? AND CONTADOR = ?",
            {fecha, hora, p_strDestino, nif, periodo, ejercicio, contador});
        // An UPDATE that matches no row is no error to the database, so the count is the proof
        // that the return was there. The throw makes booRegistrarDeclaraciones roll back.
        if (filas != 1)
            throw platform::RuntimeError(3167, "No se encuentra la declaración " + nif + " " +
                                                   std::to_string(ejercicio) + " " + periodo +
                                                   " (" + std::to_string(contador) + ").");
        r = true;
    });
    return op.ok() && r;
}

// Records the returns together or not at all, stopping at the first that fails. An empty
// collection gives true.
bool ClsPresentacion::booRegistrarDeclaraciones(Collection& p_colClaves,
                                                const std::string& p_strDestino) {
    auto& dtb = *globals().objBDEscritura->Dtb;
    bool r = true;
    Operation op("Actualizar Tabla");
    op.step([&] { dtb.BeginTrans(); });
    if (!op.ok()) return false;
    for (int32_t i = 1; i <= p_colClaves.Count() && r; ++i) {
        auto clave = p_colClaves.Item(i).toCollection();
        if (!booActualizarTabla(*clave, p_strDestino)) r = false;
    }
    if (r) {
        op.step([&] { dtb.CommitTrans(); });
        if (op.ok()) return true;
    }
    // Reached after a failed return or commit. That failure has been shown by its own step, so the
    // rollback adds no second box.
    platform::silently([&] { dtb.Rollback(); });
    return false;
}

// --- kept copies ---

bool ClsPresentacion::MoverFichero(const std::string& p_strOrigen,
                                   const std::string& p_strDestino) {
    namespace fs = std::filesystem;
    // The std::filesystem calls report through ec instead of throwing. A result of false means
    // that the earlier copy at the destination was not replaced.
    std::error_code ec;
    if (!fs::is_regular_file(p_strOrigen, ec)) return false;
    // In a data folder the copy takes the folder's bits and group (a shared folder's, for its
    // group) before it takes its name; elsewhere it is its owner's only.
    const bool enDatos = platform::fs::inDataFolder(p_strDestino);
    // The file changed may still lie at the source or under the temporary name; p_strDestino tells
    // fitForPlace which place it is meant for.
    auto proteger = [&](const std::string& p_strFichero) {
        if (!enDatos) return ::chmod(p_strFichero.c_str(), S_IRUSR | S_IWUSR) == 0;
        return platform::silently([&] { platform::fs::fitForPlace(p_strFichero, p_strDestino); });
    };
    if (enDatos && !proteger(p_strOrigen)) return false;
    fs::rename(p_strOrigen, p_strDestino, ec);
    if (!ec) {
        if (!enDatos) proteger(p_strDestino);
        return true;
    }
    // Another file system: a copy beside the destination, compared with the source, then put
    // in the destination's place; the source goes last.
    const std::string temporal = p_strDestino + ".nuevo";
    fs::remove(temporal, ec);
    bool copiado = false;
    {
        std::ifstream in(p_strOrigen, std::ios::binary);
        std::ofstream out(temporal, std::ios::binary | std::ios::trunc);
        // The temporary file gets its rights while still empty, so its contents do not lie there
        // even briefly under wider ones.
        if (in && out && proteger(temporal)) {
            out << in.rdbuf();
            out.close();
            copiado = static_cast<bool>(out);
        }
    }
    if (copiado) {
        // Both files are read again from the start and compared byte for byte, as the source is
        // about to be removed.
        std::ifstream a(p_strOrigen, std::ios::binary), b(temporal, std::ios::binary);
        const std::string sa((std::istreambuf_iterator<char>(a)), {});
        const std::string sb((std::istreambuf_iterator<char>(b)), {});
        // A source that did not open has neither good nor eof set; it would read as empty text, so
        // it counts as a failed copy.
        copiado = a.good() || a.eof() ? sa == sb : false;
    }
    if (copiado) {
        // Both names lie in the same folder, so this rename stays within one file system and
        // replaces the old copy in one step.
        fs::rename(temporal, p_strDestino, ec);
        copiado = !ec;
    }
    if (!copiado) {
        fs::remove(temporal, ec);
        return false;
    }
    // The copy is already in place, so a source that cannot be removed does not change the answer.
    fs::remove(p_strOrigen, ec);
    return true;
}

std::string ClsPresentacion::strCarpetaCopias() {
    const std::string& carpeta = globals().strCarpetaTrabajo;
    return carpeta.empty() ? platform::fs::programFolder() : carpeta;
}

std::string ClsPresentacion::strProgramaImpresion() {
    return platform::fs::programFolder() + "/MODIMP/Korvimdesk";
}

}  // namespace desk
}  // namespace korva

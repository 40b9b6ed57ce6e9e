// The document container file: layouts, writing the record form, reading both forms.
#include "render/documents/clsFicIMP.h"

#include <cstdio>
#include <filesystem>

#include "common/KVX_BAS.h"
#include "common/KVX_FIC.h"
#include "integrity/clsKvoMD5.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/database.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/clsFTP.h"
#include "render/documents/B_DOCKVO.h"
#include "render/documents/KVX_FOR_FIC.h"
#include "render/documents/clsConversorFormatos.h"
#include "render/documents/clsGesDocKVO.h"
#include "render/documents/documentos_comun.h"

namespace korva {
// Writes and reads the document container: text header lines, then the raw bytes they announce,
// then an integrity mark. booCargarFormato must come first, because the record layouts it reads
// from the database drive both directions. Writing produces the form with backgrounds and print
// records. Reading checks the mark, takes the form from the DEF record and either cuts the
// backgrounds and print records out by byte position, or extracts XML data and converts it with
// definition files fetched over FTP. Both paths leave their result in colRegsRIM and the
// document's variables in colVariables.
inline namespace render {

namespace text = platform::text;
using B_FUN_IMAGEN::AgregarLogError;
using B_FUN_IMAGEN::AgregarLogInformacion;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

namespace {

// Bytes that both loaders require after the declared content, for the mark at the end of the file.
constexpr int64_t kLongitudMarca = 35;

// The largest count or length a header may give: every whole number up to it is held
// exactly, and a few of them added up stay far inside 64 bits.
constexpr double kMayorCantidad = 9007199254740992.0;  // 2^53

// A count or length read from a header: its decimal number, halves to even; Overflow for a
// number outside the range of a count (an exponent can make a narrow field say 3e+56, or
// more than a number can hold).
int64_t wholeOf(const std::string& value) {
    // With halves to even, 2.5 gives 2 and 3.5 gives 4. The range test is written in the negative
    // so that a NaN, for which both comparisons are false, is refused too; it has to precede the
    // cast, which is undefined for values that do not fit. Negative numbers within the range pass,
    // so callers that need a count test for them.
    const double whole = platform::roundHalfEven(platform::Val(value));
    if (!(whole >= -kMayorCantidad && whole <= kMayorCantidad))
        platform::raise(platform::err::Overflow);
    return static_cast<int64_t>(whole);
}

// Gives -1 instead of throwing when the size cannot be read. Zero is a real size, so callers have
// to test for a negative value.
int64_t sizeOf(const std::string& path) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(n);
}

std::string valueOf(Collection& c, const char* key) { return c.Item(key).toString(); }

}  // namespace

// The open container: lines up to their CR LF (LF alone accepted), the byte position of the
// next byte counted from 1, and the file's size, which bounds every count and length read.
struct clsFicIMP::Reader {
    // Owned by this object and closed by its destructor, also when an exception leaves the loader.
    // That is why the reader is handed on by reference.
    std::FILE* file = nullptr;
    int64_t position = 1;
    int64_t size = 0;

    explicit Reader(const std::string& path) {
        file = std::fopen(path.c_str(), "rb");
        if (!file)
            platform::raise(platform::err::FileNotFound, "No se puede abrir '" + path + "'.");
        size = sizeOf(path);
    }
    ~Reader() { close(); }
    bool isOpen() const { return file != nullptr; }
    // May be called more than once. After it atEnd() is true and readLine() raises, but position
    // and size keep their values, which the loaders still need.
    void close() {
        if (file) std::fclose(file);
        file = nullptr;
    }
    bool atEnd() const { return !file || position > size; }
    // position advances by raw bytes, including the CR and LF that are not returned, so after the
    // last header line it is exactly where the binary part begins. Reading "AB" CR LF from
    // position 1 returns "AB" and leaves position at 5. Counting the converted text instead would
    // lose the line ends. A last line without a line end is returned as it is.
    std::string readLine() {
        if (!file) platform::raise(platform::err::BadFileName);
        std::string line;
        int c;
        while ((c = std::fgetc(file)) != EOF) {
            ++position;
            if (c == '\n') break;
            line += static_cast<char>(c);
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return text::fromAnsi(line);
    }
};

clsFicIMP::~clsFicIMP() { Class_Terminate(); }

// Builds the layouts of all record types from one table with a row per field. A false result can
// leave colFormato partly filled, so the caller has to stop there and not go on to read or write
// with it.
bool clsFicIMP::booCargarFormato(platform::db::Database& p_Dtb, CollectionPtr& p_colInforme,
                                 const std::string& p_strTabla) {
    const char* src = "booCargarFormato";
    bool ok = true;
    try {
        colFormato = KVX_FOR_FIC::colNuevoFormato("KVO");
        if (!colFormato) return false;
        // The table name comes from the caller's code, never from a file; it is still quoted.
        CollectionPtr filas = KVX_BAS::colConsultaDAO(
            p_Dtb,
            "SELECT * FROM [" + text::Replace(p_strTabla, "]", "]]") + "] ORDER BY REGISTRO,ORDEN");
        if (!filas) return false;
        CollectionPtr registro;
        std::string anterior;
        bool primero = true;
        for (Variant& f : *filas) {
            Collection& fila = *f.toCollection();
            const std::string nombre = valueOf(fila, "REGISTRO");
            // The query sorts by REGISTRO, so a change of name means that the previous record is
            // complete. Without that order the fields of one record could be split over several.
            // The flag primero opens a record for the first row even if its name is empty, which
            // would otherwise equal the initial value of anterior.
            if (primero || nombre != anterior) {
                primero = false;
                anterior = nombre;
                registro = KVX_FOR_FIC::colNuevoRegistro(nombre);
                // The record joins the layout while still empty; the fields of this and the
                // following rows are then added to it through registro.
                if (!registro || !KVX_FOR_FIC::booAgregarRegistro(*colFormato, registro)) {
                    ok = false;
                    break;
                }
            }
            const int32_t ancho = static_cast<int32_t>(wholeOf(valueOf(fila, "LONGITUD")));
            const bool define = text::UCase(text::Trim(valueOf(fila, "DEFINE_REG"))) == "S";
            if (!KVX_FOR_FIC::colNuevoCampo(valueOf(fila, "CAMPO"), valueOf(fila, "TIPO"), ancho,
                                            valueOf(fila, "VAL_DEFECTO"), define, registro)) {
                ok = false;
                break;
            }
        }
        // Run once, after the last field, because it works on the layout as a whole; it is skipped
        // when a record or field could not be added.
        if (ok) KVX_FOR_FIC::ObtenerValoresCalculados(*colFormato);
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), src, p_colInforme, false);
        ok = false;
    }
    return ok;
}

// Writes the lines DEF, CF1, one CAW per background and one VR: per variable, then the bytes of
// the backgrounds, the print records and the mark. booCargarFichero_Formato1 depends on this exact
// order. p_lngNumRIM has to equal the number of non-blank lines in p_strRIM, because the loader
// counts them and refuses a difference. A failure can leave an incomplete result file behind.
bool clsFicIMP::booGenerarFichero(const std::string& p_strRIM, int32_t p_lngNumRIM,
                                  Collection& p_colWMF, const CollectionPtr& p_colVariablesInternet,
                                  std::string& p_strFichero, CollectionPtr& p_colInforme) {
    const char* src = "booGenerarFichero";
    bool ok = true;
    std::FILE* out = nullptr;
    try {
        if (!colFormato) platform::raise(platform::err::ObjectVariableNotSet);
        AgregarLogInformacion("Generación de fichero", src, p_colInforme);
        if (!KVX_FIC::booExisteFichero(p_strRIM)) {
            AgregarLogError("No se encuentra el archivo RIM '" + p_strRIM + "'.", src, p_colInforme,
                            false);
            return false;
        }
        const int64_t longRIM = sizeOf(p_strRIM);
        AgregarLogInformacion("Tamaño fichero RIM: " + std::to_string(longRIM), src, p_colInforme);
        if (p_strFichero.empty()) {
            p_strFichero = KVX_FIC::strNombreFicheroTemporal("KVO");
            if (p_strFichero.empty()) platform::raise(platform::err::PathFileAccessError);
            AgregarLogInformacion("Fichero resultado temporal: " + p_strFichero, src, p_colInforme);
        } else {
            // The contents are appended by name further down, so what a previous file of this name
            // held must not remain.
            KVX_FIC::booBorrarFichero(p_strFichero);
        }
        const int32_t numVars = p_colVariablesInternet ? p_colVariablesInternet->Count() : 0;
        out = std::fopen(p_strFichero.c_str(), "wb");
        if (!out) platform::raise(platform::err::PathFileAccessError);
        // Writes one header line. The text is converted to ANSI bytes, which Reader::readLine
        // converts back, and ends in CR LF. A missing layout or a short write raises, so the
        // header is never left incomplete while the method goes on.
        auto grabar = [&](const char* tipo, Collection& valores) {
            CollectionPtr reg = KVX_FOR_FIC::colRegistro(*colFormato, tipo);
            if (!reg)
                platform::raise(platform::err::InvalidProcedureCall,
                                std::string("No se encuentra el registro ") + tipo + ".");
            const std::string linea = KVX_FOR_FIC::strGenerarRegistro(*reg, valores);
            AgregarLogInformacion("Grabar: '" + linea + "'.", src, p_colInforme);
            const std::string bytes = text::toAnsi(linea) + "\r\n";
            if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
                platform::raise(platform::err::DeviceIOError);
        };
        {
            auto v = Collection::make();
            v->Add("IMP", "TIPO");
            v->Add("WMF+RIM", "SUBTIPO");
            grabar("DEF", *v);
        }
        {
            auto v = Collection::make();
            // These four values tell the loader how many lines to read and how many bytes to cut.
            // The lengths are file sizes in bytes, not characters.
            v->Add(std::to_string(p_colWMF.Count()), "NUM_WMF");
            v->Add(std::to_string(longRIM), "LONG_RIM");
            v->Add(std::to_string(p_lngNumRIM), "NUM_RIM");
            v->Add(std::to_string(numVars), "NUM_VARS");
            grabar("CF1", *v);
        }
        for (Variant& w : p_colWMF) {
            Collection& item = *w.toCollection();
            const std::string fichero = valueOf(item, "FICHERO");
            const int64_t lon = sizeOf(fichero);
            // Checked before the line is written, since a length of -1 in the header would make
            // the container unreadable.
            if (lon < 0)
                platform::raise(platform::err::FileNotFound, "No se encuentra '" + fichero + "'.");
            auto v = Collection::make();
            v->Add(valueOf(item, "CODIGO"), "COD_WMF");
            v->Add(std::to_string(lon), "LON_WMF");
            grabar("CAW", *v);
        }
        if (numVars > 0) {
            for (Variant& var : *p_colVariablesInternet) {
                Collection& item = *var.toCollection();
                auto v = Collection::make();
                // The loader splits at the first "=", so a value may contain further ones but a
                // name may not: "A=B=C" is read back as name A with value "B=C".
                v->Add(
                    text::Trim(valueOf(item, "NOMBRE")) + "=" + text::Trim(valueOf(item, "VALOR")),
                    "VARIABLE");
                grabar("VR:", *v);
            }
        }
        // Buffered lines may only reach the disk at this point, so the result of fclose counts as
        // a write result. The file also has to be closed before the contents are appended to it by
        // name. out is cleared before the raise so that the end of the method does not close it a
        // second time.
        const bool cerrado = std::fclose(out) == 0;
        out = nullptr;
        if (!cerrado) platform::raise(platform::err::DeviceIOError);
        // Same order as the CAW lines above. The header holds no positions: the loader finds each
        // background by adding up the lengths before it.
        for (Variant& w : p_colWMF) {
            const std::string fichero = valueOf(*w.toCollection(), "FICHERO");
            AgregarLogInformacion("Agregamos fichero WMF: '" + fichero + "'.", src, p_colInforme);
            if (!KVX_FIC::booAgregarFichero(p_strFichero, fichero)) {
                AgregarLogError("Error al agregar fichero.", src, p_colInforme, false);
                return false;
            }
        }
        AgregarLogInformacion("Agregamos fichero RIM: '" + p_strRIM + "'.", src, p_colInforme);
        if (!KVX_FIC::booAgregarFichero(p_strFichero, p_strRIM)) {
            AgregarLogError("Error al agregar fichero.", src, p_colInforme, false);
            return false;
        }
        AgregarLogInformacion("Agregamos HASH.", src, p_colInforme);
        // The mark goes on last, when the contents it is calculated for are all in the file. The
        // loaders expect it after the print records.
        clsKvoMD5 marca;
        marca.booUtilizarTemporal = false;
        if (!marca.booCodificarFichero(p_strFichero)) {
            AgregarLogError("Error al agregar el HASH.", src, p_colInforme, false);
            return false;
        }
        AgregarLogInformacion("Fichero generado correctamente.", src, p_colInforme);
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), src, p_colInforme, true);
        ok = false;
    }
    if (out) std::fclose(out);
    return ok;
}

// Needs a layout from booCargarFormato and raises an error that is logged when there is none.
// p_booGuardar becomes true for the XML form only, and does so even if the load then fails, so it
// has to be read together with the result.
bool clsFicIMP::booCargar(const std::string& p_strFichero, clsGesDocKVO& p_objGesDoc,
                          bool& p_booGuardar, CollectionPtr& p_colInforme) {
    const char* src = "booCargar";
    bool ok = true;
    p_booGuardar = false;
    // Everything from an earlier load is dropped first. BorrarMetafiles also deletes the extracted
    // background files, so paths taken from a previous load stop being valid here.
    colRegsRIM.reset();
    BorrarMetafiles();
    colVariables.reset();
    objFTP.reset();
    AgregarLogInformacion("Carga del fichero " + p_strFichero, src, p_colInforme);
    colRegsRIM = Collection::make();
    try {
        if (!colFormato) platform::raise(platform::err::ObjectVariableNotSet);
        bool marcaOk = true;
        std::string errorMarca;
        if (!KVX_FIC::booExisteFichero(p_strFichero)) {
            AgregarLogError("No se encuentra '" + p_strFichero + "'.", src, p_colInforme, false);
            ok = false;
        } else {
            // A failed check does not end the load at once. The DEF record is still read, so that
            // the log shows the type of the file, and the failure is applied in the branch of that
            // type before any content is taken.
            clsKvoMD5 marca;
            if (marca.booDecodificarFichero(p_strFichero)) {
                AgregarLogInformacion("MD5 comprobado correctamente.", src, p_colInforme);
            } else {
                errorMarca = marca.strError();
                AgregarLogError("Error MD5: " + errorMarca, src, p_colInforme, false);
                marcaOk = false;
            }
        }
        Reader fichero(p_strFichero);
        AgregarLogInformacion("Fichero abierto", src, p_colInforme);
        CollectionPtr def;
        if (ok && !booCargarRegistro(fichero, "DEF", def, p_colInforme)) ok = false;
        if (ok) {
            const std::string tipo = text::Trim(valueOf(*def, "TIPO"));
            const std::string subtipo = text::UCase(text::Trim(valueOf(*def, "SUBTIPO")));
            AgregarLogInformacion("Tipo de fichero: " + tipo, src, p_colInforme);
            AgregarLogInformacion("Subtipo de fichero: " + subtipo, src, p_colInforme);
            if (tipo == "IMP" && subtipo == "WMF+RIM") {
                // Only the record form creates this list. For the XML form it stays null, which
                // BorrarMetafiles allows for.
                colArchivosWMF = Collection::make();
                if (!marcaOk) {
                    AgregarLogError("Error de comprobación MD5: " + errorMarca, src, p_colInforme,
                                    false);
                    ok = false;
                } else if (!booCargarFichero_Formato1(p_strFichero, fichero, p_colInforme)) {
                    AgregarLogError("Error al cargar Fichero Formato1", src, p_colInforme, false);
                    ok = false;
                }
            } else if (tipo == "XML" && subtipo == "XML:RP") {
                p_booGuardar = true;
                // The XML form is marked like the record form; a broken mark is refused too,
                // before anything is fetched for it.
                if (!marcaOk) {
                    AgregarLogError("Error de comprobación MD5: " + errorMarca, src, p_colInforme,
                                    false);
                    ok = false;
                } else if (!booCargarFichero_Formato2(p_strFichero, fichero, p_objGesDoc,
                                                      p_colInforme)) {
                    AgregarLogError("Error al cargar Fichero Formato2", src, p_colInforme, false);
                    ok = false;
                }
            } else {
                AgregarLogError("Tipo de fichero no tratable.", src, p_colInforme, false);
                ok = false;
            }
        }
        fichero.close();
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), src, p_colInforme, false);
        ok = false;
    }
    if (ok) AgregarLogInformacion("Carga realizada", src, p_colInforme);
    return ok;
}

// Reads the next line and accepts it only if its layout is the expected one. The line is consumed
// either way, so a caller cannot try a second type on it. p_colValores is null after any failure,
// which keeps values of an earlier record from being taken for this one.
bool clsFicIMP::booCargarRegistro(Reader& p_intFichero, const std::string& p_strTipo,
                                  CollectionPtr& p_colValores, CollectionPtr& p_colInforme) {
    const char* src = "booCargarRegistro";
    p_colValores.reset();
    try {
        AgregarLogInformacion("Tipo de registro esperado: '" + p_strTipo + "'.", src, p_colInforme);
        if (p_intFichero.atEnd()) {
            AgregarLogError("Fin de fichero no esperado", src, p_colInforme, false);
            return false;
        }
        const std::string linea = p_intFichero.readLine();
        AgregarLogInformacion("Registro='" + linea + "'.", src, p_colInforme);
        std::string tipo;
        if (!KVX_FOR_FIC::booIdentificarRegistro(*colFormato, linea, tipo)) {
            AgregarLogError("No se pudo identificar el registro.", src, p_colInforme, false);
            return false;
        }
        if (tipo != p_strTipo) {
            AgregarLogError("El tipo de registro: '" + tipo + "' no es el esperado.", src,
                            p_colInforme, false);
            return false;
        }
        CollectionPtr reg = KVX_FOR_FIC::colRegistro(*colFormato, p_strTipo);
        CollectionPtr valores = reg ? KVX_FOR_FIC::colValoresRegistro(linea, *reg) : nullptr;
        if (!valores) {
            AgregarLogError("No se pudo recuperar los valores del registro.", src, p_colInforme,
                            false);
            return false;
        }
        p_colValores = valores;
        return true;
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), src, p_colInforme, true);
        return false;
    }
}

// Reads the header lines in the order in which booGenerarFichero writes them, checks that the
// announced bytes fit the file, and only then cuts them out. Any failure ends the load;
// backgrounds extracted up to then stay listed in colArchivosWMF and are deleted with the next
// load or the destructor.
bool clsFicIMP::booCargarFichero_Formato1(const std::string& p_strFichero, Reader& p_intFichero,
                                          CollectionPtr& p_colInforme) {
    const char* src = "booCargarFichero_Formato1";
    bool ok = true;
    std::string ficheroRIM;
    try {
        CollectionPtr cf1;
        if (!booCargarRegistro(p_intFichero, "CF1", cf1, p_colInforme)) return false;
        const int64_t longRIM = wholeOf(valueOf(*cf1, "LONG_RIM"));
        const int64_t numWMF = wholeOf(valueOf(*cf1, "NUM_WMF"));
        const int64_t numRIM = wholeOf(valueOf(*cf1, "NUM_RIM"));
        const int64_t numVars = wholeOf(valueOf(*cf1, "NUM_VARS"));
        AgregarLogInformacion("Contenido del fichero:", src, p_colInforme);
        AgregarLogInformacion("- Longitud RIM = " + std::to_string(longRIM), src, p_colInforme);
        AgregarLogInformacion("- Número   WMF   = " + std::to_string(numWMF), src, p_colInforme);
        AgregarLogInformacion("- Número   RIM   = " + std::to_string(numRIM), src, p_colInforme);
        AgregarLogInformacion("- Número   VAR   = " + std::to_string(numVars), src, p_colInforme);
        // Every header record takes at least one line of the file, every byte counted lies in
        // it: a count or length beyond the file's size is a damaged header, not a long loop.
        const int64_t size = p_intFichero.size;
        for (int64_t n : {longRIM, numWMF, numRIM, numVars})
            if (n < 0 || n > size) {
                AgregarLogError("El contenido declarado excede el tamaño del fichero.", src,
                                p_colInforme, false);
                return false;
            }
        // Each CAW record is kept whole, under its code. Its LON_WMF is used below to find the
        // bytes, and the path of the extracted file is added to the same entry.
        for (int64_t i = 1; i <= numWMF && ok; ++i) {
            AgregarLogInformacion("Carga de la cabecera " + std::to_string(i), src, p_colInforme);
            CollectionPtr caw;
            if (!booCargarRegistro(p_intFichero, "CAW", caw, p_colInforme)) {
                ok = false;
                break;
            }
            colArchivosWMF->Add(caw, valueOf(*caw, "COD_WMF"));
        }
        if (!ok) return false;
        if (!booCargarVariables(p_intFichero, numVars, p_colInforme)) {
            AgregarLogError("Error añ cargar la variables", src, p_colInforme, false);
            return false;
        }
        // First byte after the last header line, counted from 1. It has to be taken after the
        // variables have been read.
        int64_t posicion = p_intFichero.position;
        AgregarLogInformacion("Posición Inicial metafiles = " + std::to_string(posicion), src,
                              p_colInforme);
        // From here on the file is read by name and byte position. size was copied above and
        // posicion has just been taken, so the reader is no longer needed.
        p_intFichero.close();
        // Added up only while the sum stays within the file, so no sum can overflow.
        int64_t total = longRIM;
        for (Variant& w : *colArchivosWMF) {
            const int64_t lon = wholeOf(valueOf(*w.toCollection(), "LON_WMF"));
            // The sum is tested before each addition, so it never exceeds twice the file size.
            // With a size of 1000, a LONG_RIM of 600 and two backgrounds of 500, the first brings
            // the total to 1100; the second finds it above 1000 and sets 1001, which the check
            // after the loop refuses.
            if (lon < 0 || lon > size || total > size) {
                total = size + 1;
                break;
            }
            total += lon;
        }
        // posicion counts from 1, so posicion - 1 bytes are already used by the header. In a file
        // of 1000 bytes whose content starts at 201, up to 765 bytes may be declared: 200 + 765 +
        // 35 = 1000 is accepted, 766 is refused.
        if (posicion - 1 + total + kLongitudMarca > size) {
            AgregarLogError("El contenido declarado excede el tamaño del fichero.", src,
                            p_colInforme, false);
            return false;
        }
        for (Variant& w : *colArchivosWMF) {
            Collection& item = *w.toCollection();
            const int64_t lon = wholeOf(valueOf(item, "LON_WMF"));
            AgregarLogInformacion("Extracción del metafile.", src, p_colInforme);
            AgregarLogInformacion(" - Tamaño: " + valueOf(item, "LON_WMF"), src, p_colInforme);
            AgregarLogInformacion(" - Código: " + text::UCase(text::Trim(valueOf(item, "COD_WMF"))),
                                  src, p_colInforme);
            // Empty for each background, so that the extraction supplies the name of its output
            // file. It is not yet in the list if the extraction fails, which is why it is deleted
            // by hand in that case.
            std::string destino;
            if (!KVX_FOR_FIC::booExtraerCadenadeFichero(p_strFichero, posicion, lon, destino,
                                                        true)) {
                KVX_FIC::booBorrarFichero(destino);
                AgregarLogError("Error al extraer el metafile.", src, p_colInforme, false);
                return false;
            }
            // From here the list owns the file: BorrarMetafiles deletes whatever is stored under
            // ARCHIVO.
            item.Add(destino, "ARCHIVO");
            AgregarLogInformacion("Metafile extraido: " + destino, src, p_colInforme);
            // The contents follow each other without separators. After the last background
            // posicion is the start of the print records.
            posicion += lon;
            AgregarLogInformacion("Posición del siguiente metafile " + std::to_string(posicion),
                                  src, p_colInforme);
        }
        if (!KVX_FOR_FIC::booExtraerCadenadeFichero(p_strFichero, posicion, longRIM, ficheroRIM,
                                                    true)) {
            AgregarLogError("Error al extraer los registros RIM.", src, p_colInforme, false);
            ok = false;
        } else {
            AgregarLogInformacion("Carga de los registros RIM del fichero '" + ficheroRIM + "'.",
                                  src, p_colInforme);
            B_FUN_IMAGEN::PrintFileHandle rim(ficheroRIM, B_FUN_IMAGEN::PrintFileHandle::Read);
            while (!rim.atEnd()) {
                const std::string linea = rim.readLine();
                // Blank lines are not records and do not count towards NUM_RIM, so a trailing
                // empty line does no harm to the comparison below.
                if (!text::Trim(linea).empty()) colRegsRIM->Add(linea);
            }
            rim.close();
            if (colRegsRIM->Count() != numRIM) {
                AgregarLogError("El número de registros RIM cargados " +
                                    std::to_string(colRegsRIM->Count()) + " no es el esperado.",
                                src, p_colInforme, false);
                ok = false;
            }
        }
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), src, p_colInforme, true);
        ok = false;
    }
    // Reached on success, on failure and after an exception. The early returns above all come
    // before the print records are extracted, when there is no such file yet.
    KVX_FIC::booBorrarFichero(ficheroRIM);
    if (ok) AgregarLogInformacion("Carga correcta.", src, p_colInforme);
    return ok;
}

// The XML form carries data instead of finished records: a CF2 line, the variables, the XML bytes
// and the mark. The variables have to be loaded before the conversion, as they name the document,
// version, model and language whose definitions are used.
bool clsFicIMP::booCargarFichero_Formato2(const std::string& p_strFichero, Reader& p_intFichero,
                                          clsGesDocKVO& p_objGesDoc, CollectionPtr& p_colInforme) {
    const char* src = "booCargarFichero_Formato2";
    bool ok = true;
    std::string ficheroXML;
    std::string ficheroRIM;
    try {
        CollectionPtr cf2;
        if (!booCargarRegistro(p_intFichero, "CF2", cf2, p_colInforme)) return false;
        const int64_t lonXML = wholeOf(valueOf(*cf2, "LON_XML"));
        const int64_t numVars = wholeOf(valueOf(*cf2, "NUM_VARS"));
        AgregarLogInformacion("Contenido del fichero:", src, p_colInforme);
        AgregarLogInformacion("- Longitud XML     = " + std::to_string(lonXML), src, p_colInforme);
        AgregarLogInformacion("- Número Variables = " + std::to_string(numVars), src, p_colInforme);
        const int64_t size = p_intFichero.size;
        // LON_XML needs no upper limit here. wholeOf keeps it within 2^53, so the sum further down
        // cannot overflow and refuses whatever does not fit the file.
        if (lonXML < 0 || numVars < 0 || numVars > size) {
            AgregarLogError("El contenido declarado excede el tamaño del fichero.", src,
                            p_colInforme, false);
            return false;
        }
        if (!booCargarVariables(p_intFichero, numVars, p_colInforme)) return false;
        const int64_t posicion = p_intFichero.position;
        AgregarLogInformacion("Posición campos XML: " + std::to_string(posicion), src,
                              p_colInforme);
        p_intFichero.close();
        // The same sum as in the record form, with a single block. If the XML starts at 301 in a
        // file of 1000 bytes, it may have at most 665 bytes: 300 + 665 + 35 = 1000.
        if (posicion - 1 + lonXML + kLongitudMarca > size) {
            AgregarLogError("El contenido declarado excede el tamaño del fichero.", src,
                            p_colInforme, false);
            return false;
        }
        if (!KVX_FOR_FIC::booExtraerCadenadeFichero(p_strFichero, posicion, lonXML, ficheroXML,
                                                    true)) {
            AgregarLogError("Error al extraer los campos XML.", src, p_colInforme, false);
            ok = false;
        }
        if (ok) {
            // A document names no server or credentials of its own: its definitions come only
            // from the library source the program is configured with.
            if (!strValorVariable("URL").empty())
                AgregarLogInformacion("Los datos FTP del fichero no se utilizan.", src,
                                      p_colInforme);
            AgregarLogInformacion("Se utilizan los datos FTP del programa.", src, p_colInforme);
            // Shared with p_objGesDoc, not a copy. It may be null, which booGenerarArchivoRIM
            // reports as a failed retrieval.
            objFTP = p_objGesDoc.objFTP;
            // colRegsRIM was created in booCargar and is passed on as the target of the records,
            // so the converter has no need to write them to ficheroRIM.
            if (!booGenerarArchivoRIM(ficheroXML, objFTP, strValorVariable("CODIGO"),
                                      strValorVariable("VERSION"), strValorVariable("MODELO"),
                                      strValorVariable("IDIOMA"), strValorVariable("ONLINE"),
                                      p_objGesDoc.strBiblioteca, ficheroRIM, colRegsRIM,
                                      p_objGesDoc, p_colInforme)) {
                AgregarLogError("Error al generar registros RIM", src, p_colInforme, false);
                ok = false;
            } else {
                AgregarLogInformacion(
                    "Se han generado " + std::to_string(colRegsRIM->Count()) + " registros RIM.",
                    src, p_colInforme);
            }
        }
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), src, p_colInforme, true);
        ok = false;
    }
    KVX_FIC::booBorrarFichero(ficheroRIM);
    KVX_FIC::booBorrarFichero(ficheroXML);
    if (ok) AgregarLogInformacion("Carga correcta.", src, p_colInforme);
    return ok;
}

// Fetches the definition files of one document version into the library folder and converts the
// XML data with them. Without an FTP object, or when the retrieval fails, it stops before the
// conversion instead of going on with whatever the folder already holds.
bool clsFicIMP::booGenerarArchivoRIM(
    const std::string& p_strFic_FXRP, const std::shared_ptr<clsFTP>& p_objFTP,
    const std::string& p_strCodigo, const std::string& p_strVersion, const std::string& p_strModelo,
    const std::string& p_strIdioma, const std::string& p_strOnline,
    const std::string& p_strBiblioteca, std::string& p_strArchivoRIM, CollectionPtr& p_colRegsRIM,
    clsGesDocKVO& p_objGesDoc, CollectionPtr& p_colInforme) {
    const char* src = "booGenerarArchivoRIM";
    bool ok = true;
    try {
        const bool online = text::UCase(text::Trim(p_strOnline)) == "S";
        // The code and version become folders of the library: only plain names are taken.
        if (!B_DOCKVO::booNombreCarpetaValido(p_strCodigo) ||
            !B_DOCKVO::booNombreCarpetaValido(p_strVersion)) {
            AgregarLogError("El código o la versión del documento no son válidos.", src,
                            p_colInforme, false);
            AgregarLogError("No se pudo recuperar los archivos de definición.", src, p_colInforme,
                            false);
            return false;
        }
        // The same relative folder is used on the server and below the local library. Code ABC
        // with version V0100 means the folder V0100 inside ABC on both sides, so the fetched files
        // land exactly where the four paths below point.
        const std::string subcarpeta = KVX_FIC::strComponerRuta(p_strCodigo, p_strVersion);
        const std::string carpeta = KVX_FIC::strComponerRuta(p_strBiblioteca, subcarpeta);
        const std::string docs = KVX_FIC::strComponerRuta(carpeta, "DOCS.TXT");
        const std::string pags = KVX_FIC::strComponerRuta(carpeta, "PAGS.TXT");
        const std::string cpos = KVX_FIC::strComponerRuta(carpeta, "CPOS.TXT");
        const std::string fxml = KVX_FIC::strComponerRuta(carpeta, "FXML.TXT");
        bool recuperado = true;
        if (!p_objFTP) {
            AgregarLogError("El objeto FTP no está creado.", src, p_colInforme, false);
            recuperado = false;
        } else {
            // The FTP object is shared with the program, so a new transfer is begun before this
            // document's files are added to it.
            p_objFTP->NuevaTransferencia();
            for (const char* f : {"DOCS.TXT", "PAGS.TXT", "CPOS.TXT", "FXML.TXT"})
                p_objFTP->AgregarArchivo(f, subcarpeta, carpeta, false);
            // The compressed library of the document travels in the same transfer, but with server
            // and local folders of its own.
            p_objFTP->AgregarArchivo(
                B_DOCKVO::strNombreComprimidoBiblioteca(p_strCodigo, p_strVersion),
                B_DOCKVO::strSubcarpetaFTPBiblioteca(p_strCodigo),
                B_DOCKVO::strCarpetaProgramaBiblioteca(p_strBiblioteca, p_strCodigo), true);
            bool realizado = false;
            if (!p_objFTP->booRecuperarArchivos(false, realizado, p_strCodigo, p_colInforme))
                recuperado = false;
            else if (!B_DOCKVO::booGestionarComprimidoBiblioteca(realizado, p_strBiblioteca,
                                                                 p_strCodigo, p_strVersion,
                                                                 p_colInforme, p_objGesDoc))
                recuperado = false;
        }
        if (!recuperado) {
            AgregarLogError("No se pudo recuperar los archivos de definición.", src, p_colInforme,
                            false);
            return false;
        }
        clsConversorFormatos conversor;
        bool falta = false;
        if (!conversor.booXRP_to_RIM(p_strFic_FXRP, docs, pags, cpos, fxml, p_strArchivoRIM,
                                     p_strCodigo, p_strVersion, p_strModelo, p_strIdioma, online,
                                     p_colRegsRIM, p_colInforme, falta))
            ok = false;
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), src, p_colInforme, true);
        ok = false;
    }
    return ok;
}

// Looks the name up in the upper-case, trimmed form under which booCargarVariable stores it. An
// unknown name gives an empty text, except VERSION, which gives "V0100" even when no variables
// have been loaded.
std::string clsFicIMP::strValorVariable(const std::string& p_strNombre) {
    try {
        const std::string nombre = text::UCase(text::Trim(p_strNombre));
        std::string valor;
        if (colVariables) {
            if (const Variant* v = colVariables->Find(nombre))
                valor = text::Trim(valueOf(*v->toCollection(), "VALOR"));
        }
        if (nombre == "VERSION" && valor.empty()) valor = "V0100";
        return valor;
    } catch (const std::exception&) {
        return {};
    }
}

// Splits "NAME=value" at the first "=" and stores both parts trimmed, with the name in upper case.
// p_booSilencioso is meant for defaults: if the collection refuses the new entry, the one already
// there stays and the result is still true.
bool clsFicIMP::booCargarVariable(const std::string& p_strVariable, CollectionPtr& p_colInforme,
                                  bool p_booSilencioso) {
    const char* src = "booCargarVariable";
    const int32_t igual = text::InStr(p_strVariable, "=");
    // Positions count from 1. In "MODELO=123" the sign is at 7, so the name is the first 6
    // characters and the value starts at 8. A result of 0 means no sign and 1 an empty name; such
    // a text is skipped without failing the load.
    if (igual <= 1) return true;
    const std::string nombre = text::UCase(text::Trim(text::Left(p_strVariable, igual - 1)));
    std::string valor = text::Trim(text::Mid(p_strVariable, igual + 1));
    if (nombre == "VERSION" && valor.empty()) valor = "V0100";
    try {
        if (!colVariables) colVariables = Collection::make();
        auto item = Collection::make();
        item->Add(nombre, "NOMBRE");
        item->Add(valor, "VALOR");
        colVariables->Add(item, nombre);
    } catch (const std::exception& e) {
        if (p_booSilencioso) return true;
        AgregarLogError(platform::failureText(e), src, p_colInforme, true);
        return false;
    }
    AgregarLogInformacion("- Nombre: " + nombre, src, p_colInforme);
    if (nombre != "PASSWORD") AgregarLogInformacion("- Valor: " + valor, src, p_colInforme);
    return true;
}

// Reads exactly p_lngNumVars lines and stops at the first bad one. Both callers have already
// checked that the number is neither negative nor larger than the file size, which keeps a damaged
// header from causing an endless loop. The list is replaced, not extended.
bool clsFicIMP::booCargarVariables(Reader& p_intFichero, int64_t p_lngNumVars,
                                   CollectionPtr& p_colInforme) {
    const char* src = "booCargarVariables";
    bool ok = true;
    colVariables = Collection::make();
    for (int64_t i = 1; i <= p_lngNumVars; ++i) {
        AgregarLogInformacion("Carga de la variable " + std::to_string(i) + ".", src, p_colInforme);
        CollectionPtr vr;
        if (!booCargarRegistro(p_intFichero, "VR:", vr, p_colInforme) ||
            !booCargarVariable(valueOf(*vr, "VARIABLE"), p_colInforme, false)) {
            ok = false;
            break;
        }
    }
    // The defaults come after the document's own variables so that they only fill gaps: with
    // VERSION=V0200 in the file, V0200 stays. They are added even after a failed line, but the
    // result remains false.
    booCargarVariable("VERSION=V0100", p_colInforme, true);
    booCargarVariable("ONLINE=S", p_colInforme, true);
    return ok;
}

// Called by the destructor. The extracted background files are deleted here, so the object has to
// outlive any use of the paths stored under ARCHIVO.
void clsFicIMP::Class_Terminate() {
    BorrarMetafiles();
    colFormato.reset();
    colRegsRIM.reset();
    objFTP.reset();
}

// Deletes the extracted files and then drops the list. It also runs from the destructor, where an
// exception leaving it would end the program, so a failure is swallowed; the list is released even
// then, and files not yet reached stay on disk.
void clsFicIMP::BorrarMetafiles() {
    try {
        if (colArchivosWMF) {
            while (colArchivosWMF->Count() > 0) {
                Collection& item = *colArchivosWMF->Item(1).toCollection();
                // An entry gets its ARCHIVO only once its background has been extracted. After a
                // load that stopped early, some entries have none and are just removed.
                if (const Variant* a = item.Find("ARCHIVO"))
                    KVX_FIC::booBorrarFichero(a->toString());
                // Always the first entry, because the rest move up after each removal; the loop
                // ends when none is left.
                colArchivosWMF->Remove(1);
            }
        }
    } catch (const std::exception&) {
    }
    colArchivosWMF.reset();
}

}  // namespace render
}  // namespace korva

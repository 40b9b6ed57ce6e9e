/*
 * Seals a file by digesting it and appending the digest as a mark, and checks a seal by digesting
 * all but the mark and comparing the two. Sealing, checking and digesting each reset the error,
 * probe that the file opens, then digest under the key in force. Failures end up in the error
 * number and description, which strError() and MsgBoxError() read afterwards. A temporary copy
 * stays on disk until the caller asks for its destruction.
 */
#include "integrity/clsKvoMD5.h"

#include <fcntl.h>

#include "integrity/clsFicTemporal.h"
#include "integrity/clsMD5.h"
#include "integrity/file_io.h"
#include "integrity/integrity_settings.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace integrity {

namespace {
constexpr int32_t kLongitudMarca = 35;
// The block length of MD5, so a padded key fills exactly the first block and the content starts on
// the second.
constexpr int32_t kLongitudClave = 64;
}  // namespace

clsKvoMD5::clsKvoMD5() : m_objMD5(std::make_unique<clsMD5>()) {
    // The setting passes through the same length check and padding as a caller's key.
    strClave(integrity_settings::markKey());
}

// Defined here because unique_ptr needs the complete clsMD5 to delete it, and the header merely
// declares that class.
clsKvoMD5::~clsKvoMD5() = default;

void clsKvoMD5::strClave(const std::string& p_strClave) {
    int32_t length = platform::text::Len(p_strClave);
    if (length > kLongitudClave) {
        platform::ui::MsgBox("La longitud de la clave no puede ser superior a " +
                                 std::to_string(kLongitudClave) + " caracteres.",
                             platform::ui::vbInformation, "KVO");
        return;
    }
    m_strClave = length == 0 ? std::string() : platform::text::PadRight(p_strClave, kLongitudClave);
}

std::string clsKvoMD5::strError() const {
    // A mismatch sets the number alone, so its text is fixed here; m_strDescripcion may still hold
    // that of an earlier failure.
    if (m_intError == -2) return "La clave del fichero no coincide con su contenido.";
    return m_intError > 0 ? m_strDescripcion : std::string();
}

void clsKvoMD5::MsgBoxError() {
    if (m_intError != 0) platform::ui::MsgBox(strError(), platform::ui::vbInformation, "MD5");
}

void clsKvoMD5::setError(int32_t number, const std::string& description) {
    m_intError = static_cast<int16_t>(number);
    m_strDescripcion = description;
}

bool clsKvoMD5::booFicheroLegible(const std::string& path) {
    file_io::File file;
    try {
        file.open(path, O_RDONLY);
        return true;
    } catch (const platform::RuntimeError& e) {
        setError(e.number(), e.description());
        return false;
    }
}

// The keyed digest into strMD5; false with the engine's failure.
bool clsKvoMD5::booDigerir(const std::string& path, int32_t markLength) {
    std::optional<std::string> key;
    // No key and an empty key are kept apart for the engine: an unset optional means that no block
    // goes in front.
    if (!m_strClave.empty()) key = m_strClave;
    m_strMD5 = m_objMD5->DigestFileToHexStr(path, markLength, key);
    if (m_objMD5->booProcesoOK()) return true;
    setError(m_objMD5->intError(), m_objMD5->strError());
    return false;
}

bool clsKvoMD5::booEscribirMarca(const std::string& path) {
    try {
        std::string mark = "Z" + m_strMD5 + "\r\n";
        file_io::File file;
        // O_APPEND puts the mark after the existing bytes; without O_CREAT, a file that has
        // vanished is an error and not a new file holding just a mark.
        file.open(path, O_WRONLY | O_APPEND);
        file.writeAll(mark.data(), mark.size());
        return true;
    } catch (const platform::RuntimeError& e) {
        setError(e.number(), e.description());
        return false;
    }
}

bool clsKvoMD5::booCodificarFichero(const std::string& p_strFichero) {
    m_intError = 0;
    m_strFicheroCodificado.clear();
    // The digest is taken before the copy and before the mark is written, so it covers the content
    // alone.
    if (!booFicheroLegible(p_strFichero) || !booDigerir(p_strFichero, 0)) return false;
    std::string target = p_strFichero;
    if (booUtilizarTemporal) {
        target = clsFicTemporal().strCrear();
        if (target.empty()) {
            setError(platform::err::PathFileAccessError,
                     platform::errorDescription(platform::err::PathFileAccessError));
            return false;
        }
        try {
            platform::fs::FileCopy(p_strFichero, target);
        } catch (const platform::RuntimeError& e) {
            setError(e.number(), e.description());
            // The half-made copy is removed quietly, so the copying error set above is the one
            // reported.
            platform::silently([&] { platform::fs::Kill(target); });
            return false;
        }
    }
    if (!booEscribirMarca(target)) return false;
    // Set last: after a failed sealing the path stays empty, as cleared at the start.
    m_strFicheroCodificado = target;
    return true;
}

bool clsKvoMD5::booCalcularMD5(const std::string& p_strFichero) {
    m_intError = 0;
    m_strFicheroCodificado.clear();
    return booFicheroLegible(p_strFichero) && booDigerir(p_strFichero, 0);
}

bool clsKvoMD5::booCalcularMD5(const std::string& p_strFichero, std::string_view p_strContenido) {
    m_intError = 0;
    m_strFicheroCodificado.clear();
    if (!booFicheroLegible(p_strFichero)) return false;
    std::optional<std::string> key;
    if (!m_strClave.empty()) key = m_strClave;
    m_strMD5 = m_objMD5->DigestBytesToHexStr(p_strContenido, key);
    return true;
}

bool clsKvoMD5::booDecodificarFichero(const std::string& p_strFichero) {
    // m_strFicheroCodificado is left alone here, so a sealed copy can be checked and still be
    // destroyed afterwards.
    m_intError = 0;
    if (!booFicheroLegible(p_strFichero) || !booDigerir(p_strFichero, kLongitudMarca)) return false;
    m_strMarcaFichero = m_objMD5->strMarcaFichero();
    if (m_strMD5 != m_strMarcaFichero) {
        m_intError = -2;
        return false;
    }
    return true;
}

void clsKvoMD5::DestruirFicheroTemporal() {
    // The flag is read now, not remembered from the sealing, so it has to keep its value between
    // the two calls.
    if (!booUtilizarTemporal) return;
    try {
        platform::fs::Kill(m_strFicheroCodificado);
    } catch (const platform::RuntimeError& e) {
        platform::ui::MsgBox(e.description(), platform::ui::vbInformation);
    }
}

}  // namespace integrity
}  // namespace korva

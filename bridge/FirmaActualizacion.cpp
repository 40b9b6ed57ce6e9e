/*
 * Decides whether an update information file may be used, by checking an Ed25519 signature over
 * its leading bytes with OpenSSL. booVerificarFirma loads the file and hands the bytes to
 * booVerificarContenido, which checks the key, the header line, the form of the signature and
 * finally the signature itself. The first check that fails ends the work and leaves its message in
 * p_strMotivo; success leaves it empty. No state is kept between calls.
 */
#include "bridge/FirmaActualizacion.h"

#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/fs/files.h"
#include "platform/text/text.h"

namespace korva::FirmaActualizacion {

namespace {

// Standard Base64 without line breaks; nullopt for anything else.
std::optional<std::string> base64(const std::string& texto) {
    std::string t = platform::text::Trim(texto);
    // Base64 comes in groups of four characters, so any other length is refused before decoding.
    if (t.empty() || t.size() % 4 != 0) return std::nullopt;
    // Every four characters give three bytes, with one byte to spare: a 44-character key needs 33
    // and gets 34.
    std::vector<unsigned char> salida(t.size() / 4 * 3 + 1);
    const int n = EVP_DecodeBlock(salida.data(), reinterpret_cast<const unsigned char*>(t.data()),
                                  static_cast<int>(t.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as decoded bytes, so each "=" is taken off again. A
    // 44-character key with one "=" gives 33 - 1 = 32 bytes; an 88-character signature with two
    // gives 66 - 2 = 64.
    size_t relleno = 0;
    if (t.back() == '=') ++relleno;
    if (t.size() > 1 && t[t.size() - 2] == '=') ++relleno;
    return std::string(reinterpret_cast<char*>(salida.data()), static_cast<size_t>(n) - relleno);
}

// Also true when desde is the end of the text, as for a signature line without a line end.
bool soloBlancos(const std::string& s, size_t desde) {
    for (size_t i = desde; i < s.size(); ++i)
        if (s[i] != ' ' && s[i] != '\r' && s[i] != '\n' && s[i] != '\t') return false;
    return true;
}

}  // namespace

bool booVerificarContenido(const std::string& p_strContenido, const std::string& p_strClavePublica,
                           std::string& p_strMotivo) {
    p_strMotivo.clear();
    const std::optional<std::string> clave = base64(p_strClavePublica);
    // An empty key also fails to decode, so it is tested first to get its own message.
    if (platform::text::Trim(p_strClavePublica).empty()) {
        p_strMotivo = "No se ha configurado la clave pública de las actualizaciones.";
        return false;
    }
    // An Ed25519 raw public key has exactly 32 bytes; "QUJD" is valid Base64 but gives only 3.
    if (!clave || clave->size() != 32) {
        p_strMotivo = "La clave pública de las actualizaciones no es válida.";
        return false;
    }
    // The header stands at the start of a line: the file's first line or after a line end.
    const std::string cabecera = kCabeceraFirma;
    size_t pos = std::string::npos;
    // Searches backwards so that the last header line wins. At position 0 the loop must stop by
    // itself: p - 1 would wrap around and start the search from the end again.
    for (size_t p = p_strContenido.rfind(cabecera); p != std::string::npos;
         p = p == 0 ? std::string::npos : p_strContenido.rfind(cabecera, p - 1)) {
        const size_t fin = p + cabecera.size();
        const bool inicioLinea = p == 0 || p_strContenido[p - 1] == '\n';
        const bool finLinea = fin == p_strContenido.size() || p_strContenido[fin] == '\r' ||
                              p_strContenido[fin] == '\n';
        if (inicioLinea && finLinea) {
            pos = p;
            break;
        }
    }
    // A header at position 0 has nothing before it, so there would be no signed content.
    if (pos == std::string::npos || pos == 0) {
        p_strMotivo = "El archivo de actualizaciones no está firmado.";
        return false;
    }
    size_t inicio = pos + cabecera.size();
    while (inicio < p_strContenido.size() &&
           (p_strContenido[inicio] == '\r' || p_strContenido[inicio] == '\n'))
        ++inicio;
    size_t finFirma = p_strContenido.find_first_of("\r\n", inicio);
    // The signature may be the last text of the file without a line end. If nothing follows the
    // header, the piece is empty and base64 refuses it.
    if (finFirma == std::string::npos) finFirma = p_strContenido.size();
    const std::optional<std::string> firma =
        base64(p_strContenido.substr(inicio, finFirma - inicio));
    // Text after the signature is not covered by it, so anything but blanks there makes the file
    // invalid.
    if (!firma || firma->size() != 64 || !soloBlancos(p_strContenido, finFirma)) {
        p_strMotivo = "La firma del archivo de actualizaciones no es válida.";
        return false;
    }
    // The smart pointers free the OpenSSL objects on every way out; a null from a failed creation
    // is caught by the check below.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(clave->data()),
                                    clave->size()),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 takes no separate digest, hence the null arguments, and verifies the whole message
    // in one call. The message is the first pos bytes, including the line end before the header:
    // for "A=1\r\n[FIRMA]" that is 5 bytes. OpenSSL can report failure as 0 or a negative number,
    // so only 1 counts.
    bool valida =
        pkey && ctx &&
        EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) == 1 &&
        EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(firma->data()),
                         firma->size(),
                         reinterpret_cast<const unsigned char*>(p_strContenido.data()), pos) == 1;
    if (!valida) p_strMotivo = "La firma del archivo de actualizaciones no es válida.";
    return valida;
}

bool booVerificarFirma(const std::string& p_strArchivo, const std::string& p_strClavePublica,
                       std::string& p_strMotivo) {
    std::string contenido;
    try {
        // Reading raw bytes matters, because any conversion of line ends or characters would
        // change what was signed.
        contenido = platform::fs::readBytes(p_strArchivo);
    } catch (const std::exception& e) {
        p_strMotivo = std::string("No se pudo leer el archivo de actualizaciones: ") + e.what();
        return false;
    }
    return booVerificarContenido(contenido, p_strClavePublica, p_strMotivo);
}

}  // namespace korva::FirmaActualizacion

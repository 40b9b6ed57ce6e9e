#pragma once
// MD5 digests of texts and files as 32 upper-case hexadecimal digits. The block transform is
// that of RFC 1321; the finishing step follows the system's own rules, which every digest it
// has stored or sent relies on (see MD5Final). A file digest can put a 64-byte key block in
// front of the content, leave a trailing mark out and hand it back, report progress and stop
// when the caller asks and the user confirms. Failures of a file digest are kept in
// intError/strError and give an empty result.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korva {
inline namespace integrity {

class IControlProceso;

class clsMD5 {
public:
    // Set by the caller (typically from its progress object) to stop the running file
    // digest; the user is then asked strMensajeSolicitudCancelacion.
    bool booSolicitudCancelacion = false;
    std::string strMensajeSolicitudCancelacion;

    // The mark read by the last file digest, without its first and last two characters.
    const std::string& strMarcaFichero() const { return m_strMarcaFichero; }
    int16_t intError() const { return m_intError; }
    std::string strError() const { return m_intError == 0 ? std::string() : m_strError; }
    bool booProcesoOK() const { return m_intError == 0; }
    // The state words in decimal, as signed 32-bit numbers.
    std::string RegisterA() const;
    std::string RegisterB() const;
    std::string RegisterC() const;
    std::string RegisterD() const;

    // The digest of the file less its last p_lngLongitudMarca bytes (0, or 3 to 64), those
    // bytes being read as the mark; with a key (an empty one counts), the key block first.
    // "" when the digest failed (intError set) or was cancelled (intError 0).
    std::string DigestFileToHexStr(const std::string& FileName, int32_t p_lngLongitudMarca,
                                   const std::optional<std::string>& p_strClave = std::nullopt,
                                   IControlProceso* p_objControlProceso = nullptr);
    // What DigestFileToHexStr gives, without a mark, for a file holding exactly `bytes`: for
    // content the caller has in memory (what it wrote to the file), which is not read again.
    std::string DigestBytesToHexStr(std::string_view bytes,
                                    const std::optional<std::string>& p_strClave = std::nullopt);
    // The digest of a text, each character one byte of the ANSI code page; "" when a
    // character has no code there.
    std::string DigestStrToHexStr(const std::string& SourceString);
    std::string GetValues() const;

    void MD5Init();
    void MD5Final();
    // Takes in the first InputLen bytes of InputBuffer (never more than it holds). A negative
    // length takes in nothing and lowers the byte count by its amount, never below zero.
    void MD5Update(int64_t InputLen, const std::vector<uint8_t>& InputBuffer);
    void MD5Update(const uint8_t* data, size_t length);
    // bits becomes bits mod 32; when that is above 0, value is rotated left by it.
    int32_t LongLeftRotate(int32_t& value, int32_t& bits);

private:
    void setError(int32_t number, const std::string& description);
    void transformBlocks(const uint8_t* blocks, size_t count);

    uint32_t m_state[4] = {0, 0, 0, 0};
    int64_t m_count = 0;  // bytes taken in since MD5Init, a key block counting 64
    uint8_t m_buffer[64] = {};
    int16_t m_intError = 0;
    std::string m_strError;
    std::string m_strMarcaFichero;
};

}  // namespace integrity
}  // namespace korva

/*
 * Computes the MD5 of a file with OpenSSL, reading it in blocks so that memory use does not grow
 * with the file. After a block is added the receiver gets the percentage done, and only then is
 * the cancel flag looked at, so a receiver can set the flag from within its own call. The flag is
 * cleared on entry, so a request made before the call has no effect.
 */
#include "bridge/clsDigestoArchivo.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <vector>

#include "integrity/IControlProceso.h"
#include "platform/core/convert.h"
#include "platform/ui/messagebox.h"

namespace korva {
inline namespace bridge {

namespace ui = platform::ui;

namespace {
constexpr size_t kBloque = 64 * 1024;
}

std::string clsDigestoArchivo::DigestFileToHexStr(const std::string& FileName,
                                                  IControlProceso* p_objControlProceso) {
    booSolicitudCancelacion = false;
    std::ifstream in(FileName, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const double total = static_cast<double>(in.tellg());
    in.seekg(0);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return {};
    std::vector<char> buffer(kBloque);
    double leidos = 0;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::streamsize n = in.gcount();
        if (n <= 0) break;
        EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(n));
        leidos += static_cast<double>(n);
        if (p_objControlProceso) {
            platform::Collection progreso;
            // With 65536 of 524288 bytes read this gives 65536 * 100 / 524288 = 12.5, shown as
            // "12.50%". The test of the total avoids a division by zero.
            progreso.Add(platform::formatNumber(total > 0 ? leidos * 100 / total : 100, "##0.00") +
                         "%");
            p_objControlProceso->ControlProceso(progreso);
        }
        if (booSolicitudCancelacion) {
            if (ui::MsgBox(strMensajeSolicitudCancelacion, ui::vbYesNo | ui::vbQuestion, "") ==
                ui::vbYes)
                return {};
            booSolicitudCancelacion = false;
        }
    }
    // A read error ends the loop just as the end of the file does; without this test the digest of
    // a part would be returned.
    if (in.bad()) return {};
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), md, &len) != 1) return {};
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Each byte gives two digits, the high half first: 0x3A becomes "3A".
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

}  // namespace bridge
}  // namespace korva

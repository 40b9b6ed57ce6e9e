#pragma once
// For tests only: a publisher of updates (an Ed25519 key, signed information files, update
// programs) and small servers on 127.0.0.1 that serve a folder by HTTP (with a stalling and
// a slow path) or by anonymous FTP.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/FirmaActualizacion.h"
#include "bridge/clsActualizacion.h"
#include "platform/net/servers_testing.h"
#include "platform/text/codepage.h"

namespace korva::actualizacion_testing {

using platform::net::testing::LocalServer;

// An HTTP server over a folder (argument 1). "/stall/<name>" sends its headers and the first
// ten bytes of the file and then nothing; "/slow/<name>" sends the file in pieces of 64
// bytes with 40 ms between them. Other paths are the folder's files (404 when missing).
inline constexpr const char* kHttpServer = R"PY(
import functools, http.server, os, sys, time
root = sys.argv[1]
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def send_piecewise(self, name, stall):
        path = os.path.join(root, name)
        if not os.path.isfile(path):
            self.send_error(404)
            return
        data = open(path, "rb").read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if stall:
            self.wfile.write(data[:10])
            self.wfile.flush()
            self.connection.settimeout(None)
            while self.connection.recv(4096):
                pass
            return
        for i in range(0, len(data), 64):
            self.wfile.write(data[i:i + 64])
            self.wfile.flush()
            time.sleep(0.04)
    def do_GET(self):
        for prefix, stall in (("/stall/", True), ("/slow/", False)):
            if self.path.startswith(prefix):
                try:
                    return self.send_piecewise(self.path[len(prefix):], stall)
                except (BrokenPipeError, ConnectionResetError):
                    return
        return super().do_GET()
handler = functools.partial(Handler, directory=root)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// An FTP server over a folder (argument 1) for anonymous users, as the update server is.
inline constexpr const char* kFtpAnonimo = R"PY(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.ERROR)
authorizer = DummyAuthorizer()
authorizer.add_anonymous(sys.argv[1], perm="elr")
FTPHandler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)PY";

// A port on 127.0.0.1 on which nothing listens.
inline int puertoCerrado() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

inline std::string base64(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// The publisher's key.
class Editor {
public:
    Editor() {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &m_pkey);
        EVP_PKEY_CTX_free(ctx);
    }
    ~Editor() { EVP_PKEY_free(m_pkey); }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // The public key as the settings hold it.
    std::string strClavePublica() const {
        std::string raw(32, '\0');
        size_t n = raw.size();
        EVP_PKEY_get_raw_public_key(m_pkey, reinterpret_cast<unsigned char*>(raw.data()), &n);
        return base64(raw);
    }
    // The content followed by its "[FIRMA]" section.
    std::string firmar(const std::string& p_strContenido) const {
        std::string contenido = p_strContenido;
        if (!contenido.empty() && contenido.back() != '\n') contenido += "\r\n";
        std::string firma(64, '\0');
        size_t n = firma.size();
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_pkey);
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(firma.data()), &n,
                       reinterpret_cast<const unsigned char*>(contenido.data()), contenido.size());
        EVP_MD_CTX_free(ctx);
        return contenido + FirmaActualizacion::kCabeceraFirma + "\r\n" + base64(firma) + "\r\n";
    }

private:
    EVP_PKEY* m_pkey = nullptr;
};

// What an information file says.
struct Informacion {
    std::string check = clsActualizacion::kCheck;
    int32_t major = 2, minor = 1, revision = 0;
    std::string file;  // the update program's address
    int64_t size = 0;
    std::string control;  // its digest
    std::string date = "01/04/2008";
    std::vector<std::pair<std::string, std::vector<std::string>>> informes = {
        {"C", {"Cambios de la versión", "", "- Nuevos modelos"}},
        {"E", {"Bertsioaren aldaketak", "", "- Eredu berriak"}}};
};

// The file's text (CR LF lines, Windows-1252), unsigned.
inline std::string textoInformacion(const Informacion& p_info) {
    std::string s = "; Korva\r\n[CURRENT VERSION]\r\n";
    s += "CHECK=" + p_info.check + "\r\n";
    s += "APPMAJOR=" + std::to_string(p_info.major) + "\r\n";
    s += "APPMINOR=" + std::to_string(p_info.minor) + "\r\n";
    s += "APPREVISION=" + std::to_string(p_info.revision) + "\r\n";
    s += "FILE=" + p_info.file + "\r\n";
    s += "SIZE=" + std::to_string(p_info.size) + "\r\n";
    s += "CONTROL=" + p_info.control + "\r\n";
    s += "DATE=" + p_info.date + "\r\n";
    for (const auto& [idioma, lineas] : p_info.informes) {
        s += "[INF/" + idioma + "]\r\n";
        for (const std::string& l : lineas) s += l + "\r\n";
    }
    return platform::text::toAnsi(s);
}

// The RFC 1321 digest of the bytes, in capitals.
inline std::string md5(const std::string& p_strBytes) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(p_strBytes.data(), p_strBytes.size(), d, &n, EVP_md5(), nullptr);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        out += hex[d[i] >> 4];
        out += hex[d[i] & 15];
    }
    return out;
}

// An update program for this platform: a script that writes "actualizado" into the marker
// file, padded with a comment line up to the given size.
inline std::string programaActualizacion(const std::string& p_strMarcador, size_t p_lngMinimo = 0) {
    std::string s = "#!/bin/sh\necho actualizado > '" + p_strMarcador + "'\n";
    if (s.size() + 2 < p_lngMinimo) s += "#" + std::string(p_lngMinimo - s.size() - 2, 'x') + "\n";
    return s;
}

}  // namespace korva::actualizacion_testing

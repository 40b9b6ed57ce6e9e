#pragma once
// For tests only: small servers on 127.0.0.1, each a child process of the test (Debian's
// python3 and python3-pyftpdlib), stopped when the object goes.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korva::platform::net::testing {

// An FTP server over a folder; one account. Arguments: folder, user, password.
inline constexpr const char* kFtpServer = R"PY(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.ERROR)
authorizer = DummyAuthorizer()
authorizer.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm="elr")
FTPHandler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)PY";

// A server that accepts connections and never answers; prints "closed" when a client drops
// its connection.
inline constexpr const char* kStalledServer = R"PY(
import select, socket
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)
clients = []
while True:
    ready, _, _ = select.select([listener] + clients, [], [])
    for s in ready:
        if s is listener:
            clients.append(listener.accept()[0])
        elif not s.recv(4096):
            clients.remove(s)
            s.close()
            print("closed", flush=True)
)PY";

// An HTTP server over a folder; "/stall" sends its headers and ten bytes of a longer body and
// then nothing more (prints "closed" when the client drops the connection).
inline constexpr const char* kHttpServer = R"PY(
import functools, http.server, sys, time
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        if self.path != "/stall":
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Length", "100000")
        self.end_headers()
        self.wfile.write(b"0123456789")
        self.wfile.flush()
        self.connection.settimeout(None)
        while self.connection.recv(4096):
            pass
        print("closed", flush=True)
handler = functools.partial(Handler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// An HTTP server whose "/headers" answers with the request's header lines, one a line, and
// whose other paths answer 404.
inline constexpr const char* kHeadersServer = R"PY(
import http.server
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        if self.path != "/headers":
            self.send_error(404)
            return
        body = "".join("%s: %s\n" % (k, v) for k, v in self.headers.items()).encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// A stand-in for a proxy that must not be used: prints the request line of every request it
// gets and answers it with the body "proxy".
inline constexpr const char* kProxyServer = R"PY(
import http.server
class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def do_GET(self):
        print(self.requestline, flush=True)
        self.send_response(200)
        self.send_header("Content-Length", "5")
        self.end_headers()
        self.wfile.write(b"proxy")
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// Points the proxy variables of the environment at a server for as long as it lives, and
// puts the earlier values back.
class ProxyEnvironment {
public:
    explicit ProxyEnvironment(const std::string& proxy) {
        for (const char* name : kNames) {
            const char* old = std::getenv(name);
            m_old.emplace_back(old ? std::string(old) : std::string(), old != nullptr);
            if (std::string(name).find("no_proxy") != std::string::npos ||
                std::string(name) == "NO_PROXY")
                unsetenv(name);
            else
                setenv(name, proxy.c_str(), 1);
        }
    }
    ~ProxyEnvironment() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (m_old[i].second)
                setenv(kNames[i], m_old[i].first.c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    ProxyEnvironment(const ProxyEnvironment&) = delete;
    ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"http_proxy",  "HTTP_PROXY", "https_proxy",
                                             "HTTPS_PROXY", "all_proxy",  "ALL_PROXY",
                                             "ftp_proxy",   "no_proxy",   "NO_PROXY"};
    std::vector<std::pair<std::string, bool>> m_old;
};

class LocalServer {
public:
    LocalServer(const char* script, const std::vector<std::string>& args) {
        // Everything the child needs is made before fork(): it only redirects and execs.
        std::vector<std::string> argv = {"python3", "-c", script};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execv("/usr/bin/python3", raw.data());
            _exit(127);
        }
        close(fds[1]);
        m_out = fds[0];
        std::string first = readLine(std::chrono::seconds(10));
        m_port = first.empty() ? 0 : std::atoi(first.c_str());
        if (m_port == 0) {
            stop();
            throw std::runtime_error(
                "the test server did not start (is python3-pyftpdlib installed?)");
        }
    }
    ~LocalServer() { stop(); }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return m_port; }
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }

    // The next line the server printed, or "" when none came within the time.
    std::string readLine(std::chrono::milliseconds timeout) {
        auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            size_t eol = m_buffer.find('\n');
            if (eol != std::string::npos) {
                std::string line = m_buffer.substr(0, eol);
                m_buffer.erase(0, eol + 1);
                return line;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd p{m_out, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
            char chunk[256];
            ssize_t n = read(m_out, chunk, sizeof chunk);
            if (n <= 0) return {};
            m_buffer.append(chunk, static_cast<size_t>(n));
        }
    }

private:
    void stop() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
        if (m_out >= 0) close(m_out);
        m_out = -1;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    int m_port = 0;
    std::string m_buffer;
};

}  // namespace korva::platform::net::testing

// Library files fetched from a server that sends slowly but steadily.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/net/servers_testing.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/clsFTP.h"
#include "render/ftp_testing.h"

namespace korva {
namespace {

// The FTP server of the tests, throttled: a download comes in pieces of 16 KiB with pauses
// of up to two seconds between them.
constexpr const char* kThrottledFtpServer = R"PY(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
logging.basicConfig(level=logging.ERROR)
authorizer = DummyAuthorizer()
authorizer.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm="elr")
ThrottledDTPHandler.write_limit = 16384
ThrottledDTPHandler.ac_out_buffer_size = 4096
FTPHandler.authorizer = authorizer
FTPHandler.dtp_handler = ThrottledDTPHandler
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)PY";

TEST(clsFTPLento, ASlowTransferThatKeepsMovingCompletes) {
    korva::testing::ensureQtApp();
    korva::testing::sink();
    korva::testing::TempDir root, local;
    const std::string bytes = korva::testing::randomBytes(90000, 5);
    root.write("LIB/GRANDE.KVL", bytes);
    platform::net::testing::LocalServer server(
        kThrottledFtpServer, {root.str(), ftp_testing::kUser, ftp_testing::kPassword});
    clsFTP ftp;
    ftp.strURL = server.address();
    ftp.strUsuario = ftp_testing::kUser;
    ftp.strPassword = ftp_testing::kPassword;
    // Each command may wait 3.5 s for data, while the whole file takes longer.
    ftp.setCommandTimeout(std::chrono::milliseconds(3500));
    ftp.NuevaTransferencia();
    ftp.AgregarArchivo("GRANDE.KVL", "LIB", local.str(), false);
    bool done = false;
    platform::CollectionPtr errors;
    B_FUN_IMAGEN::setLoggingSwitch(true);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(ftp.booRecuperarArchivos(false, done, "", errors))
        << ::testing::PrintToString(ftp_testing::texts(errors));
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3500));
    B_FUN_IMAGEN::setLoggingSwitch(false);
    EXPECT_TRUE(done);
    EXPECT_EQ(korva::testing::readFile(local.str() + "/GRANDE.KVL"), bytes);
}

}  // namespace
}  // namespace korva

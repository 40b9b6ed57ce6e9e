/*
 * Runs FTP and HTTP transfers end to end against small servers started by the tests, then checks
 * the Result, the bytes at the destination and what is left in the receiving folder. An FTP
 * command moves only while it is pumped, so those tests start one and hand the client to runToEnd;
 * download() does its own waiting and returns at the end. Both fixtures serve files from one
 * temporary folder and receive them in another, so a listing of the second shows any leftover.
 * Where a transfer has to be dropped, the test waits for the server to report "closed".
 */
#include "platform/net/transfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <thread>

#include "platform/net/servers_testing.h"
#include "testing/support.h"

namespace korva::platform::net {
namespace {

using korva::testing::readFile;
using korva::testing::TempDir;
using std::chrono::milliseconds;
using testing::LocalServer;

// The fixed seed gives the same bytes on every run, so a failure can be repeated. The bytes are
// drawn in order, so a shorter string is the start of a longer one.
std::string randomBytes(size_t n) {
    std::mt19937 gen(42);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen());
    return s;
}

// Runs the client's command to its end (a generous bound keeps a broken test from hanging).
const Result& runToEnd(FtpClient& client) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // pump() comes first, so even a command that ends at once gets its turn. If the 20 seconds run
    // out, the loop leaves with the command still running and the caller's check of the result has
    // to catch it.
    while (client.pump(milliseconds(100)) && std::chrono::steady_clock::now() < until) {
    }
    // Handed back by reference, not as a copy: read it before starting another command on the same
    // client.
    return client.result();
}

// Nothing but the named files in a folder (no partly written leftovers).
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted to compare with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// The order of the members matters. The folders come before the server, whose constructor needs
// root's path, and the client comes last, so that on the way out it goes first, then the server,
// then the folders.
class FtpClientTest : public ::testing::Test {
protected:
    FtpClientTest() : server(testing::kFtpServer, {root.str(), "usuario", "clave con blancos"}) {
        client.setServer("ftp://" + server.address());
        Options o;
        o.user = "usuario";
        o.password = "clave con blancos";
        // Both limits are well under runToEnd's 20 seconds, so a server that falls silent shows up
        // as TimedOut instead of a loop that gave up.
        o.connectTimeout = milliseconds(5000);
        o.inactivityTimeout = milliseconds(5000);
        client.setOptions(o);
    }
    TempDir root;
    TempDir local;
    LocalServer server;
    FtpClient client;
};

TEST_F(FtpClientTest, FoldersAndNamesWithBlanksReachTheServerIntact) {
    root.write("carpeta con blancos/sub carpeta/fichero con blancos.txt", "contenido\r\n");
    client.startChangeFolder("/carpeta con blancos/sub carpeta");
    ASSERT_TRUE(runToEnd(client).ok()) << client.result().text;
    std::string target = local.str() + "/destino con blancos.txt";
    client.startGet("fichero con blancos.txt", target);
    const Result& r = runToEnd(client);
    ASSERT_TRUE(r.ok()) << r.text;
    EXPECT_EQ(r.code, 0);
    // Nine letters plus CR and LF make 11; a transfer that converted line ends would change the
    // count.
    EXPECT_EQ(r.bytes, 11);
    EXPECT_EQ(readFile(target), "contenido\r\n");
    EXPECT_EQ(filesIn(local.str()), std::vector<std::string>{"destino con blancos.txt"});
}

TEST_F(FtpClientTest, RefusalsComeBackWithTheServerReplyAndLeaveNoFile) {
    root.write("KVL/uno.txt", "1");
    // No leading "/": the folder is taken from the server's root.
    client.startChangeFolder("KVL");
    ASSERT_TRUE(runToEnd(client).ok());

    client.startChangeFolder("no existe");
    const Result& cd = runToEnd(client);
    EXPECT_EQ(cd.outcome, Outcome::Failed);
    EXPECT_EQ(cd.code, 550);
    EXPECT_EQ(cd.text.substr(0, 3), "550");

    // Asked for in KVL, where only uno.txt exists, so the 550 here refuses the file and not a
    // folder.
    std::string target = local.str() + "/falta.txt";
    client.startGet("falta.txt", target);
    const Result& get = runToEnd(client);
    EXPECT_EQ(get.outcome, Outcome::Failed);
    EXPECT_EQ(get.code, 550);
    EXPECT_TRUE(filesIn(local.str()).empty());

    // The refused change of folder left the current folder as it was.
    client.startGet("uno.txt", local.str() + "/uno.txt");
    EXPECT_TRUE(runToEnd(client).ok()) << client.result().text;
    EXPECT_EQ(readFile(local.str() + "/uno.txt"), "1");
}

TEST_F(FtpClientTest, AWrongPasswordFailsWithTheLoginReply) {
    // Replaces all of the fixture's options, so the time-outs go back to their defaults as well.
    Options o;
    o.user = "usuario";
    o.password = "otra";
    client.setOptions(o);
    // The first command brings the connection and the login with it, so the 530 of the login
    // becomes the result of a change of folder.
    client.startChangeFolder("/");
    const Result& r = runToEnd(client);
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_EQ(r.code, 530);
}

TEST_F(FtpClientTest, ControlCharactersInAPathAreRefusedBeforeAnythingIsSent) {
    // FTP ends a command at CR LF, so this name would carry a second command, DELE, behind the
    // first.
    client.startGet("uno.txt\r\nDELE otro.txt", local.str() + "/x");
    // Checked without a single pump(): the refusal is made by startGet itself.
    EXPECT_FALSE(client.executing());
    EXPECT_EQ(client.result().outcome, Outcome::Failed);
}

TEST(FtpClientStalled, TheTimeOutDropsTheConnection) {
    LocalServer stalled(testing::kStalledServer, {});
    FtpClient client;
    client.setServer(stalled.address());
    Options o;
    o.connectTimeout = milliseconds(400);
    o.inactivityTimeout = milliseconds(400);
    client.setOptions(o);
    auto start = std::chrono::steady_clock::now();
    client.startChangeFolder("/");
    const Result& r = runToEnd(client);
    EXPECT_EQ(r.outcome, Outcome::TimedOut);
    EXPECT_NE(r.code, 0);
    // Far below the default of 30 seconds, so passing shows that the 400 ms set above were the
    // ones applied.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The client is still alive here, so the closing comes from the time-out and not from its
    // destructor.
    EXPECT_EQ(stalled.readLine(std::chrono::seconds(5)), "closed");
}

TEST(FtpClientStalled, AbortStopsTheRunningCommand) {
    LocalServer stalled(testing::kStalledServer, {});
    FtpClient client;
    client.setServer(stalled.address());
    client.startChangeFolder("/");
    // The default limits of 30 seconds are in force, so one slice of 200 ms must end with the
    // command still running.
    EXPECT_TRUE(client.pump(milliseconds(200)));
    client.abort(Outcome::TimedOut, "gave up");
    EXPECT_FALSE(client.executing());
    EXPECT_EQ(client.result().outcome, Outcome::TimedOut);
    EXPECT_EQ(client.result().text, "gave up");
    EXPECT_EQ(stalled.readLine(std::chrono::seconds(5)), "closed");
}

class HttpDownloadTest : public ::testing::Test {
protected:
    HttpDownloadTest() : server(testing::kHttpServer, {root.str()}) {}
    std::string url(const std::string& path) const {
        // The path is appended as it is, with no escaping, so callers pass names that are already
        // valid in an address.
        return "http://" + server.address() + "/" + path;
    }
    TempDir root;
    TempDir local;
    LocalServer server;
};

TEST_F(HttpDownloadTest, AFileArrivesWithProgressAndReplacesTheOldCopy) {
    std::string body = randomBytes(3 << 20);
    root.write("actualizacion.bin", body);
    // An older file stands at the destination, so the final rename has to replace it and not
    // merely create it.
    std::string target = local.write("actualizacion.bin", "old");
    std::vector<int64_t> seen;
    int64_t expected = 0;
    Options o;
    o.progress = [&](int64_t received, int64_t total) {
        seen.push_back(received);
        expected = total;
    };
    Result r = download(url("actualizacion.bin"), target, o);
    ASSERT_TRUE(r.ok()) << r.text;
    EXPECT_EQ(readFile(target), body);
    ASSERT_FALSE(seen.empty());
    // Equal neighbours pass too: the totals may repeat but never go back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), static_cast<int64_t>(body.size()));
    EXPECT_EQ(expected, static_cast<int64_t>(body.size()));
}

TEST_F(HttpDownloadTest, AFailedDownloadKeepsTheOldCopyAndLeavesNothingElse) {
    std::string target = local.write("destino.bin", "old");
    struct Case {
        const char* what;
        Outcome outcome;
        Options options;
    };
    Options stalled;
    stalled.inactivityTimeout = milliseconds(400);
    Options cancelled;
    // Says yes the first time it is asked, so the transfer stops without waiting for the
    // inactivity limit.
    cancelled.cancel = [] { return true; };
    const Case cases[] = {
        {"missing.bin", Outcome::Failed, {}},
        {"stall", Outcome::TimedOut, stalled},
        {"stall", Outcome::Cancelled, cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Result r = download(url(c.what), target, c.options);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_NE(r.code, 0);
        EXPECT_EQ(readFile(target), "old");
        EXPECT_EQ(filesIn(local.str()), std::vector<std::string>{"destino.bin"});
    }
    EXPECT_EQ(download(url("missing.bin"), target).code, 404);
}

// The file is made only once the server has begun to send it, and the caller is told so
// once, before anything is written: a refused address leaves nothing (not even a failure to
// write into a folder that does not exist), an empty file opens at its end, and a caller
// that says no there stops the transfer with nothing written.
TEST_F(HttpDownloadTest, TheFileIsMadeOnlyOnceTheServerBeginsToSendIt) {
    const std::string body = randomBytes(10000);
    root.write("f.bin", body);
    root.write("empty.bin", "");
    const std::string here = local.str() + "/f.bin";
    // Its parent folder is missing, so making the file must fail. With missing.bin the 404 still
    // wins, because no file is attempted; with f.bin the opened callback runs once and the write
    // error follows.
    const std::string nowhere = local.str() + "/no/such/folder/f.bin";
    struct Case {
        const char* what;
        std::string target;
        bool allow;
        Outcome outcome;
        int32_t code;
        int opened;
    };
    const Case cases[] = {
        {"missing.bin", here, true, Outcome::Failed, 404, 0},
        {"missing.bin", nowhere, true, Outcome::Failed, 404, 0},
        {"f.bin", nowhere, true, Outcome::Failed, 23, 1},   // CURLE_WRITE_ERROR
        {"f.bin", here, false, Outcome::Cancelled, 42, 1},  // CURLE_ABORTED_BY_CALLBACK
        {"empty.bin", here, false, Outcome::Cancelled, 42, 1},
        {"f.bin", here, true, Outcome::Done, 0, 1},
        {"empty.bin", here, true, Outcome::Done, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.target + (c.allow ? "" : " refused"));
        // The cases that succeed leave a file behind, and the check inside opened needs an empty
        // folder; removing a file that is not there does no harm.
        std::filesystem::remove(here);
        int opened = 0;
        Options o;
        o.opened = [&] {
            ++opened;
            // Looked at from inside the callback: not even the temporary file may exist yet.
            EXPECT_TRUE(filesIn(local.str()).empty());
            return c.allow;
        };
        Result r = download(url(c.what), c.target, o);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(opened, c.opened);
        if (c.outcome == Outcome::Done) {
            EXPECT_EQ(readFile(here), std::string(c.what) == "f.bin" ? body : "");
        } else {
            EXPECT_TRUE(filesIn(local.str()).empty());
        }
    }
}

// A cancel by blocks stops at the end of the block just told; with keepPartOnCancel the
// destination then holds exactly the blocks told, otherwise the old copy stays. A time-out
// keeps nothing either way.
TEST_F(HttpDownloadTest, ACancelledDownloadMayKeepTheBlocksThatArrived) {
    const std::string body = randomBytes(40960);
    root.write("f.bin", body);
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        // Puts "old" back for each round, since the round that keeps the part overwrites it.
        const std::string target = local.write("f.bin", "old");
        std::vector<int64_t> told;
        Options o;
        o.progressStep = 4096;
        o.keepPartOnCancel = keep;
        o.progress = [&](int64_t received, int64_t) { told.push_back(received); };
        // Asked after each report, so it says yes at the third: 0, 4096, then 8192. The file has
        // ten blocks, so the stop falls well before its end. The empty check covers a question put
        // before the first report.
        o.cancel = [&] { return !told.empty() && told.back() == 8192; };
        Result r = download(url("f.bin"), target, o);
        EXPECT_EQ(r.outcome, Outcome::Cancelled);
        EXPECT_EQ(told, (std::vector<int64_t>{0, 4096, 8192}));
        EXPECT_EQ(readFile(target), keep ? body.substr(0, 8192) : "old");
        if (keep) {
            EXPECT_EQ(r.bytes, 8192);
        }
        EXPECT_EQ(filesIn(local.str()), std::vector<std::string>{"f.bin"});

        Options stalled;
        stalled.inactivityTimeout = milliseconds(300);
        stalled.keepPartOnCancel = keep;
        EXPECT_EQ(download(url("stall"), target, stalled).outcome, Outcome::TimedOut);
        // The time-out must leave what the cancelled download left: the 8192 bytes in the keeping
        // round, "old" in the other, although keepPartOnCancel is set in the former.
        EXPECT_EQ(readFile(target), keep ? body.substr(0, 8192) : "old");
        EXPECT_EQ(filesIn(local.str()), std::vector<std::string>{"f.bin"});
    }
}

TEST_F(HttpDownloadTest, TheInactivityTimeOutReallyDropsTheTransfer) {
    Options o;
    o.inactivityTimeout = milliseconds(300);
    Result r = download(url("stall"), local.str() + "/x", o);
    EXPECT_EQ(r.outcome, Outcome::TimedOut);
    // The bytes received before the silence are still counted, although no file is kept.
    EXPECT_EQ(r.bytes, 10);
    EXPECT_EQ(server.readLine(std::chrono::seconds(5)), "closed");
}

TEST_F(HttpDownloadTest, TimeTheCallerTakesBetweenWaitsIsNoSilenceOfTheServer) {
    // A question put to the user from the cancel check takes longer than the inactivity
    // limit; the server has been sending all along.
    std::string body = randomBytes(8 << 20);
    root.write("grande.bin", body);
    // The limit is wide enough for a busy machine's own pauses; the question takes longer.
    Options o;
    o.inactivityTimeout = milliseconds(1500);
    int asked = 0;
    o.cancel = [&] {
        // Only the first question sleeps, for twice the inactivity limit. If that pause counted as
        // silence, the transfer would end as TimedOut.
        if (asked++ == 0) std::this_thread::sleep_for(milliseconds(3000));
        return false;
    };
    Result r = download(url("grande.bin"), local.str() + "/grande.bin", o);
    ASSERT_TRUE(r.ok()) << r.text;
    // More than one question shows that the transfer went on after the pause.
    EXPECT_GT(asked, 1);
    EXPECT_EQ(readFile(local.str() + "/grande.bin").size(), body.size());
}

TEST_F(HttpDownloadTest, ProgressByBlocksIsToldAsAReaderOfBlocksCountsIt) {
    struct Case {
        size_t size;
        std::vector<int64_t> told;
    };
    const Case cases[] = {
        {0, {0}},
        {4096, {0, 4096}},
        {10000, {0, 4096, 8192, 10000}},
        {300000, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        root.write("f.bin", randomBytes(c.size));
        std::vector<int64_t> told;
        Options o;
        o.progressStep = 4096;
        o.progress = [&](int64_t received, int64_t) { told.push_back(received); };
        Result r = download(url("f.bin"), local.str() + "/f.bin", o);
        ASSERT_TRUE(r.ok()) << r.text;
        std::vector<int64_t> expected = c.told;
        // An empty list in the table means the reports are worked out here. For 300000 bytes they
        // are the 74 multiples from 0 to 299008, then 300000. The loop stops short of the size, so
        // a size that is an exact multiple would not be listed twice.
        if (expected.empty()) {
            for (int64_t n = 0; n < static_cast<int64_t>(c.size); n += 4096) expected.push_back(n);
            expected.push_back(static_cast<int64_t>(c.size));
        }
        EXPECT_EQ(told, expected);
    }
}

TEST(Download, ADirectRequestPassesByTheProxyWithItsAgentAndPastEveryCache) {
    LocalServer server(testing::kHeadersServer, {});
    LocalServer proxy(testing::kProxyServer, {});
    // Stays in force to the end of the test, so the direct request below also runs with a proxy
    // named in the environment.
    testing::ProxyEnvironment environment("http://" + proxy.address());
    TempDir local;
    const std::string target = local.str() + "/cabeceras.txt";
    const std::string address = "http://" + server.address() + "/headers";
    // Left to the environment, the request goes through the proxy…
    ASSERT_TRUE(download(address, target).ok());
    EXPECT_EQ(readFile(target), "proxy");
    // Also takes the proxy's line for this first request, so that the last check of the test can
    // only find one left by the second.
    EXPECT_NE(proxy.readLine(std::chrono::seconds(5)), "");
    // …a direct one never does.
    Options o;
    o.direct = true;
    o.userAgent = "Agente de prueba";
    o.reload = true;
    Result r = download(address, target, o);
    ASSERT_TRUE(r.ok()) << r.text;
    // This server's answer carries the request's headers, so the file shows what was sent. The
    // line end in each text searched for makes the whole value match, not just its beginning.
    const std::string headers = readFile(target);
    for (const char* line :
         {"User-Agent: Agente de prueba\n", "Cache-Control: no-cache\n", "Pragma: no-cache\n"})
        EXPECT_NE(headers.find(line), std::string::npos) << line << headers;
    // An empty line after 300 ms means that nothing more reached the proxy.
    EXPECT_EQ(proxy.readLine(milliseconds(300)), "");
}

TEST(Download, OnlyNetworkSchemesAreFollowed) {
    TempDir local;
    // A file on this machine named as an address must fail like any other refused download and
    // leave nothing at the destination.
    Result r = download("file:///etc/hostname", local.str() + "/x");
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_TRUE(filesIn(local.str()).empty());
}

}  // namespace
}  // namespace korva::platform::net

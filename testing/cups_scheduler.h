#pragma once
// A CUPS scheduler of a test's or a benchmark's own, for as long as the object lives: its
// configuration, spool and socket in a folder in /tmp, one queue that takes its jobs into
// /dev/null, and the process's CUPS library and the programs it starts (CUPS_SERVER) pointed
// at it, the system's printers listed anew. It needs the superuser (the scheduler's own users
// and groups) and cupsd; where it cannot start, `error` says why. A header of its own, without
// the tests' framework, so that the benchmarks take it too.
#include <cups/cups.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/fs/process.h"
#include "platform/print/printer.h"

namespace korva::testing {

class PrivateCupsScheduler {
public:
    explicit PrivateCupsScheduler(std::string p_queue) : m_queue(std::move(p_queue)) {
        namespace fs = std::filesystem;
        // In /tmp whatever TMPDIR says: a socket's path has at most 107 bytes, and the
        // configuration takes its paths without quotes.
        char carpeta[] = "/tmp/korva-cups-XXXXXX";
        if (::geteuid() != 0 || !fs::exists("/usr/sbin/cupsd") || !::mkdtemp(carpeta)) {
            error = "no CUPS scheduler can start here (it needs the superuser and cupsd)";
            return;
        }
        m_root = carpeta;
        for (const char* sub : {"etc/ppd", "spool", "cache", "state", "tmp", "log"})
            fs::create_directories(m_root / sub);
        fs::permissions(m_root,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::permissions(m_root / "tmp", fs::perms::all | fs::perms::sticky_bit);
        const std::string r = m_root.string();
        const std::string socket = r + "/s";
        std::ofstream(m_root / "etc/cupsd.conf")
            << "Listen " << socket
            << "\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream(m_root / "etc/cups-files.conf")
            << "ServerRoot " << r << "/etc\nRequestRoot " << r << "/spool\nCacheDir " << r
            << "/cache\nStateDir " << r << "/state\nTempDir " << r << "/tmp\nErrorLog " << r
            << "/log/error_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
               "FileDevice Yes\nSystemGroup root\n";
        if (!m_cupsd.start("/usr/sbin/cupsd",
                           {"-f", "-c", r + "/etc/cupsd.conf", "-s", r + "/etc/cups-files.conf"})) {
            error = "cupsd did not start: " + m_cupsd.error();
            return;
        }
        // The queue, once the scheduler answers on its socket.
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(socket) && m_cupsd.running() && std::chrono::steady_clock::now() < fin)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        while (platform::fs::runAndWait("/usr/sbin/lpadmin", {"-h", socket, "-p", m_queue, "-v",
                                                              "file:///dev/null", "-E"}) != 0) {
            if (std::chrono::steady_clock::now() > fin || !m_cupsd.running()) {
                error = "the scheduler did not take a queue";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        m_socket = socket;
        ::setenv("CUPS_SERVER", m_socket.c_str(), 1);
        cupsSetServer(m_socket.c_str());
        platform::print::installSystemPrinters();
    }
    ~PrivateCupsScheduler() {
        if (!m_socket.empty()) {
            ::unsetenv("CUPS_SERVER");
            cupsSetServer(nullptr);
            platform::print::installSystemPrinters();
        }
        if (m_cupsd.running()) {
            ::kill(m_cupsd.pid(), SIGTERM);
            m_cupsd.wait();
        }
        std::error_code ec;
        if (!m_root.empty()) std::filesystem::remove_all(m_root, ec);
    }
    PrivateCupsScheduler(const PrivateCupsScheduler&) = delete;
    PrivateCupsScheduler& operator=(const PrivateCupsScheduler&) = delete;

    const std::string& queue() const { return m_queue; }
    // The jobs the queue has taken, done or not.
    int jobs() const {
        cups_job_t* trabajos = nullptr;
        const int n =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabajos, m_queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, trabajos);
        return n;
    }

    std::string error;

private:
    std::string m_queue, m_socket;
    std::filesystem::path m_root;
    platform::fs::Process m_cupsd;
};

}  // namespace korva::testing

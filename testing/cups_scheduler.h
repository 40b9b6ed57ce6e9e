#pragma once
// A CUPS scheduler of a test's or a benchmark's own, for as long as the object lives: its
// configuration, spool, logs and socket in a folder in /tmp, one queue, and the process's CUPS
// library and the programs it starts (CUPS_SERVER) pointed at it, the system's printers listed
// anew. The queue takes its jobs into /dev/null with no driver, or, as an office printer does,
// through a driver: the cups-pdf backend with its PPD, whose PDFs go into the scheduler's folder
// (the scheduler then runs in a mount namespace of its own, where its configuration stands in
// /etc/cups, from where the backend reads its own, and the system's stays untouched). It needs
// the superuser (the scheduler's own users and groups) and cupsd; where it cannot start,
// `error` says why. A header of its own, without the tests' framework, so that the benchmarks
// take it too.
#include <cups/cups.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/process.h"
#include "platform/print/printer.h"

namespace korva::testing {

class PrivateCupsScheduler {
public:
    struct Options {
        // Through cups-pdf and its PPD, instead of raw to /dev/null.
        bool driver = false;
        // The scheduler's MaxJobs: the jobs it keeps at most, a job beyond them refused (its
        // done jobs are let go first); 0 leaves CUPS's default, -1 no limit.
        int maxJobs = 0;
        // The queue takes jobs but prints none (it is stopped), so that they stay active.
        bool stopped = false;
    };

    explicit PrivateCupsScheduler(std::string p_queue) : PrivateCupsScheduler(p_queue, Options{}) {}
    PrivateCupsScheduler(std::string p_queue, const Options& p_options)
        : m_queue(std::move(p_queue)) {
        namespace fs = std::filesystem;
        const char* const kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
        // In /tmp whatever TMPDIR says: a socket's path has at most 107 bytes, and the
        // configuration takes its paths without quotes.
        char carpeta[] = "/tmp/korva-cups-XXXXXX";
        if (::geteuid() != 0 || !fs::exists("/usr/sbin/cupsd") || !::mkdtemp(carpeta)) {
            error = "no CUPS scheduler can start here (it needs the superuser and cupsd)";
            return;
        }
        m_root = carpeta;
        if (p_options.driver &&
            (!fs::exists("/usr/lib/cups/backend/cups-pdf") || !fs::exists(kPpd) ||
             platform::fs::runAndWait("/usr/bin/unshare", {"-m", "/bin/true"}) != 0)) {
            error =
                "no queue with the cups-pdf driver can be made here (it needs "
                "printer-driver-cups-pdf and a mount namespace)";
            return;
        }
        for (const char* sub :
             {"etc/ppd", "spool", "cache", "state", "tmp", "log", "pdf", "cups-pdf"})
            fs::create_directories(m_root / sub);
        fs::permissions(m_root,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::permissions(m_root / "tmp", fs::perms::all | fs::perms::sticky_bit);
        const std::string r = m_root.string();
        const std::string socket = r + "/s";
        std::ofstream(m_root / "etc/cupsd.conf")
            << "Listen " << socket
            << "\nWebInterface No\nBrowsing Off\nDefaultAuthType None\nAccessLogLevel all\n"
               "MaxLogSize 0\n"
            << (p_options.maxJobs > 0   ? "MaxJobs " + std::to_string(p_options.maxJobs) + "\n"
                : p_options.maxJobs < 0 ? std::string("MaxJobs 0\n")
                                        : std::string())
            << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream(m_root / "etc/cups-files.conf")
            << "ServerRoot " << r << "/etc\nRequestRoot " << r << "/spool\nCacheDir " << r
            << "/cache\nStateDir " << r << "/state\nTempDir " << r << "/tmp\nAccessLog " << r
            << "/log/access_log\nErrorLog " << r
            << "/log/error_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
               "FileDevice Yes\nSystemGroup root\n";
        std::ofstream(m_root / "etc/cups-pdf.conf")
            << "Out " << r << "/pdf\nAnonDirName " << r << "/pdf\nSpool " << r << "/cups-pdf\nLog "
            << r << "/log\nGrp root\n";
        const std::vector<std::string> cupsd = {"-f", "-c", r + "/etc/cupsd.conf", "-s",
                                                r + "/etc/cups-files.conf"};
        bool arrancado = false;
        if (p_options.driver) {
            // The backend reads /etc/cups/cups-pdf.conf: there, in the scheduler's namespace,
            // stands the scheduler's own configuration.
            std::ofstream(m_root / "start.sh")
                << "mount --bind " << r << "/etc /etc/cups && exec /usr/sbin/cupsd -f -c " << r
                << "/etc/cupsd.conf -s " << r << "/etc/cups-files.conf\n";
            arrancado = m_cupsd.start("/usr/bin/unshare", {"-m", "/bin/sh", r + "/start.sh"});
        } else {
            arrancado = m_cupsd.start("/usr/sbin/cupsd", cupsd);
        }
        if (!arrancado) {
            error = "cupsd did not start: " + m_cupsd.error();
            return;
        }
        // The scheduler and its drivers run on any of the machine's processors, as the
        // system's do, whatever processor the program that starts it was given (a benchmark
        // measures the print program on one).
        cpu_set_t todos;
        CPU_ZERO(&todos);
        for (long i = 0, n = ::sysconf(_SC_NPROCESSORS_ONLN); i < n && i < CPU_SETSIZE; ++i)
            CPU_SET(i, &todos);
        ::sched_setaffinity(m_cupsd.pid(), sizeof todos, &todos);
        // The queue, once the scheduler answers on its socket.
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(socket) && m_cupsd.running() && std::chrono::steady_clock::now() < fin)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::vector<std::string> cola = {"-h", socket, "-p", m_queue};
        if (p_options.driver) {
            cola.insert(cola.end(), {"-v", "cups-pdf:/", "-P", kPpd});
        } else {
            cola.insert(cola.end(), {"-v", "file:///dev/null"});
        }
        if (!p_options.stopped) cola.push_back("-E");
        while (platform::fs::runAndWait("/usr/sbin/lpadmin", cola) != 0) {
            if (std::chrono::steady_clock::now() > fin || !m_cupsd.running()) {
                error = "the scheduler did not take a queue";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // A queue made without -E neither takes jobs nor prints them: it takes them now.
        if (p_options.stopped &&
            platform::fs::runAndWait("/usr/sbin/cupsaccept", {"-h", socket, m_queue}) != 0) {
            error = "the stopped queue does not take jobs";
            return;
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
    int jobs() const { return count(CUPS_WHICHJOBS_ALL); }
    // The jobs the queue has taken and not yet done.
    int activeJobs() const { return count(CUPS_WHICHJOBS_ACTIVE); }
    // Waits (a minute a job at most) until the queue has done every job it took; whether it
    // has.
    bool waitUntilDone() const {
        using std::chrono::steady_clock;
        auto fin = steady_clock::now() + std::chrono::seconds(60);
        for (int quedan = activeJobs(), antes = quedan; quedan > 0; quedan = activeJobs()) {
            if (quedan < antes) fin = steady_clock::now() + std::chrono::seconds(60);
            antes = quedan;
            if (steady_clock::now() > fin || quedan < 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }
    // The requests the scheduler has answered since it started, or those of one IPP operation
    // ("Create-Job"): its access log holds a line a request, which ends with the operation and
    // the answer.
    int requests(const std::string& p_operation = {}) const {
        std::ifstream log(m_root / "log/access_log");
        int n = 0;
        for (std::string l; std::getline(log, l);) {
            if (l.empty()) continue;
            const size_t fin = l.find_last_of(' ');
            const size_t inicio = fin == std::string::npos ? fin : l.find_last_of(' ', fin - 1);
            n += p_operation.empty() || (inicio != std::string::npos &&
                                         l.compare(inicio + 1, fin - inicio - 1, p_operation) == 0);
        }
        return n;
    }
    // The PDF files the cups-pdf driver has written.
    int pdfs() const {
        std::error_code ec;
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(m_root / "pdf", ec))
            n += e.path().extension() == ".pdf";
        return n;
    }

    std::string error;

private:
    int count(int p_which) const {
        cups_job_t* trabajos = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabajos, m_queue.c_str(), 0, p_which);
        cupsFreeJobs(n, trabajos);
        return n;
    }

    std::string m_queue, m_socket;
    std::filesystem::path m_root;
    platform::fs::Process m_cupsd;
};

}  // namespace korva::testing

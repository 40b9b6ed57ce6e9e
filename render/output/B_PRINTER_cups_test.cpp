// One page printed through a real CUPS queue: a private scheduler (its own configuration,
// spool, output and socket in a folder of its own) with one cups-pdf queue.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <set>
#include <thread>

#include "platform/fs/process.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "render/output/B_PRINTER.h"
#include "render/output/FakePrintProcessor_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace sfs = std::filesystem;
namespace print = platform::print;
using namespace std::chrono_literals;

const char* const kQueue = "KorvaPDF";
const char* const kCupsd = "/usr/sbin/cupsd";
const char* const kLpadmin = "/usr/sbin/lpadmin";
const char* const kBackend = "/usr/lib/cups/backend/cups-pdf";
const char* const kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

void writeText(const sfs::path& path, const std::string& text) {
    std::ofstream(path) << text;
    sfs::permissions(path, sfs::perms::owner_read | sfs::perms::owner_write |
                               sfs::perms::group_read | sfs::perms::others_read);
}

// The folder the system's cups-pdf configuration writes to, for a scheduler that cannot give
// the backend a configuration of its own.
sfs::path systemOutputFolder() {
    std::string out = "${HOME}/PDF";
    std::ifstream conf("/etc/cups/cups-pdf.conf");
    for (std::string line; std::getline(conf, line);) {
        line = platform::text::Trim(line);
        if (line.rfind("Out ", 0) == 0) out = platform::text::Trim(line.substr(4));
    }
    const passwd* me = getpwuid(getuid());
    out = platform::text::Replace(out, "${HOME}", me ? me->pw_dir : "");
    out = platform::text::Replace(out, "${USER}", me ? me->pw_name : "");
    return out;
}

// Polls the condition until it holds or the time is up (generous: a busy machine slows the
// scheduler and its filters down); whether it holds.
template <class F>
bool waitFor(F&& condition, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(100ms);
    }
}

// A text in single quotes for /bin/sh.
std::string shellQuoted(const std::string& text) {
    return "'" + platform::text::Replace(text, "'", "'\\''") + "'";
}

// The page rendered in grey at 72 dots per inch: width, height and the dark pixels' bounds.
struct Ink {
    int width = 0, height = 0, count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Ink inkOf(const std::string& pdf, const std::string& folder) {
    Ink ink;
    const std::string base = folder + "/page";
    if (platform::fs::runAndWait("/usr/bin/pdftoppm",
                                 {"-gray", "-r", "72", "-singlefile", pdf, base}) != 0)
        return ink;
    std::ifstream in(base + ".pgm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> ink.width >> ink.height >> maxValue;
    in.get();
    std::vector<unsigned char> pixels(static_cast<size_t>(ink.width) * ink.height);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (pixels[static_cast<size_t>(y) * ink.width + x] < 160) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

class CupsQueue : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        for (const char* tool : {kCupsd, kLpadmin, kBackend, kPpd})
            if (!sfs::exists(tool))
                GTEST_SKIP() << "the scheduler cannot start: " << tool << " is not installed";
        if (geteuid() != 0 && access(kBackend, X_OK) != 0)
            GTEST_SKIP() << "the scheduler cannot start its cups-pdf backend: it runs only "
                            "for a scheduler started by root";

        // The scheduler's folder lies in /tmp, whatever the current folder and TMPDIR: its
        // socket's path must stay short (a socket path has at most 107 bytes), the filters,
        // which run as another user, must reach it, and its configuration files take their
        // paths without quoting, so no blank may be in them.
        char folder[] = "/tmp/korva-cups-XXXXXX";
        if (!mkdtemp(folder)) GTEST_SKIP() << "no folder for the scheduler in /tmp";
        root = folder;
        for (const char* sub : {"etc/ppd", "spool", "cache", "state", "tmp", "log", "out", "pdf"})
            sfs::create_directories(root / sub);
        sfs::permissions(root, sfs::perms::owner_all | sfs::perms::group_exec |
                                   sfs::perms::group_read | sfs::perms::others_exec |
                                   sfs::perms::others_read);
        // The filters run as another user and keep their temporary files here.
        sfs::permissions(root / "tmp", sfs::perms::all | sfs::perms::sticky_bit);
        socket = (root / "s").string();
        const std::string r = root.string();
        writeText(root / "etc/cupsd.conf",
                  "Listen " + socket +
                      "\nLogLevel debug\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                      "PreserveJobFiles Yes\n"
                      "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                      "</Policy>\n");
        writeText(root / "etc/cups-files.conf",
                  "ServerRoot " + r + "/etc\nRequestRoot " + r + "/spool\nCacheDir " + r +
                      "/cache\nStateDir " + r + "/state\nTempDir " + r + "/tmp\nAccessLog " + r +
                      "/log/access_log\nErrorLog " + r + "/log/error_log\nPageLog " + r +
                      "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                      "FileDevice No\nSystemGroup root\n");
        writeText(root / "etc/cups-pdf.conf", "Out " + r + "/out\nSpool " + r +
                                                  "/pdf\nAnonDirName " + r + "/out\nLog " + r +
                                                  "/log\nLogType 3\nGrp root\n");

        // The backend reads its configuration from /etc/cups: in a mount namespace of its own
        // the scheduler sees ours there, and the system's configuration stays untouched.
        const bool ownNamespace =
            geteuid() == 0 &&
            platform::fs::runAndWait("/usr/bin/unshare", {"-m", "/bin/true"}) == 0;
        if (ownNamespace) {
            writeText(root / "start.sh", "mount --bind " + shellQuoted(r + "/etc") +
                                             " /etc/cups && exec " + kCupsd + " -f -c " +
                                             shellQuoted(r + "/etc/cupsd.conf") + " -s " +
                                             shellQuoted(r + "/etc/cups-files.conf") + "\n");
            started = scheduler.start("/usr/bin/unshare", {"-m", "/bin/sh", r + "/start.sh"});
            output = root / "out";
        } else {
            started = scheduler.start(
                kCupsd, {"-f", "-c", r + "/etc/cupsd.conf", "-s", r + "/etc/cups-files.conf"});
            output = systemOutputFolder();
        }
        if (!started) GTEST_SKIP() << "the scheduler cannot start: " << scheduler.error();
        bool ended = false;
        waitFor(
            [&] {
                ended = !scheduler.running();
                return ended || sfs::exists(socket);
            },
            120s);
        if (ended)
            GTEST_SKIP() << "the scheduler cannot start: "
                         << korva::testing::readFile(r + "/log/error_log");
        ASSERT_TRUE(sfs::exists(socket)) << "the scheduler did not open its socket\n"
                                         << korva::testing::readFile(r + "/log/error_log");
        // A scheduler that has just opened its socket may not answer yet.
        ASSERT_TRUE(waitFor(
            [&] {
                return platform::fs::runAndWait(kLpadmin, {"-h", socket, "-p", kQueue, "-v",
                                                           "cups-pdf:/", "-P", kPpd, "-E"}) == 0;
            },
            120s))
            << korva::testing::readFile(r + "/log/error_log");
        setenv("CUPS_SERVER", socket.c_str(), 1);
        useServer(socket.c_str());
        print::installSystemPrinters();
    }

    void TearDown() override {
        unsetenv("CUPS_SERVER");
        useServer(nullptr);
        print::installSystemPrinters();
        if (started && scheduler.running()) {
            kill(scheduler.pid(), SIGTERM);
            scheduler.wait();
        }
        for (const auto& file : made) sfs::remove(file);
        std::error_code ec;
        if (!root.empty()) sfs::remove_all(root, ec);
    }

    // The CUPS library reads CUPS_SERVER once, at its first use in the process: a test
    // program that printed before (all its tests in one process, outside CTest) has it
    // point at the new server by name; nullptr goes back to the environment's.
    static void useServer(const char* server) {
        // Loaded (privately, by Qt's print support) only when something printed before.
        void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (!cups) return;
        using SetServer = void (*)(const char*);
        if (auto set = reinterpret_cast<SetServer>(dlsym(cups, "cupsSetServer"))) set(server);
        dlclose(cups);
    }

    std::vector<sfs::path> pdfs() const {
        std::vector<sfs::path> out;
        std::error_code ec;
        if (sfs::is_directory(output, ec))
            for (const auto& e : sfs::recursive_directory_iterator(output, ec))
                if (e.path().extension() == ".pdf") out.push_back(e.path());
        return out;
    }

    sfs::path root, output;
    std::string socket;
    platform::fs::Process scheduler;
    bool started = false;
    std::vector<sfs::path> made;
};

TEST_F(CupsQueue, APagePrintedOnTheQueueBecomesAPdf) {
    const std::vector<std::string> names = print::printerNames();
    ASSERT_NE(std::find(names.begin(), names.end(), kQueue), names.end());
    const auto before = pdfs();

    output_testing::FakePrintProcessor pi;
    auto& boxes = korva::testing::sink();
    ASSERT_TRUE(B_PRINTER::booInicializarImpresora("korvapdf", 1));
    EXPECT_EQ(print::printer().DeviceName(), kQueue);
    B_PRINTER::Impresora_ImprimirValor(pi, 1440, 1440, "TXT", "Hoja de prueba Korva");
    B_PRINTER::Impresora_FinDocumento();
    EXPECT_TRUE(boxes.shown().empty());

    sfs::path pdf;
    waitFor(
        [&] {
            for (const auto& p : pdfs())
                if (std::find(before.begin(), before.end(), p) == before.end()) pdf = p;
            return !pdf.empty();
        },
        300s);
    ASSERT_FALSE(pdf.empty()) << korva::testing::readFile((root / "log/error_log").string());
    made.push_back(pdf);
    // The file may still be being written when it appears: it is whole once its size stays
    // the same from one look to the next and its page reads.
    Ink ink;
    std::uintmax_t size = 0;
    waitFor(
        [&] {
            std::error_code ec;
            const std::uintmax_t now = sfs::file_size(pdf, ec);
            const bool steady = !ec && now > 0 && now == size;
            size = ec ? 0 : now;
            if (steady) ink = inkOf(pdf.string(), root.string());
            return ink.count > 0;
        },
        120s);
    // One A4 sheet (595 x 842 points) with one line of text of 20 characters of 96 twips
    // (96 points in all) about an inch in from the printable area's top left corner.
    EXPECT_NEAR(ink.width, 595, 2);
    EXPECT_NEAR(ink.height, 842, 2);
    ASSERT_GT(ink.count, 50);
    EXPECT_GT(ink.left, 70);
    EXPECT_LT(ink.left, 110);
    EXPECT_GT(ink.top, 70);
    EXPECT_LT(ink.bottom, 110);
    EXPECT_NEAR(ink.right - ink.left, 92, 8);
}

TEST_F(CupsQueue, AJobOfPagesWithOneBackgroundCarriesItOnceWithItsWordsAsText) {
    output_testing::FakePrintProcessor pi;
    ASSERT_TRUE(B_PRINTER::booInicializarImpresora("korvapdf", 1));
    const std::string fondo = korva::testing::sourceDir() + "/data/pages/110A_CAS.SVG";
    constexpr int kHojas = 3;
    for (int h = 1; h <= kHojas; ++h) {
        if (h > 1) B_PRINTER::Impresora_NuevaPagina();
        B_PRINTER::Impresora_ImprimirPreimpreso(fondo);
        B_PRINTER::Impresora_ImprimirValor(pi, 1440, 6000, "TXT", "HOJA " + std::to_string(h));
    }
    B_PRINTER::Impresora_FinDocumento();

    // The job as the queue took it (its files are kept).
    sfs::path trabajo;
    for (int i = 0; i < 100 && trabajo.empty(); ++i) {
        std::error_code ec;
        for (const auto& e : sfs::directory_iterator(root / "spool", ec))
            if (e.path().filename().string().rfind("d", 0) == 0) trabajo = e.path();
        if (trabajo.empty()) std::this_thread::sleep_for(100ms);
    }
    ASSERT_FALSE(trabajo.empty()) << korva::testing::readFile((root / "log/error_log").string());
    const std::string pdf = trabajo.string();
    QPDF documento;
    documento.processFile(pdf.c_str());
    auto hojas = QPDFPageDocumentHelper(documento).getAllPages();
    ASSERT_EQ(hojas.size(), size_t(kHojas));
    // Every sheet draws the one form XObject of the background, and has its words and its
    // value as text.
    std::set<int> formas;
    for (int h = 1; h <= kHojas; ++h) {
        SCOPED_TRACE(h);
        QPDFObjectHandle x =
            hojas[size_t(h - 1)].getAttribute("/Resources", false).getKey("/XObject");
        ASSERT_TRUE(x.isDictionary());
        for (const std::string& k : x.getKeys())
            if (x.getKey(k).isStream() &&
                x.getKey(k).getDict().getKey("/Subtype").isNameAndEquals("/Form"))
                formas.insert(x.getKey(k).getObjectID());
        const std::string texto = korva::testing::commandOutput(
            "pdftotext -f " + std::to_string(h) + " -l " + std::to_string(h) + " '" + pdf + "' -");
        EXPECT_NE(texto.find("Apellidos"), std::string::npos) << texto;
        EXPECT_NE(texto.find("HOJA " + std::to_string(h)), std::string::npos);
    }
    EXPECT_EQ(formas.size(), 1u);
    EXPECT_LT(sfs::file_size(trabajo), size_t(kHojas) * 40 * 1024);
}

TEST_F(CupsQueue, APrintRunAsksTheSchedulerForItsPrintersOnce) {
    // A queue added while a run is open is not listed in it, as the run listed the printers
    // when it first asked; outside a run, and in the next run, it is.
    auto listed = [](const char* queue) {
        const std::vector<std::string> names = print::printerNames();
        return std::find(names.begin(), names.end(), queue) != names.end();
    };
    auto add = [&](const char* queue) {
        ASSERT_EQ(platform::fs::runAndWait(
                      kLpadmin, {"-h", socket, "-p", queue, "-v", "cups-pdf:/", "-P", kPpd, "-E"}),
                  0);
    };
    {
        print::PrintRun run;
        EXPECT_TRUE(listed(kQueue));
        EXPECT_TRUE(B_PRINTER::booSeleccionarImpresora("korvapdf"));
        add("KorvaOtra");
        EXPECT_FALSE(listed("KorvaOtra"));
        EXPECT_TRUE(B_PRINTER::booSeleccionarImpresora("korvapdf"));
        run.end();
    }
    EXPECT_TRUE(listed("KorvaOtra"));
    add("KorvaTercera");
    print::PrintRun run;
    EXPECT_TRUE(listed("KorvaTercera"));
    run.end();
}

}  // namespace
}  // namespace korva

// A printer of the system in front of a private CUPS scheduler (as the superuser): what a
// print run asks of the printer's queue, what reaches it, and a run whose queue stops taking
// its documents part-way.
#include "platform/print/devices.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/print/print_testing.h"
#include "platform/print/printer.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/messagebox.h"
#include "testing/cups_scheduler.h"
#include "testing/support.h"

namespace korva::platform::print {
namespace {

using korva::testing::PrivateCupsScheduler;
using test::formsOfPages;

class QueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureQtApp();
        testing::sink();
    }
    void TearDown() override { installSystemPrinters(); }

    // Prints `p_documents` documents of one line each on the queue, in one print run when
    // `p_run`; whether the run (or every document outside one) reached the queue.
    static bool print(const PrivateCupsScheduler& p_cups, int p_documents, bool p_run) {
        EXPECT_TRUE(selectPrinter(p_cups.queue()));
        bool ok = true;
        if (p_run) beginPrintRun();
        for (int i = 1; i <= p_documents; ++i) {
            printer().Print("Documento " + std::to_string(i));
            if (p_run) {
                EXPECT_EQ(printRunDocuments(), i);
            }
            try {
                printer().EndDoc();
            } catch (const RuntimeError&) {
                ok = false;
            }
        }
        if (p_run) ok = endPrintRun();
        return ok;
    }
};

// A run asks the scheduler for its queue's attributes once, whatever the number of its
// documents, and each document costs it a job and its document; outside a run every document
// asks afresh.
TEST_F(QueueTest, ARunAsksForItsQueueOnceAndEachDocumentIsAJob) {
    PrivateCupsScheduler cups("KorvaCola");
    if (!cups.error.empty()) GTEST_SKIP() << cups.error;
    struct Peticiones {
        int atributos, trabajos, documentos;
    };
    auto contar = [&](int p_documents, bool p_run) {
        const Peticiones antes{cups.requests("Get-Printer-Attributes"), cups.requests("Create-Job"),
                               cups.requests("Send-Document")};
        EXPECT_TRUE(print(cups, p_documents, p_run));
        EXPECT_EQ(printRunStoppedAfter(), -1);
        return Peticiones{cups.requests("Get-Printer-Attributes") - antes.atributos,
                          cups.requests("Create-Job") - antes.trabajos,
                          cups.requests("Send-Document") - antes.documentos};
    };
    // The printer is made once, before the counts, so that its own look at the queue is not
    // counted.
    ASSERT_TRUE(print(cups, 1, false));
    for (bool enTanda : {true, false}) {
        SCOPED_TRACE(enTanda ? "in a run" : "outside a run");
        const Peticiones uno = contar(1, enTanda), tres = contar(3, enTanda);
        EXPECT_EQ(uno.trabajos, 1);
        EXPECT_EQ(uno.documentos, 1);
        EXPECT_EQ(tres.trabajos, 3);
        EXPECT_EQ(tres.documentos, 3);
        EXPECT_GT(uno.atributos, 0);
        if (enTanda) {
            EXPECT_EQ(tres.atributos, uno.atributos);
        } else {
            EXPECT_EQ(tres.atributos, 3 * uno.atributos);
        }
    }
    EXPECT_EQ(cups.jobs(), 1 + 1 + 3 + 1 + 3);
}

// A queue that holds as many jobs as it may (MaxJobs, the queue stopped) refuses the next
// document: the run stops there, says how many of its documents reached the queue, and sends
// none of its later ones; outside a run the refused document fails as before. Once the queue
// has room again, the next run reaches it whole.
TEST_F(QueueTest, ARunWhoseQueueRefusesADocumentStopsThere) {
    PrivateCupsScheduler::Options opciones;
    opciones.maxJobs = 3;
    opciones.stopped = true;
    PrivateCupsScheduler cups("KorvaLlena", opciones);
    if (!cups.error.empty()) GTEST_SKIP() << cups.error;
    const int antes = cups.requests("Create-Job");
    EXPECT_FALSE(print(cups, 5, true));
    EXPECT_EQ(printRunStoppedAfter(), 3);
    EXPECT_EQ(cups.jobs(), 3);
    // The fourth document was refused; the fifth was not even offered.
    EXPECT_EQ(cups.requests("Create-Job") - antes, 4);

    EXPECT_FALSE(print(cups, 1, false));
    EXPECT_EQ(cups.jobs(), 3);

    cups_job_t* trabajos = nullptr;
    const int n =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabajos, cups.queue().c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
    for (int i = 0; i < n; ++i)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, cups.queue().c_str(), trabajos[i].id, 1);
    cupsFreeJobs(n, trabajos);
    EXPECT_TRUE(print(cups, 2, true));
    EXPECT_EQ(printRunStoppedAfter(), -1);
    EXPECT_EQ(cups.activeJobs(), 2);
}

// The document of a job that the queue holds (its printer stopped), as it reached the queue,
// written to `p_file`; whether the scheduler gave it.
bool jobDocument(const PrivateCupsScheduler& p_cups, int p_job, const std::string& p_file) {
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DOCUMENT);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", p_cups.queue().c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", p_job);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "document-number", 1);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    const int fd = ::open(p_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        ippDelete(request);
        return false;
    }
    ipp_t* response = cupsDoIORequest(CUPS_HTTP_DEFAULT, request, "/", -1, fd);
    ::close(fd);
    const bool ok = response && ippGetStatusCode(response) < IPP_STATUS_REDIRECTION_OTHER_SITE;
    ippDelete(response);
    return ok;
}

// Every job of a run is a whole PDF file of its own document's sheets, in order, under its own
// title, with the page background once, as one form that each of its sheets draws: also when
// the documents' sheets were drawn together (a run's documents share what is drawn until there
// are some tens of sheets), when one document's sheets go on beyond what was drawn together
// with the documents before it, and when a document has more sheets than are drawn together at
// most (a few hundred).
TEST_F(QueueTest, EachJobOfARunIsAWholeFileOfItsOwnSheets) {
    PrivateCupsScheduler::Options opciones;
    opciones.stopped = true;  // so that the queue keeps what reached it
    PrivateCupsScheduler cups("KorvaRetenida", opciones);
    if (!cups.error.empty()) GTEST_SKIP() << cups.error;
    testing::TempDir dir;
    const std::string fondo = dir.write("fondo.svg", R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="297mm" viewBox="0 0 11906 16838">
<g font-family="Arial" fill="#000000">
<text x="700" y="900" font-size="320">Fondo de la cola</text>
<rect x="700" y="1200" width="3000" height="300" fill="none" stroke="#000000" stroke-width="20"/>
</g>
</svg>
)");
    const std::vector<int> hojas = {3, 40, 2, 520, 1};
    const std::string titulo = ui::appTitle();
    ASSERT_TRUE(selectPrinter(cups.queue()));
    beginPrintRun();
    for (size_t d = 0; d < hojas.size(); ++d) {
        ui::setAppTitle("Documento " + std::to_string(d + 1));
        for (int h = 1; h <= hojas[d]; ++h) {
            if (h > 1) printer().NewPage();
            printer().PaintPicture(fondo, 0, 0);
            printer().Print("documento " + std::to_string(d + 1) + " hoja " + std::to_string(h) +
                            " fin");
        }
        printer().EndDoc();
    }
    const bool terminada = endPrintRun();
    ui::setAppTitle(titulo);
    ASSERT_TRUE(terminada);

    cups_job_t* trabajos = nullptr;
    const int n =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabajos, cups.queue().c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<std::pair<int, std::string>> recibidos;  // job id and title, in order
    for (int i = 0; i < n; ++i) recibidos.emplace_back(trabajos[i].id, trabajos[i].title);
    cupsFreeJobs(n, trabajos);
    std::sort(recibidos.begin(), recibidos.end());
    ASSERT_EQ(recibidos.size(), hojas.size());
    for (size_t d = 0; d < hojas.size(); ++d) {
        const std::string nombre = "Documento " + std::to_string(d + 1);
        SCOPED_TRACE(nombre);
        EXPECT_EQ(recibidos[d].second, nombre);
        const std::string pdf =
            (dir.path() / ("trabajo" + std::to_string(d + 1) + ".pdf")).string();
        ASSERT_TRUE(jobDocument(cups, recibidos[d].first, pdf)) << cupsLastErrorString();
        const std::string info = testing::commandOutput("pdfinfo '" + pdf + "'");
        EXPECT_NE(info.find("Title:           " + nombre + "\n"), std::string::npos) << info;
        EXPECT_NE(info.find("Pages:           " + std::to_string(hojas[d]) + "\n"),
                  std::string::npos)
            << info;
        // Its sheets in order, each with the background, and nothing of another document.
        const std::string texto = testing::commandOutput("pdftotext '" + pdf + "' -");
        size_t desde = 0;
        for (int h = 1; h <= hojas[d]; ++h) {
            const std::string linea =
                "documento " + std::to_string(d + 1) + " hoja " + std::to_string(h) + " fin";
            const size_t donde = texto.find(linea, desde);
            ASSERT_NE(donde, std::string::npos) << linea;
            desde = donde + linea.size();
        }
        size_t fondos = 0;
        for (size_t at = texto.find("Fondo de la cola"); at != std::string::npos;
             at = texto.find("Fondo de la cola", at + 1))
            ++fondos;
        EXPECT_EQ(fondos, size_t(hojas[d]));
        size_t lineas = 0;
        for (size_t at = texto.find("documento "); at != std::string::npos;
             at = texto.find("documento ", at + 1))
            ++lineas;
        EXPECT_EQ(lineas, size_t(hojas[d]));
        const auto formas = formsOfPages(pdf);
        ASSERT_EQ(formas.size(), size_t(hojas[d]));
        EXPECT_EQ(formas.front().size(), 1u);
        for (const auto& f : formas) ASSERT_EQ(f, formas.front());
    }
}

}  // namespace
}  // namespace korva::platform::print

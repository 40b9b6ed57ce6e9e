// A printer of the system in front of a private CUPS scheduler (as the superuser): what a
// print run asks of the printer's queue, and a run whose queue stops taking its documents
// part-way.
#include "platform/print/devices.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/print/printer.h"
#include "platform/runtime/runtime_error.h"
#include "testing/cups_scheduler.h"
#include "testing/support.h"

namespace korva::platform::print {
namespace {

using korva::testing::PrivateCupsScheduler;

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

}  // namespace
}  // namespace korva::platform::print

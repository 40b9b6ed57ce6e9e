#pragma once
// The setting of a test that runs the real print program: the program staged in the test's
// folder, a PDF printer as the only printer, a fixed clock and the print options of the
// folder's settings file.
#include <filesystem>

#include "testing/support.h"

namespace korva::testing {

// While it lives: MODIMP/Korvimdesk and its page images in `folder`; the PDF printer as the
// only printer; the clock at 15 April 2009, 10:20:30; the print options of KVO.INI in
// `folder` (place BILBAO, one copy for the taxpayer and one for the administration); the
// printed pages going to impresos.pdf and the print program's boxes to cajas_impresion.txt,
// both in `folder`. The system's printers, the real clock and the environment come back
// when it goes.
class RealPrintRun {
public:
    explicit RealPrintRun(const std::filesystem::path& folder);
    ~RealPrintRun();
    RealPrintRun(const RealPrintRun&) = delete;
    RealPrintRun& operator=(const RealPrintRun&) = delete;

private:
    ScopedEnv m_pdf, m_cajas;
};

}  // namespace korva::testing

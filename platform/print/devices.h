#pragma once
// The printer's devices (inside platform/print): the system's printers through Qt Print
// Support, the PDF file printer, the recording printer of the tests, and the stand-in used
// when no printer is installed.
#include <QFont>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/printer.h"

namespace korva::platform::print {

// The Qt font that draws a font of the printer.
QFont qtFont(const PrinterFont& font);

// The file name (without ".pdf") that the PDF file printer's save dialog proposes for a
// document printed under `jobName` (pdf_names.h).
std::string proposedPdfName(const std::string& jobName);

std::vector<std::string> systemPrinterNames();
std::string systemDefaultPrinterName();

std::unique_ptr<PrintDevice> makeSystemDevice(const std::string& name);
std::unique_ptr<PrintDevice> makePdfDevice();
std::unique_ptr<PrintDevice> makeRecordingDevice(const std::string& name, Recording& recording);
// No printer installed: every document fails with error 482.
std::unique_ptr<PrintDevice> makeNullDevice();

}  // namespace korva::platform::print

#include "platform/print/pdf_assembly.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "platform/print/pdf_module.h"
#include "platform/trace/trace.h"

namespace korva::platform::print {

namespace {

// The folder of the running program's file.
std::string programFileFolder() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string folder(path, size_t(n));
    return folder.substr(0, folder.find_last_of('/'));
}

// The module's function, looked up once: from the module beside the program, or in the folder
// above it (the print program's folder is inside the main program's), else wherever the
// program's own search path finds it (the programs of the build tree). Nullptr when it is
// missing.
NewPdfAssembly* newPdfAssembly() {
    static std::once_flag looked;
    static NewPdfAssembly* function = nullptr;
    std::call_once(looked, [] {
        const std::string folder = programFileFolder();
        void* module = nullptr;
        for (const std::string& candidate :
             {folder + "/" + kPdfModule, folder + "/../" + kPdfModule, std::string(kPdfModule)}) {
            if ((module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
        }
        if (!module) {
            const char* error = ::dlerror();
            trace::write(std::string("the PDF module cannot be opened: ") +
                         (error ? error : kPdfModule));
            return;
        }
        function = reinterpret_cast<NewPdfAssembly*>(::dlsym(module, kNewPdfAssembly));
        if (!function) trace::write(std::string("the PDF module lacks ") + kNewPdfAssembly);
    });
    return function;
}

}  // namespace

PdfAssembly::PdfAssembly(const QString& output) : m_output(output) {}

PdfAssembly::~PdfAssembly() = default;

bool PdfAssembly::open() {
    if (!m_module) {
        NewPdfAssembly* make = newPdfAssembly();
        if (!make) return false;
        m_module.reset(make(m_output));
    }
    return m_module && m_module->open();
}

int PdfAssembly::addForm(const QString& pdf) { return m_module ? m_module->addForm(pdf) : -1; }

bool PdfAssembly::addPiece(const QString& piece, const std::vector<int32_t>& layers) {
    return m_module && m_module->addPiece(piece, layers);
}

bool PdfAssembly::finish() { return m_module && m_module->finish(); }

}  // namespace korva::platform::print

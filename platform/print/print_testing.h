#pragma once
// What the print component's tests share: a look into the PDF files the printer writes.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <set>
#include <string>
#include <vector>

namespace korva::platform::print::test {

// The form XObjects that each page of a PDF file draws, by object number.
inline std::vector<std::set<int>> formsOfPages(const std::string& p_pdf) {
    QPDF pdf;
    pdf.processFile(p_pdf.c_str());
    std::vector<std::set<int>> out;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        out.emplace_back();
        QPDFObjectHandle x = page.getAttribute("/Resources", false).getKey("/XObject");
        if (!x.isDictionary()) continue;
        for (const std::string& k : x.getKeys())
            if (x.getKey(k).isStream() &&
                x.getKey(k).getDict().getKey("/Subtype").isNameAndEquals("/Form"))
                out.back().insert(x.getKey(k).getObjectID());
    }
    return out;
}

}  // namespace korva::platform::print::test

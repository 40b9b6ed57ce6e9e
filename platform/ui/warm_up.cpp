#include "platform/ui/warm_up.h"

#include <QFontDatabase>
#include <QImageReader>

namespace korva::platform::ui {

WarmUp::WarmUp() : m_thread(&WarmUp::readAhead) {}

WarmUp::~WarmUp() {
    if (m_thread.joinable()) m_thread.join();
}

void WarmUp::readAhead() {
    // The first list of families reads the font configuration and fills the font database.
    QFontDatabase::families();
    // The first list of formats loads every image format plugin.
    QImageReader::supportedImageFormats();
}

}  // namespace korva::platform::ui

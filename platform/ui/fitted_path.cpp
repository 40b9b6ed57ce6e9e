#include "platform/ui/fitted_path.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

#include "platform/ui/controls.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::ui {

std::string fittedPath(const Label& label, const std::string& path) {
    const auto* l = qobject_cast<const QLabel*>(label.widget());
    if (!l) return path;
    const QFontMetrics fm(l->font());
    const int room = l->contentsRect().width() - 2 * l->margin();
    const QString whole = q(path);
    if (fm.horizontalAdvance(whole) <= room) return path;
    QStringList parts = whole.split('/');
    const QString ellipsis = QString::fromUtf8("…");
    while (parts.size() > 1) {
        parts.removeFirst();
        const QString shown = ellipsis + "/" + parts.join('/');
        if (fm.horizontalAdvance(shown) <= room) return utf8(shown);
    }
    return utf8(fm.elidedText(parts.isEmpty() ? whole : parts.last(), Qt::ElideMiddle, room));
}

}  // namespace korva::platform::ui

#pragma once
// Loads a picture file for the controls: BMP, PNG, JPEG or SVG (an SVG in the size it
// declares). A missing file is run-time error 53, an unreadable one 481.
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <string>

class QPainter;

namespace korva::platform::ui {

QPixmap loadPicture(const std::string& file);

// Draws an SVG file's viewBox over `target` as the printer draws the forms' backgrounds (texts
// as text, lines and boxes as vectors) when that painter reads all of it; false, drawing
// nothing, when it does not (the file is then drawn through QtSvg).
bool drawSvgPage(const QString& path, QPainter& painter, const QRectF& target);

}  // namespace korva::platform::ui

#pragma once
// A path as a label can show it: whole when it fits, otherwise with its first folders given
// way to "…/" one after another, so that the end of the path (the file's own name) stays in
// view; a name that cannot fit alone keeps its start and its end around "…". A label that
// breaks its text into lines has its lines for the path, broken at its blanks.
#include <string>

namespace korva::platform::ui {

class Label;

std::string fittedPath(const Label& label, const std::string& path);

}  // namespace korva::platform::ui

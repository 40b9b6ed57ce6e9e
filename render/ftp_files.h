#pragma once
// The path steps of the library file retrieval that the common file procedures
// (common/KVX_FIC.h) do not cover, with "/" as the separator.
#include <string>

namespace korva::ftp_files {

// The folder part of a path: up to its last "/", without that "/" (the root keeps it);
// empty when the path has no "/".
std::string folderOf(const std::string& path);
// Whether a name can stand for a file of its own folder: not empty, no "/", not "." or "..".
bool isPlainFileName(const std::string& name);

}  // namespace korva::ftp_files

#pragma once
// The path and file steps of the library file retrieval, with "/" as the separator.
#include <string>

namespace korva::ftp_files {

// Folder and name, both trimmed, joined with exactly one "/" (one leading "/" of the name
// dropped); an empty folder gives the name, an empty name the folder followed by "/".
std::string composePath(const std::string& folder, const std::string& name);
// The trimmed text after the last "/" (the whole trimmed path when it has none).
std::string fileNameOf(const std::string& path);
// The folder part of a path: up to its last "/", without that "/" (the root keeps it);
// empty when the path has no "/".
std::string folderOf(const std::string& path);
// Whether a name can stand for a file of its own folder: not empty, no "/", not "." or "..".
bool isPlainFileName(const std::string& name);

// Deletes a file, read-only or not; false when it is still there.
bool deleteFile(const std::string& path);
// Copies a file over the destination; a failure shows its box ("Origen: ", "Destino: ",
// "Error: ") titled "Funciones generales de ficheros:booCopiarFichero".
bool copyFile(const std::string& source, const std::string& destination);

}  // namespace korva::ftp_files

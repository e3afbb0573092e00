#pragma once
#include "platform/files/file_aperto.h"

#include <cstdint>
#include <string>

namespace platform {

// 0 when nome is a regular file this process can read, otherwise per_leggere's code.
int codice_file_da_leggere(const std::string& nome);

// The bytes of the file from where it stands, or its first massimo + 1 bytes when it is
// longer: a file that long shows itself by the size of what comes back. Bounded by the
// bytes read, never by the size the file reports.
std::string contenuto_file(FileAperto& file, std::size_t massimo);
std::string contenuto_file(const std::string& nome, std::size_t massimo);

} // namespace platform

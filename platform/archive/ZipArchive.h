#pragma once

#include <memory>
#include <string_view>

#include "platform/Archive.h"

// The zip archives of books, read with libarchive straight from memory.
std::unique_ptr<Archive> OpenZipArchive(std::string_view bytes, ArchiveError& error);

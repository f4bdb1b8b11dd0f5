#pragma once

#include <string>

// A 10 MiB EPUB of made-up prose, its 200 KB chapters deflated as books are, with typographic
// quotes a US keyboard lacks. `note` goes into an entry of its own, so that books with another
// note are other books (another hash) with the same text.
std::string TenMebibyteBook(const std::string& note = {});

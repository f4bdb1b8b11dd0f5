/*
 * Builds an EPUB in memory from pseudo-random prose, the same bytes of prose on every call because
 * the seed is fixed. One generator state runs through all the chapters, so each continues the
 * sequence and differs from the last. Chapters are added until their estimated packed size reaches
 * 10 MiB, while the manifest and spine grow in step; only then is everything zipped together.
 */
#include "bench/TenMebibyteBook.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "tests/texts/Zip.h"

namespace {

// Words of a made-up language, so that deflate finds no more repetition than in a novel.
std::string Chapter(std::uint32_t& seed, std::size_t bytes) {
    static const char* const syllables[] = {"ka", "ron", "mi", "sel", "to", "var", "en",  "dul",
                                            "as", "pri", "no", "gel", "ut", "han", "re",  "ol",
                                            "bi", "tes", "cu", "mar", "fi", "lo",  "dra", "in"};
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><html "
        "xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>";
    std::size_t words = 0;
    while (text.size() < bytes) {
        seed = seed * 1664525u + 1013904223u;
        // The top two bits give 0 to 3, so a word has 1 to 4 syllables.
        const int length = 1 + int(seed >> 30);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The low bits of such a generator repeat quickly, hence the shift. 24 must stay the
            // number of syllables.
            text += syllables[(seed >> 16) % 24];
        }
        ++words;
        // Tested before 13, so word 1261 (13 * 97) ends a paragraph and gets no comma.
        if (words % 97 == 0)
            text += "</p>\n<p>&#8220;";
        else if (words % 13 == 0)
            text += ", ";
        else
            text += ' ';
    }
    return text + "</p></body></html>";
}

}  // namespace

std::string TenMebibyteBook(const std::string& note) {
    std::uint32_t seed = 7;
    std::string opf =
        "<package version=\"3.0\"><metadata><title>Bench</title></metadata><manifest>";
    std::string spine = "<spine>";
    ZipEntries entries = {{"mimetype", "application/epub+zip"},
                          {"META-INF/container.xml",
                           "<container><rootfiles><rootfile full-path=\"book.opf\"/></rootfiles>"
                           "</container>"}};
    std::vector<std::pair<std::string, std::string>> chapters;
    std::size_t packed = 0;
    // After chapter n the estimate is n + 1 times the first one's zipped size: 70,000, then
    // 140,000, then 140,000 + 140,000 / 2 = 210,000.
    for (int n = 0; packed < (10u << 20); ++n) {
        const std::string name = "c" + std::to_string(n) + ".xhtml";
        chapters.emplace_back(name, Chapter(seed, 200000));
        opf += "<item id=\"i" + std::to_string(n) + "\" href=\"" + name + "\"/>";
        spine += "<itemref idref=\"i" + std::to_string(n) + "\"/>";
        // Deflate packs this prose to the same fraction every time: one chapter tells it.
        if (n == 0)
            packed = WriteZip({chapters.front()}).size();
        else
            packed += packed / std::size_t(n);
    }
    if (!note.empty()) entries.emplace_back("note.txt", note);
    // Added after the loop, when every chapter is listed.
    entries.emplace_back("book.opf", opf + "</manifest>" + spine + "</spine></package>");
    entries.insert(entries.end(), chapters.begin(), chapters.end());
    return WriteZip(entries);
}

/*
 * Builds small books as zip archives in memory, reads them with ReadOwnText through
 * OpenZipArchive, and compares the title and paragraphs, or the error message, as one string. Most
 * books come from the shared container, package and chapter pieces, with one piece changed or
 * added for the case at hand; a fixture folder supplies a book of three chapters. The archive
 * reader is also tested alone, for the order in which it hands entries over and the limit on their
 * total size.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Text.h"
#include "platform/archive/ZipArchive.h"
#include "tests/texts/Zip.h"
#include "texts/OwnText.h"

namespace {

// Names book.opf as the package, so a test that uses this container has to store its package under
// that name.
const std::string kContainer =
    "<?xml version=\"1.0\"?><container xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">"
    "<rootfiles><rootfile full-path=\"book.opf\" media-type=\"application/oebps-package+xml\"/>"
    "</rootfiles></container>";

// A package of one chapter, titled "T". The href goes into the attribute unescaped, which lets a
// case pass a path such as ../c.xhtml, but it must hold no quote or other character that would
// break the XML.
std::string Package(const std::string& href) {
    return "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\"><metadata "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>T</dc:title></metadata>"
           "<manifest><item id=\"c\" href=\"" +
           href +
           "\" media-type=\"application/xhtml+xml\"/></manifest>"
           "<spine><itemref idref=\"c\"/></spine></package>";
}

const std::string kChapter = "<html><body><p>Words to type.</p></body></html>";

ZipEntries Book(ZipEntries extra = {}) {
    ZipEntries entries = {{"mimetype", "application/epub+zip"},
                          {"META-INF/container.xml", kContainer},
                          {"book.opf", Package("c.xhtml")},
                          {"c.xhtml", kChapter}};
    // Extra entries come after the four basic ones and replace none of them: a name given again
    // would be stored as a second entry.
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

// An error hides the title and any paragraphs, so a test that needs to know that no text came with
// the error must look at the paragraphs itself.
std::string Dump(const TextReadResult& read) {
    if (!read.error.empty()) return "error: " + ToUtf8(read.error);
    std::string out = "title: " + ToUtf8(read.text.title);
    for (const auto& paragraph : read.text.paragraphs) out += "\n" + ToUtf8(paragraph);
    return out;
}

TEST(Epub, ChaptersComeInSpineOrderWithTheBooksTitle) {
    const std::string book = ZipFolder(std::string(OT_TEXTS_FIXTURES) + "/book");
    EXPECT_EQ(Dump(ReadOwnText("novel.epub", book, OpenZipArchive)),
              "title: The Order of Chapters\n"
              "One\n"
              "\xE2\x80\x9CIt begins,\xE2\x80\x9D she said\xE2\x80\xA6\n"
              "Two\n"
              "It goes on and on.\n"
              "Three\n"
              "It ends.");
}

TEST(Epub, EachChapterIsHandedOverAloneInSpineOrderWhateverTheArchiveOrder) {
    // The archive stores the second and third chapters before the first.
    const std::string book = ZipFolder(std::string(OT_TEXTS_FIXTURES) + "/book");
    std::vector<std::string> chapters;
    // With a sink as the fourth argument the paragraphs go to it and the result keeps only the
    // title and the error. "|" joins the paragraphs of one call, so the three strings expected
    // below also prove that there was one call for each chapter.
    const TextReadResult read =
        ReadOwnText("novel.epub", book, OpenZipArchive, [&](std::vector<std::u16string>&& p) {
            std::string chapter;
            for (const auto& paragraph : p)
                chapter += (chapter.empty() ? "" : "|") + ToUtf8(paragraph);
            chapters.push_back(chapter);
        });
    EXPECT_EQ(read.error, u"");
    EXPECT_EQ(read.text.title, u"The Order of Chapters");
    EXPECT_TRUE(read.text.paragraphs.empty()) << "kept beside what the sink took";
    EXPECT_EQ(chapters, (std::vector<std::string>{
                            "One|\xE2\x80\x9CIt begins,\xE2\x80\x9D she said\xE2\x80\xA6",
                            "Two|It goes on and on.", "Three|It ends."}));
}

TEST(ZipArchive, EntriesComeOneAtATimeAndTheirTotalIsBounded) {
    const std::string zip =
        WriteZip({{"a", std::string(60, 'a')}, {"b", std::string(60, 'b')}, {"c", "c"}});
    ArchiveError error = ArchiveError::Damaged;
    const auto archive = OpenZipArchive(zip, error);
    ASSERT_TRUE(archive);
    std::vector<std::pair<std::size_t, std::string>> taken;
    // The bytes are copied into a string here, so the list does not depend on how long the view
    // stays valid after the callback returns.
    const auto take = [&](std::size_t i, std::string_view bytes) { taken.emplace_back(i, bytes); };
    std::string failed;
    // In the archive's order, a name asked twice handed over twice, a missing one never.
    EXPECT_EQ(archive->ReadEach({"c", "missing", "a", "c"}, 1000, take, failed),
              ArchiveError::None);
    // The number is the place in the list of names asked for, not in the archive. The archive
    // holds a, b, c, so "a" comes first with its place 2, then "c" with both of its places, 0 and
    // 3; "missing" at 1 is passed over and is no error.
    EXPECT_EQ(taken, (std::vector<std::pair<std::size_t, std::string>>{
                         {2, std::string(60, 'a')}, {0, "c"}, {3, "c"}}));
    // Each entry is under the limit, the two together are not: the second is refused.
    taken.clear();
    // 60 bytes fit within 100, but 60 + 60 = 120 do not. The first entry has already been handed
    // over by then, so a caller must be ready to drop what it took when the result is an error.
    EXPECT_EQ(archive->ReadEach({"a", "b"}, 100, take, failed), ArchiveError::TooLarge);
    EXPECT_EQ(failed, "b");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken.front().first, 0u);
}

// There is neither a mimetype entry nor a container here, so the package has to be found without
// being pointed to.
TEST(Epub, APlainZipBookWithoutContainerStillOpensByItsPackage) {
    const std::string zip = WriteZip({{"book.opf", Package("c.xhtml")}, {"c.xhtml", kChapter}});
    EXPECT_EQ(Dump(ReadOwnText("b.epub", zip, OpenZipArchive)), "title: T\nWords to type.");
}

// The presence of META-INF/encryption.xml alone does not make a book locked: the algorithm named
// in it decides. The font embedding one is let through, while the AES one in the table of the next
// test is refused.
TEST(Epub, FontObfuscationIsNoLock) {
    const std::string zip = WriteZip(Book(
        {{"META-INF/encryption.xml",
          "<encryption><EncryptedData><EncryptionMethod "
          "Algorithm=\"http://www.idpf.org/2008/embedding\"/></EncryptedData></encryption>"}}));
    EXPECT_EQ(Dump(ReadOwnText("b.epub", zip, OpenZipArchive)), "title: T\nWords to type.");
}

// Each row must end in its own message. The entry ../../etc/evil.xhtml is refused although the
// package never mentions it, so entry names count as well as the hrefs, which have a row of their
// own.
TEST(Epub, HostileAndDamagedArchivesGiveAClearMessage) {
    const std::string drm = "b.epub is locked against copying (DRM): it cannot be opened.";
    const std::string outside = "b.epub names a file outside the archive: it is not opened.";
    // The size is spelled out here, while the zip bomb row is built from kMaxTextBytes; after a
    // change of that limit the row still goes one byte over it, but this text has to be compared
    // with the new message.
    const std::string tooLarge = "b.epub would unpack to more than 64 MiB: it is not opened.";
    // A sound book, cut in half for the truncated row. A zip file keeps its directory of entries
    // at the end, so the first half has lost it.
    const std::string whole = WriteZip(Book());
    const struct {
        const char* name;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"encrypted content (DRM)",
         WriteZip(Book({{"META-INF/encryption.xml",
                         "<encryption><EncryptedData><EncryptionMethod Algorithm=\"http://www.w3."
                         "org/2001/04/xmlenc#aes128-cbc\"/></EncryptedData></encryption>"}})),
         drm},
        {"rights file (DRM)", WriteZip(Book({{"META-INF/rights.xml", "<rights/>"}})), drm},
        {"zip encryption",
         RawZip({{"mimetype", "application/epub+zip"},
                 {"META-INF/container.xml", kContainer},
                 {"book.opf", Package("c.xhtml")},
                 {"c.xhtml", kChapter, 0xFFFFFFFFu, true}}),
         drm},
        {"entry outside the archive", WriteZip(Book({{"../../etc/evil.xhtml", kChapter}})),
         outside},
        {"href outside the archive",
         WriteZip({{"META-INF/container.xml", kContainer},
                   {"book.opf", Package("../c.xhtml")},
                   {"c.xhtml", kChapter}}),
         outside},
        {"zip bomb",
         WriteZip({{"META-INF/container.xml", kContainer},
                   {"book.opf", Package("c.xhtml")},
                   {"c.xhtml", "<p>" + std::string(kMaxTextBytes + 1, ' ')}}),
         tooLarge},
        {"4 GiB entry",
         RawZip({{"META-INF/container.xml", kContainer},
                 {"book.opf", Package("c.xhtml")},
                 {"c.xhtml", kChapter, 0xFFFFFFFEu}}),
         tooLarge},
        {"4 GiB entry after a chapter already read",
         RawZip({{"META-INF/container.xml", kContainer},
                 {"book.opf",
                  "<package><manifest><item id=\"a\" href=\"a.xhtml\"/><item id=\"b\" "
                  "href=\"b.xhtml\"/></manifest><spine><itemref idref=\"a\"/><itemref "
                  "idref=\"b\"/></spine></package>"},
                 {"a.xhtml", kChapter},
                 {"b.xhtml", kChapter, 0xFFFFFFFEu}}),
         tooLarge},
        {"truncated", whole.substr(0, whole.size() / 2),
         "b.epub is damaged: it could not be read as a book."},
        {"an archive that is no book", WriteZip({{"readme.txt", "hello"}}),
         "b.epub is an archive, but not a book (EPUB)."},
        {"a book without text",
         WriteZip({{"META-INF/container.xml", kContainer},
                   {"book.opf", Package("c.xhtml")},
                   {"c.xhtml", "<html><body><img src=\"x.png\"/></body></html>"}}),
         "b.epub holds no text to type."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextReadResult read = ReadOwnText("b.epub", c.bytes, OpenZipArchive);
        EXPECT_EQ(Dump(read), "error: " + c.error);
        // Matters most for the book of two chapters, where a.xhtml is sound and b.xhtml is
        // refused: nothing of the first may be left beside the error.
        EXPECT_TRUE(read.text.paragraphs.empty());
    }
}

}  // namespace

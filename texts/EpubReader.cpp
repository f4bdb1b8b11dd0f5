/*
 * Reads a book from an opened EPUB archive, passing its paragraphs to a sink and returning its
 * title. ReadEpub first turns archives away by their entry names and signs of encryption, then
 * finds the package document, whose manifest and spine give the reading order. The documents are
 * unpacked in one ReadEach call and handed on in spine order, whatever order the archive delivers
 * them in. Failures come back as a translated message in the result's error. Because chapters
 * reach the sink while unpacking goes on, an error can follow paragraphs already delivered.
 */
#include "texts/EpubReader.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/Text.h"
#include "platform/Translation.h"
#include "texts/Markup.h"
#include "texts/Readers.h"
#include "texts/TextDecoding.h"

namespace {

// The pattern is the English text and is looked up here, so callers pass marked but untranslated
// strings; name then takes the place of %1.
TextReadResult Refused(std::u16string_view pattern, std::u16string_view name) {
    TextReadResult result;
    result.error = FillIn(Translated("OwnText", pattern), {name});
    return result;
}

constexpr std::u16string_view kOutside =
    OT_TR("OwnText", "%1 names a file outside the archive: it is not opened.");

// A name inside the archive that leaves it: absolute, or with a ".." part.
bool LeavesArchive(std::string_view name) {
    // Both kinds of slash count as separators, here and in the search below. A ".." must be a
    // whole part: "a/../b" is refused although it would resolve inside, while "a/..b" passes.
    if (name.starts_with("/") || name.starts_with("\\")) return true;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        // Without this, npos + 1 would wrap to 0 and the loop would start over for ever.
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An href of the package, relative to its folder, as the archive names the entry: the fragment
// off, %XX decoded, "." and ".." parts resolved. Empty when it leaves the archive.
std::string Resolve(const std::string& folder, std::u16string_view href, bool& leaves) {
    // The fragment is cut before decoding, so an encoded "%23" stays part of the name. With folder
    // "OEBPS/", the href "../img/a%20b.xhtml#p2" becomes "OEBPS/../img/a b.xhtml" and in the end
    // "img/a b.xhtml".
    std::string raw = ToUtf8(href.substr(0, std::min(href.find(u'#'), href.size())));
    std::string decoded;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A percent sign without two hex digits after it is kept as it stands.
        if (raw[i] == '%' && i + 2 < raw.size() && HexDigit(raw[i + 1]) >= 0 &&
            HexDigit(raw[i + 2]) >= 0) {
            decoded.push_back(char(HexDigit(raw[i + 1]) * 16 + HexDigit(raw[i + 2])));
            i += 2;
        } else {
            decoded.push_back(raw[i]);
        }
    }
    // Tested after decoding, so "%2Fx" counts as absolute too. The flag is only ever set to true,
    // so the caller must start it as false.
    if (decoded.starts_with("/")) {
        leaves = true;
        return {};
    }
    std::vector<std::string> parts;
    const std::string path = folder + decoded;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            // A ".." with no part left to drop would climb above the archive's root.
            if (parts.empty()) {
                leaves = true;
                return {};
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : "/") + part;
    return joined;
}

// Bytes that cannot be decoded give no tokens, so to callers they look like an empty document.
std::vector<MarkupToken> Xml(const std::string& bytes) {
    const auto decoded = DecodeOwnTextBytes(bytes);
    return decoded ? TokenizeMarkup(decoded->text) : std::vector<MarkupToken>{};
}

// Font obfuscation is the one use of encryption.xml that leaves the text readable.
bool LocksText(const std::string& encryptionXml) {
    // One method other than these two is enough to lock the book. The XML spells the element
    // EncryptionMethod, so the match relies on TokenizeMarkup giving names in lower case.
    return std::ranges::any_of(Xml(encryptionXml), [](const MarkupToken& token) {
        if (token.kind != MarkupToken::Start || token.name != u"encryptionmethod") return false;
        const std::u16string algorithm = token.Attribute(u"algorithm");
        return algorithm != u"http://www.idpf.org/2008/embedding" &&
               algorithm != u"http://ns.adobe.com/pdf/enc#RC";
    });
}

// The data is copied into bytes, as the callback receives only a view. The size limit applies to
// this one entry, apart from the limit for the chapters.
ArchiveError ReadOne(Archive& archive, const std::string& entry, std::string& bytes) {
    std::string failed;
    return archive.ReadEach(
        {entry}, kMaxTextBytes, [&](std::size_t, std::string_view data) { bytes = data; }, failed);
}

// Callers pass real errors only; None would fall into the default and be reported as damage. The
// size in the text is spelled out and does not follow kMaxTextBytes by itself.
std::u16string_view ArchiveMessage(ArchiveError error) {
    switch (error) {
        case ArchiveError::Encrypted:
            return OT_TR("OwnText", "%1 is locked against copying (DRM): it cannot be opened.");
        case ArchiveError::TooLarge:
            return OT_TR("OwnText", "%1 would unpack to more than 64 MiB: it is not opened.");
        default:
            return OT_TR("OwnText", "%1 is damaged: it could not be read as a book.");
    }
}

}  // namespace

TextReadResult ReadEpub(Archive& archive, std::u16string_view name, const ParagraphSink& sink) {
    std::set<std::string> names;
    for (const ArchiveEntry& entry : archive.Entries()) {
        if (LeavesArchive(entry.name)) return Refused(kOutside, name);
        names.insert(entry.name);
    }
    for (const ArchiveEntry& entry : archive.Entries())
        if (entry.encrypted) return Refused(ArchiveMessage(ArchiveError::Encrypted), name);
    // The mere presence of this file refuses the book, whereas encryption.xml has to be read,
    // since it may concern nothing but fonts.
    if (names.count("META-INF/rights.xml"))
        return Refused(ArchiveMessage(ArchiveError::Encrypted), name);
    if (names.count("META-INF/encryption.xml")) {
        std::string bytes;
        const ArchiveError error = ReadOne(archive, "META-INF/encryption.xml", bytes);
        if (error != ArchiveError::None) return Refused(ArchiveMessage(error), name);
        if (LocksText(bytes)) return Refused(ArchiveMessage(ArchiveError::Encrypted), name);
    }

    std::string package;
    if (names.count("META-INF/container.xml")) {
        std::string bytes;
        const ArchiveError error = ReadOne(archive, "META-INF/container.xml", bytes);
        if (error != ArchiveError::None) return Refused(ArchiveMessage(error), name);
        for (const MarkupToken& token : Xml(bytes)) {
            if (token.kind == MarkupToken::Start && token.name == u"rootfile") {
                bool leaves = false;
                package = Resolve("", token.Attribute(u"full-path"), leaves);
                if (leaves) return Refused(kOutside, name);
                break;
            }
        }
    }
    // Reached when the container is absent or yields no path. The set is sorted, so the first .opf
    // name in byte order wins. A path that the container gives but the archive lacks is not
    // replaced; it is refused below.
    if (package.empty()) {
        for (const std::string& entry : names)
            if (entry.ends_with(".opf")) {
                package = entry;
                break;
            }
    }
    if (package.empty() || !names.count(package))
        return Refused(OT_TR("OwnText", "%1 is an archive, but not a book (EPUB)."), name);

    std::string opf;
    if (const ArchiveError error = ReadOne(archive, package, opf); error != ArchiveError::None)
        return Refused(ArchiveMessage(error), name);
    // "OEBPS/content.opf" gives "OEBPS/". For a package at the root, npos + 1 wraps to 0 and the
    // folder is empty.
    const std::string folder = package.substr(0, package.rfind('/') + 1);
    std::map<std::u16string, std::string> manifest;
    std::vector<std::u16string> spine;
    TextReadResult result;
    bool inTitle = false;
    bool haveTitle = false;
    std::u16string title;
    for (const MarkupToken& token : Xml(opf)) {
        if (token.kind == MarkupToken::Text) {
            if (inTitle) title += token.text;
            continue;
        }
        // The end tag closes the title and settles it if any text came. An empty first title
        // therefore leaves room for a later one, while further titles after a settled one are
        // ignored.
        if (token.name == u"title" && !haveTitle) {
            inTitle = token.kind == MarkupToken::Start && !token.selfClosing;
            if (!inTitle && !title.empty()) haveTitle = true;
            continue;
        }
        if (token.kind != MarkupToken::Start) continue;
        if (token.name == u"item") {
            bool leaves = false;
            std::string entry = Resolve(folder, token.Attribute(u"href"), leaves);
            // One item pointing outside refuses the whole book, even if the spine never uses it.
            if (leaves) return Refused(kOutside, name);
            manifest[token.Attribute(u"id")] = std::move(entry);
        } else if (token.name == u"itemref" && token.Attribute(u"linear") != u"no") {
            // Ids are just collected here and looked up after the loop, so manifest and spine may
            // come in either order.
            spine.push_back(token.Attribute(u"idref"));
        }
    }
    std::vector<std::string> documents;
    std::set<std::string> seen;
    for (const std::u16string& idref : spine) {
        const auto item = manifest.find(idref);
        // A spine entry with an unknown id or a file the archive lacks is skipped, and the rest of
        // the book is still read.
        if (item == manifest.end() || !names.count(item->second)) continue;
        // Compared by entry name, since two ids can lead to the same file; it is read once, at its
        // first place.
        if (seen.insert(item->second).second) documents.push_back(item->second);
    }
    // Chapters go on in spine order as they come; one the archive stores early waits its turn.
    std::map<std::size_t, std::vector<std::u16string>> early;
    // Index into documents of the chapter due next.
    std::size_t next = 0;
    std::size_t paragraphs = 0;
    const auto handOver = [&](std::vector<std::u16string>&& chapter) {
        // Counted before the move, which may leave chapter empty.
        paragraphs += chapter.size();
        if (!chapter.empty()) sink(std::move(chapter));
    };
    std::string failed;
    const ArchiveError error = archive.ReadEach(
        documents, kMaxTextBytes,
        [&](std::size_t index, std::string_view bytes) {
            std::vector<std::u16string> chapter;
            // A document that cannot be decoded still takes its turn as an empty chapter, so the
            // ones after it are not held back.
            if (const auto decoded = DecodeOwnTextBytes(bytes))
                chapter = HtmlText(decoded->text).paragraphs;
            if (index != next) {
                early[index] = std::move(chapter);
                return;
            }
            handOver(std::move(chapter));
            // If documents arrive as 1, 0, 2, then 1 waits in early; 0 is handed over and next
            // becomes 1, which releases the waiting chapter and moves next to 2, so 2 goes
            // straight through.
            for (++next; !early.empty() && early.begin()->first == next; ++next) {
                handOver(std::move(early.begin()->second));
                early.erase(early.begin());
            }
        },
        failed);
    if (error != ArchiveError::None) return Refused(ArchiveMessage(error), name);
    // Those after a document the archive did not hand over.
    for (auto& [index, chapter] : early) handOver(std::move(chapter));
    const std::vector<std::u16string> titleText = PlainParagraphs(title);
    if (!titleText.empty()) result.text.title = titleText.front();
    // Known only once everything is read; in this case the sink was never called.
    if (paragraphs == 0) return Refused(OT_TR("OwnText", "%1 holds no text to type."), name);
    return result;
}

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A text made into lines the current keyboard can type, and what that changed: typographic
// characters the keyboard lacks (quotes, dashes, ellipses, special spaces, ligatures) become
// what it has; characters it cannot type at all are left out; paragraphs are broken at spaces
// into lines no longer than the exercise line holds. A character the keyboard types stays as
// it is, typographic or not.

struct TypeableCounts {
    std::size_t replaced = 0;  // typographic characters typed as something else
    std::size_t leftOut = 0;   // characters the keyboard cannot type, dropped
};

struct TypeableText {
    std::vector<std::u16string> lines;
    TypeableCounts counts;
};

// The units of an exercise line, as the lesson files' lines are cut.
constexpr std::size_t kTextLineLimit = 55;

// Whether the keyboard types the character, with any level or dead key.
using CanType = std::function<bool(char32_t)>;

TypeableText MakeTypeable(const std::vector<std::u16string>& paragraphs, const CanType& canType,
                          std::size_t limit = kTextLineLimit);

// The same, a part of the text at a time: each paragraph is released once it is lines, so that
// a book is not held as paragraphs and as lines at once.
class TypeableMaker {
public:
    explicit TypeableMaker(CanType canType, std::size_t limit = kTextLineLimit);
    ~TypeableMaker();
    TypeableMaker(const TypeableMaker&) = delete;
    TypeableMaker& operator=(const TypeableMaker&) = delete;

    void Add(std::vector<std::u16string>&& paragraphs);
    // The lines and counts of everything added; the maker starts empty again.
    TypeableText Take();

private:
    class Cache;
    CanType m_canType;
    std::size_t m_limit;
    std::unique_ptr<Cache> m_cache;
    TypeableText m_text;
};

// What the learner is told once about the changes, in the interface language; empty when
// nothing changed.
std::u16string ChangesMessage(const TypeableCounts& counts);

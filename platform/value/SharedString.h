#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace lumi {

namespace detail {

// The one block of a shared text: its count, its length, its hash once asked for, and its
// bytes followed by a NUL.
struct StringRep {
    uint32_t count;
    uint32_t size;
    mutable uint32_t hash;  // 0 until computed
    char data[1];

    static StringRep* make(std::string_view text);
    static void retain(StringRep* rep) { ++rep->count; }
    static void release(StringRep* rep) {
        if (--rep->count == 0) destroy(rep);
    }
    static void destroy(StringRep* rep);
    std::string_view view() const { return {data, size}; }
    uint32_t hashValue() const {
        if (hash == 0) computeHash();
        return hash;
    }
    void computeHash() const;
};

// Lets a decoder hand out copies of a text whose counts it adds in one pass when it ends.
struct StringHandle;

}  // namespace detail

// An immutable text whose copies share one block: member names that repeat across the
// records of a document, and strings a decoder met more than once, are held once however many
// values hold them. Being immutable, a holder that changes its text takes another string, and
// every other holder keeps the text it had. The empty text takes no block.
class SharedString {
public:
    SharedString() = default;
    SharedString(std::string_view text) : rep_(text.empty() ? nullptr : detail::StringRep::make(text)) {}
    SharedString(const char* text) : SharedString(std::string_view(text)) {}
    SharedString(const std::string& text) : SharedString(std::string_view(text)) {}
    SharedString(const SharedString& other) : rep_(other.rep_) {
        if (rep_) detail::StringRep::retain(rep_);
    }
    SharedString(SharedString&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
    ~SharedString() {
        if (rep_) detail::StringRep::release(rep_);
    }
    SharedString& operator=(const SharedString& other) {
        SharedString(other).swap(*this);
        return *this;
    }
    SharedString& operator=(SharedString&& other) noexcept {
        SharedString(std::move(other)).swap(*this);
        return *this;
    }
    void swap(SharedString& other) noexcept { std::swap(rep_, other.rep_); }

    std::string_view view() const { return rep_ ? rep_->view() : std::string_view(); }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    const char* data() const { return rep_ ? rep_->data : ""; }
    const char* c_str() const { return data(); }
    std::size_t size() const { return rep_ ? rep_->size : 0; }
    std::size_t length() const { return size(); }
    bool empty() const { return rep_ == nullptr; }
    // A hash of the text, computed once per block; hashOf gives the same for a plain text, so
    // tables of shared strings can be searched with either.
    std::size_t hash() const { return rep_ ? rep_->hashValue() : hashOf({}); }
    static uint32_t hashOf(std::string_view text);
    // A new block for a non-empty text whose hashOf the caller has already computed.
    static SharedString withHash(std::string_view text, uint32_t hash);
    // Whether both hold the very same block, which implies equal texts.
    bool sharesBlockWith(const SharedString& other) const { return rep_ == other.rep_; }

    friend bool operator==(const SharedString& a, const SharedString& b) {
        return a.rep_ == b.rep_ || a.view() == b.view();
    }
    friend bool operator==(const SharedString& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const SharedString& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const SharedString& a, const char* b) { return a.view() == b; }
    friend std::strong_ordering operator<=>(const SharedString& a, const SharedString& b) { return a.view() <=> b.view(); }
    friend std::strong_ordering operator<=>(const SharedString& a, std::string_view b) { return a.view() <=> b; }
    friend std::strong_ordering operator<=>(const SharedString& a, const std::string& b) {
        return a.view() <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const SharedString& a, const char* b) { return a.view() <=> std::string_view(b); }

    friend std::string operator+(const std::string& a, const SharedString& b) { return a + std::string(b.view()); }
    friend std::string operator+(std::string&& a, const SharedString& b) { return std::move(a.append(b.view())); }
    friend std::string operator+(const char* a, const SharedString& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const SharedString& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const SharedString& a, const char* b) { return a.str() + b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedString& s);

private:
    friend class Value;
    friend struct detail::StringHandle;
    explicit SharedString(detail::StringRep* adopted) : rep_(adopted) {}

    detail::StringRep* rep_ = nullptr;
};

namespace detail {

struct StringHandle {
    // A holder of the block that takes over one count the caller accounts for.
    static SharedString adopt(StringRep* rep) { return SharedString(rep); }
    // The block, null for the empty text; the holder keeps its count.
    static StringRep* rep(const SharedString& s) { return s.rep_; }
    // Gives the block up without releasing its count.
    static StringRep* release(SharedString&& s) { return std::exchange(s.rep_, nullptr); }
};

}  // namespace detail

}  // namespace lumi

template <>
struct std::hash<lumi::SharedString> {
    std::size_t operator()(const lumi::SharedString& s) const noexcept { return s.hash(); }
};

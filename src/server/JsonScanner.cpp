/*
 * Moves one cursor, at_, through the text and keeps the open containers on a stack, so deep
 * nesting grows a vector and not the call stack. A reader looks with Peek, claims the value with
 * Begin, and then a routine for that kind moves the cursor past it. Callers alternate NextKey or
 * NextItem with exactly one read or Skip of the value, until the answer is false, and end with
 * Finish. A value of another kind is skipped whole, so the scan can go on; a fault sets failed_,
 * which nothing clears.
 */
#include "server/JsonScanner.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/Utf8.h"

// Index: 1. values  2. containers  3. numbers and literals  4. strings

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes one to four bytes by the size of code: 0x20ac takes the three-byte branch and gives e2 82
// ac. It checks no range itself; Escape passes no surrogates and nothing above 0x10ffff.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}
}  // namespace

// --- 1. Values --------------------------------------------------------------------

JsonScanner::JsonScanner(std::string_view text) : text_(text) {
    // A byte order mark may open the text, as common parsers allow.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
}

bool JsonScanner::Fail() {
    failed_ = true;
    return false;
}

void JsonScanner::SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
        ++at_;
}

JsonScanner::Kind JsonScanner::Peek() {
    SkipSpace();
    // With no container open and the top value already begun, another value is Bad: in "1 2" the 2
    // is refused.
    if (failed_ || at_ >= text_.size() || (open_.empty() && valueRead_)) return Kind::Bad;
    const char c = text_[at_];
    if (c == '{') return Kind::Object;
    if (c == '[') return Kind::Array;
    if (c == '"') return Kind::String;
    if (c == '-' || IsDigit(c)) return Kind::Number;
    if (c == 't' || c == 'f' || c == 'n') return Kind::Literal;
    return Kind::Bad;
}

// Where a value starts: the text holds one value at its top.
JsonScanner::Kind JsonScanner::Begin() {
    // Only a top-level value sets valueRead_; Finish needs it to tell an empty text from a read
    // one.
    const Kind kind = Peek();
    if (kind == Kind::Bad) Fail();
    else if (open_.empty()) valueRead_ = true;
    return kind;
}

void JsonScanner::Skip() {
    // Reads until the stack is back at this depth. For "[1,[2]]" from depth 0, the two Enter calls
    // raise it to 2; after the 2 is read, the inner loop closes both arrays in a row and the outer
    // loop ends. Peek has already matched the kind, so Enter and String do not call Skip again.
    const size_t depth = open_.size();
    do {
        switch (Peek()) {
        case Kind::Object: Enter(Kind::Object); break;
        case Kind::Array: Enter(Kind::Array); break;
        case Kind::String: String(scratch_); break;
        case Kind::Number: Begin(), Number(); break;
        case Kind::Literal: Begin(), Literal(); break;
        case Kind::Bad: Fail(); return;
        }
        // Close what ends here, until a container has another value to read.
        while (!failed_ && open_.size() > depth && !(open_.back().object ? NextKey(scratch_) : NextItem())) {
        }
    } while (!failed_ && open_.size() > depth);
}

bool JsonScanner::Finish() {
    SkipSpace();
    return !failed_ && valueRead_ && open_.empty() && at_ == text_.size();
}

// --- 2. Containers ------------------------------------------------------------------

bool JsonScanner::Enter(Kind kind) {
    const Kind next = Peek();
    if (next != kind) {
        // Skip also turns Bad into a failure, so false here means either another kind of value or
        // a fault; Failed() tells them apart.
        Skip();
        return false;
    }
    Begin();
    ++at_;
    open_.push_back({kind == Kind::Object, false});
    return true;
}

bool JsonScanner::EnterObject() { return Enter(Kind::Object); }
bool JsonScanner::EnterArray() { return Enter(Kind::Array); }

bool JsonScanner::Next(char close) {
    SkipSpace();
    if (failed_ || open_.empty() || at_ >= text_.size()) return Fail();
    const char c = text_[at_];
    if (c == close) {
        ++at_;
        open_.pop_back();
        return false;
    }
    // The first member has no comma before it, so the cursor stays put. On "[1,2]" the first call
    // stops at the 1, the second steps over the comma, and the third takes the "]", pops the array
    // and answers false.
    if (!open_.back().started) {
        open_.back().started = true;
        return true;
    }
    if (c != ',') return Fail();
    ++at_;
    return true;
}

bool JsonScanner::NextKey(std::string& key) {
    if (failed_ || open_.empty() || !open_.back().object || !Next('}')) return false;
    SkipSpace();
    // A key is required after a comma, which is what refuses {"a":1,}.
    if (at_ >= text_.size() || text_[at_] != '"' || !Chars(key)) return Fail();
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != ':') return Fail();
    ++at_;
    return true;
}

bool JsonScanner::NextItem() {
    if (failed_ || open_.empty() || open_.back().object) return false;
    if (!Next(']')) return false;
    // "[1,]": a separator must lead to a value.
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] == ']') return Fail();
    return true;
}

// --- 3. Numbers and literals ---------------------------------------------------------

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? ; its extent, or an empty view on a fault.
std::string_view JsonScanner::Number() {
    const size_t start = at_;
    auto digits = [this] {
        const size_t from = at_;
        while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
        return at_ > from;
    };
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    // A leading zero stands alone: "01" ends after the 0, and the 1 then fails as a missing
    // separator or as text after the value.
    if (at_ < text_.size() && text_[at_] == '0') ++at_;
    else if (!digits()) return Fail(), std::string_view();
    // The comma operator steps over the point before digits are looked for, so "1." fails.
    if (at_ < text_.size() && text_[at_] == '.' && (++at_, !digits())) return Fail(), std::string_view();
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
        ++at_;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
        if (!digits()) return Fail(), std::string_view();
    }
    const std::string_view number = text_.substr(start, at_ - start);
    // Common parsers refuse a number too large for a double; so does this one.
    std::int64_t whole = 0;
    // A number that fits 64 bits is done here, without the copy strtod needs for its terminating
    // zero. Others are tried as a double: 1e999 becomes infinite and fails the scan, while 1.5
    // passes.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), whole);
    if (error == std::errc() && end == number.data() + number.size()) return number;
    if (!std::isfinite(std::strtod(std::string(number).c_str(), nullptr))) return Fail(), std::string_view();
    return number;
}

bool JsonScanner::Integer(std::int64_t& value) {
    if (Peek() != Kind::Number) {
        Skip();
        return false;
    }
    Begin();
    const std::string_view number = Number();
    std::int64_t read = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), read);
    // 1.5 and 1e3 stop the conversion early, and 9223372036854775808 is out of range: each answers
    // false and leaves value untouched, but the scan goes on behind the number.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) return false;
    value = read;
    return true;
}

bool JsonScanner::Literal() {
    // Only the word itself is matched; in "truex" the x is left for the next call to refuse.
    for (std::string_view word : {"true", "false", "null"}) {
        if (text_.substr(at_, word.size()) == word) {
            at_ += word.size();
            return true;
        }
    }
    return Fail();
}

// --- 4. Strings ----------------------------------------------------------------------

bool JsonScanner::String(std::string& text) {
    if (Peek() != Kind::String) {
        Skip();
        return false;
    }
    Begin();
    return Chars(text);
}

// The string at at_ (its opening quote) into out.
bool JsonScanner::Chars(std::string& out) {
    out.clear();
    ++at_;
    for (;;) {
        const size_t run = at_;
        // Plain ASCII is passed over and appended as one run; a quote, backslash, control
        // character or byte from 0x80 up ends the run and is handled below.
        while (at_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++at_;
        }
        out.append(text_.substr(run, at_ - run));
        if (at_ >= text_.size()) return Fail();
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '"') {
            ++at_;
            return true;
        }
        if (c < 0x20) return Fail();
        if (!(c == '\\' ? Escape(out) : Utf8(out))) return Fail();
    }
}

bool JsonScanner::Hex4(std::uint32_t& code) {
    if (text_.size() - at_ < 4) return false;
    const char* first = text_.data() + at_;
    const auto [end, error] = std::from_chars(first, first + 4, code, 16);
    // All four characters must be hex digits, so "12g4" stops short of the end and is refused.
    if (error != std::errc() || end != first + 4 || *first == '+' || *first == '-') return false;
    at_ += 4;
    return true;
}

// \" \\ \/ \b \f \n \r \t and \uXXXX, a surrogate pair making one code point.
bool JsonScanner::Escape(std::string& out) {
    ++at_;
    if (at_ >= text_.size()) return false;
    const char c = text_[at_++];
    const std::string_view simple = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
    // The two texts pair up by position: n is at index 5 in simple, and index 5 of meant is the
    // line feed.
    if (const size_t k = simple.find(c); k != std::string_view::npos) {
        out += meant[k];
        return true;
    }
    std::uint32_t code = 0;
    if (c != 'u' || !Hex4(code)) return false;
    if (code >= 0xdc00 && code <= 0xdfff) return false;
    if (code >= 0xd800 && code <= 0xdbff) {
        std::uint32_t low = 0;
        if (text_.substr(at_, 2) != "\\u") return false;
        at_ += 2;
        if (!Hex4(low) || low < 0xdc00 || low > 0xdfff) return false;
        code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
    }
    AppendUtf8(out, code);
    return true;
}

// One multi-byte UTF-8 sequence, well formed.
bool JsonScanner::Utf8(std::string& out) {
    const std::size_t length = Utf8Length(text_, at_);
    // Chars comes here only for bytes from 0x80 up, so a length below 2 cannot be a valid
    // character.
    if (length < 2) return false;
    out.append(text_.substr(at_, length));
    at_ += length;
    return true;
}

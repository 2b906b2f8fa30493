#pragma once
// Reads one JSON text (RFC 8259) in order, value by value, without building a
// tree: the win submission's thousands of small move objects are read
// straight into their records. Strict: whatever a standard parser refuses
// (a stray comma, a control character or invalid UTF-8 in a string, a lone
// surrogate escape, text after the value) makes the scan fail, and once it
// has failed every call answers false. Nesting depth is bounded only by the
// text itself (no recursion).
//
//     JsonScanner in(text);
//     std::string key;
//     if (in.EnterObject())
//         while (in.NextKey(key)) key == "n" ? in.Integer(n) : in.Skip();
//     bool good = in.Finish();

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonScanner {
public:
    enum class Kind { Object, Array, String, Number, Literal, Bad };

    explicit JsonScanner(std::string_view text);

    // What the next value is, without reading it (Bad where none may start).
    Kind Peek();
    // Every reader below reads the next value whole, whatever it is, and
    // says whether it was what the caller asked for.
    //
    // Reads "{"; false (the value skipped) when it is not an object.
    bool EnterObject();
    // The next member's key, with its ":" read; false after the closing "}".
    bool NextKey(std::string& key);
    // Reads "["; false (the value skipped) when it is not an array.
    bool EnterArray();
    // True when another element follows; false after the closing "]".
    bool NextItem();
    // True for a number without fraction or exponent that fits.
    bool Integer(std::int64_t& value);
    // True for a string, its escapes decoded into text.
    bool String(std::string& text);
    void Skip();
    // True when the value was well formed and nothing but whitespace follows.
    bool Finish();
    bool Failed() const { return failed_; }

private:
    struct Open {
        bool object = false;
        bool started = false;  // a member or element has been read in it
    };

    bool Fail();
    void SkipSpace();
    Kind Begin();
    bool Enter(Kind kind);
    // The separator before the next member or element of the innermost
    // container; false at its end (read) or on a fault.
    bool Next(char close);
    std::string_view Number();
    bool Literal();
    bool Chars(std::string& out);
    bool Escape(std::string& out);
    bool Utf8(std::string& out);
    bool Hex4(std::uint32_t& code);

    std::string_view text_;
    size_t at_ = 0;
    bool failed_ = false;
    bool valueRead_ = false;  // the text's one top value has begun
    std::vector<Open> open_;  // the containers open around at_, innermost last
    std::string scratch_;     // strings and keys skipped
};

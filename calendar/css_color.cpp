/*
 * Reads a text as a CSS colour in stages: plain hex goes straight to the hex reader, anything else
 * is cut into tokens and judged by its first token. A single hash or word is looked up at once; a
 * function first has its brackets and nested functions examined, and then either is left to the
 * browser or has its arguments split, type-checked and turned into bytes. Failure at any stage
 * hands back a default CssColor, whose reading is Refused. Names and units are put in lower case
 * while the tokens are made, so the tables here must hold lower-case text.
 */
#include "calendar/css_color.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// One row of kNamed. NamedCssColor finds rows by binary search, so a new row has to go in at its
// place in byte order of name.
struct Named {
    std::string_view name;
    unsigned rgb;  // 0x00BBGGRR
};

// The named colours of CSS Color 4, in order, with the values the browser gives them.
constexpr Named kNamed[] = {
    {"aliceblue", 0xFFF8F0},
    {"antiquewhite", 0xD7EBFA},
    {"aqua", 0xFFFF00},
    {"aquamarine", 0xD4FF7F},
    {"azure", 0xFFFFF0},
    {"beige", 0xDCF5F5},
    {"bisque", 0xC4E4FF},
    {"black", 0x000000},
    {"blanchedalmond", 0xCDEBFF},
    {"blue", 0xFF0000},
    {"blueviolet", 0xE22B8A},
    {"brown", 0x2A2AA5},
    {"burlywood", 0x87B8DE},
    {"cadetblue", 0xA09E5F},
    {"chartreuse", 0x00FF7F},
    {"chocolate", 0x1E69D2},
    {"coral", 0x507FFF},
    {"cornflowerblue", 0xED9564},
    {"cornsilk", 0xDCF8FF},
    {"crimson", 0x3C14DC},
    {"cyan", 0xFFFF00},
    {"darkblue", 0x8B0000},
    {"darkcyan", 0x8B8B00},
    {"darkgoldenrod", 0x0B86B8},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0x6BB7BD},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x2F6B55},
    {"darkorange", 0x008CFF},
    {"darkorchid", 0xCC3299},
    {"darkred", 0x00008B},
    {"darksalmon", 0x7A96E9},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x8B3D48},
    {"darkslategray", 0x4F4F2F},
    {"darkslategrey", 0x4F4F2F},
    {"darkturquoise", 0xD1CE00},
    {"darkviolet", 0xD30094},
    {"deeppink", 0x9314FF},
    {"deepskyblue", 0xFFBF00},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0xFF901E},
    {"firebrick", 0x2222B2},
    {"floralwhite", 0xF0FAFF},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xFFF8F8},
    {"gold", 0x00D7FF},
    {"goldenrod", 0x20A5DA},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0x2FFFAD},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xB469FF},
    {"indianred", 0x5C5CCD},
    {"indigo", 0x82004B},
    {"ivory", 0xF0FFFF},
    {"khaki", 0x8CE6F0},
    {"lavender", 0xFAE6E6},
    {"lavenderblush", 0xF5F0FF},
    {"lawngreen", 0x00FC7C},
    {"lemonchiffon", 0xCDFAFF},
    {"lightblue", 0xE6D8AD},
    {"lightcoral", 0x8080F0},
    {"lightcyan", 0xFFFFE0},
    {"lightgoldenrodyellow", 0xD2FAFA},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xC1B6FF},
    {"lightsalmon", 0x7AA0FF},
    {"lightseagreen", 0xAAB220},
    {"lightskyblue", 0xFACE87},
    {"lightslategray", 0x998877},
    {"lightslategrey", 0x998877},
    {"lightsteelblue", 0xDEC4B0},
    {"lightyellow", 0xE0FFFF},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xE6F0FA},
    {"magenta", 0xFF00FF},
    {"maroon", 0x000080},
    {"mediumaquamarine", 0xAACD66},
    {"mediumblue", 0xCD0000},
    {"mediumorchid", 0xD355BA},
    {"mediumpurple", 0xDB7093},
    {"mediumseagreen", 0x71B33C},
    {"mediumslateblue", 0xEE687B},
    {"mediumspringgreen", 0x9AFA00},
    {"mediumturquoise", 0xCCD148},
    {"mediumvioletred", 0x8515C7},
    {"midnightblue", 0x701919},
    {"mintcream", 0xFAFFF5},
    {"mistyrose", 0xE1E4FF},
    {"moccasin", 0xB5E4FF},
    {"navajowhite", 0xADDEFF},
    {"navy", 0x800000},
    {"oldlace", 0xE6F5FD},
    {"olive", 0x008080},
    {"olivedrab", 0x238E6B},
    {"orange", 0x00A5FF},
    {"orangered", 0x0045FF},
    {"orchid", 0xD670DA},
    {"palegoldenrod", 0xAAE8EE},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xEEEEAF},
    {"palevioletred", 0x9370DB},
    {"papayawhip", 0xD5EFFF},
    {"peachpuff", 0xB9DAFF},
    {"peru", 0x3F85CD},
    {"pink", 0xCBC0FF},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xE6E0B0},
    {"purple", 0x800080},
    {"rebeccapurple", 0x993366},
    {"red", 0x0000FF},
    {"rosybrown", 0x8F8FBC},
    {"royalblue", 0xE16941},
    {"saddlebrown", 0x13458B},
    {"salmon", 0x7280FA},
    {"sandybrown", 0x60A4F4},
    {"seagreen", 0x578B2E},
    {"seashell", 0xEEF5FF},
    {"sienna", 0x2D52A0},
    {"silver", 0xC0C0C0},
    {"skyblue", 0xEBCE87},
    {"slateblue", 0xCD5A6A},
    {"slategray", 0x908070},
    {"slategrey", 0x908070},
    {"snow", 0xFAFAFF},
    {"springgreen", 0x7FFF00},
    {"steelblue", 0xB48246},
    {"tan", 0x8CB4D2},
    {"teal", 0x808000},
    {"thistle", 0xD8BFD8},
    {"tomato", 0x4763FF},
    {"turquoise", 0xD0E040},
    {"violet", 0xEE82EE},
    {"wheat", 0xB3DEF5},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0x00FFFF},
    {"yellowgreen", 0x32CD9A},
};

// Taken, and no colour of the designer's: the visitor's theme or the element decide.
constexpr std::string_view kOtherKeywords[] = {
    "transparent", "currentcolor",
    // the system colours, and those deprecated that browsers still take
    "accentcolor", "accentcolortext", "activetext", "buttonborder", "buttonface", "buttontext",
    "canvas", "canvastext", "field", "fieldtext", "graytext", "highlight", "highlighttext",
    "linktext", "mark", "marktext", "selecteditem", "selecteditemtext", "visitedtext",
    "activeborder", "activecaption", "appworkspace", "background", "buttonhighlight",
    "buttonshadow", "captiontext", "inactiveborder", "inactivecaption", "inactivecaptiontext",
    "infobackground", "infotext", "menu", "menutext", "scrollbar", "threeddarkshadow", "threedface",
    "threedhighlight", "threedlightshadow", "threedshadow", "window", "windowframe", "windowtext",
    "-webkit-link", "-webkit-activelink",
    // the CSS-wide keywords, which every property takes
    "inherit", "initial", "unset", "revert", "revert-layer"};

// Functions whose result the browser works out when it draws: a colour function that holds
// one is left to it.
constexpr std::string_view kDeferred[] = {
    "var",  "env",   "attr", "calc", "min",  "max",  "clamp",   "round", "mod",
    "rem",  "sin",   "cos",  "tan",  "asin", "acos", "atan",    "atan2", "pow",
    "sqrt", "hypot", "log",  "exp",  "abs",  "sign", "progress"};

// Colour functions that take colours, not numbers: left to the browser whole.
constexpr std::string_view kColorOfColors[] = {"color-mix", "light-dark"};

// Changes only A to Z, whatever the locale; the bytes of a UTF-8 character beyond ASCII pass
// through unchanged.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes from 0x80 up count as letters, so a word with characters beyond ASCII stays one token and
// then fails the table lookups. The cast is needed because char may be signed, and such a byte
// would then compare as negative.
bool IsNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
// Digits and the hyphen may continue a name; whether a hyphen may begin one is for StartsName to
// decide.
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c) || c == '-'; }

// The value 0 to 15, or -1 for any other character. Both cases are taken because ReadCssColor's
// short path passes text that has not been through Lower.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The tokens of CSS that a colour is made of (CSS Syntax 3, without escapes and strings).
struct Token {
    // Blank is kept because color() looks for one after its space name. Comment exists only
    // between Next and Tokens, which drops it. Function stands for a name together with its
    // opening bracket, so each Function token needs one Close.
    enum class Kind {
        Ident,
        Function,
        Hash,
        Number,
        Percentage,
        Dimension,
        Comma,
        Slash,
        Close,
        Blank,
        Comment,
        Other
    };
    Kind kind = Kind::Other;
    std::string text;  // ident, function name, hash name or unit, in lower case
    // A percentage keeps its written number: 50% is 50 here, and Share or AlphaReads divides it by
    // 100 later.
    double value = 0;  // number, percentage or dimension
};

// Walks the text once from front to back. It holds a view, so the text must outlive it, and a
// second call of Tokens finds nothing left to read.
class Tokenizer {
public:
    explicit Tokenizer(std::string_view text) : text_(text) {}

    // All tokens, comments dropped; a character no colour holds is an Other token.
    std::vector<Token> Tokens() {
        std::vector<Token> tokens;
        // Next moves pos_ on by at least one character on each of its paths, which is what ends
        // this loop.
        while (pos_ < text_.size()) {
            Token token = Next();
            if (token.kind != Token::Kind::Comment) tokens.push_back(std::move(token));
        }
        return tokens;
    }

private:
    // Past the end this gives a NUL, which is no blank, digit or name character, so the lookahead
    // tests below need no bounds checks of their own.
    char At(size_t i) const { return pos_ + i < text_.size() ? text_[pos_ + i] : '\0'; }

    // Looks past one sign: for "+.5" the point is at offset 1 and the digit at offset 2, so it is
    // a number. "-a" and a lone "." are not.
    bool StartsNumber() const {
        char c = At(0);
        size_t i = 0;
        if (c == '+' || c == '-') c = At(++i);
        if (IsDigit(c)) return true;
        return c == '.' && IsDigit(At(i + 1));
    }
    // A leading hyphen needs a name start or a second hyphen after it: "-webkit-link" is a name,
    // "-5" is not.
    bool StartsName(size_t i) const {
        if (At(i) == '-') return IsNameStart(At(i + 1)) || At(i + 1) == '-';
        return IsNameStart(At(i));
    }

    // Takes name characters from pos_ without testing the first one. That suits a hash such as
    // "#123abc", whose name may begin with a digit; other callers ask StartsName first.
    std::string Name() {
        const size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
        return Lower(text_.substr(start, pos_ - start));
    }

    // Call it only after StartsNumber has said yes. It finds the end of the number by hand and
    // then converts that stretch.
    double NumberValue() {
        const size_t start = pos_;
        if (At(0) == '+' || At(0) == '-') ++pos_;
        while (IsDigit(At(0))) ++pos_;
        // The point belongs to the number only when a digit follows: "1." reads as 1 and leaves
        // the point for the next token.
        if (At(0) == '.' && IsDigit(At(1))) {
            ++pos_;
            while (IsDigit(At(0))) ++pos_;
        }
        // An "e" is an exponent only with digits behind it, so "1e3" is 1000 while "1em" is the
        // number 1 with the unit "em".
        if ((At(0) == 'e' || At(0) == 'E') &&
            (IsDigit(At(1)) || ((At(1) == '+' || At(1) == '-') && IsDigit(At(2))))) {
            // Steps over the "e" and the sign or first digit after it; the loop takes the
            // remaining digits.
            pos_ += 2;
            while (IsDigit(At(0))) ++pos_;
        }
        // from_chars, not strtod: the process's locale may write its numbers otherwise.
        const char* first = text_.data() + start;
        // from_chars accepts a leading minus but not a plus.
        if (*first == '+') ++first;
        double value = 0;
        std::from_chars(first, text_.data() + pos_, value);
        return value;
    }

    Token Next() {
        Token token;
        const char c = At(0);
        if (IsBlank(c)) {
            while (IsBlank(At(0))) ++pos_;
            token.kind = Token::Kind::Blank;
            return token;
        }
        if (c == '/' && At(1) == '*') {
            const size_t end = text_.find("*/", pos_ + 2);
            pos_ = end == std::string_view::npos ? text_.size() : end + 2;
            token.kind = Token::Kind::Comment;
            return token;
        }
        if (StartsNumber()) {
            token.value = NumberValue();
            token.kind = Token::Kind::Number;
            // The sign or unit must touch the number: "50 %" gives a Number, a Blank and an Other,
            // which no argument list accepts.
            if (At(0) == '%') {
                ++pos_;
                token.kind = Token::Kind::Percentage;
            } else if (StartsName(0)) {
                token.text = Name();
                token.kind = Token::Kind::Dimension;
            }
            return token;
        }
        if (StartsName(0)) {
            token.text = Name();
            token.kind = Token::Kind::Ident;
            // Only a bracket that touches the name makes a function. "rgb (1,2,3)" therefore
            // starts with an Ident followed by more tokens, and ReadCssColor refuses it.
            if (At(0) == '(') {
                ++pos_;
                token.kind = Token::Kind::Function;
            }
            return token;
        }
        // The character is consumed before the switch, so At(0) below is already the one after c.
        // A "#" with no name character behind it stays Other.
        ++pos_;
        switch (c) {
            case '#':
                if (IsNameChar(At(0))) {
                    token.kind = Token::Kind::Hash;
                    token.text = Name();
                }
                break;
            case ',':
                token.kind = Token::Kind::Comma;
                break;
            case '/':
                token.kind = Token::Kind::Slash;
                break;
            case ')':
                token.kind = Token::Kind::Close;
                break;
            case '(':
                // a bare bracket only nests inside what is left to the browser
                token.kind = Token::Kind::Function;
                break;
            default:
                break;  // Other
        }
        return token;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

using Kind = Token::Kind;

// One argument of a colour function: its kind and value; `none` is a value of its own.
struct Argument {
    // None is kept apart from the number 0 although it counts as 0 in the arithmetic, because the
    // comma form refuses it.
    enum class Type { Number, Percentage, Angle, None } type;
    double value;  // an angle in degrees
};

// Turns one token into an argument, or nullopt for a token that cannot be one, such as a word
// other than none or a length like 5px. Angles are brought to degrees here: 0.5turn becomes 180.
std::optional<Argument> ArgumentOf(const Token& token) {
    switch (token.kind) {
        case Kind::Number:
            return Argument{Argument::Type::Number, token.value};
        case Kind::Percentage:
            return Argument{Argument::Type::Percentage, token.value};
        case Kind::Dimension: {
            static constexpr std::pair<std::string_view, double> kAngles[] = {
                {"deg", 1.0}, {"grad", 0.9}, {"rad", 180.0 / std::numbers::pi}, {"turn", 360.0}};
            for (const auto& [unit, degrees] : kAngles)
                if (token.text == unit)
                    return Argument{Argument::Type::Angle, token.value * degrees};
            return std::nullopt;
        }
        case Kind::Ident:
            if (token.text == "none") return Argument{Argument::Type::None, 0};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// The arguments of a function between its name and its closing bracket, split as written.
struct Arguments {
    // Exactly three whenever SplitArguments succeeds; FunctionColor indexes 0 to 2 relying on
    // that.
    std::vector<Argument> values;  // the three channels
    std::optional<Argument> alpha;
    bool commas = false;  // the comma-separated (legacy) form
};

// Reads the tokens of the arguments (the closing bracket left out), in either form; nullopt
// when they are neither.
std::optional<Arguments> SplitArguments(const std::vector<Token>& tokens) {
    // Works in two passes: the first gathers the items and what stood before each, the second
    // assigns them to channels and alpha once the form is known. The pointers refer into tokens,
    // which stays unchanged meanwhile.
    std::vector<const Token*> items;
    bool commas = false, slash = false;
    // A blank-separated item is recorded as ' '. "1 2 3 / 0.5" gives ' ', ' ', '/', so
    // separators[i - 1] belongs to item i.
    std::vector<char> separators;  // ',' or '/' before each item but the first
    char pending = ' ';
    for (const Token& token : tokens) {
        if (token.kind == Kind::Blank) continue;
        if (token.kind == Kind::Comma || token.kind == Kind::Slash) {
            // Refuses a separator in first place and two in a row, as in ",1,2" or "1,,2".
            if (pending != ' ' || items.empty()) return std::nullopt;
            pending = token.kind == Kind::Comma ? ',' : '/';
            commas = commas || pending == ',';
            slash = slash || pending == '/';
            continue;
        }
        if (!items.empty()) separators.push_back(pending);
        pending = ' ';
        items.push_back(&token);
    }
    // A pending separator here means the list ended in one, as in "1,2,3,". Commas and a slash
    // belong to different forms and may not meet.
    if (pending != ' ' || (commas && slash)) return std::nullopt;
    Arguments arguments;
    arguments.commas = commas;
    for (size_t i = 0; i < items.size(); ++i) {
        const char before = i == 0 ? ' ' : separators[i - 1];
        // Once one comma is seen, each item after the first needs its own: "1,2 3" is refused.
        if (commas && i > 0 && before != ',') return std::nullopt;
        std::optional<Argument> argument = ArgumentOf(*items[i]);
        if (!argument) return std::nullopt;
        if (before == '/') {
            // A slash is good only before the fourth and last item, so "1 2 / 3" and "1 2 3 / 0.5
            // 4" both fail.
            if (i != items.size() - 1 || i != 3) return std::nullopt;
            arguments.alpha = argument;
        } else if (commas && i == 3) {
            arguments.alpha = argument;
        } else {
            arguments.values.push_back(*argument);
        }
    }
    // Catches too few channels, as in "1,2", and a fourth blank-separated value without a slash.
    if (arguments.values.size() != 3) return std::nullopt;
    if (arguments.commas && items.size() > 4) return std::nullopt;
    return arguments;
}

using Type = Argument::Type;

// Whether the argument's type is one of those listed.
bool Is(const Argument& a, std::initializer_list<Type> types) {
    return std::find(types.begin(), types.end(), a.type) != types.end();
}

// Whether the alpha reads (a number or a percentage, or none where the form allows it), and
// whether it leaves the colour opaque.
bool AlphaReads(const Arguments& a, bool& opaque) {
    // Set before the first return, because a colour without an alpha is opaque.
    opaque = true;
    if (!a.alpha) return true;
    if (a.commas ? !Is(*a.alpha, {Type::Number, Type::Percentage})
                 : !Is(*a.alpha, {Type::Number, Type::Percentage, Type::None}))
        return false;
    const double alpha = a.alpha->type == Type::None         ? 0.0
                         : a.alpha->type == Type::Percentage ? a.alpha->value / 100.0
                                                             : a.alpha->value;
    // Values above the range count as full, so 120% is opaque; none became 0 above and is not.
    opaque = alpha >= 1.0;
    return true;
}

double Clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

// A channel of 0 to 1 as a byte, rounded as the browser rounds.
unsigned Byte(double share) {
    // Clamping comes before the cast, since converting a negative double to unsigned is undefined.
    // A share of 0.5 gives 127.5 + 0.5, so 128.
    return static_cast<unsigned>(std::floor(Clamp(share, 0, 1) * 255 + 0.5));
}

// Red goes in the low byte: full red alone is 0x0000FF, full blue alone 0xFF0000.
unsigned Rgb(double red, double green, double blue) {
    return Byte(red) | Byte(green) << 8 | Byte(blue) << 16;
}

// A channel value: none is 0; a percentage of its full scale; a number as it stands.
double Share(const Argument& a, double full) {
    if (a.type == Type::None) return 0;
    // Both spellings end on the same 0 to 1 scale: with full 255, the number 51 and the percentage
    // 20% are each 0.2. Nothing is clamped here; Byte and HslToRgb do that.
    return a.type == Type::Percentage ? a.value / 100.0 : a.value / full;
}

// Brings any angle into one turn. fmod keeps the sign of its first operand, hence the correction:
// -30 stays -30 and becomes 330.
double Hue(const Argument& a) {
    if (a.type == Type::None) return 0;
    const double degrees = std::fmod(a.value, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// Takes the hue in degrees from 0 up to 360 and writes three shares of 0 to 1. Saturation and
// lightness may come in out of range, as Share leaves them.
void HslToRgb(double hue, double saturation, double lightness, double rgb[3]) {
    saturation = Clamp(saturation, 0, 1);
    lightness = Clamp(lightness, 0, 1);
    for (int i = 0; i < 3; ++i) {
        // The same curve serves all three channels, shifted by n twelfths of a turn. For hue 120,
        // saturation 1 and lightness 0.5, k is 4, 0 and 8 for red, green and blue; the inner term
        // is 1, -1 and 1, and the result is 0, 1, 0: pure green.
        const double n = i == 0 ? 0 : i == 1 ? 8 : 4;
        const double k = std::fmod(n + hue / 30.0, 12.0);
        const double a = saturation * std::min(lightness, 1 - lightness);
        rgb[i] = lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    }
}

// Functions of one family share a case of the switch in FunctionColor. Rgb and Hsl are also the
// two that allow commas.
enum class Family { Rgb, Hsl, Hwb, Lab, Lch, Color };

// Ties a function's lower-case name to its family. The "a" spellings map to the same family as the
// plain ones, so alpha is optional in both.
struct Function {
    std::string_view name;
    Family family;
};
constexpr Function kFunctions[] = {
    {"rgb", Family::Rgb},   {"rgba", Family::Rgb},   {"hsl", Family::Hsl},   {"hsla", Family::Hsl},
    {"hwb", Family::Hwb},   {"lab", Family::Lab},    {"oklab", Family::Lab}, {"lch", Family::Lch},
    {"oklch", Family::Lch}, {"color", Family::Color}};

// The words color() accepts in first place; any other word refuses the colour.
constexpr std::string_view kColorSpaces[] = {
    "srgb",         "srgb-linear", "display-p3", "display-p3-linear", "a98-rgb",
    "prophoto-rgb", "rec2020",     "xyz",        "xyz-d50",           "xyz-d65"};

// The colour of one function's arguments; the reading stays Refused when they do not read.
CssColor FunctionColor(Family family, const std::vector<Token>& tokens) {
    // Starts out Refused and without rgb, so each early return below is a refusal.
    CssColor color;
    std::vector<Token> rest = tokens;
    if (family == Family::Color) {
        // color(SPACE c1 c2 c3 [/ alpha]): the space first, then the modern form.
        auto first = std::find_if(rest.begin(), rest.end(),
                                  [](const Token& t) { return t.kind != Kind::Blank; });
        if (first == rest.end() || first->kind != Kind::Ident ||
            std::find(std::begin(kColorSpaces), std::end(kColorSpaces), first->text) ==
                std::end(kColorSpaces))
            return color;
        // Drops the space name and what precedes it, which leaves three channels and an optional
        // alpha for SplitArguments, as with the other functions.
        rest.erase(rest.begin(), first + 1);
        if (!rest.empty() && rest.front().kind != Kind::Blank) return color;
    }
    const std::optional<Arguments> a = SplitArguments(rest);
    if (!a) return color;
    bool opaque = true;
    if (!AlphaReads(*a, opaque)) return color;
    const std::vector<Argument>& v = a->values;
    // hwb() shares the arithmetic branch of hsl() below but not its comma form, so it is turned
    // away here.
    const bool legacyAllowed = family == Family::Rgb || family == Family::Hsl;
    if (a->commas && !legacyAllowed) return color;
    for (const Argument& value : v)
        if (a->commas && value.type == Type::None) return color;
    auto allOf = [&](size_t from, std::initializer_list<Type> types) {
        for (size_t i = from; i < v.size(); ++i)
            if (!Is(v[i], types)) return false;
        return true;
    };
    // What a channel may be in the blank-separated form. Angles are missing on purpose: only a hue
    // takes one, and hues are checked separately.
    const auto channels = {Type::Number, Type::Percentage, Type::None};
    switch (family) {
        case Family::Rgb:
            if (a->commas) {
                // three numbers or three percentages
                if (!allOf(0, {Type::Number}) && !allOf(0, {Type::Percentage})) return color;
            } else if (!allOf(0, channels)) {
                return color;
            }
            // A colour with transparency passes the same checks and ends as Taken, only without an
            // rgb value.
            if (opaque) color.rgb = Rgb(Share(v[0], 255), Share(v[1], 255), Share(v[2], 255));
            break;
        case Family::Hsl:
        case Family::Hwb: {
            if (!Is(v[0], {Type::Number, Type::Angle, Type::None})) return color;
            // With commas, saturation and lightness must be percentages; with blanks, plain
            // numbers do as well, so "hsl(120 100 50)" reads like "hsl(120, 100%, 50%)".
            if (a->commas ? !allOf(1, {Type::Percentage}) : !allOf(1, channels)) return color;
            double rgb[3];
            const double second = Share(v[1], 100), third = Share(v[2], 100);
            if (family == Family::Hsl) {
                HslToRgb(Hue(v[0]), second, third, rgb);
            } else if (second + third >= 1) {
                // Whiteness and blackness that fill the whole leave no room for the hue: the
                // result is a grey in their proportion. 60% and 60% give 0.6 / 1.2, so 0.5 on each
                // channel.
                rgb[0] = rgb[1] = rgb[2] = second / (second + third);
            } else {
                // Starts from the pure hue, then squeezes it into what white and black leave. With
                // 20% white and 30% black, a channel of 1 becomes 0.5 + 0.2 = 0.7 and a channel of
                // 0 becomes 0.2.
                HslToRgb(Hue(v[0]), 1, 0.5, rgb);
                for (double& channel : rgb) channel = channel * (1 - second - third) + second;
            }
            if (opaque) color.rgb = Rgb(rgb[0], rgb[1], rgb[2]);
            break;
        }
        case Family::Lab:
        case Family::Color:
            // These colours are checked but not converted, so rgb stays empty even when they are
            // opaque.
            if (!allOf(0, channels)) return color;
            break;
        case Family::Lch:
            // The hue comes last in this family, and it is the only channel that may be an angle
            // and may not be a percentage.
            if (!Is(v[0], channels) || !Is(v[1], channels) ||
                !Is(v[2], {Type::Number, Type::Angle, Type::None}))
                return color;
            break;
    }
    // The one place that accepts; each case of the switch must have finished its checks before
    // reaching it.
    color.reading = CssColorReading::Taken;
    return color;
}

CssColor Taken(std::optional<unsigned> rgb = std::nullopt) { return {CssColorReading::Taken, rgb}; }

// Takes the digits without the "#". Lengths other than 3, 4, 6 and 8 are refused, as is any
// character that is no hex digit.
CssColor HexColor(std::string_view digits) {
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        return {};
    // The fourth entry is alpha and stays at 255, opaque, when the text gives none.
    unsigned channel[4] = {0, 0, 0, 255};
    const bool shortForm = digits.size() <= 4;
    for (size_t i = 0; i < digits.size() / (shortForm ? 1 : 2); ++i) {
        // In the short form high and low read the same digit, which doubles it: "f" becomes 15 *
        // 16 + 15 = 255. In the long form they read digits 2i and 2i + 1.
        const int high = HexDigit(digits[shortForm ? i : 2 * i]);
        const int low = HexDigit(digits[shortForm ? i : 2 * i + 1]);
        if (high < 0 || low < 0) return {};
        channel[i] = static_cast<unsigned>(high * 16 + low);
    }
    if (channel[3] != 255) return Taken();
    return Taken(channel[0] | channel[1] << 8 | channel[2] << 16);
}

}  // namespace

std::optional<unsigned> NamedCssColor(std::string_view name) {
    // lower_bound needs kNamed sorted by name and returns the first row not below it, which may be
    // a different name or the end; the next line rules out both.
    const auto found =
        std::lower_bound(std::begin(kNamed), std::end(kNamed), name,
                         [](const Named& row, std::string_view n) { return row.name < n; });
    if (found == std::end(kNamed) || found->name != name) return std::nullopt;
    return found->rgb;
}

CssColor ReadCssColor(std::string_view text) {
    // "#" and hex digits alone, what nearly every event's colour is, reads as its one token
    // does, without the tokens.
    if (text.size() >= 4 && text.size() <= 9 && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; }))
        return HexColor(text.substr(1));
    std::vector<Token> tokens = Tokenizer(text).Tokens();
    while (!tokens.empty() && tokens.back().kind == Kind::Blank) tokens.pop_back();
    if (!tokens.empty() && tokens.front().kind == Kind::Blank) tokens.erase(tokens.begin());
    if (tokens.empty()) return {};
    const Token& first = tokens.front();
    // Reached by a hex colour with blanks or a comment around it, and by a hash with other letters
    // in it, which HexColor refuses.
    if (tokens.size() == 1 && first.kind == Kind::Hash) return HexColor(first.text);
    if (tokens.size() == 1 && first.kind == Kind::Ident) {
        // The names with a fixed value are tried first; the other keywords are Taken without one,
        // and an unknown word is refused.
        if (const std::optional<unsigned> rgb = NamedCssColor(first.text)) return Taken(rgb);
        if (std::find(std::begin(kOtherKeywords), std::end(kOtherKeywords), first.text) !=
            std::end(kOtherKeywords))
            return Taken();
        return {};
    }
    if (first.kind != Kind::Function) return {};
    // The brackets must pair up, the outer ones enclosing the rest; the end of the text closes
    // those still open, as it does in a style sheet.
    int depth = 0;
    for (const Token& token : tokens)
        depth += token.kind == Kind::Function ? 1 : token.kind == Kind::Close ? -1 : 0;
    for (; depth > 0; --depth) tokens.push_back(Token{Kind::Close, {}, 0});
    depth = 0;
    bool nested = false, deferred = false, relative = false;
    // Follows the bracket depth and notes what the arguments contain. The decrement sits inside a
    // condition but runs for each Close; reaching 0 before the last token means that something
    // follows the colour, as in "rgb(1,2,3) x", and it is refused.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Function) {
            // Token 0 is the colour function itself and does not count as nested.
            if (i > 0) {
                nested = true;
                deferred = deferred || std::find(std::begin(kDeferred), std::end(kDeferred),
                                                 tokens[i].text) != std::end(kDeferred);
            }
            ++depth;
        } else if (tokens[i].kind == Kind::Close && --depth == 0 && i != tokens.size() - 1) {
            return {};
        } else if (tokens[i].kind == Kind::Ident && tokens[i].text == "from" && depth == 1) {
            relative = true;
        }
    }
    if (depth != 0) return {};
    const CssColor left{CssColorReading::LeftToBrowser, std::nullopt};
    // Tested before the arguments are considered at all: for these functions only the pairing of
    // the brackets has been checked.
    if (std::find(std::begin(kColorOfColors), std::end(kColorOfColors), first.text) !=
        std::end(kColorOfColors))
        return left;
    const Function* function = nullptr;
    for (const Function& f : kFunctions)
        if (f.name == first.text) function = &f;
    if (!function) return {};
    // Must precede the nested test, since calc() and var() set nested too. "rgb(calc(1 + 2), 0,
    // 0)" is left to the browser, while "rgb(hsl(0, 0%, 0%), 0, 0)" falls through and is refused.
    if (relative || deferred) return left;
    if (nested) return {};  // a function among the arguments is none of them
    // Passes on only what lies between the function's name and its closing bracket, the first and
    // last tokens.
    return FunctionColor(function->family,
                         std::vector<Token>(tokens.begin() + 1, tokens.end() - 1));
}

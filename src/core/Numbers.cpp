#include "core/Numbers.h"

#include "core/CalcError.h"
#include "core/RegionalSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

[[noreturn]] void notANumber(std::string_view text);
std::string plainText(double value, int significant, std::string_view decimalSymbol);

/// A number's text split into its sign, its significant digits and the position of the
/// decimal point: value = 0.d1d2d3... × 10^pointPos.
struct DecimalDigits
{
    bool negative = false;
    std::string digits; // no leading zeros; empty for zero
    long pointPos = 0;
};

/// Reads [sign] digits [sep digits] [e [sign] digits], where sep is "," or ".".
std::optional<DecimalDigits> parseDecimal(std::string_view text)
{
    text = TrimBlanks(text);
    DecimalDigits d;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        d.negative = text[i] == '-';
        ++i;
    }
    std::string mantissa;
    long intDigits = 0;
    bool seenSep = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            mantissa.push_back(c);
            anyDigit = true;
            if (!seenSep)
                ++intDigits;
        } else if ((c == ',' || c == '.') && !seenSep) {
            seenSep = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    long exponent = 0;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E')
            return std::nullopt;
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            expNegative = text[i] == '-';
            ++i;
        }
        if (i >= text.size())
            return std::nullopt;
        for (; i < text.size(); ++i) {
            if (!isDigit(text[i]))
                return std::nullopt;
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (expNegative)
            exponent = -exponent;
    }
    // Drop leading zeros, moving the point with them.
    std::size_t lead = 0;
    while (lead < mantissa.size() && mantissa[lead] == '0')
        ++lead;
    d.digits = mantissa.substr(lead);
    d.pointPos = intDigits - static_cast<long>(lead) + exponent;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.negative = false;
    return d;
}

/// Rounds to `decimals` places, halves away from zero.
void roundDecimal(DecimalDigits &d, int decimals)
{
    const long keep = d.pointPos + decimals;
    if (keep >= static_cast<long>(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        d.negative = false;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        long k = keep - 1;
        while (k >= 0 && d.digits[static_cast<std::size_t>(k)] == '9') {
            d.digits[static_cast<std::size_t>(k)] = '0';
            --k;
        }
        if (k < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        } else {
            ++d.digits[static_cast<std::size_t>(k)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.negative = false;
}

std::optional<double> toDouble(const DecimalDigits &d)
{
    if (d.digits.empty())
        return 0.0;
    // "-0.<digits>e<pointPos>", built on the stack for the usual short texts.
    char stack[96];
    std::string heap;
    char *s = stack;
    const std::size_t needed = d.digits.size() + 32;
    if (needed > sizeof stack) {
        heap.resize(needed);
        s = heap.data();
    }
    char *p = s;
    if (d.negative)
        *p++ = '-';
    *p++ = '0';
    *p++ = '.';
    p = std::copy(d.digits.begin(), d.digits.end(), p);
    *p++ = 'e';
    p = std::to_chars(p, s + needed, d.pointPos).ptr;
    double value = 0;
    const auto [end, ec] = std::from_chars(s, p, value);
    if (ec != std::errc() || end != p || !std::isfinite(value))
        return std::nullopt;
    return value;
}

/// The significant digits of a finite value correctly rounded to `significant` digits: sign,
/// digits without trailing zeros (none for zero), and the decimal exponent of the first digit.
struct Significant
{
    bool negative = false;
    char digits[32];
    int count = 0;
    int exponent = 0;
};

/// Reads "[-]d.ddde±x" as to_chars writes it in scientific form.
void readScientific(const char *p, const char *end, Significant &out)
{
    out.negative = *p == '-';
    if (out.negative)
        ++p;
    out.count = 0;
    for (; p < end && *p != 'e'; ++p) {
        if (isDigit(*p) && out.count < static_cast<int>(sizeof out.digits))
            out.digits[out.count++] = *p;
    }
    out.exponent = 0;
    if (p < end && *p == 'e')
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, out.exponent);
    while (out.count > 0 && out.digits[out.count - 1] == '0')
        --out.count;
}

/// 10^k as a double, exact for |k| ≤ 22 (a division for negative k, so correctly rounded).
double powerOfTen(int k)
{
    static constexpr double p[] = { 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    return k >= 0 ? p[k] : 1.0 / p[-k];
}

/// The value rounded to `significant` digits, as to_chars with that precision gives it. The
/// precision form of to_chars is slow; the shortest form is several times faster and gives the
/// same digits where it can be shown to:
/// - a double whose shortest text has at most 15 digits lies within 1.2·10^-16 (relative) of
///   that text, well inside half a unit of the 15th digit, so its 15-digit rounding is that
///   text;
/// - a single (7 digits) is checked: its shortest text is the 7-digit rounding when the value
///   lies within half a unit of the 7th digit of the decade below, with a margin for the
///   rounding of the check itself.
/// Anything else takes the precision form.
/// The digits of a whole number of at most 18 digits, trailing zeros dropped; the exponent of
/// its first digit when it stands for whole × 10^-decimals.
void digitsOfWhole(long long whole, int decimals, Significant &out)
{
    char reversed[20];
    int n = 0;
    for (; whole > 0; whole /= 10)
        reversed[n++] = static_cast<char>('0' + whole % 10);
    out.count = 0;
    for (int i = n - 1; i >= 0; --i)
        out.digits[out.count++] = reversed[i];
    out.exponent = n - 1 - decimals;
    while (out.count > 0 && out.digits[out.count - 1] == '0')
        --out.count;
}

/// Most values of a design are short decimals (2.79, 0.16, 2410): a whole number of units of
/// the k-th decimal place whose quotient by 10^k is the value itself. For a double that is the
/// nearest double to a decimal of at most 15 digits, whose 15-digit text is that decimal (see
/// significantDigits). For a single it is only a guess, checked as the shortest text is.
bool shortDecimal(double magnitude, int maxDigits, bool exact, Significant &out)
{
    // Up to six decimals: the values of a design have two or three; longer ones are left to
    // to_chars.
    const double limit = powerOfTen(maxDigits);
    for (int k = 0; k <= 6; ++k) {
        const double scaled = magnitude * powerOfTen(k);
        if (!(scaled < limit))
            return false;
        const double whole = std::nearbyint(scaled);
        if (whole == 0)
            continue;
        if (exact ? whole / powerOfTen(k) == magnitude : std::fabs(scaled - whole) < 1e-3) {
            digitsOfWhole(static_cast<long long>(whole), k, out);
            return true;
        }
    }
    return false;
}

/// Whether the single `value` rounds to the digits found at `significant` = 7: it lies within
/// half a unit of the 7th digit of the decade below them (with a margin for the check's own
/// rounding), so that no 7-digit text is nearer.
bool singleRoundsTo(double value, const Significant &s)
{
    const int scale = s.exponent - s.count + 1;
    if (s.count == 0 || s.count > 7 || std::abs(scale) > 22 || s.exponent - 7 < -22
        || s.exponent - 7 > 22)
        return false;
    long long whole = 0;
    for (int i = 0; i < s.count; ++i)
        whole = whole * 10 + (s.digits[i] - '0');
    const double shown = scale >= 0 ? static_cast<double>(whole) * powerOfTen(scale)
                                    : static_cast<double>(whole) / powerOfTen(-scale);
    const double halfUnit = 0.5 * powerOfTen(s.exponent - 7);
    return std::fabs(std::fabs(value) - shown) < halfUnit * 0.999;
}

Significant significantDigits(double value, int significant)
{
    Significant out;
    if (value == 0)
        return out;
    out.negative = value < 0;
    const double magnitude = std::fabs(value);
    const bool single = significant == 7 && static_cast<double>(static_cast<float>(value)) == value;
    if ((significant == 15 && magnitude < 1e15 && magnitude >= 1e-7
         && shortDecimal(magnitude, 15, true, out))
        || (single && magnitude < 1e7 && magnitude >= 1e-7 && shortDecimal(magnitude, 7, false, out)
            && singleRoundsTo(value, out)))
        return out;
    out = Significant{};
    char buf[64];
    if (significant == 15) {
        const auto [end, ec] =
                std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
        if (ec == std::errc()) {
            readScientific(buf, end, out);
            if (out.count <= 15)
                return out;
        }
    } else if (single) {
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value),
                                             std::chars_format::scientific);
        if (ec == std::errc()) {
            readScientific(buf, end, out);
            if (singleRoundsTo(value, out))
                return out;
        }
    }
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value,
                                         std::chars_format::scientific, significant - 1);
    if (ec != std::errc()) {
        out.count = 0;
        return out;
    }
    readScientific(buf, end, out);
    return out;
}

/// The significant digits of a value as its plain text with `significant` digits shows them,
/// read back as a field's text would be: the same digits and point position that parsing that
/// text gives, without building it.
DecimalDigits valueDigits(double value, int significant)
{
    if (!std::isfinite(value))
        throw CalcError("Valor numérico inválido (não finito) no cálculo.");
    const Significant sig = significantDigits(value, significant);
    DecimalDigits d;
    if (sig.count == 0)
        return d;
    d.negative = sig.negative;
    d.digits.assign(sig.digits, static_cast<std::size_t>(sig.count));
    d.pointPos = sig.exponent + 1;
    return d;
}

/// A value shown with `significant` digits and read back rounded to `decimals` places.
double roundedValue(double value, int significant, int decimals)
{
    DecimalDigits d = valueDigits(value, significant);
    roundDecimal(d, std::clamp(decimals, 0, 30));
    const auto v = toDouble(d);
    if (!v)
        notANumber(plainText(value, significant, "."));
    return *v;
}

/// The plain decimal text (no exponent, no trailing zeros) of a value with `significant`
/// digits, correctly rounded from its exact binary value.
std::string plainText(double value, int significant, std::string_view decimalSymbol)
{
    if (!std::isfinite(value))
        throw CalcError("Valor numérico inválido (não finito) no cálculo.");
    // The significant digits and the decimal exponent of the first one.
    const Significant sig = significantDigits(value, significant);
    const bool negative = sig.negative;
    const char *digits = sig.digits;
    const int count = sig.count;
    const int exponent = sig.exponent;
    if (count == 0)
        return "0";

    // The first digit stands for 10^exponent; pointPos digits come before the decimal point.
    const int pointPos = exponent + 1;
    std::string out;
    out.reserve(static_cast<std::size_t>(count + std::abs(pointPos) + 4));
    if (negative)
        out += '-';
    if (pointPos <= 0) {
        out += '0';
        out += decimalSymbol;
        out.append(static_cast<std::size_t>(-pointPos), '0');
        out.append(digits, static_cast<std::size_t>(count));
    } else if (pointPos >= count) {
        out.append(digits, static_cast<std::size_t>(count));
        out.append(static_cast<std::size_t>(pointPos - count), '0');
    } else {
        out.append(digits, static_cast<std::size_t>(pointPos));
        out += decimalSymbol;
        out.append(digits + pointPos, static_cast<std::size_t>(count - pointPos));
    }
    return out;
}

[[noreturn]] void notANumber(std::string_view text)
{
    throw CalcError("O texto \"" + std::string(text) + "\" não é um número válido.");
}

} // namespace

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::string ExpectedDecimalSymbol(const RegionalSettings &regional)
{
    const std::string text = regional.ReadLocale(RegionalSettings::CountryCode);
    long code = 0;
    const std::string_view t = TrimBlanks(text);
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), code);
    if (ec != std::errc() || end != t.data() + t.size())
        code = 0;
    switch (code) {
    case 0:
        return {};
    case 30:
    case 43:
    case 49:
    case 55:
    case 351:
    case 352:
        return ",";
    default:
        return ".";
    }
}

std::string FindDecimalSeparator(std::string_view text, const RegionalSettings &regional)
{
    if (text.empty())
        return {};
    if (const auto e = text.find("E-"); e != std::string_view::npos)
        text = text.substr(0, e);
    if (text.find('-') != std::string_view::npos)
        text.remove_prefix(1);
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        if (!isDigit(*it))
            return std::string(1, *it);
    }
    return regional.decimalSymbol();
}

std::string ReplaceText(std::string_view rep, std::string_view find, std::string_view text,
                        bool all, bool exactCase)
{
    std::string result(text);
    if (find.empty())
        return result;
    const auto locate = [&](const std::string &s) -> std::size_t {
        if (exactCase)
            return s.find(find);
        auto it = std::search(s.begin(), s.end(), find.begin(), find.end(),
                              [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
        return it == s.end() ? std::string::npos : static_cast<std::size_t>(it - s.begin());
    };
    // Replacing every occurrence restarts from the beginning each time; a replacement that
    // contains the searched text would never end, so that case replaces left to right once.
    const bool restartable = all && locate(std::string(rep)) == std::string::npos;
    std::size_t from = 0;
    while (true) {
        const std::size_t pos = locate(result.substr(from));
        if (pos == std::string::npos)
            break;
        result.replace(from + pos, find.size(), rep);
        if (!all)
            break;
        from = restartable ? 0 : from + pos + rep.size();
    }
    return result;
}

int FormatDecimals(std::string_view fmt)
{
    const auto sep = fmt.find_first_of(",.");
    if (sep == std::string_view::npos || fmt.size() == 1)
        return 0;
    return static_cast<int>(fmt.size() - sep - 1);
}

std::optional<double> TryTextToNumber(std::string_view text, int decimals)
{
    if (TrimBlanks(text).empty())
        return 0.0;
    auto d = parseDecimal(text);
    if (!d)
        return std::nullopt;
    roundDecimal(*d, std::clamp(decimals, 0, 30));
    return toDouble(*d);
}

std::optional<double> TryTextToNumber(std::string_view text, std::string_view fmt)
{
    return TryTextToNumber(text, FormatDecimals(fmt));
}

double TextToNumber(std::string_view text, int decimals)
{
    const auto v = TryTextToNumber(text, decimals);
    if (!v)
        notANumber(text);
    return *v;
}

double TextToNumber(std::string_view text, std::string_view fmt)
{
    return TextToNumber(text, FormatDecimals(fmt));
}

double TextToNumber(float value, int decimals)
{
    return roundedValue(value, 7, decimals);
}

double TextToNumber(double value, int decimals)
{
    return roundedValue(value, 15, decimals);
}

double TextToNumber(float value, std::string_view fmt)
{
    return TextToNumber(value, FormatDecimals(fmt));
}

double TextToNumber(double value, std::string_view fmt)
{
    return TextToNumber(value, FormatDecimals(fmt));
}

double TextToNumber(std::int16_t value, std::string_view fmt)
{
    return TextToNumber(Int16Text(value), fmt);
}

std::string SingleText(float value, const RegionalSettings &regional)
{
    return plainText(value, 7, regional.decimalSymbol());
}

std::string SingleTextExact(float value, const RegionalSettings &regional)
{
    for (int significant = 7; significant < 9; ++significant) {
        const std::string c = plainText(value, significant, ".");
        float back = 0;
        const auto [end, ec] = std::from_chars(c.data(), c.data() + c.size(), back);
        if (ec == std::errc() && end == c.data() + c.size() && back == value)
            return plainText(value, significant, regional.decimalSymbol());
    }
    // Nine significant digits tell every single apart.
    return plainText(value, 9, regional.decimalSymbol());
}

std::string DoubleText(double value, const RegionalSettings &regional)
{
    return plainText(value, 15, regional.decimalSymbol());
}

std::string FixedText(double value, int decimals, const RegionalSettings &regional)
{
    decimals = std::clamp(decimals, 0, 15);
    const std::string symbol = regional.decimalSymbol();
    std::string text = plainText(TextToNumber(value, decimals), 15, symbol);
    if (decimals == 0)
        return text;
    std::size_t at = text.find(symbol);
    if (at == std::string::npos) {
        text += symbol;
        at = text.size() - symbol.size();
    }
    const std::size_t have = text.size() - at - symbol.size();
    if (have < static_cast<std::size_t>(decimals))
        text.append(static_cast<std::size_t>(decimals) - have, '0');
    return text;
}

std::string SingleTextC(float value)
{
    return plainText(value, 7, ".");
}

std::string DoubleTextC(double value)
{
    return plainText(value, 15, ".");
}

std::string Int16Text(std::int16_t value)
{
    return std::to_string(value);
}

std::string Int32Text(std::int32_t value)
{
    return std::to_string(value);
}

double Fix(double value)
{
    return std::trunc(value);
}

double RoundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::int16_t ToInt16(double value)
{
    const double r = RoundHalfEven(CheckFinite(value, "conversão para inteiro"));
    if (!(r >= std::numeric_limits<std::int16_t>::min()
          && r <= std::numeric_limits<std::int16_t>::max()))
        throw CalcError("Valor fora do intervalo de um inteiro de 16 bits: " + DoubleTextC(value)
                        + ".");
    return static_cast<std::int16_t>(r);
}

std::int32_t ToInt32(double value)
{
    const double r = RoundHalfEven(CheckFinite(value, "conversão para inteiro"));
    if (!(r >= std::numeric_limits<std::int32_t>::min()
          && r <= std::numeric_limits<std::int32_t>::max()))
        throw CalcError("Valor fora do intervalo de um inteiro de 32 bits: " + DoubleTextC(value)
                        + ".");
    return static_cast<std::int32_t>(r);
}

float ToSingle(double value)
{
    CheckFinite(value, "conversão para precisão simples");
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        throw CalcError("Valor fora do intervalo da precisão simples: " + DoubleTextC(value) + ".");
    return static_cast<float>(value);
}

double CheckFinite(double value, const char *what)
{
    if (!std::isfinite(value))
        throw CalcError(std::string("Resultado inválido (divisão por zero ou estouro) em ") + what
                        + ".");
    return value;
}

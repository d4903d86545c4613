/*
 * Checks the number conversions of core/Numbers against hand-worked tables and against a to_chars
 * reference. Texts are read with either comma or period as the decimal symbol and rounded half
 * away from zero on their decimal digits. Numbers become text through 7 significant digits for a
 * single and 15 for a double, using the regional decimal symbol. Narrowing conversions round half
 * to even and throw CalcError when the result is out of range or not finite.
 */
#include "core/Numbers.h"
#include "core/CalcError.h"
#include "core/RegionalSettings.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// ptBR writes a comma and enUS a period as the decimal symbol, as the SingleText cases show.
const FixedRegionalSettings ptBR = FixedRegionalSettings::ptBR();
const FixedRegionalSettings enUS = FixedRegionalSettings::enUS();

// One table row: the input text, a format whose digits after the symbol set the decimals kept, the
// expected value, and a reason that is printed on failure.
struct ConversionCase
{
    const char *text;
    const char *format;
    double expected;
    const char *why;
};

TEST(TextToNumber, RoundsTheTextHalvesAwayFromZeroWithEitherSymbol)
{
    // 2.675 as a double lies slightly below 2.675, so rounding the binary value would give 2.67.
    // The expected 2.68 shows that rounding works on the text's decimal digits.
    const ConversionCase cases[] = {
        { "", "0.00", 0, "the empty text reads as 0" },
        { "  ", "0", 0, "blanks read as 0" },
        { "2.125", "0.00", 2.13, "half away from zero" },
        { "2,125", "0.00", 2.13, "comma as decimal symbol" },
        { "-2.125", "0.00", -2.13, "negative half away from zero" },
        { "2.675", "0.00", 2.68, "rounded on the decimal digits, not the binary value" },
        { "2,79", "0.00000000", 2.79, "the validator's 8 decimals" },
        { "3.5", "0", 4, "format 0 gives whole numbers" },
        { "2.5", "0", 3, "whole half away from zero" },
        { "-2.5", "0", -3, "negative whole half away from zero" },
        { "0.190000002980232", "0.00", 0.19, "stored wall thickness reads back" },
        { "9.995", "0.00", 10, "carry into a new digit" },
        { "0.004", "0.00", 0, "rounds to zero" },
        { "12", "0.0", 12, "integer text" },
        { "1E-05", "0.00000000", 0.00001, "exponent text" },
        { " 150 ", "0", 150, "blanks around a number" },
        { "2.", "0.00", 2, "trailing separator" },
        { ",5", "0.0", 0.5, "leading separator" },
        { "1.45", "0.0", 1.5, "one decimal: 1.45 becomes 1.5" },
        { "1.45", ".", 1, "a lone decimal symbol as format counts as 0" },
    };
    for (const auto &c : cases) {
        // Tags any failure in this iteration with its row, since a single loop would otherwise
        // hide which case failed.
        SCOPED_TRACE(std::string(c.text) + " with " + c.format + ": " + c.why);
        EXPECT_EQ(TextToNumber(c.text, c.format), c.expected);
    }
    // This overload takes the count of decimals directly; 8 matches the format "0.00000000".
    EXPECT_EQ(TextToNumber("2,79", 8), 2.79);
}

TEST(TextToNumber, ReportsTextsThatAreNotNumbers)
{
    // Each text must be rejected both ways: TryTextToNumber gives an empty optional and
    // TextToNumber throws. "1E400" is well formed but overflows a double.
    for (const char *text : { "abc", "1,2,3", "1.2.3", "1,2.3", "--1", "1e", ",", "+", "12a", "1 2",
                              "0x10", "1E400" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TryTextToNumber(text, 2).has_value());
        EXPECT_THROW(TextToNumber(text, "0.00"), CalcError);
    }
}

TEST(TextToNumber, ReadsNumbersThroughTheirText)
{
    // A single is read through its 7-digit text, a double through its 15-digit text.
    EXPECT_EQ(TextToNumber(0.3f, "0.00000000"), 0.3);
    // The double 0.2f - 0.01 prints as 0.190000002980232 at 15 digits (see the DoubleText case),
    // so reading it back with two decimals gives 0.19.
    EXPECT_EQ(TextToNumber(0.2f - 0.01, "0.00"), 0.19);
    EXPECT_EQ(TextToNumber(-TextToNumber("50", "0.00"), "0.00"), -50);
    EXPECT_EQ(TextToNumber(std::int16_t{ 28 }, "0"), 28);
    // A negative zero, or a negative value that rounds to zero, comes back with its sign bit
    // cleared.
    EXPECT_FALSE(std::signbit(TextToNumber(-0.0, "0.00")));
    EXPECT_FALSE(std::signbit(TextToNumber("-0.001", "0.00")));
}

TEST(NumberTexts, SingleAndDoubleTextsHaveNoExponentNorTrailingZeros)
{
    EXPECT_EQ(SingleText(0.3f, ptBR), "0,3");
    EXPECT_EQ(SingleText(0.3f, enUS), "0.3");
    EXPECT_EQ(SingleText(2410.0f, ptBR), "2410");
    EXPECT_EQ(SingleText(-150.0f, ptBR), "-150");
    EXPECT_EQ(SingleText(1e-5f, ptBR), "0,00001");
    EXPECT_EQ(SingleText(1234567.0f, enUS), "1234567");
    // Eight digits exceed the 7 significant digits: 12345678 rounds to 1.234568e7, which is
    // written in full as 12345680.
    EXPECT_EQ(SingleText(12345678.0f, enUS), "12345680");
    EXPECT_EQ(SingleText(-0.0f, enUS), "0");
    EXPECT_EQ(SingleText(2.79f, ptBR), "2,79");
    EXPECT_EQ(SingleText(1.0f / 3.0f, enUS), "0.3333333");
    // At 15 digits the binary error of 0.2f shows, where 7 digits would hide it.
    EXPECT_EQ(DoubleText(0.2f - 0.01, enUS), "0.190000002980232");
    EXPECT_EQ(DoubleText(0.2f - 0.01, ptBR), "0,190000002980232");
    EXPECT_EQ(DoubleText(static_cast<double>(0.2f), enUS), "0.200000002980232");
    EXPECT_EQ(DoubleText(2.79 - 1.0, ptBR), "1,79");
    EXPECT_EQ(DoubleText(1.0 / 3.0, enUS), "0.333333333333333");
    // Large values are written out with zeros, never with an exponent.
    EXPECT_EQ(DoubleText(1e20, enUS), "100000000000000000000");
    EXPECT_EQ(Int16Text(-1), "-1");
    EXPECT_EQ(Int16Text(32767), "32767");
    // Non-finite values have no text and throw.
    EXPECT_THROW(SingleText(std::numeric_limits<float>::infinity(), enUS), CalcError);
    EXPECT_THROW(DoubleText(std::nan(""), enUS), CalcError);
}

TEST(NumberTexts, FixedTextsKeepTheirDecimals)
{
    const struct
    {
        double value;
        int decimals;
        const char *pt;
        const char *en;
    } cases[] = {
        { 5, 2, "5,00", "5.00" },      { 0.15, 2, "0,15", "0.15" },
        { 2.125, 2, "2,13", "2.13" },  { -2.125, 2, "-2,13", "-2.13" },
        { 1999, 0, "1999", "1999" },   { 0.0049, 3, "0,005", "0.005" },
        { -0.001, 2, "0,00", "0.00" }, { 12.5, 1, "12,5", "12.5" },
        { 0.1f, 3, "0,100", "0.100" },
    };
    for (const auto &c : cases) {
        // FixedText always keeps exactly the given decimals, rounding half away from zero (2.125
        // to 2.13). A result that rounds to zero loses its minus sign (-0.001 to 0,00).
        EXPECT_EQ(FixedText(c.value, c.decimals, ptBR), c.pt) << c.value;
        EXPECT_EQ(FixedText(c.value, c.decimals, enUS), c.en) << c.value;
    }
}

TEST(NumberTexts, AnExactSingleTextReadsBackTheVerySingle)
{
    // The usual values keep their 7-digit text.
    EXPECT_EQ(SingleTextExact(0.1f, enUS), "0.1");
    EXPECT_EQ(SingleTextExact(0.25f, ptBR), "0,25");
    // A lid raised from 0.1 by six additions of 0.01 is not the single its 7 digits name.
    float lid = 0.1f;
    for (int i = 0; i < 6; ++i)
        lid += 0.01f;
    EXPECT_EQ(SingleText(lid, enUS), "0.16");
    // Thirty decimals leave the text practically unrounded, so the cast back to float tests a true
    // round trip.
    EXPECT_NE(static_cast<float>(TextToNumber(SingleText(lid, enUS), 30)), lid);
    // Seven digits do not read back to this single, so the exact text adds digits until it does.
    EXPECT_EQ(SingleTextExact(lid, enUS), "0.16000001");
    EXPECT_EQ(static_cast<float>(TextToNumber(SingleTextExact(lid, enUS), 30)), lid);
    // Every single of the thickness range, and beyond, reads back from its exact text.
    for (float t = 0.01f; t < 10.0f; t = std::nextafter(t + 0.0003f, 20.0f)) {
        const std::string text = SingleTextExact(t, ptBR);
        // The loop steps about 0.0003 plus one float each time, so it samples scattered singles
        // across the range rather than every one.
        ASSERT_EQ(static_cast<float>(TextToNumber(text, 30)), t) << text;
        ASSERT_LE(text.size(), 12u) << text; // "0,0" and 9 digits at most
    }
    EXPECT_THROW(SingleTextExact(std::numeric_limits<float>::infinity(), enUS), CalcError);
}

TEST(Conversions, RoundingTruncationAndCheckedNarrowing)
{
    // Ties go to the even neighbour (28.5 to 28, 29.5 to 30, -2.5 to -2), unlike the half-away
    // rule of TextToNumber. Fix truncates toward zero.
    EXPECT_EQ(RoundHalfEven(28.5), 28);
    EXPECT_EQ(RoundHalfEven(29.5), 30);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.4999), 2);
    EXPECT_EQ(RoundHalfEven(7741.935), 7742);
    EXPECT_EQ(Fix(-2.7), -2);
    EXPECT_EQ(Fix(2.7), 2);

    // ToInt16 rounds first and checks the range afterwards; NaN, infinity and far values throw.
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToInt16(-32768.5), -32768); // halves to even stay in range
    EXPECT_THROW(ToInt16(32767.5), CalcError); // rounds to 32768
    EXPECT_THROW(ToInt16(std::nan("")), CalcError);
    EXPECT_THROW(ToInt16(std::numeric_limits<double>::infinity()), CalcError);
    EXPECT_THROW(ToInt16(1e9), CalcError);
    EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
    EXPECT_THROW(ToInt32(2147483648.0), CalcError);
    // A double beyond float range throws instead of becoming infinity.
    EXPECT_EQ(ToSingle(0.1), 0.1f);
    EXPECT_THROW(ToSingle(1e300), CalcError);
    // The product overflows to infinity, which CheckFinite reports under the given name.
    EXPECT_THROW(CheckFinite(1.0 / std::numeric_limits<double>::min() * 1e300, "teste"), CalcError);
}

TEST(RegionalRules, ExpectedDecimalSymbolFromTheCountryCode)
{
    const struct
    {
        const char *country;
        const char *expected;
    } cases[] = {
        { "30", "," }, { "43", "," }, { "49", "," }, { "55", "," }, { "351", "," }, { "352", "," },
        { "1", "." },  { "44", "." }, { "0", "" },   { "", "" },    { "BR", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.country);
        // Only the country code varies between rows, so each expected symbol comes from the code
        // alone. Unknown codes, "0", letters and the empty code give an empty string.
        const FixedRegionalSettings r("x", c.country, ",", ".");
        EXPECT_EQ(ExpectedDecimalSymbol(r), c.expected);
    }
}

TEST(RegionalRules, FindDecimalSeparatorAndReplaceText)
{
    // The separator found in the text wins over the settings. A text with none, such as an integer
    // or exponent text, falls back to the settings' symbol, and an empty text gives an empty
    // string.
    EXPECT_EQ(FindDecimalSeparator("2,79", enUS), ",");
    EXPECT_EQ(FindDecimalSeparator("2.79", ptBR), ".");
    EXPECT_EQ(FindDecimalSeparator("-2,5", enUS), ",");
    EXPECT_EQ(FindDecimalSeparator("279", ptBR), ",");
    EXPECT_EQ(FindDecimalSeparator("279", enUS), ".");
    EXPECT_EQ(FindDecimalSeparator("1E-05", ptBR), ",");
    EXPECT_EQ(FindDecimalSeparator("", ptBR), "");

    // The fourth argument replaces every match instead of the first, and a false fifth argument
    // matches without regard to case ("AB" finds "ab").
    EXPECT_EQ(ReplaceText(".", ",", "1,2,3", false, true), "1.2,3");
    EXPECT_EQ(ReplaceText(".", ",", "1,2,3", true, true), "1.2.3");
    EXPECT_EQ(ReplaceText("x", "AB", "zabab", false, false), "zxab");
    EXPECT_EQ(ReplaceText("x", "AB", "zabab", false, true), "zabab");
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not scanned again.
    EXPECT_EQ(ReplaceText("aa", "a", "aba", true, true), "aabaa"); // no endless loop
}

/// The plain text of a value as the precision form of to_chars rounds it: the definition the
/// faster formatting must meet digit for digit.
std::string referenceText(double value, int significant)
{
    char buf[64];
    // Scientific form with significant-1 digits after the point yields correctly rounded digits;
    // the buffer keeps one byte free for the terminator.
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific,
                                 significant - 1);
    *r.ptr = '\0';
    // The mantissa is the part before 'e' and the decimal exponent the part after it.
    std::string mantissa(buf, static_cast<std::size_t>(std::strchr(buf, 'e') - buf));
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    const bool negative = mantissa[0] == '-';
    std::string digits;
    for (char c : mantissa) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    // Trailing zeros are dropped, and a value with no digits left, including -0, gives "0".
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty())
        return "0";
    // point counts the digits before the decimal point. 1.234568e7 gives point 8, so "1234568"
    // gains one zero to become 12345680. 1e-5 gives point -4, so "0." plus four zeros plus "1"
    // makes 0.00001.
    const int point = exponent + 1;
    std::string out = negative ? "-" : "";
    if (point <= 0)
        out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    else if (point >= static_cast<int>(digits.size()))
        out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    else
        out += digits.substr(0, static_cast<std::size_t>(point)) + "."
                + digits.substr(static_cast<std::size_t>(point));
    return out;
}

TEST(NumberTexts, AgreeWithCorrectRoundingOfTheBinaryValue)
{
    // Values a design produces (two-decimal lengths, loads, moments, products and quotients of
    // them, ties of the 7th digit) and random bit patterns across the range that matters.
    std::mt19937_64 gen(22);
    std::uniform_real_distribution<double> magnitude(-9.0, 7.0);
    std::uniform_int_distribution<int> cents(-1000000, 1000000);
    for (int i = 0; i < 50000; ++i) {
        // x spans magnitudes from 1e-9 to 1e7 with alternating sign, and d is a two-decimal value
        // within ±10000.
        const double x = std::pow(10.0, magnitude(gen)) * (i % 2 ? 1 : -1);
        const double d = cents(gen) / 100.0;
        for (const double v : { x, d, d * 1.15, d / 3.0, d / 1000.0, d * 1000.0 }) {
            const float f = static_cast<float>(v);
            ASSERT_EQ(SingleTextC(f), referenceText(f, 7)) << v;
            ASSERT_EQ(DoubleTextC(v), referenceText(v, 15)) << v;
            // Reading a number must give the same result as reading its reference text, which
            // shows that numbers are read through their 7- or 15-digit text.
            ASSERT_EQ(TextToNumber(f, 2), TextToNumber(referenceText(f, 7), 2)) << v;
            ASSERT_EQ(TextToNumber(v, 0), TextToNumber(referenceText(v, 15), 0)) << v;
        }
    }
    // Edge singles: 1048576.5f holds exactly a half at the seventh digit, 16777215 has eight
    // digits, and 0.5f, 1e-7f, 9.999999e-4f and -0.0f cover the small values and the signed zero.
    for (const float f : { 1048576.5f, 16777215.0f, 0.5f, 1e-7f, 9.999999e-4f, 0.3f, -0.0f })
        EXPECT_EQ(SingleTextC(f), referenceText(f, 7)) << f;
}

} // namespace

/*
 * Keeps numeric text boxes holding a decimal number shaped like the field's mask, covering typed
 * keys, Delete, pastes and removed selections. Each entry point reads the decimal symbol D through
 * SystemDecimalSymbol and splits both mask and text with SplitAtSeparator into integer and decimal
 * lengths. It then either returns the key for the text box to apply or rewrites the NumericField
 * itself through place and swallows the key. NumericPaste and NumericDeleteSelection build the new
 * text and accept it only when FitsNumericMask does. NumericFieldMask finds a control's masks in a
 * fixed table, and nothing is kept between calls.
 */
#include "core/ModuleNumberBox.h"

#include "core/Numbers.h"
#include "core/RegionalSettings.h"

#include <algorithm>
#include <array>
#include <limits>

namespace ModuleNumberBox {

namespace {

/// Positions are 16-bit counts; a text longer than that takes no keys.
constexpr std::size_t maxFieldLength = std::numeric_limits<std::int16_t>::max();

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSeparator(char c, char decimalSymbol)
{
    return c == ',' || c == '.' || c == decimalSymbol;
}

int length(const std::string &text)
{
    return static_cast<int>(text.size());
}

// Callers may pass a cursor past the new text: it is clamped into 0..length, so the field never
// holds an out-of-range cursor.
void place(NumericField &field, std::string text, int cursor)
{
    field.text = std::move(text);
    field.cursor = std::clamp(cursor, 0, length(field.text));
}

/// The characters of `text` from 0-based `from` on, the empty text beyond its end.
std::string tail(const std::string &text, int from, std::size_t count = std::string::npos)
{
    return from < length(text) ? text.substr(static_cast<std::size_t>(from), count) : std::string();
}

// Only these six ASCII blanks are trimmed, and only at the ends; a blank inside the pasted text
// stays and makes FitsNumericMask refuse it.
std::string_view trimPasted(std::string_view s)
{
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Needs start + count within the text; both callers first pass the selection through
// clampSelection.
std::string withoutRange(std::string_view text, int start, int count)
{
    std::string out(text.substr(0, static_cast<std::size_t>(start)));
    out += text.substr(static_cast<std::size_t>(start + count));
    return out;
}

/// Clamps a selection given by a text box to the text.
std::pair<int, int> clampSelection(std::string_view text, int start, int count)
{
    const int size = static_cast<int>(std::min(text.size(), maxFieldLength));
    start = std::clamp(start, 0, size);
    // The count is cut to what is left after start: in "12.5" (size 4), start 3 with count 5
    // becomes count 1.
    count = std::clamp(count, 0, size - start);
    return { start, count };
}

// One row per window and control: the same control name (NumberBox1) appears under several
// windows, so a lookup must match both.
struct MaskRow
{
    std::string_view form;
    std::string_view control;
    std::string_view mask;
    std::string_view deleteMask; // empty: the key mask
    bool allowZero;
};

// clang-format off
constexpr std::array<MaskRow, 48> maskTable = { {
    { "FormDadosGeometricos", "Text_a", "00.00", {}, false },
    { "FormDadosGeometricos", "Text_b", "00.00", {}, false },
    { "FormDadosGeometricos", "Text_h", "00.00", {}, false },
    { "FormDadosGeometricos", "Text_hn", "00.00", {}, true },
    { "FormPosTampa", "Text_X", "00.00", {}, false },
    { "FormPosTampa", "Text_Y", "00.00", {}, false },
    { "FormPosTampa", "Text_Lx", "00.00", {}, false },
    { "FormPosTampa", "Text_Ly", "00.00", {}, false },
    { "FormPosTampa", "TextqA", "0000", {}, false },
    { "FormDadosEnterrada", "Textht", "00.00", {}, false },
    { "FormDadosEnterrada", "Texthna", "00.00", {}, true },
    { "FormDadosEnterrada", "Textqt", "0000", {}, true },
    { "FormDadosEnterrada", "TextGama", "0.00", {}, false },
    { "FormDadosEnterrada", "TextAngSolo", "00", {}, false },
    { "FormDadosEnterrada", "TextAngTerreno", "00", {}, true },
    { "FormDadosEnterrada", "TextTensaoSolo", "00.00", {}, false },
    { "FormAltera_e", "Text_e", "0.00", {}, false },
    { "FormCFG", "RSVABMAXFISS", "0.00", {}, false },
    { "FormCFG", "RSVCFGACOMIN", "0.00", {}, false },
    { "FormCFG", "RSVCFGCONCMIN", "0.00", {}, false },
    { "FormCFG", "RSVCFGCONCPESESP", "0.00", {}, false },
    { "FormCFG", "RSVCFGMAJCARGAS", "0.00", {}, false },
    { "FormCFG", "RSVCOEFFLUT", "0.00", {}, false },
    { "FormCFG", "RSVCFGSECASMIN", "0.00", {}, false },
    { "FormCFG", "RSVCFGCOBMIN", "00.0", {}, false },
    { "FormCFG", "RSVCFGESPMAXAS", "00.0", {}, false },
    { "FormCFG", "RSVCFGESPMINAS", "00.0", {}, false },
    { "FormCFG", "RSVCFGESPMULT", "00.0", {}, false },
    { "FormCFG", "RSVMELESPAS", "00.0", {}, false },
    { "FormCFG", "RSVCFGCONCFCK", "000", "00.00", false },
    { "FormCFG", "RSVCHAMFFUND", "000", {}, false },
    { "FormCFG", "RSVCHAMFPAR", "000", {}, false },
    { "FormCFG", "RSVESPMINPAR", "00", {}, false },
    { "FormCFG", "RSVPORCTAMASEST", "00", {}, false },
    { "FormCFG", "RSVH20PESESP", "0.0", {}, false },
    { "FormCADCfg", "NumberBox1", "000000", {}, false },
    { "FormCADCfg", "NumberBox2", "000000", {}, false },
    { "FormCADCfg", "NumberBox3", "0000.00", {}, false },
    { "FormCADCfg", "Text6", "0000.0", {}, false },
    { "FormCADCfg", "Text7", "0000", {}, false },
    { "FormCADCfg", "Text8", "000", {}, false },
    { "FormCADEscala", "NumberBox1", "9999", {}, false },
    { "FormCADFormato", "NumberBox1", "9999", {}, false },
    { "FormCADFormato", "NumberBox2", "9999", {}, false },
    { "FormCADEdAs", "NumberBox1", "9999", {}, false },
    { "FormCADEdAs", "NumberBox3", "9999", {}, false },
    { "FormCADEdAs", "NumberBox2", "999", {}, false },
    { "FormCADEdAs", "NumberBox4", "999", {}, false },
} };
// clang-format on

} // namespace

char SystemDecimalSymbol(const RegionalSettings &regional)
{
    const std::string d = regional.decimalSymbol();
    // A single printable, non-digit ASCII character such as "," is taken as it is; an empty,
    // multi-character or digit symbol falls back to ".".
    if (d.size() == 1 && d[0] > ' ' && d[0] < 127 && !isDigit(d[0]))
        return d[0];
    return '.';
}

SeparatorSplit SplitAtSeparator(std::string_view text, char decimalSymbol)
{
    // "," is searched before ".", so in a text holding both the comma counts as the separator
    // wherever it stands.
    auto pos = text.find(',');
    if (pos == std::string_view::npos)
        pos = text.find('.');
    if (pos == std::string_view::npos)
        pos = text.find(decimalSymbol);
    const std::int16_t size = ToInt16(static_cast<double>(text.size()));
    if (pos == std::string_view::npos)
        return { 0, size, 0 };
    const auto p = static_cast<std::int16_t>(pos);
    // For "12.34" the separator is at 0-based 2, giving { 3, 2, 2 }; "123" gives { 0, 3, 0 }.
    return { static_cast<std::int16_t>(p + 1), p, static_cast<std::int16_t>(size - p - 1) };
}

int NumericKeyPress(std::string_view mask, int key, NumericField &field, bool allowZero,
                    const RegionalSettings &regional)
{
    // Longer texts are refused before SplitAtSeparator, whose 16-bit count would raise a
    // CalcError.
    if (field.text.size() > maxFieldLength)
        return 0;
    const char D = SystemDecimalSymbol(regional);
    const std::string T = field.text;
    const int S = std::clamp(field.cursor, 0, length(T));
    const int dCode = static_cast<unsigned char>(D);

    // Every decimal key types the system symbol.
    const bool sepKey = key == ',' || key == '.' || key == dCode;
    const bool hasSep = T.find_first_of(std::string{ ',', '.', D }) != std::string::npos;
    const int K = sepKey ? dCode : key;
    const bool digitKey = K >= '0' && K <= '9';
    const bool back = K == KeyBackspace;
    const bool nul = K == 0;

    const SeparatorSplit m = SplitAtSeparator(mask, D);
    const SeparatorSplit t = SplitAtSeparator(T, D);
    const int mPos = m.position, mInt = m.integerLength, mFrac = m.decimalLength;
    const int tPos = t.position, tInt = t.integerLength, tFrac = t.decimalLength;

    // tPos is 1-based, so S == tPos means the cursor sits just after the separator and a backspace
    // would remove it.
    const bool afterSep = S == tPos;
    // Removing the separator would join more digits than the integer part holds.
    const bool tooLong = mInt < tInt + tFrac;
    // True when a backspace leaves no integer digit: a lone digit such as "5", or a one-digit
    // integer part with the cursor after that digit (S 1) or after the separator (S 2).
    const bool emptiesInt =
            (tInt == 1 && tFrac == 0) || (tPos != 0 && tInt == 1 && (S == 1 || S == 2));
    // The cursor is after the only decimal, as in "3.5" with S 3.
    const bool lastFrac = S == tPos + 1 && tFrac == 1;
    const bool backSpecial =
            back && ((afterSep && tooLong) || (!afterSep && emptiesInt) || lastFrac);
    const bool badKey = (!digitKey && !back && !sepKey) || (sepKey && hasSep);
    const bool sepInIntMask = sepKey && mPos == 0;

    // A backspace always has room here; a digit has room when its part of the number is not yet
    // full. With mask "00.00", "12.3" and the cursor after the 3, tFrac 1 < 2 leaves room, while a
    // digit typed into the full "12" of "12.34" has none.
    bool room = (mPos == 0 && tInt < mInt && tFrac == 0) ? true : back;
    if (tPos != 0 && mPos != 0 && ((S < tPos && tInt < mInt) || (S >= tPos && tFrac < mFrac)))
        room = true;
    if (tPos == 0 && ((sepKey && length(T) - S <= mFrac) || tInt < mInt))
        room = true;

    // The key passes to the text box. A separator typed into an empty field first leaves "0" with
    // the cursor after it, so the box shows "0" then D. A digit over a lone "0" clears the field
    // so the digit replaces it.
    if (!(nul || sepInIntMask || !room || badKey || backSpecial)) {
        if (sepKey && T.empty())
            place(field, "0", 1);
        else if (digitKey && T == "0")
            place(field, {}, 0);
        return K;
    }

    // Pressing a decimal key when there is already a separator moves the cursor just past that
    // separator, and the key is swallowed.
    if (sepKey && hasSep)
        place(field, T, tPos);

    // Reached by a digit or separator that had no room, since a backspace always has room. With
    // mask "00.00", D ",", "12.34" and '9' at S 0: C is "912.34" and C2 is "91234". The result is
    // "91" + "," + "23", so the 4 falls off.
    if (!nul && !sepInIntMask && !badKey && !backSpecial) {
        // A digit or separator that does not fit pushes the digits across the separator; the
        // last one falls off the end of a full field.
        std::string C = T;
        C.insert(static_cast<std::size_t>(S), 1, static_cast<char>(K));
        const int typedCursor = S + 1;
        // The separator's 1-based position, or the new length when the text has none.
        const int p = tPos != 0 ? tPos : length(C);
        // The field's own separator may be "." where D is "," (a text loaded as stored): the
        // digits move across whichever separator it is, and the result carries D.
        std::string C2 = C;
        if (const auto sep = C2.find_first_of(std::string{ ',', '.', D }); sep != std::string::npos)
            C2.erase(sep, 1);
        std::string out = C2.substr(0, static_cast<std::size_t>(p - 1));
        if (mPos != 0)
            out += D;
        out += tail(C2, p - 1, static_cast<std::size_t>(mFrac));
        // A digit typed just before the separator jumps the cursor over it. '9' at S 2 in "12.34"
        // gives "12.93" with the cursor at 4, after the 9.
        place(field, std::move(out), typedCursor == p ? typedCursor + 1 : typedCursor);
    }

    if (back) {
        // Backspace after the only decimal: "3.5" with S 3 becomes "3", cursor 1.
        if (lastFrac) {
            // The separator goes with the last decimal.
            place(field, T.substr(0, static_cast<std::size_t>(tInt)), tInt);
        } else if (emptiesInt) {
            // Backspace at S 1 in "5.25" gives "0" + D + "25", cursor 1; a lone "5" becomes "0" or
            // empty, following allowZero.
            if (tFrac >= 1)
                place(field, std::string("0") + D + tail(T, length(T) - tFrac), 1);
            else
                place(field, allowZero ? "0" : "", 1);
        } else if (afterSep && tPos >= 2) {
            // The digit before the separator goes instead of the separator. A separator at the
            // very start has no digit before it: the field then stays as it is.
            place(field,
                  T.substr(0, static_cast<std::size_t>(tPos - 2)) + D + tail(T, length(T) - tFrac),
                  S - 2);
        }
    }
    // Swallowed either way: the filter has either edited the field itself or refused the key.
    return 0;
}

int NumericDeleteKey(std::string_view mask, int keyCode, NumericField &field, bool allowZero,
                     const RegionalSettings &regional)
{
    if (keyCode != KeyDelete)
        return keyCode;
    if (field.text.size() > maxFieldLength)
        return 0;
    const char D = SystemDecimalSymbol(regional);
    const std::string &T = field.text;
    const int S = std::clamp(field.cursor, 0, length(T));

    // What the deletion would leave.
    std::string T2 = T;
    // Delete at the end of the text removes nothing, so T2 stays T and the key goes back to the
    // text box.
    if (S < length(T2))
        T2.erase(static_cast<std::size_t>(S), 1);
    std::string T3 = T2;
    const SeparatorSplit m = SplitAtSeparator(mask, D);
    const SeparatorSplit t2 = SplitAtSeparator(T2, D);
    int cursor = S + 1;

    // With mask "00.00", D "." and "12.34", Delete at S 2 gives T2 "1234", too long for two
    // integer digits. T3 becomes "12" + "." + "4", with the cursor at 3.
    if (m.position != 0 && t2.integerLength > m.integerLength) {
        // The separator was deleted: it stays, and the digit after it goes.
        if (const auto d = T3.find(D); d != std::string::npos)
            T3.erase(d, 1);
        T3 = T3.substr(0, static_cast<std::size_t>(std::min(S, length(T3)))) + D + tail(T3, S + 1);
    } else if (m.decimalLength != 0 && t2.integerLength == 0
               && (allowZero || t2.decimalLength != 0)) {
        // The last integer digit went: the number keeps its leading zero.
        T3 = "0" + T3;
        cursor = S + 2;
    }

    if (!T3.empty() && isSeparator(T3.back(), D)) {
        // No decimals left: the separator goes too.
        const auto leading = TryTextToNumber(T2, 8);
        // With decimals gone, "3." keeps its digits as "3" when it reads as a nonzero number; a
        // zero such as "0." becomes "0" or empty, following allowZero.
        if (leading && *leading != 0)
            T3 = T2.substr(0, T2.empty() ? 0 : T2.size() - 1);
        else
            T3 = allowZero ? "0" : "";
    }

    // The key is swallowed only when the correction differs from a plain deletion; otherwise the
    // text box deletes the character itself.
    if (T3 != T2) {
        place(field, std::move(T3), cursor);
        return 0;
    }
    return KeyDelete;
}

bool FitsNumericMask(std::string_view text, std::string_view mask, const RegionalSettings &regional)
{
    if (text.empty())
        return true;
    const char D = SystemDecimalSymbol(regional);
    const SeparatorSplit m = SplitAtSeparator(mask, D);
    std::size_t separators = 0;
    std::size_t intDigits = 0;
    std::size_t fracDigits = 0;
    // Digits before the first separator count as integer digits and the rest as decimals; any
    // other character refuses the text at once.
    for (const char c : text) {
        if (isDigit(c))
            ++(separators == 0 ? intDigits : fracDigits);
        else if (isSeparator(c, D))
            ++separators;
        else
            return false;
    }
    const std::size_t allowedSeparators = m.position != 0 ? 1 : 0;
    // With mask "00.00", "123" fails (3 integer digits), "." fails (no digit) and "1.2.3" fails
    // (two separators).
    return separators <= allowedSeparators && intDigits + fracDigits > 0
            && intDigits <= static_cast<std::size_t>(m.integerLength)
            && fracDigits <= static_cast<std::size_t>(m.decimalLength);
}

std::string ShownNumberText(std::string_view text, const RegionalSettings &regional)
{
    const char D = SystemDecimalSymbol(regional);
    std::size_t separators = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        if (isDigit(c))
            ++digits;
        else if (isSeparator(c, D))
            ++separators;
        else
            return std::string(text);
    }
    std::string shown(text);
    // Only a text with exactly one separator and at least one digit is rewritten; "1,234.5" has
    // two and is shown as it is.
    if (separators == 1 && digits > 0)
        std::replace_if(
                shown.begin(), shown.end(), [D](char c) { return isSeparator(c, D); }, D);
    return shown;
}

std::optional<NumericField> NumericPaste(std::string_view mask, std::string_view text,
                                         int selectionStart, int selectionLength,
                                         std::string_view pasted, const RegionalSettings &regional)
{
    pasted = trimPasted(pasted);
    if (pasted.empty() || text.size() > maxFieldLength)
        return std::nullopt;
    const auto [start, count] = clampSelection(text, selectionStart, selectionLength);
    std::string result(text.substr(0, static_cast<std::size_t>(start)));
    result += pasted;
    result += text.substr(static_cast<std::size_t>(start + count));
    // Checked before separators become D, since FitsNumericMask takes ",", "." and D alike.
    if (!FitsNumericMask(result, mask, regional))
        return std::nullopt;
    const char D = SystemDecimalSymbol(regional);
    std::replace_if(
            result.begin(), result.end(), [D](char c) { return isSeparator(c, D); }, D);
    // The result fits the mask, so the pasted text is a few characters long.
    return NumericField{ result, start + static_cast<int>(pasted.size()) };
}

std::optional<NumericField> NumericDeleteSelection(std::string_view mask, std::string_view text,
                                                   int selectionStart, int selectionLength,
                                                   bool allowZero, const RegionalSettings &regional)
{
    if (text.size() > maxFieldLength)
        return std::nullopt;
    const auto [start, count] = clampSelection(text, selectionStart, selectionLength);
    std::string rest = withoutRange(text, start, count);
    // Removing the selected "12" from "12." leaves only "." and so no digits: the field becomes
    // "0" with the cursor at 1, or empty.
    if (std::none_of(rest.begin(), rest.end(), isDigit))
        return allowZero ? NumericField{ "0", 1 } : NumericField{ {}, 0 };
    // Removing the "." of "12.34" leaves "1234", too many integer digits for "00.00", so the
    // removal is refused.
    if (!FitsNumericMask(rest, mask, regional))
        return std::nullopt;
    return NumericField{ std::move(rest), start };
}

std::optional<FieldMask> NumericFieldMask(std::string_view formName, std::string_view controlName)
{
    // A linear scan that returns the first row matching both the window and the control name.
    for (const MaskRow &row : maskTable) {
        if (row.form == formName && row.control == controlName)
            return FieldMask{ row.mask, row.deleteMask.empty() ? row.mask : row.deleteMask,
                              row.allowZero };
    }
    return std::nullopt;
}

} // namespace ModuleNumberBox

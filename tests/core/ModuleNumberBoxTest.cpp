/*
 * Table-driven checks of the numeric text-box filter: typing, Backspace, Delete, paste and
 * selection deletion must each leave a text that still fits the field's mask, written with the
 * system decimal symbol D. Each case is run under both symbols through two fixed regional
 * settings. pressKey and pressDelete play the text box's own part: they apply whatever key code
 * the filter lets through, so each expected text is the filter's edit plus that key's ordinary
 * effect. The later tests cover the helpers the filter rests on: splitting at the separator, the
 * mask-fit test, the per-field masks and how a stored number is shown.
 */
#include "core/ModuleNumberBox.h"
#include "core/InputForms.h"
#include "core/RegionalSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace ModuleNumberBox;

namespace {

const FixedRegionalSettings ptBR = FixedRegionalSettings::ptBR(); // D = ","
const FixedRegionalSettings enUS = FixedRegionalSettings::enUS(); // D = "."

// Any character other than ',' selects enUS, so the tables use only ',' and '.'. The result refers
// to the namespace-scope objects, which outlive every test.
const RegionalSettings &withSymbol(char d)
{
    return d == ',' ? static_cast<const RegionalSettings &>(ptBR) : enUS;
}

/// One key on a text box: the filter runs, then the text box acts on the key it let through
/// (a character is inserted at the cursor, the backspace deletes left, Delete deletes right).
struct Typed
{
    // The text and cursor after both the filter and the simulated text box have acted.
    NumericField field;
    // The filter's return: 0 when it swallowed the key, possibly after editing the field itself.
    // Otherwise it is the key to pass on, which may differ from the one pressed, as when '.' comes
    // back as ','.
    int returned;
};

// Example: mask "00.00", text "12", cursor 2, key '.', D ','. The filter returns ',' and leaves
// the field alone, and the insertion below gives "12," with the cursor at 3.
Typed pressKey(const char *mask, const char *text, int cursor, int key, char d, bool allowZero)
{
    NumericField f{ text, cursor };
    const int let = NumericKeyPress(mask, key, f, allowZero, withSymbol(d));
    // A Backspace let through at cursor 0 changes nothing, as in the "nothing left of the cursor"
    // case that expects "5" and a return of BS.
    if (let == KeyBackspace && f.cursor > 0) {
        f.text.erase(static_cast<std::size_t>(f.cursor - 1), 1);
        --f.cursor;
    } else if (let != 0 && let != KeyBackspace) {
        f.text.insert(static_cast<std::size_t>(f.cursor), 1, static_cast<char>(let));
        ++f.cursor;
    }
    return { f, let };
}

// Delete removes the character right of the cursor and leaves the cursor where it is. For "12,34"
// at cursor 1 the filter returns KeyDelete and the field becomes "1,34", cursor 1.
Typed pressDelete(const char *mask, const char *text, int cursor, char d, bool allowZero)
{
    NumericField f{ text, cursor };
    const int let = NumericDeleteKey(mask, KeyDelete, f, allowZero, withSymbol(d));
    // At the end of the text a Delete that is let through has nothing to remove.
    if (let == KeyDelete && f.cursor < static_cast<int>(f.text.size()))
        f.text.erase(static_cast<std::size_t>(f.cursor), 1);
    return { f, let };
}

struct KeyCase
{
    const char *mask;
    const char *text;
    int cursor;
    int key;
    char d;
    bool allowZero;
    const char *expectedText;
    int expectedCursor;
    // 0 means the filter took the key, so the expected text is entirely its own edit.
    int expectedReturn;
    const char *why;
};

// Short alias so Backspace rows fit the table's line width.
constexpr int BS = KeyBackspace;

TEST(NumericKeyPress, TypingKeepsTheNumberInTheMask)
{
    // Mask "00.00" allows two integer digits and two decimals. Trace: "12,34" at cursor 2 with '5'
    // has no room in the integer part, so the 2 moves across the separator and the last decimal
    // falls off. The result is "12,53" with the cursor at 4 and a return of 0.
    const KeyCase cases[] = {
        // Decimal keys.
        { "00.00", "12", 2, '.', ',', false, "12,", 3, ',', "\".\" types the system symbol" },
        { "00.00", "12", 2, ',', '.', false, "12.", 3, '.', "\",\" types the system symbol" },
        { "00.00", "12,", 3, ',', ',', false, "12,", 3, 0, "a second separator is refused" },
        { "00.00", "12,", 3, '.', ',', false, "12,", 3, 0, "either decimal key" },
        { "00.00", "12,5", 0, '.', ',', false, "12,5", 3, 0,
          "a second separator moves the cursor after the first" },
        { "00.00", "", 0, ',', ',', false, "0,", 2, ',', "separator into an empty field" },
        { "00.00", "", 0, ',', '.', false, "0.", 2, '.', "the same with D = \".\"" },
        { "0000", "12", 2, ',', ',', false, "12", 2, 0, "no separator in an integer mask" },
        { "0000", "12", 2, '.', '.', false, "12", 2, 0, "the same with D = \".\"" },
        // Digits.
        { "00.00", "1", 1, '2', ',', false, "12", 2, '2', "room in the integer part" },
        { "00.00", "12,3", 4, '4', ',', false, "12,34", 5, '4', "room in the decimals" },
        { "00.00", "0", 1, '7', ',', false, "7", 1, '7', "a digit replaces a lone zero" },
        { "00.00", "0", 0, '7', '.', false, "7", 1, '7', "wherever the cursor is" },
        { "0000", "1234", 4, '5', ',', false, "1234", 4, 0, "a fifth digit is dropped" },
        { "00.00", "12,34", 2, '5', ',', false, "12,53", 4, 0,
          "no room: digits shift across the separator" },
        { "00.00", "12.34", 2, '5', '.', false, "12.53", 4, 0, "the same with D = \".\"" },
        { "00.00", "12,34", 5, '6', ',', false, "12,34", 5, 0, "end of a full field: dropped" },
        { "00.00", "12", 2, '3', ',', false, "12,3", 4, 0,
          "a full integer part continues after a new separator" },
        { "00.00", "12", 0, '5', '.', false, "51.2", 1, 0, "shift from the start" },
        { "0000.00", "1234", 1, ',', ',', false, "1234,", 2, 0,
          "a separator with too many digits after it goes to the end" },
        // The text keeps "." as stored while D is ",": the shift moves across it and writes D
        // (taking out only D would leave "1,.5", which is not a number).
        { "00.00", "1.00", 2, '5', ',', false, "1,50", 3, 0, "shift across a stored \".\"" },
        // Backspace.
        { "00.00", "5", 1, BS, ',', false, "", 0, 0, "emptied field" },
        { "00.00", "5", 1, BS, ',', true, "0", 1, 0, "emptied field with allowZero" },
        { "00.00", "0", 1, BS, '.', true, "0", 1, 0, "a zero stays with allowZero" },
        { "00.00", "0", 1, BS, '.', false, "", 0, 0, "a zero goes without allowZero" },
        { "00.00", "5,25", 1, BS, ',', false, "0,25", 1, 0, "the lone integer digit becomes 0" },
        { "00.00", "5.25", 1, BS, '.', false, "0.25", 1, 0, "the same with D = \".\"" },
        { "00.00", "5,25", 2, BS, ',', false, "0,25", 1, 0, "also from right after the separator" },
        { "00.00", "12,3", 4, BS, ',', false, "12", 2, 0, "the last decimal takes the separator" },
        { "00.00", "12.3", 4, BS, '.', false, "12", 2, 0, "the same with D = \".\"" },
        { "00.00", "12,34", 3, BS, ',', false, "1,34", 1, 0,
          "after the separator of a full field the digit before it goes" },
        { "00.00", "5,2", 2, BS, ',', false, "52", 1, BS, "the separator may go when it fits" },
        { "00.00", "12,5", 2, BS, ',', false, "1,5", 1, BS, "an ordinary digit" },
        { "00.00", "5", 0, BS, ',', false, "5", 0, BS, "nothing left of the cursor" },
        // A separator at the very start has no digit before it to take its place: the field
        // stays (the literal step would cut the text at a negative length).
        { "0.00", ",55", 1, BS, ',', false, ",55", 1, 0, "leading separator, full decimals" },
    };
    for (const KeyCase &c : cases) {
        // The trace repeats every input and the case's reason, so a failing row can be found
        // without counting rows.
        SCOPED_TRACE(std::string(c.mask) + " \"" + c.text + "\" cursor " + std::to_string(c.cursor)
                     + " key " + std::to_string(c.key) + " D " + c.d + ": " + c.why);
        const Typed r = pressKey(c.mask, c.text, c.cursor, c.key, c.d, c.allowZero);
        EXPECT_EQ(r.field.text, c.expectedText);
        EXPECT_EQ(r.field.cursor, c.expectedCursor);
        EXPECT_EQ(r.returned, c.expectedReturn);
    }
}

TEST(NumericKeyPress, SwallowsEverythingButDigitsDecimalKeysAndBackspace)
{
    // Letters, signs, space, Enter, Tab, Escape, Ctrl+C / Ctrl+V / Ctrl+X, the delete
    // character, the null key and a non-ASCII letter.
    const int keys[] = { 'a', 'Z', 'e', '-', '+', ' ', 13, 10, 9, 27, 3, 22, 24, 127, 0, 0xE7 };
    // Every refused key is tried under both symbols and on an empty, a decimal and a zero text,
    // with allowZero set so that no zero-keeping edit could excuse a change.
    for (const char d : { ',', '.' }) {
        for (const int key : keys) {
            for (const char *text : { "", "12,3", "0" }) {
                SCOPED_TRACE("key " + std::to_string(key) + " in \"" + text + "\" D " + d);
                NumericField f{ text, 1 };
                // The cursor starts at 1 but is clamped to the text length, so the empty text
                // starts at 0.
                f.cursor = std::min(f.cursor, static_cast<int>(f.text.size()));
                const NumericField before = f;
                EXPECT_EQ(NumericKeyPress("00.00", key, f, true, withSymbol(d)), 0);
                EXPECT_EQ(f, before);
            }
        }
    }
}

// A cursor past the end acts as the end: the integer part of "12" is full, so '3' goes after a new
// separator, giving "12,3" with the cursor at 4. A negative cursor acts as 0, so '5' shifts in
// from the start, giving "51,2" with the cursor at 1. ptBR gives D ','.
TEST(NumericKeyPress, ClampsACursorOutsideTheText)
{
    NumericField f{ "12", 9 };
    EXPECT_EQ(NumericKeyPress("00.00", '3', f, false, ptBR), 0);
    EXPECT_EQ(f, (NumericField{ "12,3", 4 }));
    f = { "12", -3 };
    EXPECT_EQ(NumericKeyPress("00.00", '5', f, false, ptBR), 0);
    EXPECT_EQ(f, (NumericField{ "51,2", 1 }));
}

struct DeleteCase
{
    const char *mask;
    const char *text;
    int cursor;
    char d;
    bool allowZero;
    const char *expectedText;
    int expectedCursor;
    int expectedReturn;
    const char *why;
};

TEST(NumericDeleteKey, KeepsTheNumberInTheMask)
{
    constexpr int DEL = KeyDelete;
    // The same layout as the typing table without a key column. A return of DEL means the
    // pressDelete step removed the character.
    const DeleteCase cases[] = {
        { "00.00", "12,34", 2, ',', false, "12,4", 3, 0,
          "the separator stays and the digit after it goes" },
        { "00.00", "12.34", 2, '.', false, "12.4", 3, 0, "the same with D = \".\"" },
        { "00.00", "12,34", 1, ',', false, "1,34", 1, DEL, "an ordinary digit" },
        { "00.00", "12,3", 3, ',', false, "12", 2, 0, "the last decimal takes the separator" },
        { "00.00", "12,3", 2, ',', false, "12", 2, 0,
          "separator of a full integer part with one decimal" },
        { "00.00", "5,25", 0, ',', false, "0,25", 2, 0, "the lone integer digit becomes 0" },
        { "00.00", "0,5", 2, ',', false, "", 0, 0, "nothing but zero left" },
        { "00.00", "0,5", 2, ',', true, "0", 1, 0, "nothing but zero left, allowZero" },
        { "00.00", "5", 0, '.', true, "0", 1, 0, "emptied field with allowZero" },
        { "00.00", "5", 0, '.', false, "", 0, DEL, "emptied field" },
        { "0000", "5", 0, ',', true, "", 0, DEL, "an integer mask has no zero to keep" },
        { "00.00", "12", 2, ',', false, "12", 2, DEL, "nothing right of the cursor" },
        { "00.00", "1,2", 1, ',', false, "12", 1, DEL, "the separator may go when it fits" },
        // The Delete correction of the concrete strength field uses "00.00" on a "000" field.
        { "00.00", "250", 0, ',', false, "50", 0, DEL, "fck field" },
        // A text stored with "." on a "," machine loses its trailing separator all the same.
        { "00.00", "12.3", 3, ',', false, "12", 2, 0, "trailing stored separator" },
    };
    for (const DeleteCase &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " \"" + c.text + "\" cursor " + std::to_string(c.cursor)
                     + " D " + c.d + ": " + c.why);
        const Typed r = pressDelete(c.mask, c.text, c.cursor, c.d, c.allowZero);
        EXPECT_EQ(r.field.text, c.expectedText);
        EXPECT_EQ(r.field.cursor, c.expectedCursor);
        EXPECT_EQ(r.returned, c.expectedReturn);
    }
}

// Any key code other than KeyDelete comes back unchanged with the field untouched, so the Delete
// filter can sit in front of every key.
TEST(NumericDeleteKey, OtherKeysPassUntouched)
{
    for (const int key : { 8, 37, 39, 45, 13 }) {
        NumericField f{ "12,34", 2 };
        EXPECT_EQ(NumericDeleteKey("00.00", key, f, true, ptBR), key);
        EXPECT_EQ(f, (NumericField{ "12,34", 2 }));
    }
}

// The three values are the separator's 1-based position (0 when there is none), the characters
// before it and the characters after it. ',' is looked for before '.', as in "1.2,3" giving 4, 3
// and 1. The system symbol is used only when neither is present, as ';' in "1;5".
TEST(SplitAtSeparator, CommaFirstThenPointThenTheSystemSymbol)
{
    using S = SeparatorSplit;
    EXPECT_EQ(SplitAtSeparator("00.00", ','), (S{ 3, 2, 2 }));
    EXPECT_EQ(SplitAtSeparator("0000.0", '.'), (S{ 5, 4, 1 }));
    EXPECT_EQ(SplitAtSeparator("9999", ','), (S{ 0, 4, 0 }));
    EXPECT_EQ(SplitAtSeparator("", ','), (S{ 0, 0, 0 }));
    EXPECT_EQ(SplitAtSeparator("12,", ','), (S{ 3, 2, 0 }));
    EXPECT_EQ(SplitAtSeparator(",5", '.'), (S{ 1, 0, 1 }));
    EXPECT_EQ(SplitAtSeparator("1.2,3", '.'), (S{ 4, 3, 1 })); // "," before "."
    EXPECT_EQ(SplitAtSeparator("1;5", ';'), (S{ 2, 1, 1 }));
}

struct PasteCase
{
    const char *mask;
    const char *text;
    int selectionStart;
    int selectionLength;
    const char *pasted;
    char d;
    std::optional<NumericField> expected;
    const char *why;
};

// A paste yields the whole new field with the cursor after the pasted text, or nullopt when the
// result would not be a number fitting the mask. For example, "1" plus "23" would need three
// integer digits where "00.00" allows two.
TEST(NumericPaste, AcceptsOnlyANumberThatFitsAndWritesD)
{
    const std::nullopt_t refused = std::nullopt;
    const PasteCase cases[] = {
        { "00.00", "", 0, 0, "2.79", ',', NumericField{ "2,79", 4 }, "\".\" becomes D" },
        { "00.00", "", 0, 0, "2,79", '.', NumericField{ "2.79", 4 }, "\",\" becomes D" },
        { "00.00", "12,34", 0, 5, "7", ',', NumericField{ "7", 1 }, "replaces the selection" },
        { "00.00", "12,3", 4, 0, "4", ',', NumericField{ "12,34", 5 }, "at the cursor" },
        { "00.00", "1.5", 0, 1, "2", ',', NumericField{ "2,5", 1 },
          "the field's stored separator is written as D too" },
        { "00.00", "", 0, 0, " 2,5\r\n", ',', NumericField{ "2,5", 3 },
          "blanks and the line break of a spreadsheet cell are dropped" },
        { "0000", "", 0, 0, "1234", ',', NumericField{ "1234", 4 }, "full integer mask" },
        { "00.00", "1", 1, 0, "23", ',', refused, "three integer digits" },
        { "00.00", "", 0, 0, "1,234", ',', refused, "three decimals" },
        { "00.00", "", 0, 0, "1.234,5", ',', refused, "grouping symbol: two separators" },
        { "00.00", "12,3", 2, 0, ",5", ',', refused, "a second separator" },
        { "0000", "", 0, 0, "12,5", ',', refused, "separator in an integer mask" },
        { "0000", "", 0, 0, "12345", ',', refused, "five digits" },
        { "00.00", "", 0, 0, "-2", ',', refused, "sign" },
        { "00.00", "", 0, 0, "+2", ',', refused, "sign" },
        { "00.00", "", 0, 0, "2e1", ',', refused, "exponent" },
        { "00.00", "", 0, 0, "abc", ',', refused, "letters" },
        { "00.00", "", 0, 0, "1 2", ',', refused, "blank inside" },
        { "00.00", "", 0, 0, "\xEF\xBC\x92", ',', refused, "full-width digit" },
        { "00.00", "", 0, 0, ",", ',', refused, "no digit" },
        { "00.00", "12", 0, 2, "  ", ',', refused, "nothing to paste" },
    };
    for (const PasteCase &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " \"" + c.text + "\" + \"" + c.pasted + "\": " + c.why);
        EXPECT_EQ(NumericPaste(c.mask, c.text, c.selectionStart, c.selectionLength, c.pasted,
                               withSymbol(c.d)),
                  c.expected);
    }
}

// Arguments are the start and length of the selection. Removing "34" from "12,34" leaves "12,"
// with the cursor at the start 3. A selection running past the end is cut at the text's end, and a
// text left with no digit becomes "" or "0" when allowZero is set.
TEST(NumericDeleteSelection, LeavesANumberOrRefuses)
{
    EXPECT_EQ(NumericDeleteSelection("00.00", "12,34", 3, 2, false, ptBR),
              (NumericField{ "12,", 3 }));
    EXPECT_EQ(NumericDeleteSelection("00.00", "12,34", 0, 2, false, ptBR),
              (NumericField{ ",34", 0 }));
    // Without its separator "12,34" would read 1234.
    EXPECT_EQ(NumericDeleteSelection("00.00", "12,34", 2, 1, false, ptBR), std::nullopt);
    EXPECT_EQ(NumericDeleteSelection("00.00", "12,34", 0, 5, false, ptBR), (NumericField{ "", 0 }));
    EXPECT_EQ(NumericDeleteSelection("00.00", "12,34", 0, 5, true, ptBR), (NumericField{ "0", 1 }));
    EXPECT_EQ(NumericDeleteSelection("00.00", "12,", 0, 2, true, ptBR), (NumericField{ "0", 1 }));
    EXPECT_EQ(NumericDeleteSelection("00.00", "12", 1, 99, false, ptBR), (NumericField{ "1", 1 }));
}

// Either part may be empty but not both, a stored '.' is read as a separator under ptBR, and a '9'
// mask counts digit places like '0' and has no decimal part.
TEST(FitsNumericMask, ShapeOfANumber)
{
    EXPECT_TRUE(FitsNumericMask("", "00.00", ptBR));
    EXPECT_TRUE(FitsNumericMask("2.79", "00.00", ptBR)); // stored with "."
    EXPECT_TRUE(FitsNumericMask(",5", "00.00", ptBR));
    EXPECT_TRUE(FitsNumericMask("12,", "00.00", ptBR));
    EXPECT_FALSE(FitsNumericMask(",", "00.00", ptBR));
    EXPECT_FALSE(FitsNumericMask("100", "00.00", ptBR));
    EXPECT_FALSE(FitsNumericMask("1,2,3", "00.00", ptBR));
    EXPECT_FALSE(FitsNumericMask("1,5", "9999", enUS));
}

// mask drives typing, deleteMask drives the Delete correction and allowZero whether an emptied
// field keeps "0". The concrete strength field types with "000" but deletes with "00.00", matching
// the "fck field" Delete case.
TEST(NumericFieldMask, MasksOfTheProgramsFields)
{
    struct Row
    {
        const char *form;
        const char *control;
        const char *mask;
        const char *deleteMask;
        bool allowZero;
    };
    const Row rows[] = {
        { "FormDadosGeometricos", "Text_a", "00.00", "00.00", false },
        { "FormDadosGeometricos", "Text_hn", "00.00", "00.00", true },
        { "FormPosTampa", "TextqA", "0000", "0000", false },
        { "FormDadosEnterrada", "Textqt", "0000", "0000", true },
        { "FormDadosEnterrada", "TextAngTerreno", "00", "00", true },
        { "FormAltera_e", "Text_e", "0.00", "0.00", false },
        { "FormCFG", "RSVCFGCONCFCK", "000", "00.00", false },
        { "FormCFG", "RSVH20PESESP", "0.0", "0.0", false },
        { "FormCADCfg", "NumberBox1", "000000", "000000", false },
        { "FormCADEscala", "NumberBox1", "9999", "9999", false },
        { "FormCADEdAs", "NumberBox4", "999", "999", false },
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.form) + "." + r.control);
        const auto m = NumericFieldMask(r.form, r.control);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->mask, r.mask);
        EXPECT_EQ(m->deleteMask, r.deleteMask);
        EXPECT_EQ(m->allowZero, r.allowZero);
    }
    // The lookup is keyed by window as well as control: a control name known on one form has no
    // mask on another, and non-text controls have none.
    EXPECT_FALSE(NumericFieldMask("FormPosTampa", "Text_a").has_value()); // by window
    EXPECT_FALSE(NumericFieldMask("FormDadosEnterrada", "ComboSolo").has_value());
}

// Only controls whose names begin with "Text" are required to have a mask. Each default text is
// checked against its typing mask under ptBR.
TEST(NumericFieldMask, EveryInputFieldHasAMaskItsDefaultFits)
{
    // A default text outside its mask would make the filter shift or drop digits of it.
    for (const FormModel &form :
         { MakeFormDadosGeometricos(), MakeFormPosTampa(), MakeFormDadosEnterrada() }) {
        for (const std::string &name : form.fieldNames()) {
            if (name.rfind("Text", 0) != 0)
                continue;
            SCOPED_TRACE(form.formName() + "." + name);
            const auto m = NumericFieldMask(form.formName(), name);
            ASSERT_TRUE(m.has_value());
            EXPECT_TRUE(FitsNumericMask(form.text(name), m->mask, ptBR)) << form.text(name);
        }
    }
}

} // namespace

// A held text that reads as a plain number, meaning digits with at most one separator and at least
// one digit, is shown with D in place of its separator. Anything else, such as a sign, grouping, a
// unit or a lone separator, is shown as held.
TEST(ShownNumberText, ANumberShowsWithTheSystemSymbolAnythingElseAsItIs)
{
    // The cases hold references to the namespace-scope regional settings, so no settings object is
    // copied per row.
    const struct
    {
        const char *held;
        const RegionalSettings &regional;
        const char *shown;
    } cases[] = {
        { "2.79", ptBR, "2,79" }, // a default text
        { "2,79", ptBR, "2,79" },
        { "2,79", enUS, "2.79" }, // typed on a Brazilian machine
        { "1.50", ptBR, "1,50" }, // trailing zeros kept
        { ".5", ptBR, ",5" },
        { "12.", ptBR, "12," },
        { "100", ptBR, "100" },
        { "", ptBR, "" },
        { ".", ptBR, "." }, // no digit: not a number
        { "1.2.3", ptBR, "1.2.3" },
        { "1.234,5", ptBR, "1.234,5" },
        { "-1.5", ptBR, "-1.5" },
        { "2.79 m", ptBR, "2.79 m" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShownNumberText(c.held, c.regional), c.shown) << c.held;
}

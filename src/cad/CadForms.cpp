/*
 * Converts between the drawing configuration file, its settings form and the bar editor's entries.
 * MakeFormCADCfg builds the form's fields. ReadCadConfig fills those fields from the file's lines
 * by position, and CadConfigLines writes them back in the same positions, so a change to the
 * layout must be made in both. SheetSize and ScaleValue turn the sheet and scale choices into the
 * format and scale files' texts. CheckEditor validates an editor entry before EditorRequest turns
 * it into request lines.
 */
#include "cad/CadForms.h"

#include "cad/CadExchange.h"
#include "core/BarGauge.h"
#include "core/Numbers.h"

#include <algorithm>

namespace CadForms {

namespace {

// True only for a blank text or exactly "0" after trimming; "0.0" or "00" counts as a value.
bool emptyOrZero(std::string_view text)
{
    const std::string_view t = TrimBlanks(text);
    return t.empty() || t == "0";
}

// Reads the text with the given format and writes it back as a double text; unreadable input
// becomes 0.
std::string number(std::string_view text, std::string_view fmt)
{
    return DoubleTextC(TryTextToNumber(text, fmt).value_or(0.0));
}

// For example, ("AcadColor", 8) gives "AcadColor8".
std::string control(const char *prefix, int n)
{
    return prefix + std::to_string(n);
}

} // namespace

std::optional<std::pair<std::string, std::string>> SheetSize(int option, std::string_view customX,
                                                             std::string_view customY)
{
    // Options 1 to 5 each pick a fixed width and height pair in centimetres, width first.
    static const std::array<std::pair<const char *, const char *>, 5> sheets{ {
            { "21", "29.7" },
            { "42", "29.7" },
            { "59.4", "42" },
            { "84.1", "59.4" },
            { "118.9", "84.1" },
    } };
    if (option >= 1 && option <= 5)
        return std::pair<std::string, std::string>(sheets[static_cast<std::size_t>(option - 1)]);
    // Any other option uses the custom sizes. If either one is blank or "0", there is no size and
    // the caller gets nullopt.
    if (emptyOrZero(customX) || emptyOrZero(customY))
        return std::nullopt;
    // Custom sizes are typed in millimetres and written in centimetres, so "297" gives 29.7.
    const auto cm = [](std::string_view mm) {
        return CadExchange::ExchangeLine(DoubleTextC(TryTextToNumber(mm, "0").value_or(0) / 10.0));
    };
    return std::pair{ cm(customX), cm(customY) };
}

std::optional<std::string> ScaleValue(int option, std::string_view custom)
{
    // The seventh slot is empty because option 7 is the custom scale, which is handled before the
    // table is read.
    static const std::array<const char *, 8> values{
        "100", "75", "50", "25", "15", "10", "", "20"
    };
    if (option == 7) {
        if (emptyOrZero(custom))
            return std::nullopt;
        return CadExchange::ExchangeLine(TrimBlanks(custom));
    }
    // Options outside 1 to 8 give no scale.
    if (option < 1 || option > 8)
        return std::nullopt;
    return std::string(values[static_cast<std::size_t>(option - 1)]);
}

const std::array<std::string_view, 10> &LayerNames()
{
    static const std::array<std::string_view, 10> names{
        "Linhas Auxiliares", "Formas",         "Armaduras", "Texto das Armaduras",
        "Texto Geral",       "Relação de Aço", "Cotas",     "Linhas de Corte",
        "Formato",           "PaperSpace",
    };
    return names;
}

const std::array<std::string_view, 5> &TextStyleNames()
{
    static const std::array<std::string_view, 5> names{
        "Texto dos Títulos ",       "Texto das Cotas ", "Texto dos Ferros",
        "Texto da Relação de Aço ", "Texto Geral ",
    };
    return names;
}

FormModel MakeFormCADCfg()
{
    FormModel m("FormCADCfg");
    // Option1 starts selected and every colour starts at 7. The colours are numbered 8 to 17 to
    // match the file lines that fill them.
    for (int i = 1; i <= 4; ++i)
        m.addField(control("Option", i), {}, i == 1 ? 1 : 0);
    for (int i = 1; i <= 3; ++i)
        m.addField(control("NumberBox", i));
    for (int i = 1; i <= 13; ++i)
        m.addField(control("Text", i));
    for (int i = 8; i <= 17; ++i)
        m.addField(control("AcadColor", i), {}, 7);
    for (int i = 1; i <= 5; ++i)
        m.addField(control("Check", i));
    m.addField("Command1", {}, 1);
    return m;
}

int ReadCadConfig(FormModel &form, const std::vector<std::string> &fileLines, bool decimalComma)
{
    // Lines beyond kConfigLines are ignored. A short file leaves the fields of its missing lines
    // as they were.
    std::vector<std::string> lines(
            fileLines.begin(),
            fileLines.begin()
                    + std::min<std::ptrdiff_t>(kConfigLines,
                                               static_cast<std::ptrdiff_t>(fileLines.size())));
    // With a decimal comma, the first point of each line becomes a comma, so "0.25" shows as
    // "0,25".
    if (decimalComma) {
        for (std::string &l : lines) {
            if (const auto dot = l.find('.'); dot != std::string::npos)
                l[dot] = ',';
        }
    }
    const auto has = [&](int line) { return static_cast<int>(lines.size()) >= line; };
    const auto at = [&](int line) -> const std::string & {
        return lines[static_cast<std::size_t>(line - 1)];
    };
    if (has(1)) {
        const double tick = TryTextToNumber(at(1), "0").value_or(0);
        // A tick outside 1 to 4 leaves the option buttons unchanged. A fractional tick is
        // truncated, so 2.7 selects Option2.
        if (tick >= 1 && tick <= 4) {
            for (int i = 1; i <= 4; ++i)
                form.setState(control("Option", i), static_cast<int>(tick) == i ? 1 : 0);
        }
    }
    const std::pair<int, const char *> plain[] = { { 2, "NumberBox3" },
                                                   { 3, "Text6" },
                                                   { 4, "Text7" },
                                                   { 6, "NumberBox1" },
                                                   { 7, "NumberBox2" } };
    for (const auto &[line, name] : plain) {
        if (has(line))
            form.setText(name, at(line));
    }
    if (has(5)) {
        // Stored as a fraction, shown as a percentage.
        const double fraction = TryTextToNumber(at(5), 6).value_or(0);
        // For example, 0.15 shows as 15. CadConfigLines divides by 100 again.
        form.setText("Text8", DoubleTextC(fraction * 100.0));
        if (decimalComma)
            form.setText("Text8", ReplaceText(",", ".", form.text("Text8"), false, true));
    }
    for (int i = 0; i < 10; ++i) {
        if (has(8 + i)) {
            // An unreadable colour becomes 7, and so does one outside 0 to 256.
            const double colour = TryTextToNumber(at(8 + i), "0").value_or(7);
            form.setState(control("AcadColor", 8 + i),
                          colour >= 0 && colour <= 256 ? static_cast<int>(colour) : 7);
        }
    }
    // Each text style takes a font line and a height line in turn (18 and 19 for the first, 26 and
    // 27 for the fifth), then a check line from 28 onward.
    for (int s = 0; s < 5; ++s) {
        if (has(18 + 2 * s)) {
            std::string font = at(18 + 2 * s);
            // Undoes the decimal-comma step for font names: "font.shx", read as "font,shx", goes
            // back to "font.shx".
            std::replace(font.begin(), font.end(), ',', '.');
            form.setText(control("Text", 1 + s), font);
        }
        if (has(19 + 2 * s))
            form.setText(control("Text", 9 + s), at(19 + 2 * s));
        if (has(28 + s))
            form.setState(control("Check", 1 + s),
                          TryTextToNumber(at(28 + s), "0").value_or(0) != 0 ? 1 : 0);
    }
    // The number of lines the file lacked, which is 0 for a complete file.
    return kConfigLines - static_cast<int>(lines.size());
}

std::vector<std::string> CadConfigLines(const FormModel &form)
{
    std::vector<std::string> lines;
    // With no option set the tick is 1; with several set, the highest-numbered one wins.
    int tick = 1;
    for (int i = 1; i <= 4; ++i) {
        if (form.state(control("Option", i)) != 0)
            tick = i;
    }
    // The order matches ReadCadConfig line for line: the tick, six numbers, ten colours, five font
    // and height pairs and five checks, which makes 32 lines.
    lines.push_back(std::to_string(tick));
    lines.push_back(number(form.text("NumberBox3"), "0.00"));
    lines.push_back(number(form.text("Text6"), "0.00"));
    lines.push_back(number(form.text("Text7"), "0.00"));
    // The percentage goes back to a fraction, so 15 is written as 0.15.
    lines.push_back(DoubleTextC(TryTextToNumber(form.text("Text8"), "0.00").value_or(0) / 100.0));
    lines.push_back(number(form.text("NumberBox1"), "0.00"));
    lines.push_back(number(form.text("NumberBox2"), "0.00"));
    for (int i = 8; i <= 17; ++i)
        lines.push_back(std::to_string(form.state(control("AcadColor", i))));
    for (int s = 0; s < 5; ++s) {
        std::string font = form.text(control("Text", 1 + s));
        std::replace(font.begin(), font.end(), '\\', '/');
        lines.push_back(font);
        lines.push_back(number(form.text(control("Text", 9 + s)), "0"));
    }
    for (int s = 1; s <= 5; ++s)
        lines.push_back(form.state(control("Check", s)) != 0 ? "1" : "0");
    return lines;
}

void SpinHeight(FormModel &form, int style, int step)
{
    // Styles 1 to 5 map to the heights in Text9 to Text13. An unreadable height counts as 0, so
    // one step up from it gives 1.
    const std::string name = control("Text", style + 8);
    const double value = TryTextToNumber(form.text(name), "0").value_or(0) + step;
    form.setText(name, DoubleTextC(value));
}

std::vector<std::string> EditorGauges(bool inches)
{
    std::vector<std::string> labels;
    for (const BarGauge &g : BarGaugeTable())
        labels.push_back(inches ? g.labelInches : g.labelMm);
    return labels;
}

std::vector<std::string> EditorBarCounts()
{
    std::vector<std::string> counts;
    for (int i = 1; i <= 30; ++i)
        counts.push_back(std::to_string(i));
    return counts;
}

std::vector<std::string> EditorSpacings()
{
    return { "5", "7.5", "10", "12.5", "15", "17.5", "20", "22.5", "25", "27.5", "30" };
}

std::string EditorDescription(const EditorEntry &e)
{
    // For example, position 3, 10 bars, gauge 10.0, spacing 15 and length 250 give "(N3) = 10
    // 10.0c15 - 250".
    return "(N" + e.position + ") = " + e.bars + " " + e.gauge + "c" + e.spacing + " - " + e.length;
}

std::optional<EditorProblem> CheckEditor(const EditorEntry &e)
{
    // Fields are checked in the order position, bars, spacing, length, and only the first failure
    // is returned, with its field name.
    if (emptyOrZero(e.position))
        return EditorProblem{ "position", "Digite um valor válido para o número da posição" };
    const bool needBars = e.longitudinal || e.byBarCount;
    const bool needSpacing = e.longitudinal || !e.byBarCount;
    // The transverse mode checks every field the request carries; the one not chosen is
    // replaced by "0" and is not asked for.
    if (needBars && emptyOrZero(e.bars))
        return EditorProblem{ "bars", "Digite um valor válido para o número de barras" };
    if (needSpacing && emptyOrZero(e.spacing))
        return EditorProblem{ "spacing",
                              "Digite um valor válido para o espaçamento entre as barras" };
    if (!e.longitudinal && emptyOrZero(e.length))
        return EditorProblem{ "length", "Digite um valor válido para o comprimento das barras" };
    return std::nullopt;
}

std::vector<std::string> EditorRequest(const EditorEntry &e)
{
    std::vector<std::string> r;
    r.push_back(e.position);
    // The lines are position, bars, gauge, spacing and length, then one "1" or "0" per check. A
    // field the mode does not use is sent as "0", so the line count stays the same. Each line is
    // then trimmed and has its first comma made a point.
    r.push_back(e.longitudinal || e.byBarCount ? e.bars : "0");
    r.push_back(e.gauge);
    r.push_back(e.longitudinal || !e.byBarCount ? e.spacing : "0");
    r.push_back(e.longitudinal ? "0" : e.length);
    for (const bool c : e.checks)
        r.push_back(c ? "1" : "0");
    for (std::string &line : r)
        line = CadExchange::ExchangeLine(TrimBlanks(line));
    return r;
}

std::string StepPosition(std::string_view position, int step)
{
    const double n = TryTextToNumber(position, "0").value_or(0);
    // Stepping down stops at 1: "1" minus 1 stays 1, and 0 or an unreadable position stays 0.
    // Stepping up has no limit.
    if (step < 0 && !(n > 1))
        return DoubleTextC(n);
    return DoubleTextC(n + step);
}

} // namespace CadForms

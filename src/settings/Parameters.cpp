/*
 * Moves the calculation parameters between the parameter file and the FormCFG working copy.
 * Loading reads the file's lines and gives each parameter in ParameterTable its stored value, or
 * its default when that value is missing or unreadable, and lists the replaced ones in a warning.
 * A file with no parameters at all gets the defaults written into it and is read once more. When
 * the file cannot be read or written, the defaults go into the working copy only, with a note
 * appended to the error. Saving checks every value first, writes them all, then loads the file
 * back.
 */
#include "settings/Parameters.h"

#include "core/CalcContext.h"
#include "core/FormCFGModel.h"
#include "core/Numbers.h"
#include "settings/ParameterFile.h"

#include <cmath>
#include <optional>

namespace {

using K = ParameterKind;

/// The number a stored or typed text holds for this parameter, rounded to its format; nothing
/// when the text is not a number or, for a list, not one of its positions.
std::optional<double> parameterValue(const ParameterDef &p, std::string_view text)
{
    const std::optional<double> v = TryTextToNumber(text, p.format);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    if (p.kind == K::List) {
        const auto count = FormCFGListItems(std::string(p.control)).size();
        // A list value must be a position from 0 up to, but not including, the item count: with
        // three items, 2 passes and 3 does not.
        if (!(*v >= 0 && *v < static_cast<double>(count)))
            return std::nullopt;
    }
    return v;
}

/// One parameter's value into the working copy.
void setFormValue(CalcContext &ctx, const ParameterDef &p, double v)
{
    FormModel &form = ctx.forms.FormCFG;
    const std::string control(p.control);
    switch (p.kind) {
    case K::Text:
        form.setText(control, ctx.text(v));
        break;
    case K::List:
        form.setState(control, ToInt16(v));
        break;
    case K::Option:
        // Any non-zero value sets the check: -1 as saved, 1 as written with the defaults.
        form.setState(control, v != 0 ? 1 : 0);
        // The crack-check-off control always takes the opposite of this option, which is why the
        // load, save and defaults loops skip its own key.
        form.setState(std::string(FindParameter(kCrackCheckOffKey)->control), v != 0 ? 0 : 1);
        break;
    }
}

double defaultValue(const ParameterDef &p)
{
    return TextToNumber(p.defaultText, p.format);
}

std::string sessionDefaultsNote()
{
    return " Os parâmetros de cálculo padrão estão em uso somente nesta sessão; confira-os em "
           "Configurações de Cálculo.";
}

// The warning is left empty; only the error, with the session note appended, goes back.
ParametersStatus defaultsInMemory(CalcContext &ctx, ErrorPair error)
{
    LoadDefaultParametersIntoForm(ctx);
    error.description += sessionDefaultsNote();
    return { std::move(error), {} };
}

ParametersStatus restoreDefaults(CalcContext &ctx, const ParameterFile &file);

// `mayRestore` allows one write of the defaults; the reload after that write passes false so an
// unreadable file cannot loop.
ParametersStatus loadParameters(CalcContext &ctx, const ParameterFile &file, bool mayRestore)
{
    std::vector<std::string> lines;
    if (ErrorPair e = file.ReadLines(lines); !e.ok())
        return defaultsInMemory(ctx, std::move(e));
    // One non-blank parameter is enough to count as present; the others then go through the
    // per-key defaults below.
    if (!ParametersPresent(lines)) {
        if (mayRestore)
            return restoreDefaults(ctx, file);
        // The defaults were written but are not there: retrying would never end.
        return defaultsInMemory(
                ctx,
                { 75,
                  "Os parâmetros padrão foram gravados no arquivo de parâmetros \""
                          + file.path().string()
                          + "\", mas não puderam ser lidos de volta. Verifique se outro "
                            "programa está alterando esse arquivo." });
    }

    std::string replaced;
    for (const ParameterDef &p : ParameterTable()) {
        if (p.key == kCrackCheckOffKey)
            continue;
        const auto text = ParameterFile::FindSetting(lines, p.key);
        const std::string_view trimmed = text ? TrimBlanks(*text) : std::string_view();
        std::optional<double> v;
        if (!trimmed.empty())
            v = parameterValue(p, trimmed);
        // An empty or blank setting is never parsed and goes straight to the default.
        if (!v) {
            // A missing or unreadable value would otherwise load as 0 (a zero cover, a zero
            // safety coefficient) and reach the calculation unnoticed.
            v = defaultValue(p);
            replaced += "\n- " + std::string(p.caption) + " (" + std::string(p.key) + ")";
        }
        // Every parameter except the crack-check-off key gets a value here, read or default.
        setFormValue(ctx, p, *v);
    }

    ParametersStatus status;
    if (!replaced.empty()) {
        status.warning = "O arquivo de parâmetros \"" + file.path().string()
                + "\" não tem valor válido para:" + replaced
                + "\nForam usados os valores padrão. Confira-os em Configurações de Cálculo e "
                  "salve a configuração.";
    }
    return status;
}

ParametersStatus restoreDefaults(CalcContext &ctx, const ParameterFile &file)
{
    std::vector<std::pair<std::string, std::string>> values;
    // Unlike loading and saving, this writes the crack-check-off key too, with its own default.
    for (const ParameterDef &p : ParameterTable())
        values.emplace_back(std::string(p.key), DoubleTextC(defaultValue(p)));
    if (ErrorPair e = file.SaveFileSettings(values); !e.ok())
        return defaultsInMemory(ctx, std::move(e));
    return loadParameters(ctx, file, false);
}

} // namespace

bool ParametersPresent(const std::vector<std::string> &lines)
{
    for (const ParameterDef &p : ParameterTable()) {
        const auto v = ParameterFile::FindSetting(lines, p.key);
        if (v && !TrimBlanks(*v).empty())
            return true;
    }
    return false;
}

// `present` is false whenever reading fails, and the read error itself is returned.
ErrorPair ParametersPresent(const ParameterFile &file, bool &present)
{
    std::vector<std::string> lines;
    ErrorPair e = file.ReadLines(lines);
    present = e.ok() && ParametersPresent(lines);
    return e;
}

ParametersStatus LoadParameters(CalcContext &ctx, const ParameterFile &file)
{
    return loadParameters(ctx, file, true);
}

ParametersStatus RestoreDefaultParameters(CalcContext &ctx, const ParameterFile &file)
{
    return restoreDefaults(ctx, file);
}

ParametersStatus SaveParameters(CalcContext &ctx, const ParameterFile &file)
{
    const FormModel &form = ctx.forms.FormCFG;
    std::vector<std::pair<std::string, std::string>> values;
    for (const ParameterDef &p : ParameterTable()) {
        if (p.key == kCrackCheckOffKey)
            continue;
        const std::string control(p.control);
        std::string text;
        switch (p.kind) {
        case K::Text:
            text = form.text(control);
            break;
        case K::List:
            text = Int32Text(form.state(control));
            break;
        case K::Option:
            // The option's value as the file keeps it: -1 set, 0 clear.
            text = form.state(control) != 0 ? "-1" : "0";
            break;
        }
        // Each value is checked before anything is written, so one bad field returns error 13 and
        // leaves the file untouched.
        const std::optional<double> v = parameterValue(p, text);
        if (!v) {
            return { { 13,
                       "O valor \"" + text + "\" de \"" + std::string(TrimBlanks(p.caption))
                               + "\" não é válido. Corrija-o em Configurações de Cálculo antes "
                                 "de salvar; o arquivo de parâmetros não foi alterado." },
                     {} };
        }
        values.emplace_back(std::string(p.key), DoubleTextC(*v));
    }
    if (ErrorPair e = file.SaveFileSettings(values); !e.ok())
        return { std::move(e), {} };
    // Reading the file back makes the working copy hold the numbers as they were written, rounded
    // to each parameter's format.
    return LoadParameters(ctx, file);
}

void LoadDefaultParametersIntoForm(CalcContext &ctx)
{
    // Only the working copy changes; the file is not touched.
    for (const ParameterDef &p : ParameterTable()) {
        if (p.key != kCrackCheckOffKey)
            setFormValue(ctx, p, defaultValue(p));
    }
}

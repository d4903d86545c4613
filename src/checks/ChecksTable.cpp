/*
 * Turns a verification report into text rows for a table or a report, using the context's regional
 * settings. Lines walks the report's check rows, then flotation, then bearing, then each
 * durability row. It formats numbers through Value, Utilisation or CrackWidth and maps each ok
 * flag through Verdict to the Verifications met and not-met texts. Captions gives the header texts
 * and Summary counts the checks and the failures.
 */
#include "checks/ChecksTable.h"

#include "checks/Verifications.h"
#include "core/CalcContext.h"
#include "core/Numbers.h"

#include <cmath>
#include <cstdio>

namespace ChecksTable {

namespace {

const char *Verdict(bool ok)
{
    return ok ? Verifications::kMet : Verifications::kNotMet;
}

} // namespace

const std::vector<std::string> &Captions()
{
    static const std::vector<std::string> captions{ "Verificação", "Elemento",   "Posição",
                                                    "Caso",        "Local",      "Solicitante",
                                                    "Resistente",  "Utilização", "Resultado" };
    return captions;
}

// Non-finite values print as "—". The format follows the unit: whole numbers for moments, forces
// and kgf/cm²·100, and three decimals for kgf/cm². cm uses four decimals below 0.1 and one
// otherwise: 0.05 takes "0.0000" and 0.25 takes "0.0". Every other unit uses two decimals. The
// value is rounded with TextToNumber and then written by ctx.text, and the unit follows after a
// space unless it is empty.
std::string Value(const CalcContext &ctx, double value, const std::string &unit)
{
    if (!std::isfinite(value))
        return "—";
    const char *format = "0.00";
    if (unit == "kgf·m/m" || unit == "kgf/m" || unit == "kgf" || unit == "kgf/cm²·100")
        format = "0";
    else if (unit == "cm")
        format = value < 0.1 ? "0.0000" : "0.0";
    else if (unit == "kgf/cm²")
        format = "0.000";
    const std::string text = ctx.text(TextToNumber(value, format));
    return unit.empty() ? text : text + " " + unit;
}

namespace {

/// Crack widths are computed in cm, as the program's other lengths, but read in mm, as the
/// code's limits and the report's crack check give them.
std::string CrackWidth(const CalcContext &ctx, double centimetres)
{
    if (!std::isfinite(centimetres))
        return "—";
    // 0.025 cm is multiplied by 10 to 0.25, written with two decimals in the regional settings,
    // and followed by " mm".
    return FixedText(centimetres * 10.0, 2, ctx.regional()) + " mm";
}

} // namespace

std::string Utilisation(const CalcContext &ctx, double value)
{
    if (!std::isfinite(value))
        return "—";
    char buffer[32];
    // The value is rounded first and then printed with "%.2f". The first '.' is swapped for the
    // regional decimal symbol; if there is none, the text stays as printed.
    std::snprintf(buffer, sizeof buffer, "%.2f", TextToNumber(value, "0.00"));
    std::string text = buffer;
    const auto dot = text.find('.');
    if (dot != std::string::npos)
        text.replace(dot, 1, ctx.regional().decimalSymbol());
    return text;
}

std::vector<Line> Lines(const CalcContext &ctx, const Verifications::Report &report)
{
    std::vector<Line> lines;
    for (const Verifications::CheckRow &r : report.rows) {
        Line l;
        l.kind = Verifications::KindName(r.kind);
        l.member = r.member;
        // Rows not tied to a position (position ≤ 0) show an empty position.
        l.position = r.position > 0 ? "N" + ctx.rebarPosition(r.position).N : "";
        l.caseName = r.caseName;
        l.where = r.edge.empty() ? r.label : r.edge + " " + r.label;
        l.acting = Value(ctx, r.acting, r.unit);
        // Only crack rows in cm are shown in mm; crack rows in any other unit go through Value.
        const bool crack = r.kind == Verifications::Kind::Crack && r.unit == "cm";
        if (crack)
            l.acting = CrackWidth(ctx, r.acting);
        // A face without steel has no resistance or utilisation to show. The note gives the needed
        // steel, followed by the row's own note after "; " when there is one.
        if (r.kind == Verifications::Kind::NoSteel) {
            l.resisting = "—";
            l.utilisation = "—";
            l.note = "As necessária " + Value(ctx, r.steelNeeded, "cm²/m")
                    + (r.note.empty() ? "" : "; " + r.note);
        } else {
            l.resisting = crack ? CrackWidth(ctx, r.resisting) : Value(ctx, r.resisting, r.unit);
            l.utilisation = Utilisation(ctx, r.utilisation);
            l.note = r.note;
        }
        l.ok = r.ok;
        l.verdict = Verdict(r.ok);
        lines.push_back(std::move(l));
    }
    if (const auto &f = report.flotation) {
        // Fields in Line's order: kind, member, position, case, where, acting, resisting,
        // utilisation, verdict, note, ok. Utilisation is required/factor: 1.1/1.2 gives 0.92, and
        // a factor of 0 with a positive requirement gives infinity, shown as "—".
        Line l{ "Flutuação",
                "Reservatório",
                "",
                "Vazio",
                "W/U",
                Value(ctx, f->factor, ""),
                Value(ctx, f->required, ""),
                Utilisation(ctx, f->required / f->factor),
                Verdict(f->ok),
                "",
                f->ok };
        if (!f->ok)
            l.note = "faltam " + Value(ctx, f->missingWeight, "kgf") + "; engrossar o fundo "
                    + Value(ctx, f->bottomIncrease, "m");
        lines.push_back(std::move(l));
    }
    if (const auto &b = report.bearing) {
        // Utilisation is pressure/allowable, so an allowable of 0 gives "—" the same way.
        lines.push_back({ "Tensão no solo", "Fundo", "", "Cheio", "σ",
                          Value(ctx, b->pressure, "kgf/cm²"), Value(ctx, b->allowable, "kgf/cm²"),
                          Utilisation(ctx, b->pressure / b->allowable), Verdict(b->ok), "",
                          b->ok });
    }
    for (const Verifications::DurabilityRow &d : report.durability) {
        // A durability row is a crack width only in cm with "fissura" in its item. These rows have
        // no utilisation, and the note tells whether the class value is a minimum or a maximum.
        const bool crack = d.unit == "cm" && d.item.find("fissura") != std::string::npos;
        const auto shown = [&](double v) {
            return crack ? CrackWidth(ctx, v) : Value(ctx, v, d.unit);
        };
        lines.push_back({ "Durabilidade", "Reservatório", "", "", d.item, shown(d.provided),
                          shown(d.required), "",
                          Verdict(d.ok), d.minimum ? "mínimo da classe" : "máximo da classe",
                          d.ok });
    }
    return lines;
}

// Singular or plural per count: 1 gives "1 verificação, " and any other number "… verificações, ".
std::string Summary(const Verifications::Report &report)
{
    const int n = report.count();
    const int failed = report.failed();
    return std::to_string(n) + (n == 1 ? " verificação, " : " verificações, ")
            + std::to_string(failed) + (failed == 1 ? " não atendida" : " não atendidas");
}

} // namespace ChecksTable

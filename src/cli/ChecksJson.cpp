/*
 * Writes a calculated project's verification report into the JSON object the caller already has
 * open, since WriteChecks only adds keys and values. The output is a `checks` array with one
 * object per report row, then `flotation` (an object, or null), then `bearing` and `supports` only
 * when present, then a `durability` array and the count of failed checks. Every double passes
 * through Number, and every boolean becomes the Verifications met or not-met text.
 */
#include "cli/ChecksJson.h"

#include "checks/Verifications.h"
#include "cli/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace {

/// A double with seven significant digits, as every number the command writes, or null when it is not finite (a moment that no steel
/// carries has no utilisation).
void Number(JsonWriter &w, double value)
{
    if (!std::isfinite(value)) {
        w.null();
        return;
    }
    char buffer[32];
    // The ternary turns a negative zero into 0.0, so it prints "0" rather than "-0". %.7g keeps
    // seven significant digits, so 1234.56789 is written as 1234.568.
    std::snprintf(buffer, sizeof buffer, "%.7g", value == 0 ? 0.0 : value);
    w.number(buffer);
}

void Member(JsonWriter &w, const char *name, double value)
{
    w.key(name);
    Number(w, value);
}

const char *Verdict(bool ok)
{
    return ok ? Verifications::kMet : Verifications::kNotMet;
}

} // namespace

void WriteChecks(JsonWriter &w, const Verifications::Report &report)
{
    w.key("checks");
    w.beginArray();
    for (const Verifications::CheckRow &r : report.rows) {
        w.beginObject();
        w.member("kind", Verifications::KindName(r.kind));
        w.member("member", r.member);
        w.key("position");
        // A position of zero or less means the row has none, and it is written as null instead of
        // a number.
        if (r.position > 0)
            w.integer(r.position);
        else
            w.null();
        w.key("case");
        // An empty case name is written as null, so readers can tell "no case" apart from a named
        // one.
        if (r.caseName.empty())
            w.null();
        else
            w.string(r.caseName);
        w.member("edge", r.edge);
        w.member("label", r.label);
        Member(w, "acting", r.acting);
        Member(w, "resisting", r.resisting);
        Member(w, "utilisation", r.utilisation);
        w.member("unit", r.unit);
        w.member("verdict", Verdict(r.ok));
        // `steelNeeded` appears only on NoSteel rows; other kinds omit the key entirely.
        if (r.kind == Verifications::Kind::NoSteel)
            Member(w, "steelNeeded", r.steelNeeded);
        if (!r.note.empty())
            w.member("note", r.note);
        w.endObject();
    }
    w.endArray();

    w.key("flotation");
    // `flotation` is always written, as null when absent, whereas `bearing` and `supports` below
    // are left out altogether when absent.
    if (const auto &f = report.flotation) {
        w.beginObject();
        Member(w, "uplift", f->uplift);
        Member(w, "weight", f->weight);
        Member(w, "factor", f->factor);
        Member(w, "required", f->required);
        Member(w, "missingWeight", f->missingWeight);
        Member(w, "bottomIncrease", f->bottomIncrease);
        w.member("verdict", Verdict(f->ok));
        w.endObject();
    } else {
        w.null();
    }

    if (const auto &b = report.bearing) {
        w.key("bearing");
        w.beginObject();
        Member(w, "concrete", b->concrete);
        Member(w, "water", b->water);
        Member(w, "liveLoad", b->liveLoad);
        Member(w, "area", b->area);
        Member(w, "pressure", b->pressure);
        Member(w, "allowable", b->allowable);
        w.member("verdict", Verdict(b->ok));
        w.endObject();
    }
    if (const auto &s = report.supports) {
        w.key("supports");
        w.beginObject();
        Member(w, "weightEmpty", s->weightEmpty);
        Member(w, "weightFull", s->weightFull);
        Member(w, "cornerEmpty", s->cornerEmpty);
        Member(w, "cornerFull", s->cornerFull);
        w.endObject();
    }

    w.key("durability");
    w.beginArray();
    for (const Verifications::DurabilityRow &d : report.durability) {
        w.beginObject();
        w.member("item", d.item);
        Member(w, "required", d.required);
        Member(w, "provided", d.provided);
        w.member("unit", d.unit);
        w.member("verdict", Verdict(d.ok));
        w.endObject();
    }
    w.endArray();
    // The count comes from report.failed(), not from the verdicts written above.
    w.member("checksFailed", report.failed());
}

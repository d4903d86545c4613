/*
 * Runs the dimension study command. The input is a project as calc takes it, plus a "study" object
 * whose keys are checked and whose absent values keep the defaults of StudyInput. The project,
 * with the study removed, goes through CalcCommand once at the largest geometry the ranges allow,
 * so its own fields are checked; then DimensionStudy::Run searches the grid on the given number of
 * threads. The counts and the best candidates are written as JSON. The exit status is 0 for a
 * finished study, 2 when the result carries an error, and 1 for bad usage or input.
 */
#include "cli/StudyCommand.h"

#include "cli/CalcCommand.h"
#include "cli/JsonWriter.h"
#include "core/AppContext.h"
#include "core/DesignState.h"
#include "core/Numbers.h"
#include "study/DimensionStudy.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <thread>

namespace StudyCommand {

namespace {

using CalcCommand::InputProblem;
using DimensionStudy::StudyInput;

// An absent key gives the fallback; a present one must be a JSON number, else the message joins
// where and key, e.g. "study.step: ...". No range is checked here.
double numberIn(const QJsonObject &o, const char *key, double fallback, const std::string &where)
{
    if (!o.contains(key))
        return fallback;
    const QJsonValue v = o.value(key);
    if (!v.isDouble())
        throw InputProblem{ where + key + ": deve ser um número" };
    return v.toDouble();
}

// Each bound falls back on its own, so {"min": 2} keeps the fallback max.
DimensionStudy::Range rangeIn(const QJsonObject &o, const char *key,
                              const DimensionStudy::Range &fallback)
{
    if (!o.contains(key))
        return fallback;
    const QJsonValue v = o.value(key);
    const std::string where = std::string("study.") + key;
    if (!v.isObject())
        throw InputProblem{ where + ": deve ser um objeto {\"min\": …, \"max\": …}" };
    const QJsonObject r = v.toObject();
    for (auto it = r.begin(); it != r.end(); ++it) {
        if (it.key() != "min" && it.key() != "max")
            throw InputProblem{ where + "." + it.key().toStdString() + ": chave desconhecida" };
    }
    return { numberIn(r, "min", fallback.min, where + "."),
             numberIn(r, "max", fallback.max, where + ".") };
}

StudyInput readStudy(const QJsonObject &o)
{
    // These must be the keys read below; any other key in the study object is rejected.
    static const char *const keys[] = { "volume", "freeboard", "a",       "b",    "h",
                                        "ratio",  "step",      "layouts", "best", "prices" };
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool known = false;
        // known stays true once any name matches.
        for (const char *k : keys)
            known = known || it.key() == k;
        if (!known)
            throw InputProblem{ "study." + it.key().toStdString() + ": chave desconhecida" };
    }
    StudyInput in;
    // volume is required, so the 0 fallback in the next call is never used.
    if (!o.contains("volume"))
        throw InputProblem{ "study.volume: informe o volume útil pedido (m³)" };
    in.usefulVolume = numberIn(o, "volume", 0, "study.");
    // The fallbacks are the values of a default-constructed StudyInput.
    in.freeboard = numberIn(o, "freeboard", in.freeboard, "study.");
    in.a = rangeIn(o, "a", in.a);
    in.b = rangeIn(o, "b", in.b);
    in.h = rangeIn(o, "h", in.h);
    in.ratio = rangeIn(o, "ratio", in.ratio);
    in.step = numberIn(o, "step", in.step, "study.");
    const double best = numberIn(o, "best", in.best, "study.");
    // best is checked as a double before the cast: 10.5, 0 or 2000 are rejected. The default
    // passes through the same check.
    if (!(best >= 1 && best <= 1000) || best != std::trunc(best))
        throw InputProblem{ "study.best: deve ser um número inteiro de 1 a 1000" };
    in.best = static_cast<int>(best);
    if (o.contains("layouts")) {
        const QJsonValue v = o.value("layouts");
        if (!v.isArray())
            throw InputProblem{ "study.layouts: deve ser uma lista" };
        // A given list clears all three layouts, so only the listed ones stay on; an empty list
        // leaves none, and repeated names do no harm. A non-string element gives an empty name and
        // is rejected.
        in.horizontal = in.vertical = in.twoWay = false;
        for (const QJsonValue &l : v.toArray()) {
            const QString name = l.toString();
            if (name == "horizontal")
                in.horizontal = true;
            else if (name == "vertical")
                in.vertical = true;
            else if (name == "two-way")
                in.twoWay = true;
            else
                throw InputProblem{ "study.layouts: use \"horizontal\", \"vertical\" ou "
                                    "\"two-way\"" };
        }
    }
    // The example prices are the starting point; each price given replaces only its own entry.
    in.prices = DimensionStudy::ExamplePrices();
    if (o.contains("prices")) {
        const QJsonValue v = o.value("prices");
        if (!v.isObject())
            throw InputProblem{ "study.prices: deve ser um objeto" };
        const QJsonObject p = v.toObject();
        for (auto it = p.begin(); it != p.end(); ++it) {
            const QString k = it.key();
            if (k != "concrete" && k != "steel" && k != "formwork" && k != "waterproofing")
                throw InputProblem{ "study.prices." + k.toStdString() + ": chave desconhecida" };
        }
        in.prices.concrete = numberIn(p, "concrete", in.prices.concrete, "study.prices.");
        in.prices.steel = numberIn(p, "steel", in.prices.steel, "study.prices.");
        in.prices.formwork = numberIn(p, "formwork", in.prices.formwork, "study.prices.");
        in.prices.waterproofing =
                numberIn(p, "waterproofing", in.prices.waterproofing, "study.prices.");
    }
    return in;
}

/// A length or an amount as JSON: the shortest text of its two-decimal value.
void decimal(JsonWriter &w, double value)
{
    // The value is rounded to two decimals and then written as the shortest text, e.g. 3.14159
    // gives 3.14.
    w.number(DoubleTextC(TextToNumber(value, 2)));
}

void writeCandidate(JsonWriter &w, const DimensionStudy::Candidate &c)
{
    w.beginObject();
    w.key("a");
    decimal(w, c.a);
    w.key("b");
    decimal(w, c.b);
    w.key("h");
    decimal(w, c.h);
    w.key("hn");
    decimal(w, c.hn);
    w.member("layout", CalcCommand::LayoutName(c.layout));
    w.key("thicknesses");
    w.beginObject();
    w.member("thicknessEt", c.thicknessEt);
    w.member("thicknessEp", c.thicknessEp);
    w.member("thicknessEf", c.thicknessEf);
    w.endObject();
    w.key("usefulVolume");
    decimal(w, c.usefulVolume);
    w.key("quantities");
    w.beginObject();
    w.member("steel", c.quantities[0]);
    w.member("concrete", c.quantities[1]);
    w.member("formwork", c.quantities[2]);
    w.member("waterproofing", c.quantities[3]);
    w.endObject();
    w.key("cost");
    w.beginObject();
    const char *names[] = { "steel", "concrete", "formwork", "waterproofing" };
    // names follow the order of costSplit: steel, concrete, formwork, waterproofing.
    for (std::size_t i = 0; i < 4; ++i) {
        w.key(names[i]);
        decimal(w, c.costSplit[i]);
    }
    w.key("total");
    decimal(w, c.cost);
    w.endObject();
    // The verifications of the ranked candidate's design; a utilisation without a finite value
    // (no resistance at all) is written as null.
    w.key("checks");
    w.beginObject();
    w.member("count", c.checks);
    w.member("failed", c.checksFailed);
    w.key("worstUtilisation");
    if (std::isfinite(c.worstUtilisation))
        decimal(w, c.worstUtilisation);
    else
        w.null();
    w.endObject();
    w.endObject();
}

} // namespace

const char *Usage()
{
    return "  study [--threads N] [--regional pt-BR|en-US] [ESTUDO.json | -]\n"
           "              estudo de dimensões: o projeto como no calc (sem a geometria) e o\n"
           "              objeto \"study\" (volume, freeboard = h - hn, a, b, h e ratio = b/a\n"
           "              com min e max, step, layouts, best, prices); calcula cada caixa da\n"
           "              grade com a menor altura que alcança o volume útil e escreve as\n"
           "              melhores por custo em JSON. --threads: quantos núcleos (padrão:\n"
           "              todos). Saída: 0 estudo feito, 1 uso ou entrada inválida, 2 limite\n"
           "              de entrada ou volume fora de alcance (mensagem em \"error\").\n";
}

int Run(const std::vector<std::string> &args)
{
    try {
        const CalcCommand::CommandLine line =
                CalcCommand::ParseCommandLine(args, { "--regional", "--threads" });
        // At most one input file is accepted; with none, the input is read from standard input as
        // "-".
        if (line.files.size() > 1)
            throw InputProblem{ "mais de um arquivo de entrada: " + line.files[1] };
        unsigned threads = 0;
        if (const auto t = line.values.find("--threads"); t != line.values.end()) {
            const std::string &v = t->second;
            // Only plain digits that use up the whole text pass, so "4x", "-1", "0" or "300" are
            // rejected; threads stays 0 when the option is absent.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), threads);
            if (ec != std::errc() || end != v.data() + v.size() || threads < 1 || threads > 256)
                throw InputProblem{ "--threads pede um número de 1 a 256, não \"" + v + "\"" };
        }
        const std::string file = line.files.empty() ? std::string("-") : line.files[0];
        const QJsonDocument doc = CalcCommand::ParseJson(CalcCommand::ReadInput(file));
        if (!doc.isObject())
            throw InputProblem{ "entrada: o estudo deve ser um objeto JSON" };
        QJsonObject project = doc.object();
        if (!project.value("study").isObject())
            throw InputProblem{ "study: informe o objeto do estudo" };
        // The study chooses the geometry and the layout itself, so any given by the input are
        // refused.
        if (project.contains("geometry") || project.contains("layout"))
            throw InputProblem{ "geometry e layout são escolhidos pelo estudo: retire-os" };
        const StudyInput input = readStudy(project.value("study").toObject());
        // The study object is removed before the project goes to CalculateProject.
        project.remove("study");

        // The project goes through the input chain as the windows would take it, at the
        // largest tank the limits allow, so that its own fields are checked with their
        // messages; the study then changes only the geometry and the layout.
        // Limits beyond the fields' own are the study's to report, with the fields' messages.
        const auto within = [](double v, double lo, double hi) {
            // Clamps v into [lo, hi], takes lo for an infinite or NaN v, and rounds to two
            // decimals: an a.max of 80 gives 50, and an infinite one gives 0.5.
            return TextToNumber(std::isfinite(v) ? std::clamp(v, lo, hi) : lo, 2);
        };
        QJsonObject geometry;
        const double a = within(input.a.max, 0.5, 50);
        const double h = within(input.h.max, 0.5, 10);
        geometry["Text_a"] = a;
        // b is held to at most a: a.max 6 with b.max 8 gives a b of 6.
        geometry["Text_b"] = within(input.b.max, 0.5, a);
        geometry["Text_h"] = h;
        // hn is the largest height less the freeboard, kept within [0, h]: h.max 3 with freeboard
        // 0.3 gives 2.7.
        geometry["Text_hn"] = within(input.h.max - input.freeboard, 0, h);
        project["geometry"] = geometry;
        const auto ctx = CalcCommand::MakeContext(line.regional);
        const CalcCommand::Outcome outcome = CalcCommand::CalculateProject(*ctx, project);

        JsonWriter w;
        w.beginObject();
        DimensionStudy::StudyResult result;
        // On an input limit the chain's message becomes the study's error and the study is not
        // run, so the counts keep their defaults; any other status runs the study.
        if (outcome.status == CalcCommand::kInputLimit) {
            result.error = ctx->state.inputError.message;
        } else {
            result = DimensionStudy::Run(*ctx, input, threads);
        }
        if (!result.error.empty())
            w.member("error", result.error);
        // The counts are written as int.
        w.member("planSizes", static_cast<int>(result.planSizes));
        w.member("designed", static_cast<int>(result.designed));
        w.member("calculations", static_cast<int>(result.calculations));
        w.key("candidates");
        w.beginArray();
        for (const DimensionStudy::Candidate &c : result.best)
            writeCandidate(w, c);
        w.endArray();
        w.endObject();
        CalcCommand::PrintJson(w);
        // Any error gives status 2, whether it came from the input chain or from the study itself.
        return result.error.empty() ? 0 : 2;
    } catch (const InputProblem &p) {
        std::cerr << "reservium-cli study: " << p.message << "\n";
        return 1;
    } catch (const std::exception &e) {
        std::cerr << "reservium-cli study: erro interno: " << e.what() << "\n";
        return 1;
    }
}

} // namespace StudyCommand

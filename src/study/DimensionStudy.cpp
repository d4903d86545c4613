#include "study/DimensionStudy.h"

#include "analysis/ModuleCalcEsforcos_AsC.h"
#include "analysis/ModuleCalcEsforcos_AsH.h"
#include "analysis/ModuleCalcEsforcos_AsV.h"
#include "checks/Verifications.h"
#include "core/CalcContext.h"
#include "core/CalcError.h"
#include "core/ModuleRSVErr.h"
#include "core/Numbers.h"
#include "core/RegionalSettings.h"
#include "results/ModuleCalcConsumo.h"
#include "settings/ApplySettings.h"
#include "settings/ParameterFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

namespace DimensionStudy {

namespace {

/// More calculations than this would keep the engineer waiting for minutes: the grid is refused
/// with a message that says how to narrow it.
constexpr std::size_t kMaxCandidates = 400000;

/// A length on the grid, whole centimetres: the geometry fields keep two decimals, so every
/// value the study tries is one the user could type.
using Cm = int;

Cm toCm(double metres)
{
    return static_cast<Cm>(std::lround(metres * 100.0));
}

double toMetres(Cm cm)
{
    return cm / 100.0;
}

/// "2.35": the text of a grid value as the field would hold it.
std::string cmText(Cm cm)
{
    std::string t = std::to_string(cm / 100) + ".";
    const int frac = std::abs(cm % 100);
    t += static_cast<char>('0' + frac / 10);
    t += static_cast<char>('0' + frac % 10);
    return cm < 0 && cm > -100 ? "-" + t : t;
}

/// A number shown to the user in the regional settings, two decimals at most.
std::string shown(const CalcContext &ctx, double value)
{
    return ctx.text(TextToNumber(value, 2));
}

using Driver = void (*)(CalcContext &);

Driver driverOf(std::int16_t layout)
{
    switch (layout) {
    case kHorizontalLayout:
        return &ModuleCalcEsforcos_AsH::CalculateHorizontalTank;
    case kVerticalLayout:
        return &ModuleCalcEsforcos_AsV::CalculateVerticalTank;
    default:
        return &ModuleCalcEsforcos_AsC::CalculateTwoWayTank;
    }
}

void copyFormValues(const FormModel &from, FormModel &to)
{
    for (const std::string &name : from.fieldNames()) {
        if (!to.hasField(name))
            to.addField(name);
        to.setText(name, from.text(name));
        to.setState(name, from.state(name));
    }
}

std::unique_ptr<RegionalSettings> regionalCopy(const RegionalSettings &r)
{
    return std::make_unique<FixedRegionalSettings>(r.ReadLocale(RegionalSettings::LanguageName),
                                                   r.ReadLocale(RegionalSettings::CountryCode),
                                                   r.decimalSymbol(), r.groupingSymbol());
}

std::unique_ptr<CalcContext> projectCopy(const CalcContext &project)
{
    auto ctx = std::make_unique<CalcContext>(regionalCopy(project.regional()));
    const FormModels &f = project.forms;
    FormModels &t = ctx->forms;
    copyFormValues(f.FormTipoElev, t.FormTipoElev);
    copyFormValues(f.FormDadosGeometricos, t.FormDadosGeometricos);
    copyFormValues(f.FormPosTampa, t.FormPosTampa);
    copyFormValues(f.FormDadosEnterrada, t.FormDadosEnterrada);
    copyFormValues(f.FormCFG, t.FormCFG);
    copyFormValues(f.FormPosicaoAs, t.FormPosicaoAs);
    ctx->state = project.state;
    ctx->thicknessReviewMode = ThicknessReviewMode::Search;
    ApplySettings(*ctx);

    DesignState &s = ctx->state;
    const FormModel &lid = t.FormPosTampa;
    CopyLidData(s, lid.text("Text_Lx"), lid.text("Text_Ly"), lid.text("Text_X"), lid.text("Text_Y"),
                lid.text("TextqA"));
    const bool elevated = t.FormTipoElev.state("OptionElevada") != 0;
    s.calcState = elevated ? kElevatedTank : kBuriedTank;
    if (!elevated) {
        const FormModel &b = t.FormDadosEnterrada;
        const auto read = [&b](const char *c) { return ToSingle(TextToNumber(b.text(c), "0.00")); };
        CopyBuriedData(s, b.text("ComboSolo"), read("TextGama"), read("TextAngSolo"),
                       read("Textht"), read("Textqt"), read("Texthna"), read("TextAngTerreno"));
    }
    s.inputError = noError;
    return ctx;
}

/// The study's grid, in centimetres.
struct Grid
{
    Cm aMin, aMax, bMin, bMax, hMin, hMax, step, freeboard;
    std::vector<std::int16_t> layouts;
    std::vector<std::pair<Cm, Cm>> plans; ///< (a, b) within every plan limit, a then b rising
};

Grid gridOf(const StudyInput &in)
{
    Grid g{ toCm(in.a.min),
            toCm(in.a.max),
            toCm(in.b.min),
            toCm(in.b.max),
            toCm(in.h.min),
            toCm(in.h.max),
            toCm(in.step),
            toCm(in.freeboard),
            {},
            {} };
    if (in.horizontal)
        g.layouts.push_back(kHorizontalLayout);
    if (in.vertical)
        g.layouts.push_back(kVerticalLayout);
    if (in.twoWay)
        g.layouts.push_back(kTwoWayLayout);
    if (g.step <= 0)
        return g;
    for (Cm a = g.aMin; a <= g.aMax; a += g.step) {
        for (Cm b = g.bMin; b <= g.bMax && b <= a; b += g.step) {
            // b/a compared in exact integers: b ≥ rmin·a and b ≤ rmax·a, the ratio's limits
            // taken to 1/10000.
            const long long r = b * 10000LL;
            const long long lo = std::llround(in.ratio.min * 10000.0) * a;
            const long long hi = std::llround(in.ratio.max * 10000.0) * a;
            if (r >= lo && r <= hi)
                g.plans.emplace_back(a, b);
        }
    }
    return g;
}

/// The largest volume a failed height search reached, to tell which limit binds.
struct Reach
{
    double volume = -1;
    Cm a = 0, b = 0, h = 0;
};

bool reachesFurther(const Reach &x, const Reach &y)
{
    return std::tie(x.volume, y.a, y.b, y.h) > std::tie(y.volume, x.a, x.b, x.h);
}

/// One worker: its own context and the project's state to start each calculation from.
class Worker
{
public:
    Worker(const CalcContext &project, const StudyInput &in, const Grid &grid,
           const CandidateCheck &check)
        : m_ctx(projectCopy(project)),
          m_base(m_ctx->state),
          m_in(in),
          m_grid(grid),
          m_check(check),
          m_required(TextToNumber(in.usefulVolume, 2))
    {
    }

    /// Every layout of one plan size; the candidates found go to the worker's own list.
    void plan(Cm a, Cm b)
    {
        // The review starts every member at the minimum thickness, only thickens, and raises
        // the walls and the bottom at least once: the volume at those thicknesses bounds the
        // designed one from above, so no height below this one can reach the volume.
        const double emin = m_base.minWallThickness;
        const double wall = emin + 0.01;
        const double innerA = toMetres(a) - 2.0 * wall;
        const double innerB = toMetres(b) - 2.0 * wall;
        if (!(innerA > 0 && innerB > 0))
            return;
        const double clearNeeded = (m_required - 0.01) / (innerA * innerB) + emin + wall;
        const double k = std::ceil((clearNeeded * 100.0 - 1e-6 - m_grid.hMin) / m_grid.step);
        if (k * m_grid.step + m_grid.hMin > m_grid.hMax) {
            // Out of reach even at the minimum thicknesses: what the tallest tank could hold.
            const double most = innerA * innerB * (toMetres(m_grid.hMax) - emin - wall);
            const Reach r{ most, a, b, m_grid.hMax };
            if (reachesFurther(r, bound))
                bound = r;
            return;
        }
        const Cm h0 = m_grid.hMin + std::max(0, static_cast<Cm>(k)) * m_grid.step;
        for (const std::int16_t layout : m_grid.layouts)
            search(a, b, h0, layout);
    }

    /// Designs `c` again in this worker's context (the same calculation gives the same design)
    /// and adds the verifications of that design to it.
    void verify(Candidate &c)
    {
        if (!design(toCm(c.a), toCm(c.b), toCm(c.h), c.layout))
            return;
        const Verifications::Report report = Verifications::Verify(*m_ctx);
        c.checks = report.count();
        c.checksFailed = report.failed();
        for (const Verifications::CheckRow &row : report.rows)
            c.worstUtilisation = std::max(c.worstUtilisation, row.utilisation);
    }

private:
    /// The smallest height from h0 up whose designed volume reaches the requirement. A height
    /// that falls short tells, with the thicknesses its design needed, how much taller the tank
    /// must be at least: members do not grow thinner as the tank grows taller (the loads and
    /// spans only grow), so the search jumps there instead of trying every height between. Where
    /// the design found comes out thinner in some member than the one that fell short, the
    /// heights jumped over are tried one by one, lowest first.
    void search(Cm a, Cm b, Cm h0, std::int16_t layout)
    {
        std::optional<Candidate> below; // the tallest design known to fall short
        Cm belowH = h0 - m_grid.step;
        Cm h = h0;
        while (h <= m_grid.hMax) {
            std::optional<Candidate> c = design(a, b, h, layout);
            if (!c) {
                h += m_grid.step;
                continue;
            }
            if (c->usefulVolume < m_required) {
                below = c;
                belowH = h;
                h = std::max(h + m_grid.step, heightFor(*c));
                continue;
            }
            if (below && thinnerThan(*c, *below)) {
                for (Cm lower = belowH + m_grid.step; lower < h; lower += m_grid.step) {
                    std::optional<Candidate> d = design(a, b, lower, layout);
                    if (d && d->usefulVolume >= m_required) {
                        c = d;
                        break;
                    }
                }
            }
            if (!m_check || m_check(*m_ctx, *c))
                found.push_back(*c);
            return;
        }
        if (below) {
            const Reach last{ below->usefulVolume, a, b, belowH };
            if (reachesFurther(last, reach))
                reach = last;
        }
    }

    /// The lowest grid height whose clear volume holds the requirement with the thicknesses of
    /// a design that fell short.
    Cm heightFor(const Candidate &c) const
    {
        const double innerA = c.a - 2.0 * c.thicknessEp;
        const double innerB = c.b - 2.0 * c.thicknessEp;
        if (!(innerA > 0 && innerB > 0))
            return m_grid.hMax + m_grid.step;
        const double h = (m_required - 0.01) / (innerA * innerB) + c.thicknessEt + c.thicknessEf;
        const double k = std::ceil((h * 100.0 - 1e-6 - m_grid.hMin) / m_grid.step);
        if (!(k * m_grid.step + m_grid.hMin <= m_grid.hMax))
            return m_grid.hMax + m_grid.step;
        return m_grid.hMin + static_cast<Cm>(k) * m_grid.step;
    }

    static bool thinnerThan(const Candidate &x, const Candidate &y)
    {
        return x.thicknessEt < y.thicknessEt || x.thicknessEp < y.thicknessEp
                || x.thicknessEf < y.thicknessEf;
    }

public:
    std::vector<Candidate> found;
    Reach reach; ///< the largest designed volume of a search that ran out of heights
    Reach bound; ///< the largest volume possible where no height was tried
    std::size_t calculations = 0;
    std::size_t failed = 0;

private:
    /// The full calculation of one candidate, as the input chain and the calculate button run
    /// it; nothing when a window's limits refuse it or the calculation fails.
    std::optional<Candidate> design(Cm a, Cm b, Cm h, std::int16_t layout)
    {
        CalcContext &ctx = *m_ctx;
        Candidate c;
        c.a = toMetres(a);
        c.b = toMetres(b);
        c.h = toMetres(h);
        c.hn = toMetres(h - m_grid.freeboard);
        c.layout = layout;
        const std::array<std::string, 4> texts = GeometryTexts(c);
        FormModel &geometry = ctx.forms.FormDadosGeometricos;
        geometry.setText("Text_a", texts[0]);
        geometry.setText("Text_b", texts[1]);
        geometry.setText("Text_h", texts[2]);
        geometry.setText("Text_hn", texts[3]);

        ctx.state = m_base;
        if (ModuleRSVErr::CheckGeometryWindow(ctx).code != 0
            || ModuleRSVErr::CheckLidWindow(ctx).code != 0
            || (m_base.calcState == kBuriedTank && ModuleRSVErr::CheckBuriedWindow(ctx).code != 0))
            return std::nullopt;

        ++calculations;
        try {
            DesignState &s = ctx.state;
            ResetThicknesses(s);
            CopyGeometry(s, texts[0], texts[1], texts[2], texts[3]);
            ctx.results.clear();
            ctx.rebarPositions = {};
            ctx.materialQuantities = {};
            s.calcState = ToInt16(static_cast<double>(s.calcState) + layout);
            driverOf(layout)(ctx);
            ModuleCalcConsumo::ComputeQuantities(ctx);
        } catch (const std::exception &) {
            // A tank the engine cannot design (walls that leave no room, a section that no
            // thickness carries) is no candidate. Nothing may leave a worker thread.
            ++failed;
            return std::nullopt;
        }
        const DesignState &s = ctx.state;
        c.thicknessEt = s.thicknessEt;
        c.thicknessEp = s.thicknessEp;
        c.thicknessEf = s.thicknessEf;
        c.usefulVolume = TextToNumber(ctx.results.Text_a[8], "0.00");
        const auto &total = ctx.materialQuantities[3];
        const UnitPrices &p = m_in.prices;
        const std::array<double, 4> price = { p.steel, p.concrete, p.formwork, p.waterproofing };
        c.cost = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            c.quantities[i] = total[i];
            c.costSplit[i] = static_cast<double>(total[i]) * price[i];
            c.cost += c.costSplit[i];
        }
        return c;
    }

    std::unique_ptr<CalcContext> m_ctx;
    DesignState m_base;
    const StudyInput &m_in;
    const Grid &m_grid;
    const CandidateCheck &m_check;
    double m_required;
};

std::string layoutNames(const Grid &g)
{
    std::string names;
    for (std::size_t i = 0; i < g.layouts.size(); ++i) {
        if (i > 0)
            names += i + 1 == g.layouts.size() ? " e " : ", ";
        names += g.layouts[i] == kHorizontalLayout ? "horizontal"
                : g.layouts[i] == kVerticalLayout  ? "vertical"
                                                   : "em duas direções";
    }
    return names;
}

/// Which limits keep the volume out of reach, from the largest volume any plan size reached.
std::string unreachable(const CalcContext &ctx, const StudyInput &in, const Grid &g, const Reach &r,
                        bool designed)
{
    const std::string volume = shown(ctx, in.usefulVolume);
    if (r.volume < 0) {
        return "Nenhuma caixa dentro dos limites pôde ser calculada para o volume útil de " + volume
                + " m³ (arranjos: " + layoutNames(g)
                + "). Revise os limites de a, b e h e os dados do projeto.";
    }
    std::vector<std::string> binding;
    if (r.h == g.hMax)
        binding.push_back("a altura máxima h = " + shown(ctx, toMetres(g.hMax)) + " m");
    if (r.a + g.step > g.aMax)
        binding.push_back("a largura máxima a = " + shown(ctx, toMetres(g.aMax)) + " m");
    if (r.b + g.step > g.bMax)
        binding.push_back("o comprimento máximo b = " + shown(ctx, toMetres(g.bMax)) + " m");
    else if (r.b + g.step > r.a)
        binding.push_back("b ≤ a");
    else
        binding.push_back("a razão máxima b/a = " + shown(ctx, in.ratio.max));
    std::string limits;
    for (std::size_t i = 0; i < binding.size(); ++i) {
        if (i > 0)
            limits += i + 1 == binding.size() ? " e " : ", ";
        limits += binding[i];
    }
    return "Nenhuma caixa dentro dos limites alcança o volume útil de " + volume
            + (designed ? " m³: o maior volume útil calculado é "
                        : " m³: mesmo com as espessuras mínimas, o maior volume útil possível é ")
            + shown(ctx, r.volume) + " m³ (a = " + shown(ctx, toMetres(r.a))
            + " m, b = " + shown(ctx, toMetres(r.b)) + " m, h = " + shown(ctx, toMetres(r.h))
            + " m). Limitam o volume " + limits
            + ". Aumente esses limites ou reduza o volume pedido.";
}

double readNumber(const std::string &text, double fallback)
{
    const auto v = TryTextToNumber(text, 8);
    return v && *v >= 0 && !TrimBlanks(text).empty() ? *v : fallback;
}

} // namespace

UnitPrices ExamplePrices()
{
    return { 650.0, 9.5, 95.0, 60.0 };
}

UnitPrices LoadUnitPrices(const ParameterFile &file)
{
    UnitPrices p = ExamplePrices();
    std::array<double *, 4> fields = { &p.concrete, &p.steel, &p.formwork, &p.waterproofing };
    for (std::size_t i = 0; i < 4; ++i) {
        std::string value;
        if (file.GetFileSetting(kPriceKeys[i], value).number == 0)
            *fields[i] = readNumber(value, *fields[i]);
    }
    return p;
}

ErrorPair SaveUnitPrices(const ParameterFile &file, const UnitPrices &prices)
{
    const std::array<double, 4> values = { prices.concrete, prices.steel, prices.formwork,
                                           prices.waterproofing };
    std::vector<std::pair<std::string, std::string>> lines;
    for (std::size_t i = 0; i < 4; ++i)
        lines.emplace_back(kPriceKeys[i], DoubleTextC(TextToNumber(values[i], 2)));
    return file.SaveFileSettings(lines);
}

std::unique_ptr<CalcContext> CopyProject(const CalcContext &project)
{
    return projectCopy(project);
}

bool RanksBefore(const Candidate &x, const Candidate &y)
{
    return std::tie(x.cost, x.a, x.b, x.h, x.layout) < std::tie(y.cost, y.a, y.b, y.h, y.layout);
}

std::array<std::string, 4> GeometryTexts(const Candidate &c)
{
    return { cmText(toCm(c.a)), cmText(toCm(c.b)), cmText(toCm(c.h)), cmText(toCm(c.hn)) };
}

std::string CheckInput(const CalcContext &project, const StudyInput &in)
{
    const auto scratch = projectCopy(project);
    CalcContext &ctx = *scratch;
    const auto ordered = [&](const Range &r, const char *what) -> std::string {
        if (r.min > r.max)
            return std::string("O mínimo de ") + what + " (" + shown(ctx, r.min)
                    + ") é maior que o máximo (" + shown(ctx, r.max) + ").";
        return {};
    };
    if (!(in.usefulVolume > 0) || !std::isfinite(in.usefulVolume))
        return "Informe o volume útil pedido, maior que zero.";
    if (!(in.step >= 0.01 && in.step <= 10) || std::fabs(in.step * 100 - toCm(in.step)) > 1e-6)
        return "O passo da grade deve ser um número inteiro de centímetros, de 0,01 m a 10 m.";
    if (!in.horizontal && !in.vertical && !in.twoWay)
        return "Escolha ao menos um arranjo das armaduras.";
    if (in.best < 1)
        return "O número de candidatos a mostrar deve ser ao menos 1.";
    const UnitPrices &p = in.prices;
    for (const double price : { p.concrete, p.steel, p.formwork, p.waterproofing }) {
        if (!(price >= 0) || !std::isfinite(price))
            return "Os preços unitários não podem ser negativos.";
    }
    for (const auto &[r, what] : { std::pair{ in.a, "a" }, std::pair{ in.b, "b" },
                                   std::pair{ in.h, "h" }, std::pair{ in.ratio, "b/a" } }) {
        if (const std::string m = ordered(r, what); !m.empty())
            return m;
    }
    if (!(in.ratio.min >= 0 && in.ratio.max <= 1))
        return "Os limites de b/a devem estar entre 0 e 1 (b nunca é maior que a).";

    // Each limit as the field it stands for would take it: the geometry window's own messages,
    // and the lid's and buried tank's, whose bounds depend on a, b and h.
    FormModel &g = ctx.forms.FormDadosGeometricos;
    const auto field = [&](FormModel &form, const char *control, double value) {
        form.setText(control, cmText(toCm(value)));
        return ModuleRSVErr::CheckField(ctx, form, control).message;
    };
    const auto fieldAt = [&](const char *control, double value) {
        return field(g, control, value);
    };
    for (const auto &[control, value] :
         { std::pair{ "Text_a", in.a.min }, std::pair{ "Text_a", in.a.max } }) {
        if (const std::string m = fieldAt(control, value); !m.empty())
            return m;
    }
    g.setText("Text_a", cmText(toCm(in.a.max)));
    for (const double b : { in.b.min, in.b.max }) {
        if (const std::string m = fieldAt("Text_b", b); !m.empty())
            return m;
    }
    for (const double h : { in.h.max, in.h.min }) {
        if (const std::string m = fieldAt("Text_h", h); !m.empty())
            return m;
    }
    // The smallest height must keep a water level: hn = h − freeboard ≥ 0, and hn ≤ h.
    if (const std::string m = fieldAt("Text_hn", in.h.min - in.freeboard); !m.empty())
        return m;
    g.setText("Text_h", cmText(toCm(in.h.max)));
    g.setText("Text_b", cmText(toCm(std::min(in.b.max, in.a.max))));
    const InputError lid = ModuleRSVErr::CheckLidWindow(ctx);
    if (lid.code != 0)
        return lid.message;
    if (ctx.state.calcState == kBuriedTank) {
        const InputError buried = ModuleRSVErr::CheckBuriedWindow(ctx);
        if (buried.code != 0)
            return buried.message;
    }

    const Grid grid = gridOf(in);
    if (grid.plans.empty())
        return "Nenhum par (a, b) da grade respeita os limites de a, b e b/a (com b ≤ a). "
               "Alargue os limites ou reduza o passo.";
    const std::size_t heights = static_cast<std::size_t>((grid.hMax - grid.hMin) / grid.step) + 1;
    if (grid.plans.size() * grid.layouts.size()
        > kMaxCandidates / std::min<std::size_t>(heights, 4))
        return "A grade tem " + std::to_string(grid.plans.size() * grid.layouts.size())
                + " candidatos, demais para um estudo: aumente o passo ou estreite os limites.";
    return {};
}

StudyResult Run(const CalcContext &project, const StudyInput &input, unsigned threads,
                Control *control, const CandidateCheck &check)
{
    StudyResult result;
    try {
        result.error = CheckInput(project, input);
    } catch (const CalcError &e) {
        result.error = e.what();
    }
    if (!result.error.empty())
        return result;

    const Grid grid = gridOf(input);
    result.planSizes = grid.plans.size();
    Control local;
    Control &ctl = control ? *control : local;
    ctl.total = grid.plans.size();
    ctl.done = 0;

    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, grid.plans.size()));

    std::vector<std::unique_ptr<Worker>> workers;
    try {
        for (unsigned i = 0; i < threads; ++i)
            workers.push_back(std::make_unique<Worker>(project, input, grid, check));
    } catch (const CalcError &e) {
        result.error = e.what();
        return result;
    }
    std::atomic<std::size_t> next{ 0 };
    const auto work = [&](Worker &w) {
        while (!ctl.cancel.load(std::memory_order_relaxed)) {
            const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= grid.plans.size())
                break;
            w.plan(grid.plans[i].first, grid.plans[i].second);
            ctl.done.fetch_add(1, std::memory_order_relaxed);
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t i = 1; i < workers.size(); ++i)
        pool.emplace_back(work, std::ref(*workers[i]));
    work(*workers[0]);
    for (std::thread &t : pool)
        t.join();

    if (ctl.cancel) {
        result.cancelled = true;
        return result;
    }
    Reach reach, bound;
    std::vector<Candidate> all;
    for (const auto &w : workers) {
        all.insert(all.end(), w->found.begin(), w->found.end());
        result.calculations += w->calculations;
        result.failed += w->failed;
        if (reachesFurther(w->reach, reach))
            reach = w->reach;
        if (reachesFurther(w->bound, bound))
            bound = w->bound;
    }
    result.designed = all.size();
    if (all.empty()) {
        const bool designed = reach.volume >= 0;
        result.error = unreachable(project, input, grid, designed ? reach : bound, designed);
        return result;
    }
    std::sort(all.begin(), all.end(), RanksBefore);
    const std::size_t keep = std::min(all.size(), static_cast<std::size_t>(input.best));
    result.best.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(keep));
    // The verifications of the ranked candidates: a few designs more, on one worker.
    for (Candidate &c : result.best)
        workers.front()->verify(c);
    result.all = std::move(all);
    return result;
}

} // namespace DimensionStudy

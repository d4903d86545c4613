/*
 * Helpers for the project tests. `Program` is a started program whose `calculate` walks the input
 * windows forward from the tank-kind window to the layout window and then launches the
 * calculation. `readTable`, `tableNames` and `execute` open a database file directly, outside the
 * program, to inspect or edit it. `dumpForm`, `dumpProject` and `designTexts` flatten windows,
 * design state and results into text, so a before-and-after comparison is a single string or
 * vector equality.
 */
#pragma once

#include "StorageTestSupport.h"

#include "core/Database.h"
#include "core/ModuleRSVErr.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "input/CalculationLaunch.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"
#include "settings/ApplySettings.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace project_test {

using storage_test::TestApp;

/// A program just started in `folder`: factory parameters applied, every window at its
/// load-time values, a recording screen.
struct Program : TestApp
{
    explicit Program(const QString &folder, bool ptBR = false) : TestApp(folder, ptBR)
    {
        // Applied in the constructor, before any test touches a window, so every test starts from
        // the factory parameters rather than from whatever the context held.
        ApplySettings(ctx);
    }

    /// The chain from the tank-kind window to the results, as the user presses the buttons:
    /// the windows hold what the test set in them; `layout` overrides the proposed one.
    void calculate(std::optional<std::int16_t> layout = std::nullopt)
    {
        using InputChain::InputWindow;
        // The walk always starts at the tank-kind window and is activated first, as the program
        // does when that window opens.
        InputWindow w = InputWindow::FormTipoElev;
        InputFlows::ActivateWindow(ctx, w);
        while (w != InputWindow::FormPosicaoAs) {
            // `Forward` returns the window that follows once the current one is accepted.
            // Returning the same window means the input was refused, and the assertion then prints
            // the refusal message. As a gtest ASSERT inside a helper, it ends only `calculate`;
            // the calling test keeps running.
            const InputWindow next = InputFlows::Forward(ctx, w);
            ASSERT_NE(next, w) << "stopped by " << ctx.state.inputError.message;
            w = next;
        }
        // The layout is chosen only after the chain has reached the layout window. Without a
        // value, the layout proposed there is kept.
        if (layout)
            InputChain::ChooseLayout(ctx.forms.FormPosicaoAs, *layout);
        // Anything but `Calculated` fails the test, so callers may read the results right after
        // this returns.
        ASSERT_EQ(CalculationLaunch::LaunchCalculation(ctx).status,
                  CalculationLaunch::LaunchStatus::Calculated);
    }

    void setElevated(bool elevated)
    {
        // Both option buttons are written, one to 1 and the other to 0, so they stay mutually
        // exclusive. Setting only one could leave both at 1.
        ctx.forms.FormTipoElev.setState("OptionElevada", elevated ? 1 : 0);
        ctx.forms.FormTipoElev.setState("OptionEnterrada", elevated ? 0 : 1);
    }
};

/// One table of a file as a later command would see it: its columns and its rows of texts.
struct Table
{
    // Column names in the order `FieldNames` gave them; each row's texts line up with them by
    // index.
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    /// The value of `column` in row `row`.
    std::string at(std::size_t row, const std::string &column) const
    {
        // Linear search; if two columns share a name, the first one wins. A bad `row` makes
        // `std::vector::at` throw `std::out_of_range`.
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c] == column)
                return rows.at(row).at(c);
        }
        // A missing column is a non-fatal failure and yields an empty text, so the calling test
        // goes on and reports its other checks.
        ADD_FAILURE() << "no column " << column;
        return {};
    }
};

// Reads every row of `table` as text, field by field in column order. The table name is pasted
// unquoted into `SELECT * FROM`. Failures are EXPECTs, so a failed open still returns whatever was
// read.
inline Table readTable(const QString &file, const std::string &table)
{
    Database db;
    Recordset rs;
    Table t;
    EXPECT_EQ(Database::OpenDatabase(file, db), ErrorPair());
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM " + table, rs), ErrorPair());
    t.columns = rs.FieldNames();
    // Each row is read, then `MoveNext` advances; the loop ends when `Eof` turns true.
    while (!rs.Eof()) {
        std::vector<std::string> row;
        for (const std::string &f : t.columns) {
            std::string v;
            EXPECT_EQ(rs.GetField(f, v), ErrorPair());
            row.push_back(v);
        }
        t.rows.push_back(row);
        EXPECT_EQ(rs.MoveNext(), ErrorPair());
    }
    return t;
}

// Lists the tables the file holds, as the database reports them.
inline std::vector<std::string> tableNames(const QString &file)
{
    Database db;
    std::vector<std::string> names;
    EXPECT_EQ(Database::OpenDatabase(file, db), ErrorPair());
    EXPECT_EQ(db.TableNames(names), ErrorPair());
    return names;
}

/// Runs SQL on a file, as another tool editing it would.
inline void execute(const QString &file, const std::vector<std::string> &statements)
{
    Database db;
    // ASSERT stops at the first failing statement: later statements are not run, and the failing
    // one is printed.
    ASSERT_EQ(Database::OpenDatabase(file, db), ErrorPair());
    for (const std::string &s : statements)
        ASSERT_EQ(db.Execute(s), ErrorPair()) << s;
}

// One line per field, e.g. `FormCFG.TextX=[1,5] 0 v e`: the text, the state, visible/hidden,
// enabled/disabled, and `!` when the field is flagged in error.
inline std::string dumpForm(const FormModel &f)
{
    std::ostringstream out;
    for (const std::string &name : f.fieldNames()) {
        out << f.formName() << "." << name << "=[" << f.text(name) << "] " << f.state(name)
            << (f.visible(name) ? " v" : " h") << (f.enabled(name) ? " e" : " d")
            << (f.error(name) ? " !" : "") << "\n";
    }
    return out.str();
}

/// Everything of the current project, as text, to compare before and after.
inline std::string dumpProject(const CalcContext &ctx)
{
    std::ostringstream out;
    // Nine significant digits are enough to tell any two distinct floats apart, so even a last-bit
    // change in a single-precision value changes the dump.
    out << std::setprecision(9);
    const DesignState &s = ctx.state;
    // The `|` marks separate groups of the design state, so a diff shows where a change lies.
    out << s.calcState << " " << s.widthA << " " << s.lengthB << " " << s.heightH << " "
        << s.waterLevelHn << " | " << s.thicknessEt << " " << s.thicknessEp << " " << s.thicknessEf
        << " | " << s.buryHeightHt << " " << s.groundSurchargeQt << " " << s.waterTableHna << " | "
        << s.lidLiveLoad << " " << s.wallWaterLoad << " " << s.bottomWaterLoad << " "
        << s.bottomReaction << " " << s.soilThrust << " " << s.groundWaterThrust << " "
        << s.upliftPressure << " | " << s.hatchLx << " " << s.hatchLy << " " << s.hatchX << " "
        << s.hatchY << " | " << s.soilName << " " << s.soilUnitWeight << " " << s.soilFrictionAngle
        << " " << s.groundSlopeAngle << " " << s.earthPressureCoef << " | " << s.waterUnitWeight
        << " " << s.concreteUnitWeight << " " << s.minWallThickness << " " << s.steelFyk << " "
        << s.concreteFck << " " << s.gammaConcrete << " " << s.gammaSteel << " " << s.gammaLoads
        << " " << s.minCover << " " << s.asMinPercent << " " << s.spacingMultiple << " "
        << s.gaugeUnitIsMm << " " << s.bestSpacing << " " << s.minSpacing << " " << s.maxSpacing
        << " " << s.crackCheckOn << " " << s.maxCrackWidth << " " << s.crackRefGauge.diameterMm
        << " | ";
    // Crack results in stored order, four values each.
    for (const CrackCheck &c : s.crackResults)
        out << c.w << " " << c.sigma << " " << c.k << " " << c.ok << " ";
    out << "| [" << s.projectPath << "] " << s.inputError.code << " " << s.inputError.message
        << "\n";
    const FormModels &f = ctx.forms;
    // Eight windows in a fixed order, so two dumps of the same state are byte-for-byte equal.
    for (const FormModel *m :
         { &f.FormTipoElev, &f.FormDadosGeometricos, &f.FormPosTampa, &f.FormDadosEnterrada,
           &f.FormCFG, &f.FormPosicaoAs, &f.FormAltera_e, &f.FormLegenda })
        out << dumpForm(*m);
    for (const std::string &t : ctx.results.Text_a)
        out << t << ";";
    out << ctx.results.Text_hn[0] << ";" << ctx.results.Text_hn[1] << ";"
        << ctx.results.frame1Visible << "\n";
    // One line per rebar position, every field including the error text and `OUTAS`.
    for (const RebarPosition &p : ctx.rebarPositions) {
        out << p.N << " " << p.ARE << " " << p.NVZ << " " << p.NBR << " " << p.gauge.diameterMm
            << " " << p.C << " " << p.CMP << " " << p.MK << " " << p.D << " " << p.BW << " "
            << p.DIST << " " << p.BADAS << " " << p.ERRMSG << " " << p.OUTAS << "\n";
    }
    // The quantities are written row after row with no line break between rows.
    for (const auto &row : ctx.materialQuantities)
        for (const float q : row)
            out << q << " ";
    return out.str();
}

/// The positions and the quantities as texts, singles with the 7 digits a project file
/// keeps: what the grid, the report and a saved file show of them.
inline std::vector<std::string> designTexts(const CalcContext &ctx)
{
    // Gives one entry per position, followed by one entry per quantity. Each position entry is
    // `N`, eight floats through `SingleTextC`, the four integer fields through `std::to_string`,
    // then `ERRMSG`.
    std::vector<std::string> texts;
    for (const RebarPosition &p : ctx.rebarPositions) {
        std::string t = p.N;
        for (const float v : { p.ARE, p.gauge.diameterMm, p.C, p.CMP, p.MK, p.D, p.BW, p.DIST })
            t += " " + SingleTextC(v);
        t += " " + std::to_string(p.NVZ) + " " + std::to_string(p.NBR) + " "
                + std::to_string(p.BADAS) + " " + std::to_string(p.OUTAS) + " " + p.ERRMSG;
        texts.push_back(t);
    }
    for (const auto &row : ctx.materialQuantities)
        for (const float q : row)
            texts.push_back(SingleTextC(q));
    return texts;
}

} // namespace project_test

/// Readable failures: a position with every field at full single precision.
inline void PrintTo(const RebarPosition &p, std::ostream *os)
{
    *os << std::setprecision(9) << "{N " << p.N << " ARE " << p.ARE << " NVZ " << p.NVZ << " NBR "
        << p.NBR << " FI " << p.gauge.diameterMm << " C " << p.C << " CMP " << p.CMP << " MK "
        << p.MK << " D " << p.D << " BW " << p.BW << " DIST " << p.DIST << " BADAS " << p.BADAS
        << " ERRMSG " << p.ERRMSG << " OUTAS " << p.OUTAS << "}";
}

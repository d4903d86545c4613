/*
 * Reads a project file into a ProjectContent, checking its values before anything is handed back.
 * ReadProjectFile opens the database, checks its tables, then reads the legend, the main data, the
 * buried-tank data (buried tanks only), the parameters, the checks and the positions, in that
 * order. Each reader throws Bad at the first wrong value, and ReadProjectFile turns it into one
 * message naming the file. RowReader reads the current row of an open recordset and converts its
 * stored text to numbers, singles, 16-bit integers, flags or field text. On any failure `out` is
 * reset, so a caller never sees a partial read.
 */
#include "storage/ProjectReader.h"

#include "core/BarGauge.h"
#include "core/CalcContext.h"
#include "core/CalcError.h"
#include "core/Database.h"
#include "core/DatabaseError.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "design/ModuleDimFlex.h"

#include <QFileInfo>
#include <algorithm>

#include <cmath>
#include <optional>

namespace ProjectReader {

namespace {

using ModuleRSVFLS::kInvalidValue;
using ModuleRSVFLS::kSubscriptOutOfRange;
using ModuleRSVFLS::kTypeMismatch;

/// What is wrong with the file's contents; ends the reading.
struct Bad
{
    // The number and description of the fault; ReadProjectFile adds the file's path and a closing
    // period.
    ErrorPair error;
};

/// Reading one table's current row.
class RowReader
{
public:
    // Holds references only, so the recordset must outlive the reader; it always reads whatever
    // row is current, which readPositions relies on as it moves the recordset under one reader.
    RowReader(const CalcContext &ctx, Recordset &rs) : m_ctx(ctx), m_rs(rs) { }

    std::string text(const char *column) const
    {
        std::string value;
        if (ErrorPair e = m_rs.GetField(column, value); !e.ok())
            throw Bad{ e };
        return value;
    }

    /// The stored text read as a number with eight decimals, as every number of the file is.
    double number(const char *column) const
    {
        const std::string t = text(column);
        // Text that does not parse, or parses to an infinite or NaN value, ends the read with a
        // type mismatch that quotes the text and names the column.
        const std::optional<double> v = TryTextToNumber(t, 8);
        if (!v || !std::isfinite(*v))
            throw Bad{ { kTypeMismatch,
                         "o valor " + DatabaseError::QuotedValue(t) + " da coluna " + column
                                 + " não é um número" } };
        return *v;
    }

    /// The stored text read with every decimal it has (up to 30).
    double exactNumber(const char *column) const
    {
        const std::string t = text(column);
        // Same checks as number(); only the 30-decimal reading differs, and it is used only for
        // the design thicknesses.
        const std::optional<double> v = TryTextToNumber(t, 30);
        if (!v || !std::isfinite(*v))
            throw Bad{ { kTypeMismatch,
                         "o valor " + DatabaseError::QuotedValue(t) + " da coluna " + column
                                 + " não é um número" } };
        return *v;
    }

    /// The number as a text field shows it: the text of the double in the regional settings.
    std::string fieldText(const char *column) const { return m_ctx.text(number(column)); }

    float single(const char *column) const
    {
        const double v = number(column);
        try {
            // ToSingle raises CalcError for a value a single cannot hold; here that becomes
            // kInvalidValue naming the column.
            return ToSingle(v);
        } catch (const CalcError &) {
            throw Bad{ { kInvalidValue,
                         "o valor da coluna " + std::string(column) + " está fora do alcance" } };
        }
    }

    std::int16_t int16(const char *column) const
    {
        const double v = number(column);
        try {
            return ToInt16(v);
        } catch (const CalcError &) {
            throw Bad{ { kInvalidValue,
                         "o valor da coluna " + std::string(column)
                                 + " não cabe num inteiro de 16 bits" } };
        }
    }

    // Any nonzero number, 1 or 0.5 alike, gives -1; zero gives 0. Non-numeric text still ends the
    // read through number().
    std::int16_t flag(const char *column) const { return number(column) != 0 ? -1 : 0; }

private:
    const CalcContext &m_ctx;
    Recordset &m_rs;
};

void openTable(Database &db, const char *table, Recordset &rs)
{
    if (ErrorPair e = db.OpenRecordset(std::string("SELECT * FROM ") + table, rs); !e.ok())
        throw Bad{ e };
}

void firstRow(Recordset &rs, const char *table)
{
    // An empty table is refused here, since the callers need a row. readLegend and readChecks test
    // RecordCount first, so an empty legend or checks table just keeps the defaults.
    if (rs.RecordCount() == 0)
        throw Bad{ { DatabaseError::NoCurrentRecord,
                     std::string("a tabela ") + table + " está vazia" } };
    if (ErrorPair e = rs.MoveFirst(); !e.ok())
        throw Bad{ e };
}

float thickness(const CalcContext &ctx, const RowReader &row, const char *column)
{
    // The single is checked against the context's thickness limits; the message shows it in the
    // context's text form, followed by the check's own description.
    const float t = row.single(column);
    if (ErrorPair e = ModuleRSVFLS::CheckThickness(ctx, t); !e.ok())
        throw Bad{ { e.number,
                     "a espessura da coluna " + std::string(column) + " (" + ctx.text(t)
                             + " m) está fora dos limites: " + e.description } };
    return t;
}

/// A thickness column read with every digit it holds, plus what the file held back; checked
/// already, with eight decimals, by thickness().
float designThickness(const RowReader &row, const char *column, double heldBack)
{
    // readData passes 0 for the top and 0.01 for the walls and bottom, so a stored wall of 0.14
    // gives 0.15; the opening flow then sets the walls and bottom to OneStepBelow of these values.
    return ToSingle(row.exactNumber(column) + heldBack);
}

void readData(const CalcContext &ctx, Database &db, ProjectContent &out)
{
    Recordset rs;
    openTable(db, "RSVDAT", rs);
    firstRow(rs, "RSVDAT");
    const RowReader row(ctx, rs);
    // Any nonzero value marks the tank as buried, which decides whether ReadProjectFile calls
    // readBuried.
    out.buried = row.number("rsvdatent") != 0;
    const char *geometry[] = { "rsvdatA", "rsvdatB", "rsvdatH", "rsvdatHN" };
    for (std::size_t i = 0; i < out.geometry.size(); ++i)
        out.geometry[i] = row.fieldText(geometry[i]);
    const char *lid[] = { "rsvdatX", "rsvdatY", "rsvdatLX", "rsvdatLY", "rsvdatSBRTMP" };
    for (std::size_t i = 0; i < out.lid.size(); ++i)
        out.lid[i] = row.fieldText(lid[i]);
    // All three thicknesses pass their limit checks before any design thickness is read, so an
    // out-of-limit column stops the read here.
    out.thicknessEt = thickness(ctx, row, "rsvdatET");
    out.thicknessEp = thickness(ctx, row, "rsvdatEP");
    out.thicknessEf = thickness(ctx, row, "rsvdatEF");
    out.designEt = designThickness(row, "rsvdatET", 0);
    out.designEp = designThickness(row, "rsvdatEP", 0.01);
    out.designEf = designThickness(row, "rsvdatEF", 0.01);
    // "1" gives the horizontal layout and "2" the vertical one; any other text, empty included,
    // gives the two-way layout.
    const std::string layout = row.text("rsvdatASPOS");
    out.layout =
            layout == "1" ? kHorizontalLayout : (layout == "2" ? kVerticalLayout : kTwoWayLayout);
}

void readLegend(const CalcContext &ctx, Database &db, ProjectContent &out)
{
    Recordset rs;
    openTable(db, "RSVLGD", rs);
    // A legend table without rows leaves the legend at the ProjectContent defaults.
    if (rs.RecordCount() == 0)
        return;
    firstRow(rs, "RSVLGD");
    const RowReader row(ctx, rs);
    const char *columns[] = { "rsvlgdPRJ", "rsvlgdCLI", "rsvlgdEND", "rsvlgdRSP", "rsvlgdOBS" };
    for (std::size_t i = 0; i < out.legend.size(); ++i)
        out.legend[i] = row.text(columns[i]);
}

void readBuried(const CalcContext &ctx, Database &db, ProjectContent &out)
{
    Recordset rs;
    openTable(db, "RSVENT", rs);
    firstRow(rs, "RSVENT");
    const RowReader row(ctx, rs);
    ProjectContent::Buried &b = out.buriedData;
    b.soil = row.text("rsventSLO");
    b.ht = row.fieldText("rsventHT");
    b.qt = row.fieldText("rsventQT");
    // The water level column is read only when the box was ticked; otherwise hna keeps its default
    // and that column is not checked.
    b.groundWater = row.number("rsventCHKHNA") != 0;
    if (b.groundWater)
        b.hna = row.fieldText("rsventTXTHNA");
    b.gama = row.fieldText("rsventGAMAS");
    b.angSoil = row.fieldText("rsventFI");
    b.angGround = row.fieldText("rsventALFA");
}

void readParameters(const CalcContext &ctx, Database &db, ProjectContent &out)
{
    Recordset rs;
    openTable(db, "RSVCFG", rs);
    // The parameters are read, then checked against the context; a failure in either step ends the
    // read.
    if (ErrorPair e = ModuleRSVFLS::ReadParameters(rs, out.parameters); !e.ok())
        throw Bad{ e };
    if (ErrorPair e = ModuleRSVFLS::CheckParameters(ctx, out.parameters); !e.ok())
        throw Bad{ e };
}

void readChecks(const CalcContext &ctx, Database &db, ProjectContent &out)
{
    std::vector<std::string> tables;
    if (ErrorPair e = db.TableNames(tables); !e.ok())
        throw Bad{ e };
    // A file without the RSVVER table, or with an empty one, keeps the checks' defaults.
    if (std::find(tables.begin(), tables.end(), "RSVVER") == tables.end())
        return; // written before the verifications: the defaults
    Recordset rs;
    openTable(db, "RSVVER", rs);
    if (rs.RecordCount() == 0)
        return;
    firstRow(rs, "RSVVER");
    const RowReader row(ctx, rs);
    ProjectContent::Checks &c = out.checks;
    c.exposureClass = row.int16("rsvverCLASSE");
    c.chemicallyAggressive = row.int16("rsvverQUIM");
    const double factor = row.number("rsvverFLUT");
    const double pressure = row.number("rsvverTENSOLO");
    // Accepted ranges: exposure class 0 to 3, aggressive environment 0 or 1, flotation factor 1 to
    // 3, soil pressure 0.1 to 99.
    if (c.exposureClass < 0 || c.exposureClass > 3 || c.chemicallyAggressive < 0
        || c.chemicallyAggressive > 1 || !(factor >= 1 && factor <= 3)
        || !(pressure >= 0.1 && pressure <= 99))
        throw Bad{
            { kInvalidValue,
              "a tabela RSVVER tem um valor fora dos limites (classe de agressividade, "
              "ambiente agressivo, coeficiente de flutuação ou tensão admissível do solo)" }
        };
    // Both values pass through TextToNumber with the "0.00" pattern and are then stored as text in
    // the context's form, ready for the settings window's fields.
    c.flotationFactor = ctx.text(TextToNumber(factor, "0.00"));
    c.soilPressure = ctx.text(TextToNumber(pressure, "0.00"));
}

void readPositions(const CalcContext &ctx, Database &db, ProjectContent &out)
{
    Recordset rs;
    openTable(db, "RSVARM", rs);
    // More than 20 rows are refused before any row is read; the opening flow copies positions into
    // the 20 slots of the context by index.
    if (rs.RecordCount() > 20)
        throw Bad{ { kSubscriptOutOfRange,
                     "a tabela RSVARM tem " + Int32Text(rs.RecordCount())
                             + " posições de armadura, e um projeto tem no máximo 20" } };
    const RowReader row(ctx, rs);
    // Rows are read in file order, and each position's number is its index plus one, used both for
    // the repetitions and in error messages.
    while (!rs.Eof()) {
        RebarPosition p;
        p.N = row.text("rsvarmN");
        p.ARE = row.single("rsvarmARE");
        // The repetitions are a property of the position (how many members carry it), not a
        // value the engineer edits: files written when each wall position counted once open
        // with the quantities the tank really needs. The stored column is not read.
        p.NVZ = ModuleDimFlex::Repetitions(static_cast<int>(out.positions.size()) + 1);
        p.NBR = row.int16("rsvarmNBR");
        const float diameter = row.single("rsvarmFI");
        const std::int16_t gauge = GaugeIndexOf(diameter);
        // A position never designed has no gauge (0); any other diameter must be a gauge of
        // the table, or the bars would weigh nothing and print as nothing.
        if (gauge == 0 && diameter != 0)
            throw Bad{ { kInvalidValue,
                         "a posição "
                                 + Int32Text(static_cast<std::int32_t>(out.positions.size()) + 1)
                                 + " da tabela RSVARM tem a bitola " + ctx.text(diameter)
                                 + " mm, que não está na tabela de bitolas" } };
        p.gauge = GaugeByIndex(gauge);
        p.C = row.single("rsvarmC");
        p.CMP = row.single("rsvarmCMP");
        p.MK = row.single("rsvarmMK");
        p.D = row.single("rsvarmD");
        p.BW = row.single("rsvarmBW");
        p.DIST = row.single("rsvarmDIST");
        p.BADAS = row.flag("rsvarmBADAS");
        p.ERRMSG = row.text("rsvarmERRMSG");
        // An excluded position comes back as -1; the opening flow clears this flag and applies the
        // exclusion through the grid's command.
        p.OUTAS = row.flag("rsvarmOUTAS");
        out.positions.push_back(std::move(p));
        if (ErrorPair e = rs.MoveNext(); !e.ok())
            throw Bad{ e };
    }
}

} // namespace

ErrorPair ReadProjectFile(const CalcContext &ctx, const QString &path, ProjectContent &out)
{
    // Cleared first, so anything that is not read (the buried data of an elevated tank, an empty
    // legend, missing checks) keeps its default and not a previous file's value.
    out = ProjectContent{};
    Database db;
    if (ErrorPair e = Database::OpenDatabase(path, db); !e.ok())
        return e;
    ErrorPair result;
    try {
        // The table check runs before any reading, so a file without the expected tables stops
        // before any row is read.
        if (ErrorPair e = ModuleRSVFLS::CheckFileTables(db, false); !e.ok())
            throw Bad{ e };
        // readData must come before the buried check, since it sets out.buried.
        readLegend(ctx, db, out);
        readData(ctx, db, out);
        if (out.buried)
            readBuried(ctx, db, out);
        readParameters(ctx, db, out);
        readChecks(ctx, db, out);
        readPositions(ctx, db, out);
    } catch (const Bad &bad) {
        // A period is added when the description lacks one: "a tabela RSVDAT está vazia" ends the
        // message as "...: a tabela RSVDAT está vazia."
        std::string detail = bad.error.description;
        if (detail.empty() || detail.back() != '.')
            detail += '.';
        result = { bad.error.number,
                   "O arquivo \"" + QFileInfo(path).absoluteFilePath().toStdString()
                           + "\" não pode ser aberto como projeto do Reservium: " + detail };
    } catch (const std::exception &e) {
        // Any other exception is reported as an engine error carrying its what() text and the
        // file's full path.
        result = { DatabaseError::EngineError,
                   "Erro interno ao ler o projeto \""
                           + QFileInfo(path).absoluteFilePath().toStdString() + "\" (" + e.what()
                           + ")." };
    }
    (void)db.Close();
    // After any failure `out` is reset, dropping the values read before the stop.
    if (!result.ok())
        out = ProjectContent{};
    return result;
}

} // namespace ProjectReader

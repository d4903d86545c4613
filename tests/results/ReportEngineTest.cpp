// The report engine on small templates and data made here: what a template may say, what it is
// refused for, and what the laid-out pages hold.
#include "results/ReportEngine.h"
#include "storage/ReportPrinting.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using namespace ReportEngine;

// Data made here: RSVDAT's one row holds "-1" and "2,79" with a decimal comma, RSVARM has two
// rows, and RSVLGD has a field but no rows, so its field reads as blank.
ReportData sampleData()
{
    ReportData d;
    d.file = QStringLiteral("/tmp/rsv.mdb");
    d.tables.push_back({ "RSVDAT", { "rsvdatent", "rsvdatA" }, { { "-1", "2,79" } } });
    d.tables.push_back({ "RSVRPT", { "rsvrpttspar" }, { { "0" } } });
    d.tables.push_back({ "RSVARM",
                         { "rsvarmn", "rsvarmdsc" },
                         { { "1", "13ø6,3c20-293" }, { "2", "14ø6,3c20-270" } } });
    d.tables.push_back({ "RSVLGD", { "rsvlgdPRJ" }, {} });
    return d;
}

// Parsing is under a fixed path, which every refusal message must name. A template that fails to
// parse returns before Create, so `out` is left untouched.
ErrorPair make(const std::string &text, std::unique_ptr<Report> &out)
{
    Template t;
    if (ErrorPair e = ParseTemplate(text, QStringLiteral("/modelos/teste.rpt"), t); !e.ok())
        return e;
    return Report::Create(std::move(t), sampleData(), Options{}, out);
}

/// Lays the report out on a PDF written in memory; the number of pages it made.
int pagesOf(const Report &report)
{
    // A PDF written to memory, A4 with no margins; the count returned is the one Paint gives.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    return report.Paint(pdf);
}

TEST(ReportEngine, TemplatesTheEngineRefusesNameTheLineAndWhatIsWrong)
{
    const struct
    {
        const char *text;
        std::int32_t number;
        const char *message; // part of the description
    } cases[] = {
        { "capitulo: A", 20515, "linha 1: a instrução \"capitulo\" não existe" },
        { "secao A", 20515, "linha 1: falta \":\" depois de \"secao\"" },
        { "linha: 1 | 2", 20515, "linha 1: \"linha\" fora de uma tabela" },
        { "tabela: A\nsecao: B\nfim", 20515, "linha 2: dentro de uma tabela só há" },
        { "tabela: A\nlinha: 1", 20515, "linha 1: o bloco aberto aqui não tem \"fim\"" },
        { "fim", 20515, "linha 1: \"fim\" sem bloco aberto" },
        { "senão", 20515, "linha 1: \"senão\" sem um \"se\" antes" },
        { "se {RSVDAT.rsvdatent}", 20515, "linha 1: \"se\" pede uma comparação" },
        { "texto: {RSVDAT.rsvdatA", 20515, "linha 1: as chaves { } não se fecham" },
        { "\n\n# comentário\ntexto: {RSVDAT.rsvdatZ}", 3265,
          "linha 4: pede o campo RSVDAT.rsvdatZ, que a tabela RSVDAT do banco de dados "
          "\"/tmp/rsv.mdb\" não tem" },
        { "texto: {RSVXYZ.a}", 3078, "não tem a tabela RSVXYZ" },
        // A field of a branch that this tank does not take is checked all the same.
        { "se {RSVDAT.rsvdatent} = 0\ntexto: {RSVDAT.nada}\nfim", 3265, "linha 2" },
        { "se {RSVDAT.rsvdatent} = -1\nsenão\ntexto: {RSVDAT.nada}\nfim", 3265, "linha 3" },
        { "tabela: N\nlinhas RSVXYZ: {a}\nfim", 3078, "linha 2: pede as linhas da tabela RSVXYZ" },
        { "tabela: N\nlinhas RSVARM: {rsvarmq}\nfim", 3265,
          "pede o campo rsvarmq, que a tabela RSVARM" },
        { "texto: {rsvdatA}", 3265, "sem a tabela; escreva {TABELA.rsvdatA}" },
        { "texto: página {pagina}", 20515, "{pagina} só vale no cabeçalho e no rodapé" },
        { "figura planta: x", 20515, "a figura \"planta\" não existe" },
        { "texto: {RSVDAT.rsvdatA:0,00}", 20515, "o formato \"0,00\" não existe" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<Report> report;
        // A fresh, null report for each case, so the null check shows the refusal made no report.
        const ErrorPair e = make(c.text, report);
        EXPECT_EQ(e.number, c.number);
        EXPECT_NE(e.description.find(c.message), std::string::npos) << e.description;
        EXPECT_NE(e.description.find("/modelos/teste.rpt"), std::string::npos) << e.description;
        EXPECT_EQ(report, nullptr);
    }
}

TEST(ReportEngine, TemplatesItAccepts)
{
    // Accepted forms: an empty template, only comments, keywords with accents and capitals,
    // doubled braces as literal braces, number formats, a "se" nested in a "se" with an unaccented
    // "senao", and a field of an empty table followed by a page break.
    const char *texts[] = {
        "",
        "# só comentários\n\n",
        "Seção: Acentos e maiúsculas nas palavras\nTítulo: x\ncabeçalho: {título}\nrodapé: "
        "{página} de {páginas} {data}",
        "tabela:\nlinha: a | {RSVDAT.rsvdata}\nfim",
        "texto: chaves {{literais}}",
        "texto: {RSVDAT.rsvdatA:0.0} {RSVDAT.rsvdatent:0}",
        "se {RSVDAT.rsvdatent} <> 0\nse {RSVRPT.rsvrpttspar} = 0\ntexto: x\nfim\nsenao\ntexto: "
        "y\nfim",
        "texto: tabela vazia {RSVLGD.rsvlgdPRJ}\nquebra\ntexto: outra página",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        std::unique_ptr<Report> report;
        const ErrorPair e = make(text, report);
        EXPECT_TRUE(e.ok()) << e.description;
        ASSERT_NE(report, nullptr);
        // Even the empty template lays out at least one page.
        EXPECT_GE(pagesOf(*report), 1);
    }
}

TEST(ReportEngine, AFileThatIsMissingOrNotUtf8)
{
    QTemporaryDir dir;
    Template t;
    // The file is never created in the empty temporary folder.
    ErrorPair e = LoadTemplate(dir.filePath("rsvh.rpt"), t);
    EXPECT_EQ(e.number, 53);
    EXPECT_NE(e.description.find("rsvh.rpt\" não foi encontrado"), std::string::npos);

    QFile latin1(dir.filePath("latin1.rpt"));
    ASSERT_TRUE(latin1.open(QIODevice::WriteOnly));
    // Bytes that are not valid UTF-8. The literal is split because "es" would otherwise continue
    // the hex escape, as 'e' is a hex digit.
    latin1.write("secao: Observa\xe7\xf5"
                 "es\n");
    latin1.close();
    e = LoadTemplate(latin1.fileName(), t);
    EXPECT_EQ(e.number, 75);
    EXPECT_NE(e.description.find("não está em UTF-8"), std::string::npos);

    // Only the number is checked; the data object is a temporary.
    e = LoadReportData(dir.filePath("rsv.mdb"), *std::make_unique<ReportData>());
    EXPECT_EQ(e.number, 3024);
}

/// The pages a report is laid out on, on A4 portrait.
std::vector<ReportLayout::Page> layoutOf(const Report &report,
                                         QPageLayout::Orientation o = QPageLayout::Portrait)
{
    // Same page setup as pagesOf, with the orientation chosen, but it returns the laid-out pages
    // instead of painting them.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(o);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    return report.Layout(pdf);
}

TEST(ReportEngine, ABreakStartsAPageAndALongTableRunsOverUnderItsHeader)
{
    std::unique_ptr<Report> report;
    // A break after the first text forces a second page.
    ASSERT_TRUE(make("texto: um\nquebra\ntexto: dois", report).ok());
    EXPECT_EQ(pagesOf(*report), 2);

    // 121 rows: each page's slice under the repeated header, every row once, and the last
    // slice never one row alone.
    std::string rows = "tabela: N | Descrição\n";
    // Each "linhas" line expands to RSVARM's two rows: 60 × 2 = 120 rows, and the "linha" adds
    // one, for 121.
    for (int i = 0; i < 60; ++i)
        rows += "linhas RSVARM: {rsvarmn} | {rsvarmdsc}\n";
    rows += "linha: 3 | último\nfim\n";
    ASSERT_TRUE(make(rows, report).ok());
    const std::vector<ReportLayout::Page> pages = layoutOf(*report);
    ASSERT_GE(pages.size(), 3u);
    int next = 0;
    // Each page holds one piece of the table. The pieces follow on with no gap or repeat, and each
    // has at least two rows, so no row is left alone on a page.
    for (const ReportLayout::Page &page : pages) {
        ASSERT_EQ(page.pieces.size(), 1u);
        EXPECT_EQ(page.pieces[0].rowFrom, next);
        EXPECT_GE(page.pieces[0].rowTo - page.pieces[0].rowFrom, 2);
        next = page.pieces[0].rowTo;
    }
    EXPECT_EQ(next, 121);
}

TEST(ReportEngine, AParagraphTallerThanAPageRunsOverBetweenItsLines)
{
    // A heading, a short paragraph, then one paragraph of some three pages: it starts under the
    // short one and its slices follow line after line, each within its page.
    std::string text = "secao: Notas\ntexto: Antes.\ntexto:";
    // 700 sentences make one paragraph far over 1000 characters; every other item is shorter, so
    // the size test below picks out its slices only.
    for (int i = 0; i < 700; ++i)
        text += " Nota número " + std::to_string(i) + " do relatório.";
    text += "\ntexto: Depois.\n";
    std::unique_ptr<Report> report;
    ASSERT_TRUE(make(text, report).ok());
    std::vector<draw::Scene> scenes;
    const std::vector<ReportLayout::Item> items = report->items(scenes);
    const std::vector<ReportLayout::Page> pages = layoutOf(*report);
    ASSERT_GE(pages.size(), 3u);
    int slices = 0;
    int next = 0;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const ReportLayout::Placed &piece : pages[p].pieces) {
            if (items[static_cast<std::size_t>(piece.item)].text.size() < 1000)
                continue;
            ++slices;
            // For a paragraph, rowFrom and rowTo count lines, and each slice starts where the last
            // one ended.
            EXPECT_EQ(piece.rowFrom, next) << "page " << p + 1;
            EXPECT_GE(piece.rowTo - piece.rowFrom, 2) << "page " << p + 1;
            next = piece.rowTo;
            // The first slice must be on the first page, right after the heading and "Antes.".
            if (slices == 1)
                EXPECT_EQ(p, 0u) << "the paragraph does not start under the heading";
        }
    EXPECT_GE(slices, 3);
    EXPECT_GT(next, 100); // every line, once
    // Drawn, the pages are as many as laid out.
    EXPECT_EQ(pagesOf(*report), static_cast<int>(pages.size()));
}

TEST(ReportEngine, HeadingsKeepWithWhatFollowsAndShortTablesStayWhole)
{
    // Paragraphs, headings and tables of twenty rows in turn, long enough to fill pages: no
    // page ends with a heading or an introducing paragraph, and no twenty-row table is split.
    std::string text;
    // Eight sections with section % 4 + 2 paragraphs each (2 to 5). Each table gets 10 "linhas"
    // lines, which give RSVARM's two rows each: 20 rows.
    for (int section = 0; section < 8; ++section) {
        text += "secao: Seção " + std::to_string(section) + "\n";
        for (int p = 0; p < section % 4 + 2; ++p)
            text += "texto: Parágrafo de texto corrido que ocupa uma linha inteira da página "
                    "do relatório, ou quase.\n";
        text += "secao: Tabela " + std::to_string(section)
                + "\ntexto: Introdução.\n"
                  "tabela: N | Descrição\n";
        for (int i = 0; i < 10; ++i)
            text += "linhas RSVARM: {rsvarmn} | {rsvarmdsc}\n";
        text += "fim\n";
    }
    std::unique_ptr<Report> report;
    ASSERT_TRUE(make(text, report).ok());
    std::vector<draw::Scene> scenes;
    const std::vector<ReportLayout::Item> items = report->items(scenes);
    // Both orientations, since they change where the pages end.
    for (QPageLayout::Orientation o : { QPageLayout::Portrait, QPageLayout::Landscape }) {
        const std::vector<ReportLayout::Page> pages = layoutOf(*report, o);
        ASSERT_GE(pages.size(), 3u);
        int tables = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            for (const ReportLayout::Placed &piece : pages[p].pieces) {
                const ReportLayout::Item &item = items[static_cast<std::size_t>(piece.item)];
                if (item.kind == ReportLayout::Item::Table) {
                    ++tables;
                    // A table is never split: every piece holds all 20 rows. Counting 8 pieces
                    // shows each table placed once.
                    EXPECT_EQ(piece.rowFrom, 0);
                    EXPECT_EQ(piece.rowTo, 20);
                }
            }
            // A page's last piece must be neither a heading nor the paragraph that introduces a
            // table; this reads back() on the assumption that every page has a piece.
            const ReportLayout::Item &last =
                    items[static_cast<std::size_t>(pages[p].pieces.back().item)];
            EXPECT_NE(last.kind, ReportLayout::Item::Heading) << "page " << p + 1;
            EXPECT_NE(last.text, QStringLiteral("Introdução.")) << "page " << p + 1;
        }
        EXPECT_EQ(tables, 8);
    }
}

TEST(ReportEngine, NumbersWithTheTemplatesDecimalsAndEmptySectionsLeftOut)
{
    std::unique_ptr<Report> report;
    // RSVLGD has no rows, so its fields are blank. "Observações" and "Responsável" then hold
    // nothing, and the test expects their headings gone.
    ASSERT_TRUE(make("secao: Observações\ntexto: {RSVLGD.rsvlgdPRJ}\n"
                     "secao: Responsável\ntabela:\nlinha: Nome | {RSVLGD.rsvlgdPRJ}\nfim\n"
                     "secao: Medidas\ntexto:\n"
                     "texto: {RSVDAT.rsvdatA:0.00} m; {RSVDAT.rsvdatent:0.0}; "
                     "{RSVRPT.rsvrpttspar:0.000}\n"
                     "tabela: N | Descrição\nlinhas RSVARM: {rsvarmn:0.00} | {rsvarmdsc}\nfim\n",
                     report)
                        .ok());
    std::vector<draw::Scene> scenes;
    const std::vector<ReportLayout::Item> items = report->items(scenes);
    // The notes and the engineer are blank: their headings go with them. A blank paragraph
    // written as such stays, as a space.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, QStringLiteral("Medidas"));
    EXPECT_EQ(items[1].kind, ReportLayout::Item::Text);
    EXPECT_TRUE(items[1].text.isEmpty());
    // Output uses a decimal comma with the template's decimals: "2,79" at 0.00 stays "2,79", "-1"
    // at 0.0 becomes "-1,0" and "0" at 0.000 becomes "0,000".
    EXPECT_EQ(items[2].text, QStringLiteral("2,79 m; -1,0; 0,000"));
    ASSERT_EQ(items[3].rows.size(), 2u);
    // In a row template the format applies per row: "1" at 0.00 becomes "1,00".
    EXPECT_EQ(items[3].rows[0][0], QStringLiteral("1,00"));
    EXPECT_EQ(items[3].rows[1][1], QStringLiteral("14ø6,3c20-270"));
    // The formatted number column is right-aligned; the description column is not.
    EXPECT_EQ(items[3].rightAligned, (std::vector<bool>{ true, false }));
}

TEST(ReportEngine, PageFormats)
{
    using ReportLayout::PageFormat;
    // The size is read regardless of case ("a3"), and "-Retrato" is also accepted with a capital.
    // No suffix means portrait. An unknown size or suffix, or empty text, gives no format.
    const struct
    {
        const char *text;
        std::optional<PageFormat> format;
    } cases[] = {
        { "A4", PageFormat{ QPageSize::A4, QPageLayout::Portrait } },
        { "a3", PageFormat{ QPageSize::A3, QPageLayout::Portrait } },
        { "A3-paisagem", PageFormat{ QPageSize::A3, QPageLayout::Landscape } },
        { "A4-Retrato", PageFormat{ QPageSize::A4, QPageLayout::Portrait } },
        { "A5", std::nullopt },
        { "A4-deitado", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportLayout::ParsePageFormat(c.text), c.format) << c.text;
}

} // namespace

namespace {

// Plain texts only; dimension texts and hidden layers are not considered.
std::vector<std::string> textsOf(const draw::Scene &scene)
{
    std::vector<std::string> texts;
    for (const draw::Group &g : scene.groups) {
        for (const draw::Item &item : g.items) {
            if (const auto *t = std::get_if<draw::Text>(&item.shape))
                texts.push_back(t->text);
        }
    }
    return texts;
}

// Exact match of a whole text.
bool has(const std::vector<std::string> &texts, const std::string &wanted)
{
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
}

/// The figures are the results window's pictures drawn from the values of the data file, not
/// from the program's state: here a file whose values no calculation gave.
TEST(ReportFigures, DrawnFromTheDataFileAlone)
{
    // The data is made here, with values no calculation gives (such as a load of -77), so a match
    // can only come from this data.
    ReportData d;
    d.file = QStringLiteral("/tmp/rsv.mdb");
    d.tables.push_back({ "RSVDAT",
                         { "rsvdatent", "rsvdatA", "rsvdatB", "rsvdatH", "rsvdatHN", "rsvdatASPOS",
                           "rsvdatET", "rsvdatEP", "rsvdatEF" },
                         { { "0", "3", "4", "2,5", "2", "1", "0,12", "0,15", "0,16" } } });
    // The field is present but holds empty text.
    d.tables.push_back({ "RSVENT", { "rsventCHKHNA" }, { { "" } } });
    d.tables.push_back(
            { "RSVCGA",
              { "rsvcgaa", "rsvcgab", "rsvcgac", "rsvcgad", "rsvcgae", "rsvcgaf", "rsvcgag" },
              { { "-77", "1999", "1999", "0", "0", "0", "0" } } });
    d.tables.push_back({ "RSVMOM",
                         { "rsvmommxp", "rsvmomxxm", "rsvmommyp", "rsvmomxym", "rsvmommxm",
                           "rsvmomxxp", "rsvmommym", "rsvmomxyp" },
                         { { "123,4", "-321", "111", "-321", "-12", "45", "-10", "45" } } });

    const std::optional<draw::Scene> loads = ReportPrinting::BuildFigure("cargas-cheia", d);
    ASSERT_TRUE(loads.has_value());
    // A load is printed as the value from the data with its unit.
    EXPECT_TRUE(has(textsOf(*loads), "A = -77 kgf/m²"));
    EXPECT_TRUE(has(textsOf(*loads), "B = 1999 kgf/m²"));

    const std::optional<draw::Scene> moments = ReportPrinting::BuildFigure("momentos-cheia", d);
    ASSERT_TRUE(moments.has_value());
    const std::vector<std::string> texts = textsOf(*moments);
    // Moments keep the data file's text, decimal comma included.
    EXPECT_TRUE(has(texts, "Mx+ = 123,4")) << ::testing::PrintToString(texts);
    EXPECT_TRUE(has(texts, "Xx- = -321")) << ::testing::PrintToString(texts);

    // The horizontal layout has no superposition picture; an unknown name draws nothing.
    EXPECT_FALSE(ReportPrinting::BuildFigure("momentos-superposicao", d).has_value());
    // An unknown figure name gives no scene.
    EXPECT_FALSE(ReportPrinting::BuildFigure("planta", d).has_value());
}

} // namespace

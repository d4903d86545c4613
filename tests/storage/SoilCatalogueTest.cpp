/*
 * Tests of the soil catalogue, `solos.mdb` in the program folder, as `SoilCatalogue` creates it
 * from the shipped seed, reads, upgrades and reports it. Also tests `ChooseSoil` copying a soil's
 * values into the buried-tank window, and the catalogue window `FormSolosModel` with its toolbar
 * states and the order of its save checks. `SoilCatalogueTest` gives each test a `TestApp` over
 * the temporary folder from `StorageTest`, and `FormSolosTest` adds a window over a catalogue
 * refilled with chosen soils. Tests that need other regional settings or data folders build their
 * own `TestApp` in their own `QTemporaryDir`.
 */
#include "StorageTestSupport.h"

#include "core/Database.h"
#include "core/ModuleRSVErr.h"
#include "core/Recordset.h"
#include "input/FormSolosModel.h"
#include "input/SoilCatalogue.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using storage_test::readBytes;
using storage_test::RecordingUi;
using storage_test::StorageTest;
using storage_test::TestApp;
using storage_test::writeBytes;

namespace {

/// The names of data/solos.csv, in its order.
const std::vector<std::string> kSeedNames = {
    "Areia fofa",          "Areia medianamente compacta",
    "Areia compacta",      "Pedregulho fofo",
    "Pedregulho compacto", "Silte medianamente compacto",
    "Silte compacto",      "Argila mole",
    "Argila média",        "Argila rija",
};

// Names of the list entries, in list order, for comparing against `kSeedNames`.
std::vector<std::string> namesOf(const SoilList &list)
{
    std::vector<std::string> names;
    for (const SoilListEntry &e : list.entries)
        names.push_back(e.name);
    return names;
}

// A record with the given name, weight and angle and fixed texts for the other fields. `COD_SOLO`
// is left as constructed, for `SaveSoil` to fill.
SoilRecord soil(std::string name, std::string pesp, std::string ang)
{
    SoilRecord s;
    s.NOME = std::move(name);
    s.PESP = std::move(pesp);
    s.PESPSAT = "2";
    s.ANG = std::move(ang);
    s.TADM = "1.5";
    s.TMAX = "10";
    s.SPT = "8";
    s.OBS = "-";
    return s;
}

/// Empties the catalogue (created from the seed first).
void emptyCatalogue(AppContext &ctx)
{
    std::vector<SoilRecord> soils;
    // `ReadSoils` is called first, so the seed is written before the deletions. Each soil is then
    // deleted by its code, and the first refused deletion stops the helper.
    ASSERT_EQ(SoilCatalogue::ReadSoils(ctx, soils), ErrorPair());
    for (const SoilRecord &s : soils)
        ASSERT_EQ(SoilCatalogue::DeleteSoil(ctx, s.COD_SOLO), ErrorPair());
}

// `ctx`, `ui` and `buried` refer into `app`, so they must stay declared after it; members are
// initialised in declaration order.
class SoilCatalogueTest : public StorageTest
{
protected:
    TestApp app{ dir.path() };
    AppContext &ctx = app.ctx;
    RecordingUi &ui = app.ui;
    FormModel &buried = app.ctx.forms.FormDadosEnterrada;
};

} // namespace

TEST_F(SoilCatalogueTest, FirstUseCreatesTheCatalogueFromTheShippedSoils)
{
    const QString file = SoilCatalogue::CatalogueFile(ctx.paths());
    // The catalogue lives in the program folder itself, under a fixed name.
    EXPECT_EQ(file, dir.filePath("solos.mdb"));
    ASSERT_FALSE(QFile::exists(file));

    // This first `FillSolo` call is what creates the file; the check above proves it was absent
    // before.
    const SoilList list = SoilCatalogue::FillSolo(ctx);
    ASSERT_EQ(list.error, ErrorPair());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(namesOf(list), kSeedNames);
    EXPECT_TRUE(QFile::exists(file));
    // Nothing but the catalogue is left in the program's folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{ "solos.mdb" });
    // Codes rise strictly in list order, so the list order is the order in which soils were added.
    for (std::size_t i = 1; i < list.entries.size(); ++i)
        EXPECT_GT(list.entries[i].code, list.entries[i - 1].code);

    // The numbers are stored as texts of the regional settings (pt-BR here), the notes as
    // written in the seed.
    std::vector<SoilRecord> soils;
    ASSERT_EQ(SoilCatalogue::ReadSoils(ctx, soils), ErrorPair());
    // Index 7 is the eighth seed name, "Argila mole".
    const SoilRecord &softClay = soils[7];
    EXPECT_EQ(softClay.NOME, "Argila mole");
    EXPECT_EQ(softClay.PESP, "1,5");
    EXPECT_EQ(softClay.PESPSAT, "1,6");
    EXPECT_EQ(softClay.ANG, "20");
    EXPECT_EQ(softClay.TADM, "0,25");
    EXPECT_EQ(softClay.TMAX, "2,5");
    EXPECT_EQ(softClay.SPT, "4");
    // `rfind(text, 0) == 0` checks only that the notes start with that text.
    EXPECT_EQ(softClay.OBS.rfind("SPT de 3 a 5.", 0), 0u);

    // Once there, the catalogue is the user's: a second use reads it, never re-seeds it.
    ASSERT_EQ(SoilCatalogue::DeleteSoil(ctx, list.entries[0].code), ErrorPair());
    // Ten seed soils minus the deleted one leaves nine; a re-seed would have brought back ten.
    EXPECT_EQ(SoilCatalogue::FillSolo(ctx).entries.size(), kSeedNames.size() - 1);
}

TEST_F(SoilCatalogueTest, EveryShippedSoilGivesAValidBuriedTankWindow)
{
    // The buried-tank window's limits (0.5 ≤ γ ≤ 2, 10 ≤ φ ≤ 50, 0.1 ≤ σadm ≤ 99) must accept
    // every soil the program ships; the other fields keep their defaults, valid under a 2.61 m high tank.
    ctx.state.heightH = 2.61f;
    const SoilList list = SoilCatalogue::FillSolo(ctx);
    ASSERT_EQ(list.entries.size(), kSeedNames.size());
    // Each soil in turn is copied into the same window; the soil's name is printed with any
    // failure.
    for (int i = 0; i < static_cast<int>(list.entries.size()); ++i) {
        ASSERT_EQ(SoilCatalogue::ChooseSoil(ctx, list, i), ErrorPair());
        EXPECT_EQ(ModuleRSVErr::CheckBuriedWindow(ctx), noError)
                << list.entries[static_cast<std::size_t>(i)].name;
    }
}

TEST_F(SoilCatalogueTest, ChoosingASoilSetsTheAngleTheUnitWeightAndTheAllowablePressure)
{
    // `pesp`, `ang` and `tadm` are the texts stored in the catalogue; `gama`, `angSolo` and
    // `tensao` are the texts the window must show.
    struct Case
    {
        bool ptBR;
        const char *pesp;
        const char *ang;
        const char *tadm;
        const char *gama;
        const char *angSolo;
        const char *tensao;
    };
    // The fields get the number texts of the regional settings, whatever symbol the catalogue
    // holds; "1,8" under Brazilian settings is the worked example of the buried-tank window.
    const Case cases[] = {
        { true, "1.8", "30", "2.5", "1,8", "30", "2,5" },
        { true, "1,8", "30", "2,5", "1,8", "30", "2,5" },
        { false, "1,8", "30", "0,75", "1.8", "30", "0.75" },
        { true, "1.75", "28.5", "3", "1,75", "28,5", "3" },
    };
    // Each case gets a fresh folder and app, so its catalogue holds the seed plus "Teste" and uses
    // its own regional settings. For example, "1.75" stored under Brazilian settings shows as
    // "1,75", and "0,75" under the other settings shows as "0.75".
    for (const Case &c : cases) {
        QTemporaryDir folder;
        TestApp t(folder.path(), c.ptBR);
        SoilRecord s = soil("Teste", c.pesp, c.ang);
        s.TADM = c.tadm;
        ASSERT_EQ(SoilCatalogue::SaveSoil(t.ctx, s), ErrorPair());
        const SoilList list = SoilCatalogue::FillSolo(t.ctx);
        ASSERT_EQ(list.entries.back().name, "Teste");

        FormModel &form = t.ctx.forms.FormDadosEnterrada;
        std::vector<std::string> changes;
        // Only text changes are recorded, so the expected list proves that `ChooseSoil` writes
        // exactly these four fields, once each, in this order.
        form.subscribe([&](const std::string &name, FormModel::Change change) {
            if (change == FormModel::Change::Text)
                changes.push_back(name);
        });
        // The saved soil was appended last, as checked above, so the last index selects it; the
        // combo state then equals that index.
        const int index = static_cast<int>(list.entries.size()) - 1;
        ASSERT_EQ(SoilCatalogue::ChooseSoil(t.ctx, list, index), ErrorPair());
        EXPECT_EQ(form.text("TextGama"), c.gama) << c.pesp;
        EXPECT_EQ(form.text("TextAngSolo"), c.angSolo) << c.ang;
        EXPECT_EQ(form.text("TextTensaoSolo"), c.tensao) << c.tadm;
        EXPECT_EQ(form.text("ComboSolo"), "Teste");
        EXPECT_EQ(form.state("ComboSolo"), index);
        EXPECT_EQ(changes, (std::vector<std::string>{ "ComboSolo", "TextAngSolo", "TextGama",
                                                      "TextTensaoSolo" }));
        // Nothing else of the window is touched.
        EXPECT_EQ(form.text("Textht"), "1.52");
        EXPECT_EQ(form.text("TextAngTerreno"), "3");
        EXPECT_TRUE(t.ui.messages.empty());
    }
}

TEST_F(SoilCatalogueTest, ASoilOutsideTheWindowLimitsIsReportedByTheWindowCheck)
{
    // The window check judges the ground layers against the tank height; 2.61 m is the height the
    // other fields' defaults are valid under.
    ctx.state.heightH = 2.61f;
    SoilRecord s = soil("Talude íngreme", "1.8", "55");
    // `SaveSoil` stores the 55° angle without applying the window's 10–50° limits, and
    // `ChooseSoil` copies it unchecked. Only `CheckBuriedWindow` reports it, with the code this
    // test expects.
    ASSERT_EQ(SoilCatalogue::SaveSoil(ctx, s), ErrorPair());
    const SoilList list = SoilCatalogue::FillSolo(ctx);
    ASSERT_EQ(SoilCatalogue::ChooseSoil(ctx, list, static_cast<int>(list.entries.size()) - 1),
              ErrorPair());
    EXPECT_EQ(buried.text("TextAngSolo"), "55");
    EXPECT_EQ(ModuleRSVErr::CheckBuriedWindow(ctx).code, 28);
}

TEST_F(SoilCatalogueTest, AChoiceThatCannotBeMadeLeavesTheFieldsAsTheyWere)
{
    const SoilList list = SoilCatalogue::FillSolo(ctx);
    ASSERT_GE(list.entries.size(), 3u);
    // Known texts in the three fields, so any write by a refused choice would show at the end.
    buried.setText("TextGama", "1,65");
    buried.setText("TextAngSolo", "27");
    buried.setText("TextTensaoSolo", "1,8");

    // A soil deleted since the list was filled: nothing happens, nothing is said.
    ASSERT_EQ(SoilCatalogue::DeleteSoil(ctx, list.entries[1].code), ErrorPair());
    // The list still holds the deleted soil's code at index 1. Choosing it finds no record,
    // returns no error and shows no message.
    EXPECT_EQ(SoilCatalogue::ChooseSoil(ctx, list, 1), ErrorPair());
    EXPECT_TRUE(ui.messages.empty());

    // A soil whose values are not numbers (a file edited by another tool) is reported.
    {
        // The file is edited through a raw recordset, bypassing `SoilCatalogue`'s checks. The
        // block ends the lifetime of `db` and `rs` before `ChooseSoil` reads the file.
        Database db;
        Recordset rs;
        ASSERT_EQ(Database::OpenDatabase(SoilCatalogue::CatalogueFile(ctx.paths()), db),
                  ErrorPair());
        ASSERT_EQ(db.OpenRecordset("SELECT * FROM SOLOS", rs), ErrorPair());
        ASSERT_EQ(rs.FindFirst("COD_SOLO = " + std::to_string(list.entries[2].code)), ErrorPair());
        ASSERT_EQ(rs.Edit(), ErrorPair());
        ASSERT_EQ(rs.SetField("ANG", "trinta"), ErrorPair());
        ASSERT_EQ(rs.Update(), ErrorPair());
        // ... or an empty allowable pressure.
        ASSERT_EQ(rs.FindFirst("COD_SOLO = " + std::to_string(list.entries[0].code)), ErrorPair());
        ASSERT_EQ(rs.Edit(), ErrorPair());
        ASSERT_EQ(rs.SetField("TADM", ""), ErrorPair());
        ASSERT_EQ(rs.Update(), ErrorPair());
    }
    // An angle that is not a number gives error 3421 with a single critical message. The message
    // quotes the bad text.
    const ErrorPair e = SoilCatalogue::ChooseSoil(ctx, list, 2);
    EXPECT_EQ(e.number, 3421);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Erro 3421");
    EXPECT_EQ(ui.messages[0].icon, UiHost::Icon::Critical);
    EXPECT_NE(ui.messages[0].text.find("\"trinta\""), std::string::npos);
    // An empty allowable pressure is refused with the same number, and its own message quotes the
    // empty text.
    EXPECT_EQ(SoilCatalogue::ChooseSoil(ctx, list, 0).number, 3421);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].text.find("tensão admissível \"\""), std::string::npos);

    // Neither refused choice wrote any field, even for values that were read before the bad one.
    EXPECT_EQ(buried.text("TextGama"), "1,65");
    EXPECT_EQ(buried.text("TextAngSolo"), "27");
    EXPECT_EQ(buried.text("TextTensaoSolo"), "1,8");
}

TEST_F(SoilCatalogueTest, AnOlderCatalogueGetsTheAllowablePressureAndKeepsItsSoils)
{
    // A catalogue made before the allowable pressure had a column, with a gap in its codes.
    const QString file = SoilCatalogue::CatalogueFile(ctx.paths());
    {
        Database db;
        Recordset rs;
        // The old table has no `TADM` column. Its key is AUTOINCREMENT, and rows are added through
        // a recordset, as an older program would have done.
        ASSERT_EQ(Database::CreateDatabase(file, db), ErrorPair());
        ASSERT_EQ(db.Execute("CREATE TABLE SOLOS (COD_SOLO INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "NOME TEXT, PESP TEXT, PESPSAT TEXT, ANG TEXT, TMAX TEXT, SPT "
                             "TEXT, OBS TEXT)"),
                  ErrorPair());
        ASSERT_EQ(db.OpenRecordset("SELECT * FROM SOLOS", rs), ErrorPair());
        for (const char *name : { "Areia da obra", "Apagado", "Argila da obra" }) {
            ASSERT_EQ(rs.AddNew(), ErrorPair());
            ASSERT_EQ(rs.SetField("NOME", name), ErrorPair());
            ASSERT_EQ(rs.SetField("PESP", "1,8"), ErrorPair());
            ASSERT_EQ(rs.SetField("ANG", "30"), ErrorPair());
            ASSERT_EQ(rs.SetField("TMAX", "25"), ErrorPair());
            ASSERT_EQ(rs.Update(), ErrorPair());
        }
        // Deleting the middle soil leaves codes 1 and 3, a gap that `ReadSoils` must keep rather
        // than renumber.
        ASSERT_EQ(rs.FindFirst("NOME = 'Apagado'"), ErrorPair());
        ASSERT_EQ(rs.Delete(), ErrorPair());
    }

    std::vector<SoilRecord> soils;
    // Reading the catalogue upgrades it: the column is added and each existing soil gets "1,5".
    ASSERT_EQ(SoilCatalogue::ReadSoils(ctx, soils), ErrorPair());
    ASSERT_EQ(soils.size(), 2u);
    EXPECT_EQ(soils[0].NOME, "Areia da obra");
    EXPECT_EQ(soils[0].COD_SOLO, 1);
    EXPECT_EQ(soils[1].NOME, "Argila da obra");
    EXPECT_EQ(soils[1].COD_SOLO, 3);
    for (const SoilRecord &s : soils) {
        EXPECT_EQ(s.TADM, "1,5") << s.NOME;
        EXPECT_EQ(s.TMAX, "25") << s.NOME; // the reference stress is not taken for it
    }

    // The file itself has the column now, each soil the default; the key keeps counting on.
    {
        Database db;
        Recordset rs;
        ASSERT_EQ(Database::OpenDatabase(file, db), ErrorPair());
        ASSERT_EQ(db.OpenRecordset("SELECT * FROM SOLOS", rs), ErrorPair());
        // The added column comes after all the old ones.
        EXPECT_EQ(rs.FieldNames().back(), "TADM");
        std::string tadm;
        ASSERT_EQ(rs.GetField("TADM", tadm), ErrorPair());
        EXPECT_EQ(tadm, "1,5");
    }
    SoilRecord added = soil("Nova", "1.7", "28");
    ASSERT_EQ(SoilCatalogue::SaveSoil(ctx, added), ErrorPair());
    // After codes 1 and 3, the next key is 4: the gap at 2 is not refilled.
    EXPECT_EQ(added.COD_SOLO, 4);

    // Choosing an upgraded soil fills the window's allowable pressure too.
    const SoilList list = SoilCatalogue::FillSolo(ctx);
    ASSERT_EQ(list.entries.size(), 3u);
    // A different value first, so "1,5" afterwards proves the choice wrote it.
    buried.setText("TextTensaoSolo", "3");
    ASSERT_EQ(SoilCatalogue::ChooseSoil(ctx, list, 1), ErrorPair());
    EXPECT_EQ(buried.text("TextTensaoSolo"), "1,5");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SoilCatalogueTest, RefillingKeepsTheChosenNameAndValues)
{
    SoilList list = SoilCatalogue::FillSolo(ctx);
    // Index 2 is the seed's "Areia compacta".
    ASSERT_EQ(SoilCatalogue::ChooseSoil(ctx, list, 2), ErrorPair());
    ASSERT_EQ(buried.text("ComboSolo"), "Areia compacta");
    buried.setText("TextGama", "1,95"); // typed over the soil's value

    // The catalogue window deletes a soil above it and adds one: the list shows the changes,
    // the selection follows the chosen soil, the typed values stay.
    ASSERT_EQ(SoilCatalogue::DeleteSoil(ctx, list.entries[0].code), ErrorPair());
    SoilRecord added = soil("Solo residual", "1.7", "30");
    ASSERT_EQ(SoilCatalogue::SaveSoil(ctx, added), ErrorPair());
    list = SoilCatalogue::FillSolo(ctx);
    EXPECT_EQ(list.entries.back(), (SoilListEntry{ "Solo residual", added.COD_SOLO }));
    EXPECT_EQ(buried.text("ComboSolo"), "Areia compacta");
    EXPECT_EQ(buried.state("ComboSolo"), 1);
    EXPECT_EQ(buried.text("TextGama"), "1,95");

    // Renamed: the new name is listed; the name shown stays with the values it came with.
    std::vector<SoilRecord> soils;
    ASSERT_EQ(SoilCatalogue::ReadSoils(ctx, soils), ErrorPair());
    // After that deletion, `soils[1]` is "Areia compacta", the soil shown in the window.
    soils[1].NOME = "Areia compacta (revisada)";
    ASSERT_EQ(SoilCatalogue::SaveSoil(ctx, soils[1]), ErrorPair());
    list = SoilCatalogue::FillSolo(ctx);
    EXPECT_EQ(list.entries[1].name, "Areia compacta (revisada)");
    EXPECT_EQ(buried.text("ComboSolo"), "Areia compacta");
    // No entry carries the shown name any more, so the selection is -1 while the shown name and
    // the typed values stay.
    EXPECT_EQ(buried.state("ComboSolo"), -1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SoilCatalogueTest, CodesAreNeverGivenTwice)
{
    // A code held by the buried-tank window's list must never come to name another soil.
    const SoilList list = SoilCatalogue::FillSolo(ctx);
    // The highest code; a new soil must not receive it again.
    const std::int32_t last = list.entries.back().code;
    ASSERT_EQ(SoilCatalogue::DeleteSoil(ctx, last), ErrorPair());
    SoilRecord s = soil("Novo", "1.7", "30");
    ASSERT_EQ(SoilCatalogue::SaveSoil(ctx, s), ErrorPair());
    EXPECT_GT(s.COD_SOLO, last);
    // The old list still points its last index at the deleted code, and that choice must find
    // nothing rather than the new soil.
    EXPECT_EQ(SoilCatalogue::ChooseSoil(ctx, list, static_cast<int>(list.entries.size()) - 1),
              ErrorPair());
    EXPECT_EQ(buried.text("TextGama"), "1.6"); // the default: the deleted soil is not found
}

TEST_F(SoilCatalogueTest, AMissingOrUnreadableCatalogueGivesAMessageAndAnEmptyList)
{
    struct Case
    {
        // `number` is the error expected from `FillSolo`. `prepare` puts something at the program
        // folder before start. `emptyData` points the app at an empty data folder, so there is no
        // seed.
        const char *what;
        std::int32_t number;
        std::function<void(const QString &folder)> prepare;
        bool emptyData;
    };
    // Returns a `prepare` that writes the given bytes as the catalogue file.
    const auto catalogueWith = [](const QByteArray &bytes) {
        return [bytes](const QString &folder) { writeBytes(folder + "/solos.mdb", bytes); };
    };
    const Case cases[] = {
        { "a text file", 3343, catalogueWith("NOME;PESP\nAreia;1.8\n"), false },
        { "an empty file", 3343, catalogueWith({}), false },
        { "random bytes", 3343, catalogueWith(QByteArray(3000, '\x9C')), false },
        { "a database without SOLOS", 3078,
          [](const QString &folder) {
              Database db;
              ASSERT_EQ(Database::CreateDatabase(folder + "/solos.mdb", db), ErrorPair());
              ASSERT_EQ(db.Execute("CREATE TABLE RSVDAT (rsvdatA TEXT)"), ErrorPair());
          },
          false },
        { "a SOLOS table without ANG", 3265,
          [](const QString &folder) {
              Database db;
              Recordset rs;
              ASSERT_EQ(Database::CreateDatabase(folder + "/solos.mdb", db), ErrorPair());
              ASSERT_EQ(db.Execute("CREATE TABLE SOLOS (COD_SOLO INTEGER PRIMARY KEY, NOME "
                                   "TEXT, PESP TEXT, PESPSAT TEXT, TMAX TEXT, SPT TEXT, OBS "
                                   "TEXT)"),
                        ErrorPair());
              ASSERT_EQ(db.OpenRecordset("SELECT * FROM SOLOS", rs), ErrorPair());
              ASSERT_EQ(rs.AddNew(), ErrorPair());
              ASSERT_EQ(rs.SetField("NOME", "Areia"), ErrorPair());
              ASSERT_EQ(rs.Update(), ErrorPair());
          },
          false },
        { "no catalogue and no shipped soils", 53, [](const QString &) {}, true },
        { "a program folder that cannot be made", 76,
          [](const QString &folder) {
              // A file now stands where the program folder should be, so the folder cannot be
              // created.
              QDir(folder).removeRecursively();
              writeBytes(folder, "um arquivo no lugar da pasta");
          },
          false },
    };
    for (const Case &c : cases) {
        QTemporaryDir base;
        QTemporaryDir noData;
        // A subfolder of `base`, so the last case can delete it and put a file in its place
        // without touching `base`.
        const QString folder = base.filePath("programa");
        QDir().mkpath(folder);
        c.prepare(folder);
        // The bytes at the catalogue path before start, compared after the failure to prove
        // nothing was overwritten.
        const QByteArray before = readBytes(folder + "/solos.mdb");
        TestApp t(folder, true, c.emptyData ? noData.path() : storage_test::shippedData());
        // A name set in the combo, to show that a failed fill still leaves the selection at -1.
        t.ctx.forms.FormDadosEnterrada.setText("ComboSolo", "Areia");

        const SoilList list = SoilCatalogue::FillSolo(t.ctx);
        EXPECT_TRUE(list.entries.empty()) << c.what;
        EXPECT_EQ(list.error.number, c.number) << c.what << ": " << list.error.description;
        ASSERT_EQ(t.ui.messages.size(), 1u) << c.what;
        EXPECT_EQ(t.ui.messages[0].icon, UiHost::Icon::Critical);
        EXPECT_EQ(t.ui.messages[0].title, "Erro " + std::to_string(c.number));
        EXPECT_EQ(t.ui.messages[0].text, list.error.description);
        // Every error text, whatever its number, says that the list stays empty.
        EXPECT_NE(list.error.description.find("A lista de solos fica vazia"), std::string::npos);
        EXPECT_EQ(t.ctx.forms.FormDadosEnterrada.state("ComboSolo"), -1);
        // What is there is never replaced: the user may still want it back.
        EXPECT_EQ(readBytes(folder + "/solos.mdb"), before) << c.what;
        // The advice to rename or delete is checked only when a file exists at the catalogue path;
        // in the last case there is none.
        if (QFile::exists(folder + "/solos.mdb")) {
            EXPECT_NE(list.error.description.find("renomeie ou apague"), std::string::npos)
                    << c.what;
        }

        // The catalogue window shows the same error and an empty grid where only "Inserir"
        // can be pressed.
        t.ui.messages.clear();
        FormSolosModel window(t.ctx);
        // `Form_Load` then `Form_Activate`, the order in which the window opens.
        window.Form_Load();
        window.Form_Activate();
        EXPECT_TRUE(window.rows().empty());
        EXPECT_EQ(t.ui.messages.size(), 1u);
        EXPECT_FALSE(window.form().enabled("Editar"));
        EXPECT_FALSE(window.form().enabled("Excluir"));
    }
}

namespace {

/// The catalogue window over a catalogue holding the given soils only.
class FormSolosTest : public SoilCatalogueTest
{
protected:
    // Empties the catalogue, saves the given soils in order, then opens the window over them. Each
    // record is taken by value because `SaveSoil` writes the new code into the record it is given.
    void fill(const std::vector<SoilRecord> &soils)
    {
        emptyCatalogue(ctx);
        for (SoilRecord s : soils)
            ASSERT_EQ(SoilCatalogue::SaveSoil(ctx, s), ErrorPair());
        window.Form_Load();
        window.Form_Activate();
    }
    void type(const std::vector<std::string> &texts)
    {
        // Texts go to fields by position in `FieldNames`. A shorter list leaves the later fields
        // as they were.
        for (std::size_t i = 0; i < texts.size(); ++i)
            window.form().setText(FormSolosModel::FieldNames()[i], texts[i]);
    }
    std::vector<std::string> fields() const
    {
        std::vector<std::string> texts;
        for (const std::string &f : FormSolosModel::FieldNames())
            texts.push_back(window.form().text(f));
        return texts;
    }
    // Enabled flags in this fixed button order: Inserir, Editar, Excluir, Salvar, Cancelar.
    std::vector<bool> toolbar() const
    {
        std::vector<bool> enabled;
        for (const char *key : { "Inserir", "Editar", "Excluir", "Salvar", "Cancelar" })
            enabled.push_back(window.form().enabled(key));
        return enabled;
    }
    // Read from the file, not from the window, so it shows what was actually stored.
    std::vector<SoilRecord> stored()
    {
        std::vector<SoilRecord> soils;
        EXPECT_EQ(SoilCatalogue::ReadSoils(ctx, soils), ErrorPair());
        return soils;
    }

    // Built over the fixture's context, after the base members it depends on.
    FormSolosModel window{ ctx };
};

using Toolbar = std::vector<bool>;
// Nothing to select: only insertion is possible.
const Toolbar kOnlyInsert = { true, false, false, false, false };
// Rows exist and none is being edited.
const Toolbar kBrowsing = { true, true, true, false, false };
// An insertion or edit is open: only save and cancel are available.
const Toolbar kEditing = { false, false, false, true, true };

} // namespace

TEST_F(FormSolosTest, InsertEditAndDeleteFromAnEmptyCatalogue)
{
    fill({});
    EXPECT_EQ(toolbar(), kOnlyInsert);
    EXPECT_EQ(window.currentRow(), -1);

    // Insert the first soil.
    window.Toolbar1_ButtonClick("Inserir");
    EXPECT_FALSE(window.browsing());
    EXPECT_EQ(toolbar(), kEditing);
    // A state of 1 marks the insertion in progress; it returns to 0 after saving.
    EXPECT_EQ(window.form().state("Inserir"), 1);
    EXPECT_EQ(window.focus(), "Text1");
    EXPECT_FALSE(window.form().enabled("DBGrid1"));
    EXPECT_FALSE(window.form().enabled("Command1"));
    EXPECT_TRUE(window.form().enabled("NumberBox3"));
    // Empty saturated weight, allowable pressure, stress, SPT and notes. They are stored as "0",
    // "1,5", "0", "0" and "-", as `first` shows.
    type({ "Areia siltosa", "1,85", "", "31", "", "", "", "" });
    ASSERT_TRUE(window.Salvar());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(window.browsing());
    EXPECT_EQ(toolbar(), kBrowsing);
    EXPECT_EQ(window.form().state("Inserir"), 0);
    EXPECT_FALSE(window.form().enabled("Text1"));
    EXPECT_TRUE(window.form().enabled("DBGrid1"));
    EXPECT_TRUE(window.form().enabled("Command1"));
    // Stored as typed, the empty optional fields given their defaults.
    const std::vector<std::string> first = { "Areia siltosa", "1,85", "0",  "31",
                                             "1,5",           "0",    "0", "-" };
    EXPECT_EQ(fields(), first);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].PESPSAT, "0");
    EXPECT_EQ(stored()[0].OBS, "-");
    EXPECT_EQ(stored()[0].TADM, "1,5");

    // A second soil; the saved row is the current one.
    window.Inserir();
    // Dot decimals under Brazilian settings are accepted as well.
    type({ "Argila orgânica", "1.4", "1.5", "12", "0,8", "3", "2", "Evitar" });
    ASSERT_TRUE(window.Salvar());
    EXPECT_EQ(window.rows().size(), 2u);
    EXPECT_EQ(window.currentRow(), 1);

    // Edit the first one: same code, new values.
    window.SelectRow(0);
    EXPECT_EQ(fields(), first);
    const std::int32_t code = window.rows()[0].COD_SOLO;
    window.Editar();
    EXPECT_EQ(window.form().state("Editar"), 1);
    EXPECT_EQ(toolbar(), kEditing);
    EXPECT_EQ(fields(), first); // editing keeps the row's values
    window.form().setText("Text1", "Areia siltosa fina");
    ASSERT_TRUE(window.Salvar());
    EXPECT_EQ(window.currentRow(), 0);
    EXPECT_EQ(stored()[0].COD_SOLO, code);
    EXPECT_EQ(stored()[0].NOME, "Areia siltosa fina");
    EXPECT_EQ(stored().size(), 2u);

    // Cancel an edit: the row is shown again, nothing is stored.
    window.Editar();
    window.form().setText("Text1", "descartado");
    window.Toolbar1_ButtonClick("Cancelar");
    EXPECT_EQ(window.form().text("Text1"), "Areia siltosa fina");
    EXPECT_EQ(toolbar(), kBrowsing);
    EXPECT_EQ(stored()[0].NOME, "Areia siltosa fina");

    // Delete: "No" keeps the soil; "Yes" deletes it and the next row becomes current.
    ui.answers = { UiHost::No };
    window.Excluir();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Confirma exclusão?");
    EXPECT_EQ(ui.messages[0].buttons, UiHost::Buttons::YesNo);
    EXPECT_EQ(ui.messages[0].icon, UiHost::Icon::Exclamation);
    EXPECT_EQ(ui.messages[0].title, "ATENÇÃO!");
    EXPECT_EQ(stored().size(), 2u);
    window.Excluir();
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(window.currentRow(), 0);
    EXPECT_EQ(window.form().text("Text1"), "Argila orgânica");
    EXPECT_EQ(toolbar(), kBrowsing);

    // Deleting the last soil leaves only "Inserir".
    window.Excluir();
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(toolbar(), kOnlyInsert);
    EXPECT_EQ(fields(), std::vector<std::string>(8));

    // Cancelling an insertion into the empty catalogue leaves nothing typed behind and
    // nothing to edit.
    window.Inserir();
    // Only the first two fields are typed; `Cancelar` must clear them too.
    type({ "Rascunho", "1,7" });
    window.Cancelar();
    EXPECT_EQ(fields(), std::vector<std::string>(8));
    EXPECT_EQ(toolbar(), kOnlyInsert);
    EXPECT_TRUE(stored().empty());

    // A disabled button does nothing.
    window.Editar();
    window.Excluir();
    EXPECT_TRUE(window.browsing());
}

TEST_F(FormSolosTest, SaveChecksTheFieldsInOrder)
{
    fill({ soil("Areia", "1.8", "30") });
    const std::string name = "Nome do Solo.\nCampo Obrigatório!";
    const std::string weightNull = "Peso Específico do Solo.\nCampo Obrigatório e não nulo!";
    const std::string weightNumber =
            "Peso Específico do Solo.\nDigite um número maior que zero, em tf/m³ (por exemplo "
            "1,8).";
    const std::string saturated = "Peso Específico do Solo Saturado.\nDigite um número maior "
                                  "ou igual a zero, em tf/m³, ou deixe o campo vazio.";
    // The angle has the buried-tank window's limits, and an angle out of them is named so.
    const std::string angleLimits = "\nLimites Válidos: [10º,50º]";
    // The angle limits are appended to every angle message, so the user sees the range with each
    // refusal.
    const std::string angle = "Ângulo de Talude Natural.\nCampo Obrigatório!" + angleLimits;
    const std::string angleNumber =
            "Ângulo de Talude Natural.\nDigite um número, em graus." + angleLimits;
    const std::string angleLow =
            "Ângulo de Talude Natural.\nValor abaixo do limite permitido." + angleLimits;
    const std::string angleHigh =
            "Ângulo de Talude Natural.\nValor acima do limite permitido." + angleLimits;
    const std::string stress = "Tensão Máxima Admissível no Solo.\nDigite um número maior ou "
                               "igual a zero, em tf/m², ou deixe o campo vazio.";
    const std::string spt =
            "Valor do SPT.\nDigite um número maior ou igual a zero, ou deixe o campo vazio.";
    // The allowable pressure has the buried-tank window's limits.
    const std::string pressureLimits = "\nLimites Válidos: [0,1 kgf/cm²; 99 kgf/cm²]";
    const std::string pressureNumber = "Tensão Admissível do Solo.\nDigite um número, em "
                                       "kgf/cm², ou deixe o campo vazio para 1,5."
            + pressureLimits;
    const std::string pressureLow =
            "Tensão Admissível do Solo.\nValor abaixo do limite permitido." + pressureLimits;
    const std::string pressureHigh =
            "Tensão Admissível do Solo.\nValor acima do limite permitido." + pressureLimits;

    struct Case
    {
        // Fewer than eight texts are padded with empty ones before typing.
        std::vector<std::string> typed; // NOME, PESP, PESPSAT, ANG, TADM, TMAX, SPT, OBS
        std::string message; // empty: accepted
        std::string focus;
        const char *why;
    };
    // A case passes only when every earlier field is valid. For example, "", "", "", "" reports
    // the name, not the weight. The allowable pressure (NumberBox6) is checked before the stress
    // (NumberBox4) and the SPT (NumberBox5).
    const Case cases[] = {
        { { "", "1,8", "", "30" }, name, "Text1", "the first check" },
        { { "   ", "1,8", "", "30" }, name, "Text1", "blanks are no name" },
        { { "", "", "", "" }, name, "Text1", "the name is checked first" },
        { { "S", "", "", "30" }, weightNull, "NumberBox1", "weight empty" },
        { { "S", "0", "", "30" }, weightNull, "NumberBox1", "weight exactly 0" },
        { { "S", "0.0", "", "30" }, weightNull, "NumberBox1", "0.0 is as null as 0" },
        { { "S", "leve", "", "30" }, weightNumber, "NumberBox1", "not a number" },
        { { "S", "-1,8", "", "30" }, weightNumber, "NumberBox1", "a negative weight" },
        { { "S", "1,8", "x", "30" }, saturated, "NumberBox2", "saturated not a number" },
        { { "S", "1,8", "", "" }, angle, "NumberBox3", "angle empty" },
        { { "S", "1,8", "", "   " }, angle, "NumberBox3", "blanks are no angle" },
        { { "S", "1,8", "", "9,9" }, angleLow, "NumberBox3", "below 10" },
        { { "S", "1,8", "", "4" }, angleLow, "NumberBox3", "the old lower limit" },
        { { "S", "1,8", "", "51" }, angleHigh, "NumberBox3", "above 50" },
        { { "S", "1,8", "", "50,5" }, angleHigh, "NumberBox3", "50.5 is above 50 in any setting" },
        { { "S", "1,8", "", "30abc" }, angleNumber, "NumberBox3", "not a number" },
        { { "S", "1,8", "", "30", "forte" }, pressureNumber, "NumberBox6", "not a number" },
        { { "S", "1,8", "", "30", "0,09" }, pressureLow, "NumberBox6", "below 0.1" },
        { { "S", "1,8", "", "30", "0" }, pressureLow, "NumberBox6", "0 is no pressure" },
        { { "S", "1,8", "", "30", "99.5" }, pressureHigh, "NumberBox6", "above 99" },
        { { "S", "1,8", "", "30", "", "muito" }, stress, "NumberBox4", "stress not a number" },
        { { "S", "1,8", "", "30", "", "", "-2" }, spt, "NumberBox5", "a negative SPT" },
        { { "S", "1,8", "", "30", "0.1" }, "", "", "0.1 is inside the limits" },
        { { "S", "1,8", "", "30", "99" }, "", "", "99 is inside the limits" },
        { { "S", "1,8", "", "50" }, "", "", "50 is inside the limits" },
        { { "S", "1,8", "", "10" }, "", "", "10 is inside the limits" },
        { { "S", "1,8", "", "46" }, "", "", "the old upper limit is inside" },
        { { "S", "0,5", "1.9", "45.0", "2,5", "20", "12", "ok" }, "", "", "every field given" },
    };
    for (const Case &c : cases) {
        ui.messages.clear();
        // Each case starts a fresh insertion; refused cases are cancelled at the end, and accepted
        // ones leave the window browsing.
        window.Inserir();
        std::vector<std::string> typed = c.typed;
        typed.resize(8);
        type(typed);
        const std::size_t before = stored().size();

        // `Salvar` returns true only when the soil was stored.
        const bool saved = window.Salvar();
        EXPECT_EQ(saved, c.message.empty()) << c.why;
        if (c.message.empty()) {
            EXPECT_TRUE(ui.messages.empty()) << c.why;
            EXPECT_EQ(stored().size(), before + 1) << c.why;
            // The angle and pressure are stored exactly as typed, e.g. "45.0" stays "45.0"; an
            // empty pressure becomes "1,5".
            EXPECT_EQ(stored().back().ANG, typed[3]) << c.why;
            EXPECT_EQ(stored().back().TADM, typed[4].empty() ? "1,5" : typed[4]) << c.why;
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u) << c.why;
        EXPECT_EQ(ui.messages[0].text, c.message) << c.why;
        EXPECT_EQ(ui.messages[0].icon, UiHost::Icon::Exclamation) << c.why;
        EXPECT_EQ(ui.messages[0].title, "ATENÇÃO!") << c.why;
        // Focus goes to the field that failed, and the window stays in editing with nothing
        // stored.
        EXPECT_EQ(window.focus(), c.focus) << c.why;
        EXPECT_FALSE(window.browsing()) << c.why;
        EXPECT_EQ(toolbar(), kEditing) << c.why;
        EXPECT_EQ(stored().size(), before) << c.why;
        window.Cancelar();
    }
}

TEST_F(FormSolosTest, ASoilDeletedMeanwhileIsReportedAndTheTypingKept)
{
    fill({ soil("Areia", "1.8", "30"), soil("Argila", "1.7", "24") });
    window.SelectRow(1);
    window.Editar();
    window.form().setText("Text1", "Argila rija");
    // The row under edit is deleted from outside the window, so `Salvar` has nothing to update.
    ASSERT_EQ(SoilCatalogue::DeleteSoil(ctx, window.rows()[1].COD_SOLO), ErrorPair());

    EXPECT_FALSE(window.Salvar());
    ASSERT_EQ(ui.messages.size(), 1u);
    // The save fails with error 3167. The window stays in editing with the typed name, and only
    // the other soil remains.
    EXPECT_EQ(ui.messages[0].title, "Erro 3167");
    EXPECT_FALSE(window.browsing());
    EXPECT_EQ(window.form().text("Text1"), "Argila rija");
    EXPECT_EQ(stored().size(), 1u);
}

/*
 * Builds the results window: six tabs of read-only fields and pictures, then fills them from the
 * calculation state held in m_ctx. Each field is stored in m_Text_a or m_Text_hn under its result
 * index, and each picture is a SceneView that picture() later finds by object name. Form_Activate
 * shows the moments frame of the chosen layout and then calls ShowResults. FillBarGrid fills the
 * positions grid and connects its selection model, so gridSelection returns the default {1, 1, 1,
 * 3} until that has run. Keys, mouse presses and popup items on the grid go to ModulersvARM
 * functions, and each GridUpdate they return is applied through applyUpdate, which also refreshes
 * the checks.
 */
#include "results/ui/FormResultados.h"

#include "checks/ChecksTable.h"
#include "checks/Verifications.h"
#include "checks/ui/ChecksTab.h"

#include "core/AppContext.h"
#include "core/ModuleRSVErr.h"
#include "core/Numbers.h"
#include "core/UiHost.h"
#include "core/ui/ImageButton.h"
#include "core/ui/SceneView.h"
#include "core/ui/WindowHost.h"
#include "design/PositionKeys.h"
#include "design/ui/BarGridView.h"
#include "design/ui/Formasgrd.h"
#include "input/CalculationLaunch.h"
#include "input/InputChain.h"
#include "input/InputFlows.h"
#include "results/LoadDiagrams.h"
#include "results/ModuleCalcConsumo.h"
#include "results/MomentDiagrams.h"
#include "results/TankSections.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Unit captions placed beside the fields; fieldFrame writes the moment unit next to every field of
// the moments tab.
const char *const kUnitMoment = "kgfm";
// Used for A to D and for G; E and F use kUnitThrust.
const char *const kUnitLoad = "kgf/m²";
/// E and F are resultant thrusts per metre of wall, not pressures.
const char *const kUnitThrust = "kgf/m";

/// A picture with its caption above it.
SceneView *addPicture(QGridLayout *grid, int row, int col, const QString &name,
                      const QString &caption, QWidget *parent)
{
    // The caption label and the view share one box, so the grid places them together and the
    // caption stays directly above its picture.
    auto *box = new QWidget(parent);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, box);
        label->setAlignment(Qt::AlignCenter);
        v->addWidget(label);
    }
    // picture() and ShowResults find the view later by this object name, so the names given to
    // addPicture are what the drawing code looks up.
    auto *view = new SceneView(box);
    view->setObjectName(name);
    view->setAccessibleName(caption.isEmpty() ? name : caption);
    view->setMinimumSize(120, 90);
    // Stretch 1 gives the view all of the box's spare height; the label keeps its natural height.
    v->addWidget(view, 1);
    grid->addWidget(box, row, col);
    return view;
}

/// A tab's page in a scroll area of its own, the page as large as the area when it fits.
QScrollArea *scrolled(QWidget *page)
{
    auto *area = new QScrollArea;
    // An unnamed page gives an unnamed area rather than one called just "_scroll".
    area->setObjectName(page->objectName().isEmpty() ? QString() : page->objectName() + "_scroll");
    area->setWidget(page);
    // A resizable widget is stretched to fill the area while the area is large enough for it; once
    // the page's minimum size is larger than the area, the area scrolls instead.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

/// The key code and shift state the grid's key table is written in, from a released key.
std::pair<int, int> keyCodeOf(const QKeyEvent &e)
{
    // Keypad state only matters for Plus and Minus. Shift is passed through as 1 or 0 except where
    // a case fixes it, so Shift+Insert gives {45, 1}.
    const bool keypad = e.modifiers().testFlag(Qt::KeypadModifier);
    const int shift = e.modifiers().testFlag(Qt::ShiftModifier) ? 1 : 0;
    switch (e.key()) {
    case Qt::Key_Insert:
        return { 45, shift };
    case Qt::Key_Delete:
        return { 46, shift };
    case Qt::Key_End:
        return { 35, shift };
    case Qt::Key_Home:
        return { 36, shift };
    case Qt::Key_Plus:
        // Keypad "+" gives {107, shift}. Off the keypad, Shift gives {187, 1} and a plain "+"
        // gives {43, 0}.
        if (keypad)
            return { 107, shift };
        // Shift with the "=" key, or a "+" key of its own.
        return shift ? std::pair{ 187, 1 } : std::pair{ 43, 0 };
    case Qt::Key_Minus:
        // The main keyboard's "-" steps the gauge down as the keypad's does.
        return keypad || !shift ? std::pair{ 109, shift } : std::pair{ 189, shift };
    case Qt::Key_Underscore:
        return { 189, 1 }; // the "-" key with shift
    // Any other key gives code 0, and eventFilter drops it without calling grdascal_KeyUp.
    default:
        return { 0, shift };
    }
}

} // namespace

// Builds every tab, the four buttons under them and the window size. ShowResults and Form_Activate
// fill the contents later.
FormResultados::FormResultados(AppContext &ctx, WindowHost *mdi, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_mdi(mdi)
{
    setObjectName("FormResultados");
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    // The order of the addTab calls fixes the tab indices that SSTab1_Click and the double-click
    // handler test: 3 is Armaduras and 4 is Consumo.
    m_tabs->setObjectName("SSTab1");
    // Each tab's page scrolls when the window is smaller than the page needs (a small screen,
    // a large font); the buttons under the tabs stay in view.
    m_tabs->addTab(scrolled(buildGeometryTab()), QStringLiteral("Geometria"));
    m_tabs->addTab(scrolled(buildLoadsTab()), QStringLiteral("Cargas"));
    m_tabs->addTab(scrolled(buildMomentsTab()), QStringLiteral("Momentos"));
    m_tabs->addTab(scrolled(buildReinforcementTab()), QStringLiteral("Armaduras"));
    m_tabs->addTab(scrolled(buildQuantitiesTab()), QStringLiteral("Consumo"));
    // Created without a parent; setWidget in scrolled reparents it into its scroll area.
    m_checks = new ChecksTab;
    m_tabs->addTab(scrolled(m_checks), QStringLiteral("Verificações"));
    layout->addWidget(m_tabs, 1);
    // The tab bar reports a click even on the tab already shown, so clicking Consumo again
    // recomputes the quantities.
    connect(m_tabs->tabBar(), &QTabBar::tabBarClicked, this, &FormResultados::SSTab1_Click);
    // A double click on Consumo (index 4) runs the quantities calculation and redraw again; double
    // clicks on other tabs do nothing.
    connect(m_tabs->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int tab) {
        if (tab == 4)
            SSTab1_Click(tab);
    });

    auto *buttons = new QHBoxLayout;
    // Each entry gives the button's name, its picture index and its description. The object name
    // joins the name and index, for example "butarw_3".
    const struct
    {
        const char *name;
        int index;
        const char *description;
    } defs[] = {
        { "butarw", 3, "Voltar" },
        { "butscr", 2, "Imprimir a imagem da janela" },
        { "butrpt", 2, "Relatório do projeto" },
        { "butdet", 2, "Detalhamento no CAD" },
    };
    for (std::size_t i = 0; i < 4; ++i) {
        auto *b = new ImageButton(defs[i].name, defs[i].index,
                                  QString::fromUtf8(defs[i].description), this);
        b->setObjectName(QString::fromLatin1(defs[i].name) + "_" + QString::number(defs[i].index));
        m_buttons[i] = b;
        // resetButtons first returns all four buttons to picture 1, then the hovered one gets
        // picture 2. Both use the current input error, so the pictures follow the input state.
        connect(b, &ImageButton::hovered, this, [this, b] {
            resetButtons();
            b->SetButtonPicture(2, ModuleRSVErr::GetInputError(m_ctx), false);
        });
        buttons->addWidget(b);
        // The stretch after the first button keeps Voltar at the left and pushes the other three
        // to the right.
        if (i == 0)
            buttons->addStretch(1);
    }
    connect(m_buttons[0], &QAbstractButton::clicked, this, &FormResultados::butarw_Click);
    connect(m_buttons[1], &QAbstractButton::clicked, this, &FormResultados::butscr_Click);
    connect(m_buttons[2], &QAbstractButton::clicked, this, &FormResultados::butrpt_Click);
    connect(m_buttons[3], &QAbstractButton::clicked, this, &FormResultados::butdet_Click);
    layout->addLayout(buttons);

    // The window's design size, never smaller than its contents need.
    const double dpi = screen() ? screen()->logicalDotsPerInchX() : 96.0;
    const double twipsPerPixel = 1440.0 / (dpi > 0 ? dpi : 96.0);
    QSize size(static_cast<int>(m_ctx.state.largeFormWidth / twipsPerPixel),
               static_cast<int>(m_ctx.state.largeFormHeight / twipsPerPixel));
    // The window opens at the largest of three sizes: the stored design size, the layout's minimum
    // size hint, and 820 × 600.
    resize(size.expandedTo(minimumSizeHint()).expandedTo({ 820, 600 }));
    // The tab pages scroll: the window itself needs only its buttons and a little of a page.
    setMinimumSize(480, 320);
    // This runs after every tab is built, so each picture is connected and moving the pointer over
    // any of them resets the buttons. A SceneView created after the constructor would not be
    // connected.
    for (SceneView *view : findChildren<SceneView *>())
        connect(view, &SceneView::pointerMoved, this, &FormResultados::resetButtons);
}

// Creates a read-only field and records it in m_Text_a at index, which is also the number in its
// object name ("Text_a_7"). ShowResults fills slot i from r.Text_a[i]. Slots never given a field
// stay null and are skipped. The index is not range-checked here.
QLineEdit *FormResultados::addField(int index, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Text_a_%1").arg(index));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    // The field is kept between 64 and 100 pixels wide.
    edit->setMinimumWidth(64);
    edit->setMaximumWidth(100);
    m_Text_a[static_cast<std::size_t>(index)] = edit;
    return edit;
}

namespace {

/// A row of a field table: caption, symbol, field, unit.
struct FieldRow
{
    const char *caption;
    const char *symbol;
    int index;
    const char *unit;
};

} // namespace

// The on-screen order of the rows differs from their result indices. The volumes (7, 8) come
// before the thicknesses (4 to 6), so a grid row is not the field index.
QWidget *FormResultados::buildGeometryTab()
{
    auto *tab = new QWidget;
    auto *h = new QHBoxLayout(tab);
    auto *left = new QGridLayout;
    const FieldRow rows[] = {
        { "Largura do Reservatório", "a", 0, "m" },
        { "Comprimento da base", "b", 1, "m" },
        { "Altura da base", "h", 2, "m" },
        { "Altura do nível d'água interno", "hn", 3, "m" },
        { "Volume total", "Vt", 7, "m³" },
        { "Volume útil", "Vu", 8, "m³" },
        { "Espessura da tampa", "e(t)", 4, "m" },
        { "Espessura das paredes", "e(p)", 5, "m" },
        { "Espessura do fundo", "e(f)", 6, "m" },
    };
    int r = 0;
    for (const FieldRow &f : rows) {
        left->addWidget(new QLabel(QString::fromUtf8(f.caption), tab), r, 0);
        left->addWidget(new QLabel(QString::fromUtf8(f.symbol), tab), r, 1);
        left->addWidget(addField(f.index, tab), r, 2);
        left->addWidget(new QLabel(QString::fromUtf8(f.unit), tab), r, 3);
        ++r;
    }
    // The three review buttons go in rows 6 to 8, beside e(t), e(p) and e(f), which are the 7th to
    // 9th rows. Each passes its i (0 = lid, 1 = walls, 2 = bottom) to Command5_Click.
    const char *review[] = { "Alterar e( t )", "Alterar e( p )", "Alterar e( f )" };
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(review[i]), tab);
        b->setObjectName(QStringLiteral("Command5_%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
        left->addWidget(b, 6 + i, 4);
    }
    // The buried-tank group. ShowResults shows or hides it from r.frame1Visible.
    m_frame1_0 = new QGroupBox(tab);
    m_frame1_0->setObjectName("Frame1_0");
    auto *fg = new QGridLayout(m_frame1_0);
    const FieldRow buried[] = {
        { "Altura do terreno exterior", "ht", 0, "m" },
        { "Altura do nível d'água do lençol", "hna", 1, "m" },
    };
    // f.index is both the grid row and the m_Text_hn slot, 0 for ht and 1 for hna. Text_hn and
    // ShowResults rely on both slots being filled here.
    for (const FieldRow &f : buried) {
        auto *edit = new QLineEdit(m_frame1_0);
        edit->setObjectName(QStringLiteral("Text_hn_%1").arg(f.index));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setMaximumWidth(110);
        m_Text_hn[static_cast<std::size_t>(f.index)] = edit;
        fg->addWidget(new QLabel(QString::fromUtf8(f.caption), m_frame1_0), f.index, 0);
        fg->addWidget(new QLabel(QString::fromUtf8(f.symbol), m_frame1_0), f.index, 1);
        fg->addWidget(edit, f.index, 2);
        fg->addWidget(new QLabel("m", m_frame1_0), f.index, 3);
    }
    // The group sits in row 9, below the nine field rows, and spans all five columns. The stretch
    // on the row after it takes any spare height, so the rows stay at the top.
    left->addWidget(m_frame1_0, r, 0, 1, 5);
    left->setRowStretch(r + 1, 1);
    h->addLayout(left);
    // ShowResults draws into these two views by name: Image1_0 gets the horizontal section and
    // Image1_1 the vertical one.
    auto *pictures = new QGridLayout;
    addPicture(pictures, 0, 0, "Image1_0", QStringLiteral("Corte Horizontal"), tab);
    addPicture(pictures, 1, 0, "Image1_1", QStringLiteral("Corte Vertical"), tab);
    h->addLayout(pictures, 1);
    return tab;
}

// Internal loads A to C (fields 9 to 11) sit at the top. The outside loads D to G (fields 12 to
// 15) sit in their own group. The load diagrams are on the right.
QWidget *FormResultados::buildLoadsTab()
{
    auto *tab = new QWidget;
    auto *h = new QHBoxLayout(tab);
    auto *left = new QVBoxLayout;
    auto *internal = new QGridLayout;
    const FieldRow rows[] = {
        { "Sobrecarga na tampa", "A", 9, kUnitLoad },
        { "Carregamento ( Interno ) nas paredes", "B", 10, kUnitLoad },
        { "Carregamento ( Interno ) no fundo", "C", 11, kUnitLoad },
    };
    int r = 0;
    for (const FieldRow &f : rows) {
        internal->addWidget(new QLabel(QString::fromUtf8(f.caption), tab), r, 0);
        internal->addWidget(new QLabel(QString::fromUtf8(f.symbol), tab), r, 1);
        internal->addWidget(addField(f.index, tab), r, 2);
        internal->addWidget(new QLabel(QString::fromUtf8(f.unit), tab), r, 3);
        ++r;
    }
    left->addLayout(internal);
    auto *frame = new QGroupBox(tab);
    frame->setObjectName("Frame1_1");
    auto *fg = new QGridLayout(frame);
    const FieldRow outside[] = {
        { "Reação no fundo", "D", 12, kUnitLoad },
        { "Empuxo devido ao solo", "E", 13, kUnitThrust },
        { "Empuxo devido a água", "F", 14, kUnitThrust },
        { "Subpressão no fundo do Reservatório", "G", 15, kUnitLoad },
    };
    r = 0;
    for (const FieldRow &f : outside) {
        fg->addWidget(new QLabel(QString::fromUtf8(f.caption), frame), r, 0);
        fg->addWidget(new QLabel(QString::fromUtf8(f.symbol), frame), r, 1);
        fg->addWidget(addField(f.index, frame), r, 2);
        fg->addWidget(new QLabel(QString::fromUtf8(f.unit), frame), r, 3);
        ++r;
    }
    left->addWidget(frame);
    left->addStretch(1);
    h->addLayout(left);
    auto *pictures = new QGridLayout;
    // The pictures are placed column by column, two rows high: i % 2 is the row and i / 2 the
    // column, so the fourth picture (i = 3) goes to row 1, column 1. ShowResults looks up the same
    // PictureName values.
    int i = 0;
    for (LoadDiagrams::Picture p : LoadDiagrams::kPictures) {
        addPicture(pictures, i % 2, i / 2, QString::fromStdString(LoadDiagrams::PictureName(p)),
                   QString::fromStdString(LoadDiagrams::Caption(p)), tab);
        ++i;
    }
    h->addLayout(pictures, 1);
    return tab;
}

// Builds one group for each reinforcement layout: horizontal, vertical and two-way. All start
// hidden, and Form_Activate shows only the group of the layout chosen.
QWidget *FormResultados::buildMomentsTab()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    struct Moment
    {
        const char *caption;
        int index;
    };
    // Each moment takes three grid columns: caption, field and unit. With columns = 2, the fourth
    // moment (i = 3) goes to row 1, columns 3 to 5. The numbers in the lists are result indices,
    // not display order.
    auto fieldFrame = [this](QWidget *parent, const char *name, const char *title,
                             std::initializer_list<Moment> moments, int columns) {
        auto *box = new QGroupBox(QString::fromUtf8(title), parent);
        box->setObjectName(name);
        auto *g = new QGridLayout(box);
        int i = 0;
        for (const Moment &m : moments) {
            const int row = i / columns, col = (i % columns) * 3;
            g->addWidget(new QLabel(QString::fromUtf8(m.caption), box), row, col);
            g->addWidget(addField(m.index, box), row, col + 1);
            g->addWidget(new QLabel(kUnitMoment, box), row, col + 2);
            ++i;
        }
        return box;
    };

    // Horizontal layout: the ring of walls.
    auto *mom1 = new QGroupBox(QStringLiteral("Reservatório Armado Horizontalmente "), tab);
    mom1->setObjectName("FrameMom_1");
    {
        auto *g = new QGridLayout(mom1);
        g->addWidget(fieldFrame(mom1, "Frame1_9", "Cheio",
                                { { "Mx+", 16 }, { "Xx-", 17 }, { "My+", 18 }, { "Xy-", 19 } }, 1),
                     0, 0);
        g->addWidget(fieldFrame(mom1, "Frame1_2", "Vazio",
                                { { "Mx-", 20 }, { "Xx+", 21 }, { "My-", 22 }, { "Xy+", 23 } }, 1),
                     1, 0);
        auto *pictures = new QGridLayout;
        addPicture(pictures, 0, 0, "imgashche", QStringLiteral("Cheio"), mom1);
        addPicture(pictures, 0, 1, "imgashvaz", QStringLiteral("Vazio"), mom1);
        g->addLayout(pictures, 0, 1, 2, 1);
        g->setColumnStretch(1, 1);
    }
    // Vertical layout: the closed frame.
    auto *mom2 = new QGroupBox(QStringLiteral("Reservatório Armado Verticalmente"), tab);
    mom2->setObjectName("FrameMom_2");
    {
        auto *g = new QGridLayout(mom2);
        g->addWidget(fieldFrame(mom2, "Frame1_3", " Cheio ",
                                { { "Mt1-", 27 },
                                  { "Mf1-", 26 },
                                  { "My1+", 24 },
                                  { "Xy1+", 29 },
                                  { "Xy2+", 30 } },
                                1),
                     0, 0);
        g->addWidget(fieldFrame(mom2, "Frame1_4", " Vazio ",
                                { { "Mt2-", 37 },
                                  { "Mf2-", 35 },
                                  { "My2+", 33 },
                                  { "Xy3+", 32 },
                                  { "Xy4+", 31 } },
                                1),
                     0, 1);
        g->addWidget(fieldFrame(mom2, "Frame1_5", " Combinação dos Carregamentos ",
                                { { "Mt-", 44 },
                                  { "Mf-", 42 },
                                  { "My+", 40 },
                                  { "Xya+", 39 },
                                  { "Xyb+", 38 } },
                                1),
                     0, 2);
        // An inner tab widget holds three captionless pictures; each tab's label serves as the
        // caption.
        auto *tabs = new QTabWidget(mom2);
        tabs->setObjectName("SSTab2");
        const char *names[] = { "imgasvche", "imgasvvaz", "imgasvchevaz" };
        const char *captions[] = { "Cheio", "Vazio", "Superposição dos Diagramas" };
        for (int i = 0; i < 3; ++i) {
            auto *box = new QWidget(tabs);
            box->setObjectName(QStringLiteral("picmom_%1").arg(i));
            auto *bg = new QGridLayout(box);
            bg->setContentsMargins(2, 2, 2, 2);
            addPicture(bg, 0, 0, names[i], QString(), box);
            tabs->addTab(box, QString::fromUtf8(captions[i]));
        }
        g->addWidget(tabs, 1, 0, 1, 3);
        g->setRowStretch(1, 1);
    }
    // Two-way layout: the plates.
    auto *mom3 = new QGroupBox(QStringLiteral("Reservatório Armado em Duas Direções "), tab);
    mom3->setObjectName("FrameMom_3");
    {
        auto *g = new QGridLayout(mom3);
        g->addWidget(fieldFrame(mom3, "Frame1_8", " Tampa ",
                                { { "Mxt", 65 }, { "Myt", 64 }, { "Xxt", 61 }, { "Xyt", 60 } }, 2),
                     0, 0);
        g->addWidget(fieldFrame(mom3, "Frame1_6", " Paredes ",
                                { { "Mxp1", 45 },
                                  { "Mxp2", 49 },
                                  { "Myp1", 46 },
                                  { "Myp2", 50 },
                                  { "Xxp1", 28 },
                                  { "Xxp2", 25 } },
                                2),
                     1, 0);
        g->addWidget(fieldFrame(mom3, "Frame1_7", " Fundo ",
                                { { "Mxf", 52 }, { "Myf", 53 }, { "Xxf", 56 }, { "Xyf", 57 } }, 2),
                     2, 0);
        auto *pictures = new QGridLayout;
        addPicture(pictures, 0, 0, "imgascruzche", QStringLiteral("Cheio"), mom3);
        addPicture(pictures, 0, 1, "imgascruzvaz", QStringLiteral("Vazio"), mom3);
        g->addLayout(pictures, 0, 1, 3, 1);
        g->setColumnStretch(1, 1);
    }
    // Slot 0 stays null so that slots 1 to 3 match the frame number Form_Activate picks;
    // Form_Activate skips the null slot when hiding.
    m_frameMom = { nullptr, mom1, mom2, mom3 };
    for (QGroupBox *f : { mom1, mom2, mom3 }) {
        v->addWidget(f, 1);
        f->hide();
    }
    return tab;
}

// Builds the positions grid with its key pictures and axes. The grid's model belongs to this
// window, and all grid interaction goes through the event filter and the slots below.
QWidget *FormResultados::buildReinforcementTab()
{
    auto *tab = new QWidget;
    auto *h = new QHBoxLayout(tab);
    m_grid = new QTableView(tab);
    m_grid->setObjectName("grdascal");
    m_gridModel = new QStandardItemModel(this);
    BarGridView::SetUp(*m_grid, *m_gridModel);
    // Key presses arrive at the view itself, but mouse presses arrive at its viewport, so both are
    // filtered.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    m_grid->setMinimumWidth(330);
    // Rows are numbered from 1 for ModulersvARM, hence the + 1.
    connect(m_grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { grdascal_DblClick(index.row() + 1); });
    // The header row sends the selection to the first position.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) {
        // After the selection is set, grdascal_SelChange is called directly so the key pictures
        // follow the first row.
        BarGridView::Select(*m_grid, { 1, 1, 1, 3 });
        grdascal_SelChange();
    });
    h->addWidget(m_grid, 3);

    auto *keys = new QGridLayout;
    addPicture(keys, 0, 0, "imgfix_1", QString(), tab);
    addPicture(keys, 0, 2, "imgfix_2", QString(), tab);
    addPicture(keys, 1, 0, "imgfix_3", QString(), tab);
    const struct
    {
        const char *name;
        int row, col;
    } axes[] = { { "rsvaxixy_0", 0, 1 }, { "imgaxifix", 0, 3 }, { "rsvaxixy_1", 1, 1 } };
    for (const auto &a : axes) {
        // imgaxifix gets the YZ axes and both rsvaxixy views get XY. ShowKeyPictures may later
        // redraw imgaxifix for the selected row.
        SceneView *v = addPicture(keys, a.row, a.col, a.name, QString(), tab);
        v->setMinimumSize(44, 44);
        v->setMaximumSize(64, 64);
        v->setScene(PositionKeys::AxesPicture(std::string(a.name) == "imgaxifix"
                                                      ? PositionKeys::Axes::YZ
                                                      : PositionKeys::Axes::XY));
    }
    // Only the key picture columns 0 and 2 stretch; the axes columns 1 and 3 stay at their small
    // fixed size.
    keys->setColumnStretch(0, 1);
    keys->setColumnStretch(2, 1);
    h->addLayout(keys, 4);
    return tab;
}

QWidget *FormResultados::buildQuantitiesTab()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    m_quantities = new QTableView(tab);
    m_quantities->setObjectName("MSFlexGrid2");
    // Six rows and five columns, matching the loops in ShowQuantities. There are no headers or
    // scroll bars because ShowQuantities sizes the table to its contents.
    m_quantitiesModel = new QStandardItemModel(6, 5, this);
    m_quantities->setModel(m_quantitiesModel);
    m_quantities->horizontalHeader()->hide();
    m_quantities->verticalHeader()->hide();
    m_quantities->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_quantities->setSelectionMode(QAbstractItemView::NoSelection);
    m_quantities->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_quantities->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->addWidget(m_quantities);
    v->addStretch(1);
    return tab;
}

QLineEdit *FormResultados::Text_a(int i) const
{
    // Indices outside 0 to 65 give null, and so does any index that addField never gave a field.
    return i >= 0 && i < 66 ? m_Text_a[static_cast<std::size_t>(i)] : nullptr;
}

QLineEdit *FormResultados::Text_hn(int i) const
{
    return i >= 0 && i < 2 ? m_Text_hn[static_cast<std::size_t>(i)] : nullptr;
}

SceneView *FormResultados::picture(const QString &name) const
{
    // Searches all descendants. A missing name gives null, and the callers in this file use the
    // result without checking it.
    return findChild<SceneView *>(name);
}

// Copies the result texts into the fields, then redraws the sections, the load diagrams and only
// the moment diagrams of the chosen layout.
void FormResultados::ShowResults()
{
    const ResultsFields &r = m_ctx.results;
    for (std::size_t i = 0; i < m_Text_a.size(); ++i) {
        // Null slots are indices with no field on any tab.
        if (m_Text_a[i])
            m_Text_a[i]->setText(QString::fromStdString(r.Text_a[i]));
    }
    // Both Text_hn fields are always built by buildGeometryTab, so they are not checked for null.
    for (std::size_t i = 0; i < m_Text_hn.size(); ++i)
        m_Text_hn[i]->setText(QString::fromStdString(r.Text_hn[i]));
    m_frame1_0->setVisible(r.frame1Visible);

    picture("Image1_0")->setScene(TankSections::Build(m_ctx, TankSections::View::Horizontal));
    picture("Image1_1")->setScene(TankSections::Build(m_ctx, TankSections::View::Vertical));
    // The tank case is worked out once and shared by every load diagram.
    const LoadDiagrams::TankCase tankCase = LoadDiagrams::TankCaseOf(m_ctx);
    for (LoadDiagrams::Picture p : LoadDiagrams::kPictures)
        picture(QString::fromStdString(LoadDiagrams::PictureName(p)))
                ->setScene(LoadDiagrams::Build(m_ctx, p, tankCase));
    const std::int16_t layout = InputChain::ChosenLayout(m_ctx.forms.FormPosicaoAs).code;
    for (MomentDiagrams::Picture p : MomentDiagrams::PicturesOf(layout))
        picture(QString::fromStdString(MomentDiagrams::PictureName(p)))
                ->setScene(MomentDiagrams::Build(m_ctx, p));
    // Before the grid is first filled, gridSelection gives row 1.
    ShowKeyPictures(gridSelection().row);
}

// m_filling keeps grdascal_SelChange from running while the model is refilled and the first row
// selected, in case an earlier fill already connected it.
void FormResultados::FillBarGrid()
{
    m_filling = true;
    BarGridView::Fill(*m_grid, *m_gridModel, ModulersvARM::PositionsGrid(m_ctx));
    BarGridView::Select(*m_grid, { 1, 1, 1, 3 });
    m_filling = false;
    // The selection model is made with the model's first filling.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &FormResultados::grdascal_SelChange, Qt::UniqueConnection);
    // Row 1, the row selected just above.
    ShowKeyPictures(1);
    refreshChecks();
}

// Runs every verification, shows the report on the Verificações tab, and writes each position's
// worst utilisation into a column of the grid.
void FormResultados::refreshChecks()
{
    const Verifications::Report report = Verifications::Verify(m_ctx);
    m_checks->showReport(m_ctx, report);
    // The positions grid shows each position's worst utilisation beside its bars.
    const int column = m_gridModel->columnCount() > 4 ? 4 : m_gridModel->columnCount();
    if (m_gridModel->columnCount() <= 4)
        m_gridModel->insertColumn(column);
    m_gridModel->setHeaderData(column, Qt::Horizontal, QStringLiteral("Utilização"));
    // Covers positions 1 to 20, but never beyond the model's last row.
    for (int n = 1; n <= 20 && n < m_gridModel->rowCount() + 1; ++n) {
        const double u = report.worstOfPosition(n);
        QString text;
        // A non-finite value shows "—", a positive one shows the formatted utilisation, and zero
        // or a negative value leaves the cell empty.
        if (!std::isfinite(u))
            text = QStringLiteral("—");
        else if (u > 0)
            text = QString::fromStdString(ChecksTable::Utilisation(m_ctx, u));
        auto *item = new QStandardItem(text);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Written as !(u <= 1.0) so NaN is also red: 1.05 is red, NaN shows "—" in red, and 0
        // stays empty and not red.
        if (!(u <= 1.0))
            item->setForeground(QColor(255, 0, 0));
        m_gridModel->setItem(n - 1, column, item);
    }
    m_grid->resizeColumnToContents(column);
    // The status bar is used only when the top-level window is a QMainWindow. The message is
    // cleared once no check fails.
    if (auto *main = qobject_cast<QMainWindow *>(window())) {
        if (report.failed() > 0)
            main->statusBar()->showMessage(
                    QStringLiteral("Verificações: %1 não atendida(s) — veja a aba Verificações dos "
                                   "resultados.")
                            .arg(report.failed()));
        else
            main->statusBar()->clearMessage();
    }
}

// Closes the progress display, hides all three moment groups and puts an MDI subwindow at the
// corner. It then shows the quantities and the moment group of the chosen layout before filling
// the results.
void FormResultados::Form_Activate()
{
    if (UiHost *ui = m_ctx.ui())
        ui->CloseProgress();
    for (QGroupBox *f : m_frameMom) {
        if (f)
            f->hide();
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->move(0, 0);
    ShowQuantities();
    const std::int16_t layout = InputChain::ChosenLayout(m_ctx.forms.FormPosicaoAs).code;
    // Horizontal gives frame 1, vertical gives 2, and any other layout code gives the two-way
    // frame 3.
    const int frame = layout == kHorizontalLayout ? 1 : layout == kVerticalLayout ? 2 : 3;
    m_frameMom[static_cast<std::size_t>(frame)]->show();
    ShowResults();
    resetButtons();
}

void FormResultados::ShowQuantities()
{
    const ModuleCalcConsumo::QuantitiesTable t = ModuleCalcConsumo::ShowQuantities(m_ctx);
    const QPalette &p = palette();
    // Rows 0 and 1 and column 0 are headings, styled in the palette's button colours.
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 5; ++c) {
            auto *item = new QStandardItem(QString::fromStdString(
                    t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
            const bool fixed = r < 2 || c == 0;
            if (fixed) {
                item->setBackground(p.color(QPalette::Button));
                item->setForeground(p.color(QPalette::ButtonText));
            }
            // Column 0 is left-aligned, the other heading cells are centred, and the figures are
            // right-aligned.
            item->setTextAlignment(
                    c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                           : (fixed ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter));
            m_quantitiesModel->setItem(r, c, item);
        }
    }
    m_quantities->resizeColumnsToContents();
    for (int c = 1; c < 5; ++c)
        m_quantities->setColumnWidth(c, std::max(m_quantities->columnWidth(c) + 16, 110));
    m_quantities->resizeRowsToContents();
    // As tall as its rows: the height of one row times the number of rows.
    m_quantities->setFixedHeight(m_quantities->rowHeight(1) * 6 + 2 * m_quantities->frameWidth());
    int w = 2 * m_quantities->frameWidth();
    for (int c = 0; c < 5; ++c)
        w += m_quantities->columnWidth(c);
    m_quantities->setFixedWidth(w);
}

// Returns the grid's current cell as 1-based row and column, with rowSel at the far end of the
// selected rows. It falls back to {1, 1, 1, 3} when there is no selection model or no current
// cell.
ModulersvARM::GridSelection FormResultados::gridSelection() const
{
    ModulersvARM::GridSelection s{ 1, 1, 1, 3 };
    if (!m_grid->selectionModel())
        return s;
    const QModelIndex current = m_grid->selectionModel()->currentIndex();
    if (!current.isValid())
        return s;
    s.row = current.row() + 1;
    // Column 0 is treated as column 1.
    s.col = std::max(current.column(), 1);
    s.rowSel = s.row;
    // The other end of a run of selected rows.
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    // The selected row farthest from the current one becomes rowSel. With current row 5 and rows 3
    // to 5 selected, rowSel is 3. The fourth field keeps its default of 3.
    for (const QModelIndex &i : rows) {
        const int r = i.row() + 1;
        if (std::abs(r - s.row) > std::abs(s.rowSel - s.row))
            s.rowSel = r;
    }
    return s;
}

// Armaduras redraws the key pictures for the current row. Consumo recomputes the quantities before
// showing them. Other tabs need nothing.
void FormResultados::SSTab1_Click(int tab)
{
    if (tab == 3) {
        ShowKeyPictures(gridSelection().row);
    } else if (tab == 4) {
        ModuleCalcConsumo::ComputeQuantities(m_ctx);
        ShowQuantities();
    }
}

void FormResultados::grdascal_SelChange()
{
    if (m_filling)
        return;
    ShowKeyPictures(gridSelection().row);
}

void FormResultados::ShowKeyPictures(int row)
{
    const PositionKeys::KeyPictures k = PositionKeys::KeyPicturesOf(row);
    picture("imgfix_1")->setScene(PositionKeys::Build(m_ctx, 1, k.k1));
    picture("imgfix_2")->setScene(PositionKeys::Build(m_ctx, 2, k.k2));
    picture("imgfix_3")->setScene(PositionKeys::Build(m_ctx, 3, k.k3));
    // The three key pictures are always redrawn. imgaxifix is redrawn only when the row has axes
    // of its own, and otherwise keeps its last picture.
    if (const auto axes = PositionKeys::AxesOf(row))
        picture("imgaxifix")->setScene(PositionKeys::AxesPicture(*axes));
}

// Rewrites each changed row from the current state and moves the selection if the update asks for
// it. Checks are rerun only when some row changed.
void FormResultados::applyUpdate(const ModulersvARM::GridUpdate &update)
{
    for (int row : update.rows)
        BarGridView::SetRow(*m_grid, *m_gridModel, row, ModulersvARM::PositionRow(m_ctx, row));
    if (update.selection)
        BarGridView::Select(*m_grid, *update.selection);
    if (!update.rows.empty())
        refreshChecks();
}

void FormResultados::showAlternatives(int row)
{
    if (!ModulersvARM::CanShowAlternatives(m_ctx, row))
        return;
    // Uses the window host's Formasgrd when there is one. Otherwise it reuses a direct child named
    // "Formasgrd" or creates a new one owned by this window.
    Formasgrd *window = nullptr;
    if (m_mdi)
        window = qobject_cast<Formasgrd *>(m_mdi->ensureForm("Formasgrd"));
    if (!window) {
        window = findChild<Formasgrd *>("Formasgrd", Qt::FindDirectChildrenOnly);
        if (!window)
            window = new Formasgrd(m_ctx, this);
    }
    window->setPosition(row);
    // Set on every call, so whichever window is used sends its applied changes back through
    // applyUpdate.
    window->setOnApplied([this](const ModulersvARM::GridUpdate &u) { applyUpdate(u); });
    // Its top left corner at the middle of the window it was opened from.
    window->move(mapToGlobal(QPoint(width() / 2, height() / 2)));
    // Under a host the window is shown by name. Without one it runs modally, and the focus returns
    // to the grid when it closes.
    if (m_mdi)
        m_mdi->ShowForm("Formasgrd");
    else
        window->exec();
    m_grid->setFocus();
}

void FormResultados::grdascal_DblClick(int row)
{
    showAlternatives(row);
}

void FormResultados::grdascal_KeyUp(int keyCode, int shift)
{
    // ModulersvARM decides what the key does with the current selection; the resulting update is
    // applied and the focus goes back to the grid.
    applyUpdate(ModulersvARM::BarGridKeyUp(m_ctx, keyCode, shift, gridSelection()));
    m_grid->setFocus();
}

void FormResultados::grdascal_MouseDown(int row, const QPoint &globalPos)
{
    // Only rows 1 to 20 have a popup menu.
    if (row < 1 || row > 20)
        return;
    // Selecting the row first means RunPopupItem's gridSelection sees the row the menu was opened
    // on.
    BarGridView::Select(*m_grid, { row, 1, row, 3 });
    const std::vector<ModulersvARM::PopupItem> items = ModulersvARM::BarGridPopupMenu(m_ctx, row);
    if (items.empty())
        return;
    QMenu menu(this);
    menu.setObjectName("pupas");
    for (const ModulersvARM::PopupItem &item : items) {
        // An item named "-" becomes a separator. The others carry their name as object name, which
        // RunPopupItem dispatches on.
        QAction *a = item.name == "-" ? menu.addSeparator()
                                      : menu.addAction(QString::fromStdString(item.caption));
        if (item.name != "-")
            a->setObjectName(QString::fromStdString(item.name));
        a->setVisible(item.visible);
        a->setEnabled(item.enabled);
    }
    // Blocks until the menu closes; dismissing it returns null and runs nothing.
    QAction *chosen = menu.exec(globalPos);
    if (chosen)
        RunPopupItem(chosen->objectName().toStdString());
}

void FormResultados::RunPopupItem(const std::string &name)
{
    // An unknown name runs nothing and only returns the focus to the grid.
    const ModulersvARM::GridSelection sel = gridSelection();
    if (name == "pupbitnbr")
        showAlternatives(sel.row);
    else if (name == "pupinmm")
        applyUpdate(ModulersvARM::SwitchGaugeUnit(m_ctx, sel));
    else if (name == "pupndwn")
        applyUpdate(ModulersvARM::RenumberDown(m_ctx));
    else if (name == "pupnup")
        applyUpdate(ModulersvARM::RenumberUp(m_ctx));
    else if (name == "pupasout")
        applyUpdate(ModulersvARM::ToggleExclusion(m_ctx, sel.row, sel.rowSel));
    m_grid->setFocus();
}

bool FormResultados::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeats are ignored, so a held key acts once, on its release.
        if (!key->isAutoRepeat()) {
            const auto [code, shift] = keyCodeOf(*key);
            if (code != 0)
                grdascal_KeyUp(code, shift);
        }
    } else if (watched == m_grid && event->type() == QEvent::KeyPress) {
        // Delete, Home, End and the rest belong to the key table, not to the view's own moves.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Swallowing the press keeps the view from moving its current cell. The release still
        // reaches the key table through the branch above.
        if (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)
            return true;
        // The popup menu from the keyboard: the Menu key, or Shift+F10.
        if (key->key() == Qt::Key_Menu
            || (key->key() == Qt::Key_F10 && key->modifiers().testFlag(Qt::ShiftModifier))) {
            const int row = gridSelection().row;
            // The menu opens at the centre of column 1 of the current row, as a right click on
            // that cell would place it.
            const QRect cell = m_grid->visualRect(m_grid->model()->index(row - 1, 1));
            grdascal_MouseDown(row, m_grid->viewport()->mapToGlobal(cell.center()));
            return true;
        }
    } else if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
            if (index.isValid())
                grdascal_MouseDown(index.row() + 1, mouse->globalPosition().toPoint());
            // A right press is always consumed, so clicking outside any cell does not change the
            // selection either.
            return true;
        }
    } else if (event->type() == QEvent::MouseMove) {
        // Pointer movement over the grid or its viewport returns the buttons to their resting
        // pictures.
        resetButtons();
    }
    return QWidget::eventFilter(watched, event);
}

void FormResultados::resetButtons()
{
    // Every button gets picture 1 with the current input-error status.
    const InputError status = ModuleRSVErr::GetInputError(m_ctx);
    for (ImageButton *b : m_buttons)
        b->SetButtonPicture(1, status, false);
}

void FormResultados::butarw_Click()
{
    InputFlows::Back(m_ctx, InputChain::InputWindow::FormResultados);
}

void FormResultados::butscr_Click()
{
    // The whole top-level window is grabbed before the question appears, so the dialog is not in
    // the image.
    const QPixmap image = window()->grab();
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Reservium"),
                    QStringLiteral("Imprimir a imagem da janela de resultados ou salvá-la como "
                                   "figura PNG?"),
                    QMessageBox::Cancel, this);
    QPushButton *print = ask.addButton(QStringLiteral("Imprimir..."), QMessageBox::AcceptRole);
    QPushButton *save = ask.addButton(QStringLiteral("Salvar PNG..."), QMessageBox::AcceptRole);
    ask.exec();
    if (ask.clickedButton() == print) {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        QPainter painter(&printer);
        const QRect page = painter.viewport();
        // The image is scaled to fit the page without distortion and drawn from the page's
        // top-left corner.
        const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(page.topLeft(), fitted), image);
    } else if (ask.clickedButton() == save) {
        const QString start =
                QDir(m_ctx.paths().programFolder()).filePath(QStringLiteral("resultados.png"));
        const QString file = QFileDialog::getSaveFileName(this, QString(), start,
                                                          QStringLiteral("Figura PNG (*.png)"));
        if (file.isEmpty())
            return;
        // A failed save is reported only when a UI host is present.
        if (!image.save(file, "PNG") && m_ctx.ui())
            m_ctx.ui()->MessageBox("Não foi possível gravar a figura em " + file.toStdString()
                                           + ". Escolha outra pasta ou outro nome.",
                                   UiHost::Buttons::Ok, UiHost::Icon::Critical, "Reservium");
    }
}

void FormResultados::notAvailable(const char *what)
{
    if (UiHost *ui = m_ctx.ui())
        ui->MessageBox(what, UiHost::Buttons::Ok, UiHost::Icon::Information, "Reservium");
}

void FormResultados::butrpt_Click()
{
    // Shows the notice when there is no host or the host does not run the command.
    if (!m_mdi || !m_mdi->runCommand("PRINTPRJ"))
        notAvailable("O relatório do projeto ainda não está disponível nesta versão do "
                     "Reservium.");
}

void FormResultados::butdet_Click()
{
    // While the input has an error, the button does nothing.
    if (ModuleRSVErr::GetInputError(m_ctx).code != 0)
        return;
    if (!m_mdi || !m_mdi->runCommand("DETAIL"))
        notAvailable("O detalhamento no CAD ainda não está disponível nesta versão do "
                     "Reservium.");
}

// Schedules the thickness review of the lid, walls or bottom (index 0, 1 or 2) with the thickness
// calculated for it; any other index does nothing.
void FormResultados::Command5_Click(int index)
{
    static const char *const label1[] = { "Espessura calculada da tampa:",
                                          "Espessura calculada das paredes:",
                                          "Espessura calculada do fundo:" };
    static const char *const label4[] = { "e(t):", "e(p):", "e(f):" };
    if (index < 0 || index > 2)
        return;
    const DesignState &s = m_ctx.state;
    // The thickness is read now and captured by value, so the review gets the value the window was
    // showing.
    const float thickness = index == 0 ? s.thicknessEt : index == 1 ? s.thicknessEp : s.thicknessEf;
    // The review may recalculate, which closes this window and builds a new one: it runs once
    // this click is over, so that nothing of the old window is still on the stack.
    AppContext &ctx = m_ctx;
    QTimer::singleShot(0, qApp, [&ctx, index, thickness] {
        CalculationLaunch::Inicia_Altera_e(ctx, label1[index], thickness, label4[index],
                                           "Altera Espessura");
    });
}

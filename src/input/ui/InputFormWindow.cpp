/*
 * Base of the input chain's sub-windows. It keeps the host, the context, which window it is and
 * its FormModel, and creates the FormBinding. Subclasses build their controls with numericField,
 * picture, layoutFields, addButtons and arrowKeysChoose, and they supply firstControl and
 * windowShown. The forward and back buttons, Enter and Escape all go through butarw_Click to
 * InputFlows::Forward or Back. The button pictures come from model states: hovering sets a
 * button's state to its own index (2 forward, 3 back), and mouse movement elsewhere sets it back
 * to 1. On every show the window is placed, refreshed, told it is shown and given focus on its
 * first control.
 */
#include "input/ui/InputFormWindow.h"

#include <QLabel>

#include "core/AppContext.h"
#include "core/ModuleNumberBox.h"
#include "core/ui/ImageButton.h"
#include "core/ui/NumericLineEdit.h"
#include "core/ui/SceneView.h"
#include "core/ui/WindowHost.h"
#include "input/InputFlows.h"
#include "input/ui/FormBinding.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

InputFormWindow::InputFormWindow(WindowHost &mdi, InputChain::InputWindow which, FormModel &model,
                                 const QString &caption)
    : m_mdi(mdi), m_ctx(mdi.context()), m_which(which), m_model(model)
{
    // The object name comes from the chain's name for this window.
    setObjectName(QString::fromStdString(InputChain::FormName(which)));
    setWindowTitle(caption);
    // Tracking delivers mouseMoveEvent without a button held, so the button pictures reset as the
    // pointer leaves them.
    setMouseTracking(true);
    m_binding = new FormBinding(m_ctx, model, this);
}

void InputFormWindow::addButtons(QGridLayout *grid, int row, int columns,
                                 const QString &forwardControl, bool withBack)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The "butres" set labels the forward button "Calcular"; any other set labels it "Avançar".
    const bool calculate = forwardControl == QLatin1String("butres");
    if (withBack) {
        m_back = new ImageButton("butarw", 3, QStringLiteral("Voltar"), this);
        m_back->setObjectName("butarw_3");
        buttons->addWidget(m_back);
        m_binding->bindImageButton(m_back, "butarw_3");
        connect(m_back, &QAbstractButton::clicked, this, [this] { butarw_Click(3); });
        // A zero state is left as it is; any other state becomes 3 while the pointer is over the
        // button.
        connect(m_back, &ImageButton::hovered, this, [this] {
            if (m_model.state("butarw_3") != 0)
                m_model.setState("butarw_3", 3);
        });
    }
    // For example, "butres" gives the state name "butres_2" and "butarw" gives "butarw_2".
    m_forwardName = forwardControl.toStdString() + "_2";
    m_forward = new ImageButton(forwardControl, 2,
                                calculate ? QStringLiteral("Calcular") : QStringLiteral("Avançar"),
                                this);
    m_forward->setObjectName(QString::fromStdString(m_forwardName));
    buttons->addWidget(m_forward);
    m_binding->bindImageButton(m_forward, m_forwardName);
    connect(m_forward, &QAbstractButton::clicked, this, [this] { butarw_Click(2); });
    connect(m_forward, &ImageButton::hovered, this, [this] {
        if (m_model.state(m_forwardName) != 0)
            m_model.setState(m_forwardName, 2);
    });
    // Until the picture sets are drawn the buttons show their descriptions, which need room.
    for (ImageButton *b : { m_back, m_forward }) {
        // A button with no first picture file is sized to its description's width plus 8 pixels
        // and one line high.
        if (b && b->pictureFile(1).isEmpty())
            b->setPictureSize({ fontMetrics().horizontalAdvance(b->description()) + 8,
                                fontMetrics().height() });
    }
    grid->addLayout(buttons, row, 0, 1, columns);
}

NumericLineEdit *InputFormWindow::numericField(const char *control)
{
    auto *edit = new NumericLineEdit(this);
    edit->setObjectName(control);
    // The mask is looked up by form name and control name; without one the edit keeps its default
    // input rules.
    if (const auto mask = ModuleNumberBox::NumericFieldMask(m_model.formName(), control))
        edit->setNumericMask(std::string(mask->mask), mask->allowZero);
    edit->setRegionalSettings(m_ctx);
    edit->setAlignment(Qt::AlignRight);
    // Wide enough for "0000,000" plus 16 pixels.
    edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000,000")) + 16);
    m_binding->bindText(edit);
    return edit;
}

SceneView *InputFormWindow::picture(const char *name)
{
    auto *view = new SceneView(this);
    view->setObjectName(name);
    view->setMinimumSize(200, 150);
    // Moving over a picture resets the button pictures, as movement over the window body does.
    connect(view, &SceneView::pointerMoved, this, &InputFormWindow::resetButtonPictures);
    return view;
}

SceneView *InputFormWindow::layoutFields(QGridLayout *grid, std::initializer_list<FieldRow> rows,
                                         QWidget *&first)
{
    QWidget *previous = nullptr;
    int row = 0;
    for (const FieldRow &r : rows) {
        NumericLineEdit *field = numericField(r.control);
        auto *symbol = new QLabel(QString::fromUtf8(r.symbol), this);
        symbol->setObjectName(QStringLiteral("Label_") + r.control);
        // A short symbol sits right-aligned in column 0 with "=" in column 1. A long caption spans
        // both columns, wrapped and capped at 15 'M' widths.
        if (!r.longCaption) {
            grid->addWidget(symbol, row, 0, Qt::AlignRight);
            grid->addWidget(new QLabel(QStringLiteral("="), this), row, 1);
        } else {
            symbol->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            symbol->setWordWrap(true);
            symbol->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 15);
            grid->addWidget(symbol, row, 0, 1, 2);
        }
        grid->addWidget(field, row, 2);
        grid->addWidget(new QLabel(QString::fromUtf8(r.unit), this), row, 3);
        // The first field is returned through first, and each later field follows the previous one
        // in the tab order.
        if (previous)
            setTabOrder(previous, field);
        else
            first = field;
        previous = field;
        ++row;
    }
    // A stretch row under the fields keeps them at the top.
    grid->setRowStretch(row, 1);
    SceneView *image = picture("Image1");
    // The picture spans every field row plus the stretch row in column 4, and the buttons go on
    // the next row across five columns. For example, five fields put the picture on rows 0 to 5
    // and the buttons on row 6.
    grid->addWidget(image, 0, 4, row + 1, 1);
    grid->setColumnStretch(4, 1);
    addButtons(grid, row + 1, 5, QStringLiteral("butarw"), true);
    // previous is null only when rows is empty.
    if (previous)
        setTabOrder(previous, forwardButton());
    setTabOrder(forwardButton(), backButton());
    return image;
}

void InputFormWindow::butarw_Click(int index)
{
    // Index 2 goes forward; any other index goes back only in a window that has a back button.
    if (index == 2)
        InputFlows::Forward(m_ctx, m_which);
    else if (m_back)
        InputFlows::Back(m_ctx, m_which);
}

void InputFormWindow::resetButtonPictures()
{
    // A zero forward state is left as it is. The back state is set to 1 whenever the button
    // exists.
    if (m_model.state(m_forwardName) != 0)
        m_model.setState(m_forwardName, 1);
    if (m_back)
        m_model.setState("butarw_3", 1);
    m_binding->refreshButtons();
}

void InputFormWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The last argument is true only on the first show.
    FormBinding::PlaceChildWindow(this, FormBinding::InputWindowSize(m_ctx, this), !m_shownBefore);
    m_shownBefore = true;
    // The controls show the model before windowShown and the focus step run.
    m_binding->refreshAll();
    windowShown();
    if (QWidget *first = firstControl()) {
        first->setFocus(Qt::TabFocusReason);
        // Entered as with Tab: the whole text selected, so the first key replaces it. The
        // focus-in that would select it comes only once the sub-window is active.
        if (auto *edit = qobject_cast<QLineEdit *>(first))
            edit->selectAll();
    }
}

void InputFormWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys the fields and options leave alone come here: Enter goes forward with the same
    // limit check as a click, Escape goes back.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        butarw_Click(2);
        event->accept();
        return;
    }
    // Without a back button, Escape goes to default handling.
    if (event->key() == Qt::Key_Escape && m_back) {
        butarw_Click(3);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void InputFormWindow::arrowKeysChoose(std::vector<QAbstractButton *> options,
                                      std::function<void(int index)> choose)
{
    // Each option gets this window as its event filter, so their arrow keys reach eventFilter
    // first.
    m_options = std::move(options);
    m_chooseOption = std::move(choose);
    for (QAbstractButton *option : m_options)
        option->installEventFilter(this);
}

bool InputFormWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled; everything else passes through.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto found = std::find(m_options.begin(), m_options.end(), watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Keypad and group-switch flags are dropped so keypad arrows count. Any other modifier, such
    // as Shift or Ctrl, leaves the key to default handling.
    const Qt::KeyboardModifiers held =
            key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    int step = 0;
    if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
        step = 1;
    else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
        step = -1;
    if (found == m_options.end() || step == 0 || held != Qt::NoModifier)
        return QWidget::eventFilter(watched, event);
    // The options' own arrow keys only move the focus, since the model, not the buttons,
    // keeps the group's one choice.
    const int count = static_cast<int>(m_options.size());
    // Wraps around the options. With three options, index 2 plus 1 gives (2 + 1 + 3) % 3 = 0, and
    // index 0 minus 1 gives (0 − 1 + 3) % 3 = 2.
    const int index = (static_cast<int>(found - m_options.begin()) + step + count) % count;
    m_options[static_cast<std::size_t>(index)]->setFocus(Qt::TabFocusReason);
    if (m_chooseOption)
        m_chooseOption(index);
    // The key is consumed, so the option's own handling never sees it.
    return true;
}

void InputFormWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Movement over the window body puts the button pictures back to their resting state.
    resetButtonPictures();
    QWidget::mouseMoveEvent(event);
}

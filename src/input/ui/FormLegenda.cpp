/*
 * Builds the project-legend dialog: five captioned group boxes, each holding one edit tied by its
 * control name to a text in the shared FormModel. Four are single-line edits kept in m_lines, and
 * the notes field is a multi-line edit kept in m_notes. Typing runs Field_Change, which stores the
 * text through SetLegendText and reads it back. A model subscription brings texts set elsewhere
 * into the edits through refreshFromModel, which skips equal text and blocks the edit's signals so
 * the write does not come back as typing. The subscription is removed in the destructor.
 */
#include "input/ui/FormLegenda.h"

#include "core/FormModel.h"
#include "core/InputForms.h"
#include "core/ui/WindowHost.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

FormLegenda::FormLegenda(WindowHost &mdi, FormModel &model, QWidget *parent)
    : QDialog(parent), m_mdi(mdi), m_model(model)
{
    setObjectName("FormLegenda");
    setWindowTitle(QStringLiteral("Legenda do Projeto"));
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);

    // Each row gives the edit's control name, its group-box caption (also the edit's accessible
    // name) and the group box's object name.
    const struct
    {
        const char *control;
        const char *frame;
        const char *frameName;
    } rows[] = {
        { "aeESTPROJ", "Nome do Projeto", "Frame1" }, { "aeESTCLI", "Cliente", "Frame2" },
        { "aeESTEND", "Endereço da Obra", "Frame3" }, { "aeESTRESP", "Responsável", "Frame4" },
        { "aeESTOBS", "Observações", "Frame5" },
    };
    for (const auto &row : rows) {
        auto *frame = new QGroupBox(QString::fromUtf8(row.frame), this);
        frame->setObjectName(row.frameName);
        auto *inner = new QVBoxLayout(frame);
        const std::string control = row.control;
        QWidget *edit = nullptr;
        // "aeESTOBS" is the only multi-line control. It lives in m_notes, not m_lines, so field,
        // Field_Change and refreshFromModel each test for this name first.
        if (control == "aeESTOBS") {
            m_notes = new QPlainTextEdit(frame);
            m_notes->setTabChangesFocus(true);
            // Four text lines plus 12 pixels of frame. For example, a line spacing of 16 gives 16
            // × 4 + 12 = 76 pixels.
            m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 4 + 12);
            // The control name is captured by copy, so each edit reports its own name after the
            // loop variable is gone.
            connect(m_notes, &QPlainTextEdit::textChanged, this,
                    [this, control] { Field_Change(control); });
            edit = m_notes;
        } else {
            auto *line = new QLineEdit(frame);
            connect(line, &QLineEdit::textChanged, this,
                    [this, control] { Field_Change(control); });
            m_lines[control] = line;
            edit = line;
        }
        edit->setObjectName(row.control);
        edit->setAccessibleName(QString::fromUtf8(row.frame));
        // About thirty 'M' widths, so a typical name fits without scrolling.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
        inner->addWidget(edit);
        layout->addWidget(frame);
        // Fills the new edit from the model. The signal is already connected, but refreshFromModel
        // blocks it, so this does not write back.
        refreshFromModel(control);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("Command1");
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &FormLegenda::Command1_Click);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    // A flow that sets a text (a test, a future import) shows in the window at once.
    m_subscription = m_model.subscribe([this](const std::string &name, FormModel::Change change) {
        // Only text changes are mirrored; other kinds of change are ignored.
        if (change == FormModel::Change::Text)
            refreshFromModel(name);
    });
}

FormLegenda::~FormLegenda()
{
    // The callback captures this, so it has to be removed while the dialog still exists.
    m_model.unsubscribe(m_subscription);
}

// Returns nullptr for a name that is neither the notes nor one of the line edits.
QWidget *FormLegenda::field(const std::string &control) const
{
    if (control == "aeESTOBS")
        return m_notes;
    const auto found = m_lines.find(control);
    return found == m_lines.end() ? nullptr : found->second;
}

void FormLegenda::Field_Change(const std::string &control)
{
    // Field_Change is called only from the edits' own lambdas, so control is always one of the
    // five names in rows.
    const QString typed = control == "aeESTOBS" ? m_notes->toPlainText() : m_lines[control]->text();
    SetLegendText(m_model, control, typed.toStdString());
    // Reads the stored text back, so the edit shows whatever SetLegendText kept. When that equals
    // what was typed, refreshFromModel returns at once.
    refreshFromModel(control);
}

void FormLegenda::refreshFromModel(const std::string &control)
{
    // Names the model does not hold are ignored.
    if (!m_model.hasField(control))
        return;
    const QString text = QString::fromStdString(m_model.text(control));
    if (control == "aeESTOBS") {
        // Equal text returns early, so the caret and undo history of the edit being typed in stay
        // untouched.
        if (!m_notes || m_notes->toPlainText() == text)
            return;
        // Without the blocker, setPlainText would emit textChanged and run Field_Change, writing
        // the text back into the model.
        const QSignalBlocker block(m_notes);
        m_notes->setPlainText(text);
        m_notes->moveCursor(QTextCursor::End);
        return;
    }
    QLineEdit *line = m_lines.count(control) ? m_lines[control] : nullptr;
    if (!line || line->text() == text)
        return;
    // Keeps the caret where it was, clamped to the new length. For example, caret 10 with a new
    // text of 6 characters puts it at 6.
    const int cursor = std::min<int>(line->cursorPosition(), static_cast<int>(text.size()));
    const QSignalBlocker block(line);
    line->setText(text);
    line->setCursorPosition(cursor);
}

void FormLegenda::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The project name takes the focus on every show, not only the first.
    if (QWidget *name = field("aeESTPROJ"))
        name->setFocus(Qt::ActiveWindowFocusReason);
}

void FormLegenda::mouseMoveEvent(QMouseEvent *event)
{
    // Any mouse movement over the dialog resets the host's toolbar pictures before normal
    // handling.
    m_mdi.ResetToolbarPictures();
    QDialog::mouseMoveEvent(event);
}

void FormLegenda::Command1_Click()
{
    // Hidden, not closed: the texts stay for the next project.
    accept();
}

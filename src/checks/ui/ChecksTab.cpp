/*
 * Builds the verifications tab as a bold summary label above a vertical splitter that holds a
 * read-only table and a picture view. The constructor creates these widgets, and showReport fills
 * all three from one report: the summary text from ChecksTable::Summary, the table rows from
 * ChecksTable::Captions and ChecksTable::Lines, and the picture from ChecksPicture::Build. Each
 * call to showReport replaces everything the previous call showed.
 */
#include "checks/ui/ChecksTab.h"

#include "checks/ChecksPicture.h"
#include "checks/ChecksTable.h"
#include "checks/Verifications.h"
#include "core/CalcContext.h"
#include "core/ui/SceneView.h"

#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

ChecksTab::ChecksTab(QWidget *parent) : QWidget(parent)
{
    setObjectName("TabVerificacoes");
    auto *layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName("lblResumoVerificacoes");
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);
    layout->addWidget(m_summary);

    auto *split = new QSplitter(Qt::Vertical, this);
    m_table = new QTableView(split);
    m_table->setObjectName("grdVerificacoes");
    // The model is parented to the table, so Qt deletes it along with the table.
    m_model = new QStandardItemModel(m_table);
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_picture = new SceneView(split);
    m_picture->setObjectName("picVerificacoes");
    m_picture->setAccessibleName(QStringLiteral("Utilização por elemento"));
    m_picture->setMinimumHeight(140);
    split->addWidget(m_table);
    split->addWidget(m_picture);
    // Extra height is shared 3 to 2, so the table gets three fifths of it and the picture two
    // fifths.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
}

void ChecksTab::showReport(const CalcContext &ctx, const Verifications::Report &report)
{
    m_summary->setText(QString::fromStdString(ChecksTable::Summary(report)));
    QPalette palette = m_summary->palette();
    // When nothing fails, the tab's own text colour is set back explicitly, so a passing report
    // clears the red left by an earlier failing one.
    palette.setColor(QPalette::WindowText,
                     report.failed() > 0 ? QColor(255, 0, 0)
                                         : this->palette().color(QPalette::WindowText));
    m_summary->setPalette(palette);

    // clear() also drops the header labels, which is why the headers are set again on every call.
    m_model->clear();
    QStringList headers;
    for (const std::string &c : ChecksTable::Captions())
        headers << QString::fromStdString(c);
    headers << QStringLiteral("Observação");
    m_model->setHorizontalHeaderLabels(headers);
    for (const ChecksTable::Line &l : ChecksTable::Lines(ctx, report)) {
        QList<QStandardItem *> row;
        // The order of these ten texts must match the captions followed by "Observação". A column
        // added to one list without the other shifts every later column.
        for (const std::string *t :
             { &l.kind, &l.member, &l.position, &l.caseName, &l.where, &l.acting, &l.resisting,
               &l.utilisation, &l.verdict, &l.note }) {
            auto *item = new QStandardItem(QString::fromStdString(*t));
            item->setToolTip(item->text()); // the whole text where a narrow column cuts it
            if (!l.ok)
                item->setForeground(QColor(255, 0, 0));
            row << item;
        }
        // Columns 5, 6 and 7 are the acting, resisting and utilisation texts, so the numbers line
        // up on the right.
        for (int c : { 5, 6, 7 })
            row[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_model->appendRow(row);
    }
    m_table->resizeColumnsToContents();
    // The place of a check can be a long text: it is cut (whole in its tool tip) so that the
    // utilisation and the verdict stay in view on a small screen.
    const int whereColumn = 4;
    // The cap is 24 average characters wide. The column is only ever narrowed to it, never
    // widened.
    const int widest = m_table->fontMetrics().averageCharWidth() * 24;
    if (m_table->columnWidth(whereColumn) > widest)
        m_table->setColumnWidth(whereColumn, widest);
    m_picture->setScene(ChecksPicture::Build(ctx, report));
}

#pragma once

#include <QWidget>

class CalcContext;
class QLabel;
class QStandardItemModel;
class QTableView;
class SceneView;

namespace Verifications {
struct Report;
}

/// The results window's "Verificações" tab: the summary line, the table of every verification
/// (failing rows in red) and the tank coloured by the worst utilisation of each member. It only
/// shows a report the engine made.
class ChecksTab : public QWidget
{
    Q_OBJECT

public:
    explicit ChecksTab(QWidget *parent = nullptr);

    void showReport(const CalcContext &ctx, const Verifications::Report &report);

    QLabel *summary() const { return m_summary; }
    QTableView *table() const { return m_table; }
    SceneView *picture() const { return m_picture; }

private:
    QLabel *m_summary = nullptr;
    QTableView *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    SceneView *m_picture = nullptr;
};

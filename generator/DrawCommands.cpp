#include "generator/DrawCommands.h"

#include "shell/Shell.h"
#include "generator/DrawnNumbers.h"
#include "generator/DrawParameters.h"

#include <QAction>
#include <QLabel>

DrawCommands::DrawCommands(Shell &shell, DrawParameters *drawParams, DrawnNumbers *drawnNumbers, QObject *parent)
    : QObject(parent), m_shell(shell), m_form4(drawParams), m_form6(drawnNumbers)
{
    auto make = [this](const char *name, const QString &text, const QKeySequence &key, bool checkable) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setCheckable(checkable);
        return a;
    };
    rl1 = make("rl1", QStringLiteral("na &chybił trafił"), QKeySequence(Qt::CTRL | Qt::Key_C), true);
    rl2 = make("rl2", QStringLiteral("&określone parametry"), QKeySequence(Qt::CTRL | Qt::Key_O), true);
    rl1->setChecked(true);
    connect(rl1, &QAction::triggered, this, [this] { rl1Click(rl1); });
    connect(rl2, &QAction::triggered, this, [this] { rl1Click(rl2); });

    for (int n = 1; n <= 10; ++n) {
        const QString text = n == 10 ? QStringLiteral("1&0") : QStringLiteral("&%1").arg(n);
        const auto fkey = Qt::Key(Qt::Key_F1 + (n - 1));
        QAction *a = make(qPrintable(QStringLiteral("il%1").arg(n)), text,
                          QKeySequence(Qt::SHIFT | fkey), true);
        connect(a, &QAction::triggered, this, [this, a] { il1Click(a); });
        il[n] = a;
    }
    il[10]->setChecked(true);

    Losuj2 = make("Losuj2", QStringLiteral("&Losuj"), QKeySequence(Qt::Key_F5), false);
    connect(Losuj2, &QAction::triggered, this, [this] { SpeedButton5Click(); });
}

QList<QAction *> DrawCommands::countActions() const
{
    QList<QAction *> items;
    for (int n = 10; n >= 1; --n)
        items.append(il[n]);
    return items;
}

void DrawCommands::rl1Click(QAction *item)
{
    rl1->setChecked(false);
    rl2->setChecked(false);
    item->setChecked(true);
    if (m_form4)
        m_form4->Label10->setText(QString());
    if (item == rl2) {
        m_shell.analysis.SpanForDrawParams = true;
        if (openAnalysisPanel)
            openAnalysisPanel();
    }
}

void DrawCommands::il1Click(QAction *item)
{
    for (int n = 1; n <= 10; ++n)
        il[n]->setChecked(false);
    item->setChecked(true);
    for (int n = 1; n <= 10; ++n)
        if (il[n] == item)
            m_shell.NumbersToDraw = quint8(n);
}

void DrawCommands::SpeedButton5Click()
{
    const bool atRandom = rl1->isChecked();
    m_shell.ShowStatus(atRandom ? Status::DrawingAtRandom : Status::DrawingByParameters);
    if (m_form4)
        m_form4->DrawPool = Classes::FullPool();
    if (m_form6 && m_form6->isVisible())
        m_form6->hide();
    if (atRandom) {
        if (m_form4)
            m_form4->DrawNumbers();
    } else if (m_shell.analysis.AnalysisDone) {
        if (m_form4) {
            m_form4->show();
            m_form4->raise();
            m_form4->activateWindow();
        }
    } else {
        if (showPanelForDraw)
            showPanelForDraw();
        m_shell.analysis.AnalysisFromDraw = true;
        if (runAnalysis)
            runAnalysis();
    }
}

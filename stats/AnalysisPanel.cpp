#include "stats/AnalysisPanel.h"

#include "shell/Icons.h"
#include "shell/Placement.h"
#include "shell/Shell.h"
#include "stats/model/Frequency.h"
#include "stats/FrequencyChart.h"
#include "stats/StatisticsTable.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {

const QString AnalyseCaption = QStringLiteral("&Analizuj");
const QString AcceptCaption = QStringLiteral("&Akceptuj");

QFrame *groupPanel(const char *name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    return f;
}

QLabel *heading(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// -------------------------------------------------------------- MouseDownRadio

MouseDownRadio::MouseDownRadio(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    setAutoExclusive(false);
    // Space and the mnemonic click the button; that counts as a left press.
    connect(this, &QAbstractButton::clicked, this, [this] { emit mouseDown(Qt::LeftButton); });
}

void MouseDownRadio::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    setFocus(Qt::MouseFocusReason);
    emit mouseDown(event->button());
}

void MouseDownRadio::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
void MouseDownRadio::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

// --------------------------------------------------------------- AnalysisGauge

AnalysisGauge::AnalysisGauge(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setFormat(QStringLiteral("%p%"));
    setTextVisible(true);
}

void AnalysisGauge::paintEvent(QPaintEvent *)
{
    const QColor navy(0, 0, 128), yellow(Qt::yellow);
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), yellow);
    const int span = maximum() - minimum();
    const int filled = span > 0 ? int(qint64(r.width()) * (value() - minimum()) / span) : 0;
    const QRect bar(r.left(), r.top(), filled, r.height() + 1);
    p.fillRect(bar, navy);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    const QString label = text();
    p.setPen(navy);
    p.setClipRect(QRect(bar.right() + 1, 0, width(), height()));
    p.drawText(rect(), Qt::AlignCenter, label);
    p.setPen(yellow);
    p.setClipRect(bar);
    p.drawText(rect(), Qt::AlignCenter, label);
    p.setClipping(false);
    p.setPen(Qt::gray);
    p.drawRect(r);
}

// --------------------------------------------------------------- AnalysisPanel

AnalysisPanel::AnalysisPanel(Shell &shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("Panel5"));
    setAutoFillBackground(true);
    // A compact font, so the two columns of choices fit in about 220 pixels.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    AnalysisState &a = m_shell.analysis;
    if (!a.spanStart.isValid())
        a.spanStart = firstDrawDay();
    if (!a.spanEnd.isValid())
        a.spanEnd = m_shell.today();

    buildSpanStart();
    buildSpanEnd();
    // The two dates; mouse buttons change them.
    m_spanStartLabel = makeDateLabel("Label8");
    m_spanEndLabel = makeDateLabel("Label9");
    buildOutput();
    buildButtons();
    buildCommands();
    placeWidgets();

    resize(220, 200);
    hide();
}

MouseDownRadio *AnalysisPanel::makeRadio(const char *name, const QString &text, QWidget *box,
                                         void (AnalysisPanel::*handler)(QRadioButton *))
{
    auto *rb = new MouseDownRadio(text, box);
    rb->setObjectName(QString::fromLatin1(name));
    connect(rb, &MouseDownRadio::mouseDown, this, [this, rb, handler] { (this->*handler)(rb); });
    return rb;
}

QLabel *AnalysisPanel::makeDateLabel(const char *name)
{
    auto *l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setProperty("helpTopic", HelpTopic::Analysis);
    l->installEventFilter(this);
    return l;
}

void AnalysisPanel::buildSpanStart()
{
    QFrame *box = groupPanel("Panel7", this);
    heading("Label1", QStringLiteral("Zakres od dnia"), box);
    m_firstDrawDayRadio =
        makeRadio("RB1", QStringLiteral("1&8 marca 1996"), box, &AnalysisPanel::chooseSpanStart);
    m_yearStartRadio = makeRadio("RB2", QStringLiteral("&1 stycznia"), box, &AnalysisPanel::chooseSpanStart);
    m_pickedStartRadio =
        makeRadio("RB3", QStringLiteral("&wskazanego"), box, &AnalysisPanel::chooseSpanStart);
    m_firstDrawDayRadio->setChecked(true);
    box->setProperty("helpTopic", HelpTopic::Analysis);
}

void AnalysisPanel::buildSpanEnd()
{
    QFrame *box = groupPanel("Panel8", this);
    heading("Label6", QStringLiteral("Zakres do dnia"), box);
    m_todayRadio = makeRadio("RB4", QStringLiteral("&dzisiejszego"), box, &AnalysisPanel::chooseSpanEnd);
    m_yearEndRadio = makeRadio("RB5", QStringLiteral("&31 grudnia"), box, &AnalysisPanel::chooseSpanEnd);
    m_pickedEndRadio = makeRadio("RB6", QStringLiteral("wskazaneg&o"), box, &AnalysisPanel::chooseSpanEnd);
    m_todayRadio->setChecked(true);
    box->setProperty("helpTopic", HelpTopic::Analysis);
}

// The output choices, and the gauge in their place while a run counts.
void AnalysisPanel::buildOutput()
{
    auto *slot = new QWidget(this);
    slot->setObjectName(QStringLiteral("GaugeSlot"));
    m_progressGauge = new AnalysisGauge(slot);
    m_progressGauge->setObjectName(QStringLiteral("Gauge1"));
    m_outputPanel = groupPanel("Panel9", slot);
    QLabel *outputHeading =
        heading("Label10", QStringLiteral("Wynik analizy przedstawić w postaci:"), m_outputPanel);
    // Alt+T and Alt+R belong to the main menu ("&Typowania", "Wyg&rane"), which
    // stays usable beside the panel: the panel's keys are letters of their own.
    m_tableOutputRadio =
        makeRadio("RB7", QStringLiteral("tab&eli"), m_outputPanel, &AnalysisPanel::chooseOutput);
    m_hintOutputRadio =
        makeRadio("RB8", QStringLiteral("podpowiedz&i"), m_outputPanel, &AnalysisPanel::chooseOutput);
    m_tableOutputRadio->setChecked(true);
    outputHeading->setWordWrap(true);
    // Covers the output choices while the panel accepts a span for another command.
    m_outputCoverPanel = new QFrame(m_outputPanel);
    m_outputCoverPanel->setObjectName(QStringLiteral("Panel10"));
    m_outputCoverPanel->setAutoFillBackground(true);
    m_outputCoverPanel->hide();
    m_outputPanel->raise();
}

void AnalysisPanel::buildButtons()
{
    m_analyseButton = new QPushButton(Icons::ok(), AnalyseCaption, this);
    m_analyseButton->setObjectName(QStringLiteral("BitBtn3"));
    auto *cancelButton = new QPushButton(Icons::cancel(), QStringLiteral("Re&zygnuj"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn4"));
    connect(m_analyseButton, &QPushButton::clicked, this, &AnalysisPanel::runAnalysis);
    connect(cancelButton, &QPushButton::clicked, this, &AnalysisPanel::closePanel);
}

QAction *AnalysisPanel::makeAction(const char *name, const QString &text, const QKeySequence &key,
                                   void (AnalysisPanel::*handler)())
{
    auto *act = new QAction(text, this);
    act->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        act->setShortcut(key);
    connect(act, &QAction::triggered, this, handler);
    return act;
}

void AnalysisPanel::buildCommands()
{
    m_analysisParametersAction = makeAction("Parametry1", QStringLiteral("&Parametry..."),
                                            QKeySequence(Qt::Key_F4), &AnalysisPanel::openPanel);
    m_analyseAction = makeAction("Analizuj1", QStringLiteral("&Analizuj"), QKeySequence(Qt::Key_F9),
                                 &AnalysisPanel::runAnalysis);
    m_cancelAction =
        makeAction("Rezygnuj1", QStringLiteral("&Rezygnuj"), QKeySequence(), &AnalysisPanel::closePanel);
    m_chartAction = new QAction(QStringLiteral("&Wykres..."), this);
    m_chartAction->setObjectName(QStringLiteral("Wykres1"));
    connect(m_chartAction, &QAction::triggered, this, [this] {
        // Null where the chart module could not be loaded: the user was told.
        if (FrequencyChart *chart = m_chart ? m_chart->get() : nullptr)
            chart->showChart();
    });
    const QKeySequence ctrlU(Qt::CTRL | Qt::Key_U);
    m_clearHintsPopupAction =
        makeAction("Ap1", QStringLiteral("Anuluj podpowiedź"), ctrlU, &AnalysisPanel::clearBoardHints);
    m_clearHintsAction =
        makeAction("Ap2", QStringLiteral("Anuluj podpowiedź"), ctrlU, &AnalysisPanel::clearBoardHints);
    // The main menu's item owns Ctrl+U for the window; the pop-up's only shows it.
    m_clearHintsPopupAction->setShortcutContext(Qt::WidgetShortcut);
    // Each is enabled by what makes it useful: an open panel, a table, hints.
    for (QAction *act :
         {m_analyseAction, m_cancelAction, m_chartAction, m_clearHintsPopupAction, m_clearHintsAction})
        act->setEnabled(false);
}

void AnalysisPanel::placeWidgets()
{
    // One row a widget, in the panel's order from the top left.
    // clang-format off
    placeAll(this, {
        {"Panel7",    QRect(1, 1, 115, 79)},    // "Zakres od dnia"
        {"Label1",    QRect(4, 3, 109, 13)},
        {"RB1",       QRect(4, 17, 109, 19)},
        {"RB2",       QRect(4, 37, 109, 19)},
        {"RB3",       QRect(4, 57, 109, 19)},
        {"Panel8",    QRect(118, 1, 101, 79)},  // "Zakres do dnia"
        {"Label6",    QRect(4, 3, 95, 13)},
        {"RB4",       QRect(4, 17, 95, 19)},
        {"RB5",       QRect(4, 37, 95, 19)},
        {"RB6",       QRect(4, 57, 95, 19)},
        {"Label8",    QRect(1, 83, 108, 20)},   // the two dates
        {"Label9",    QRect(111, 83, 108, 20)},
        {"GaugeSlot", QRect(1, 106, 218, 56)},  // the gauge under the output choices
        {"Gauge1",    QRect(6, 17, 206, 22)},
        {"Panel9",    QRect(0, 0, 218, 56)},
        {"Label10",   QRect(5, 3, 208, 30)},
        {"RB7",       QRect(5, 34, 104, 19)},
        {"RB8",       QRect(110, 34, 103, 19)},
        {"Panel10",   QRect(0, 0, 218, 56)},    // over the whole of Panel9
        {"BitBtn3",   QRect(1, 165, 108, 24)},
        {"BitBtn4",   QRect(112, 165, 107, 24)},
    });
    // clang-format on
}

bool AnalysisPanel::acceptMode() const
{
    return m_shell.analysis.spanForDrawParams || m_shell.analysis.spanForWinSearch;
}

void AnalysisPanel::setLabelDate(QLabel *label, const QDate &day)
{
    label->setText(m_shell.dateText(day));
}

QDate AnalysisPanel::labelDate(const QLabel *label) const
{
    return m_shell.dateFromText(label->text());
}

void AnalysisPanel::openPanel()
{
    AnalysisState &a = m_shell.analysis;
    emit setListResetRequested();
    if (m_entryMode)
        emit entryCancelRequested();
    show();
    raise();
    m_mode = acceptMode() ? PanelMode::Accept : PanelMode::Analyse;
    if (m_mode == PanelMode::Accept) {
        m_outputCoverPanel->show();
        m_outputCoverPanel->raise();
        m_analyseButton->setText(AcceptCaption);
        m_shell.status.show(Status::ChoosingSpanToAccept);
    } else {
        m_outputCoverPanel->hide();
        m_analyseButton->setText(AnalyseCaption);
        m_shell.status.show(Status::ChoosingAnalysisSpan);
    }
    m_analyseAction->setEnabled(true);
    m_cancelAction->setEnabled(true);

    const QDate today = m_shell.today();
    if (m_firstDrawDayRadio->isChecked())
        setLabelDate(m_spanStartLabel, firstDrawDay());
    else if (m_yearStartRadio->isChecked())
        setLabelDate(m_spanStartLabel, QDate(today.year(), 1, 1));
    else
        setLabelDate(m_spanStartLabel, a.spanStart);
    a.spanStart = labelDate(m_spanStartLabel);

    if (m_todayRadio->isChecked())
        setLabelDate(m_spanEndLabel, today);
    else if (m_yearEndRadio->isChecked())
        setLabelDate(m_spanEndLabel, QDate(today.year(), 12, 31));
    else
        setLabelDate(m_spanEndLabel, a.spanEnd);
    a.spanEnd = labelDate(m_spanEndLabel);
}

void AnalysisPanel::chooseSpanStart(QRadioButton *pressed)
{
    AnalysisState &a = m_shell.analysis;
    for (QRadioButton *rb : {m_firstDrawDayRadio, m_yearStartRadio, m_pickedStartRadio})
        rb->setChecked(rb == pressed);
    if (pressed == m_firstDrawDayRadio)
        a.spanStart = firstDrawDay();
    else if (pressed == m_yearStartRadio)
        a.spanStart = QDate(m_shell.today().year(), 1, 1);
    else if (pressed == m_pickedStartRadio)
        a.spanStart = m_shell.pickDate(a.spanStart);
    setLabelDate(m_spanStartLabel, a.spanStart);
}

void AnalysisPanel::chooseSpanEnd(QRadioButton *pressed)
{
    AnalysisState &a = m_shell.analysis;
    for (QRadioButton *rb : {m_todayRadio, m_yearEndRadio, m_pickedEndRadio})
        rb->setChecked(rb == pressed);
    if (pressed == m_todayRadio)
        a.spanEnd = m_shell.today();
    else if (pressed == m_yearEndRadio)
        a.spanEnd = QDate(m_shell.today().year(), 12, 31);
    else if (pressed == m_pickedEndRadio)
        a.spanEnd = m_shell.pickDate(a.spanEnd);
    setLabelDate(m_spanEndLabel, a.spanEnd);
}

void AnalysisPanel::chooseOutput(QRadioButton *pressed)
{
    for (QRadioButton *rb : {m_tableOutputRadio, m_hintOutputRadio})
        rb->setChecked(rb == pressed);
}

void AnalysisPanel::stepLabel(QLabel *label, Qt::MouseButton button, QDate &spanDay)
{
    QDate shown = labelDate(label);
    if (!shown.isValid())
        shown = spanDay;
    QDate day;
    switch (button) {
    case Qt::LeftButton:
        day = shown.addDays(-1);
        break;
    case Qt::RightButton:
        day = shown.addDays(1);
        break;
    case Qt::MiddleButton:
        day = m_shell.pickDate(spanDay);
        break;
    default:
        return;
    }
    if (!day.isValid())
        return;
    setLabelDate(label, day);
    spanDay = labelDate(label);
}

void AnalysisPanel::adjustSpanStart(Qt::MouseButton button)
{
    stepLabel(m_spanStartLabel, button, m_shell.analysis.spanStart);
}

void AnalysisPanel::adjustSpanEnd(Qt::MouseButton button)
{
    stepLabel(m_spanEndLabel, button, m_shell.analysis.spanEnd);
}

void AnalysisPanel::showProgress(int percent)
{
    if (m_progressGauge->value() == percent)
        return;
    // The run does not return to the event loop: a changed percentage makes
    // the bar repaint at once (QProgressBar::setValue), about once per percent.
    m_progressGauge->setValue(percent);
}

void AnalysisPanel::runAnalysis()
{
    AnalysisState &a = m_shell.analysis;
    // The labels are written when the panel first opens; before that the span stands.
    QDate start = labelDate(m_spanStartLabel), end = labelDate(m_spanEndLabel);
    if (!start.isValid())
        start = a.spanStart;
    if (!end.isValid())
        end = a.spanEnd;
    if (start > end) {
        m_shell.dialogs().showError(QStringLiteral("Błąd daty!"));
        // The generator's first run hides the output choices; give them back.
        m_outputPanel->show();
        return;
    }
    a.spanStart = start;
    a.spanEnd = end;

    m_shell.status.show(Status::ViewingAnalysis);
    m_outputPanel->hide();
    m_progressGauge->setValue(0);

    const int n = countFrequencies(m_shell.store.results, a, [this](int p) { showProgress(p); });
    if (n == 0) {
        m_shell.dialogs().showError(QStringLiteral("Brak wyników losowania w zadanym czasookresie!"));
        closePanel();
    } else {
        const bool analyse = m_mode == PanelMode::Analyse;
        const bool accept = m_mode == PanelMode::Accept;
        if (analyse && m_tableOutputRadio->isChecked() && m_table) {
            QStringList lines;
            lines.reserve(80);
            for (int x = 1; x <= 80; ++x)
                lines.append(tableLine(x, a));
            (*m_table)->fill(n, lines, a.spanStart, a.spanEnd);
            m_tableCounts = a;
            if (FrequencyChart *chart = m_chart ? m_chart->created() : nullptr)
                chart->setCounts(a);
            m_chartAction->setEnabled(m_chart != nullptr);
        }
        if (analyse && m_hintOutputRadio->isChecked()) {
            for (int x = 1; x <= 80; ++x)
                emit boardHintRequested(x, QString::number(a.timesDrawn[x]));
            m_clearHintsPopupAction->setEnabled(true);
            m_clearHintsAction->setEnabled(true);
        }
        if (accept && a.spanForDrawParams)
            emit drawParamsRequested(n);
        m_outputPanel->show();
        if (!a.analysisDone) {
            a.analysisDone = true;
            if (a.analysisFromDraw) {
                if (StatisticsTable *table = m_table ? m_table->created() : nullptr)
                    table->hide();
                emit drawParamsWindowRequested();
            }
        }
        closePanel();
    }
    emit drawParamsRecomputeRequested();
}

void AnalysisPanel::closePanel()
{
    AnalysisState &a = m_shell.analysis;
    m_shell.status.show(Status::AwaitingCommand);
    hide();
    m_outputPanel->show();
    m_analyseAction->setEnabled(false);
    m_cancelAction->setEnabled(false);
    emit newDataEnableRequested();
    a.spanForDrawParams = false;
    a.spanForWinSearch = false;
}

void AnalysisPanel::clearBoardHints()
{
    for (int x = 1; x <= 80; ++x)
        emit boardHintRequested(x, QString());
    m_clearHintsPopupAction->setEnabled(false);
    m_clearHintsAction->setEnabled(false);
}

void AnalysisPanel::showWithoutOutputChoices()
{
    show();
    raise();
    m_outputPanel->hide();
}

void AnalysisPanel::runForFirstDraw()
{
    showWithoutOutputChoices();
    m_shell.analysis.analysisFromDraw = true;
    runAnalysis();
}

bool AnalysisPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto button = static_cast<QMouseEvent *>(event)->button();
        // The second press of a double click is a press too: each one moves a day.
        if (watched == m_spanStartLabel) {
            adjustSpanStart(button);
            return true;
        }
        if (watched == m_spanEndLabel) {
            adjustSpanEnd(button);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "stats/AnalysisPanel.h"

#include "shell/Icons.h"

#include "shell/Shell.h"
#include "stats/model/Frequency.h"
#include "stats/FrequencyChart.h"
#include "stats/StatisticsTable.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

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

    auto radio = [this](const char *name, const QString &text, QWidget *box,
                        void (AnalysisPanel::*handler)(QRadioButton *)) {
        auto *rb = new MouseDownRadio(text, box);
        rb->setObjectName(QString::fromLatin1(name));
        connect(rb, &MouseDownRadio::mouseDown, this, [this, rb, handler] { (this->*handler)(rb); });
        return rb;
    };

    // Start of the span.
    spanStartPanel = groupPanel("Panel7", this);
    spanStartHeadingLabel = heading("Label1", QStringLiteral("Zakres od dnia"), spanStartPanel);
    firstDrawDayRadio =
        radio("RB1", QStringLiteral("1&8 marca 1996"), spanStartPanel, &AnalysisPanel::chooseSpanStart);
    yearStartRadio =
        radio("RB2", QStringLiteral("&1 stycznia"), spanStartPanel, &AnalysisPanel::chooseSpanStart);
    pickedStartRadio =
        radio("RB3", QStringLiteral("&wskazanego"), spanStartPanel, &AnalysisPanel::chooseSpanStart);
    firstDrawDayRadio->setChecked(true);
    auto *l7 = new QVBoxLayout(spanStartPanel);
    l7->setContentsMargins(3, 2, 1, 2);
    l7->setSpacing(1);
    l7->addWidget(spanStartHeadingLabel);
    for (QWidget *w : {firstDrawDayRadio, yearStartRadio, pickedStartRadio})
        l7->addWidget(w);
    spanStartPanel->setProperty("helpTopic", HelpTopic::Analysis);

    // End of the span.
    spanEndPanel = groupPanel("Panel8", this);
    spanEndHeadingLabel = heading("Label6", QStringLiteral("Zakres do dnia"), spanEndPanel);
    todayRadio = radio("RB4", QStringLiteral("&dzisiejszego"), spanEndPanel, &AnalysisPanel::chooseSpanEnd);
    yearEndRadio = radio("RB5", QStringLiteral("&31 grudnia"), spanEndPanel, &AnalysisPanel::chooseSpanEnd);
    pickedEndRadio = radio("RB6", QStringLiteral("wskazaneg&o"), spanEndPanel, &AnalysisPanel::chooseSpanEnd);
    todayRadio->setChecked(true);
    auto *l8 = new QVBoxLayout(spanEndPanel);
    l8->setContentsMargins(3, 2, 1, 2);
    l8->setSpacing(1);
    l8->addWidget(spanEndHeadingLabel);
    for (QWidget *w : {todayRadio, yearEndRadio, pickedEndRadio})
        l8->addWidget(w);
    spanEndPanel->setProperty("helpTopic", HelpTopic::Analysis);

    // The two dates; mouse buttons change them.
    auto dateLabel = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumHeight(20);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setProperty("helpTopic", HelpTopic::Analysis);
        l->installEventFilter(this);
        return l;
    };
    spanStartLabel = dateLabel("Label8");
    spanEndLabel = dateLabel("Label9");

    // The output choices, and the gauge under them.
    auto *slot = new QWidget(this);
    slot->setObjectName(QStringLiteral("GaugeSlot"));
    slot->setMinimumHeight(56);
    progressGauge = new AnalysisGauge(slot);
    progressGauge->setObjectName(QStringLiteral("Gauge1"));
    outputPanel = groupPanel("Panel9", slot);
    outputHeadingLabel =
        heading("Label10", QStringLiteral("Wynik analizy przedstawić w postaci:"), outputPanel);
    // Alt+T and Alt+R belong to the main menu ("&Typowania", "Wyg&rane"), which
    // stays usable beside the panel: the panel's keys are letters of their own.
    tableOutputRadio = radio("RB7", QStringLiteral("tab&eli"), outputPanel, &AnalysisPanel::chooseOutput);
    hintOutputRadio = radio("RB8", QStringLiteral("podpowiedz&i"), outputPanel, &AnalysisPanel::chooseOutput);
    tableOutputRadio->setChecked(true);
    outputHeadingLabel->setWordWrap(true);
    auto *l9 = new QVBoxLayout(outputPanel);
    l9->setContentsMargins(4, 2, 4, 2);
    l9->setSpacing(1);
    l9->addWidget(outputHeadingLabel);
    auto *outputs = new QHBoxLayout;
    outputs->addWidget(tableOutputRadio);
    outputs->addWidget(hintOutputRadio);
    l9->addLayout(outputs);
    outputCoverPanel = new QFrame(outputPanel);
    outputCoverPanel->setObjectName(QStringLiteral("Panel10"));
    outputCoverPanel->setAutoFillBackground(true);
    outputCoverPanel->hide();
    slot->installEventFilter(this);
    outputPanel->installEventFilter(this);
    outputPanel->raise();

    analyseButton = new QPushButton(Icons::ok(), AnalyseCaption, this);
    analyseButton->setObjectName(QStringLiteral("BitBtn3"));
    cancelButton = new QPushButton(Icons::cancel(), QStringLiteral("Re&zygnuj"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn4"));
    connect(analyseButton, &QPushButton::clicked, this, &AnalysisPanel::runAnalysis);
    connect(cancelButton, &QPushButton::clicked, this, &AnalysisPanel::closePanel);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(3);
    auto *groups = new QHBoxLayout;
    groups->setSpacing(2);
    groups->addWidget(spanStartPanel);
    groups->addWidget(spanEndPanel);
    outer->addLayout(groups);
    auto *dates = new QHBoxLayout;
    dates->setSpacing(2);
    dates->addWidget(spanStartLabel);
    dates->addWidget(spanEndLabel);
    outer->addLayout(dates);
    outer->addWidget(slot);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(analyseButton);
    buttons->addWidget(cancelButton);
    outer->addLayout(buttons);
    outer->addStretch(1);

    // Commands.
    auto action = [this](const char *name, const QString &text, const QKeySequence &key, bool enabled,
                         void (AnalysisPanel::*handler)()) {
        auto *act = new QAction(text, this);
        act->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            act->setShortcut(key);
        act->setEnabled(enabled);
        connect(act, &QAction::triggered, this, handler);
        return act;
    };
    analysisParametersAction = action("Parametry1", QStringLiteral("&Parametry..."), QKeySequence(Qt::Key_F4),
                                      true, &AnalysisPanel::openPanel);
    analyseAction = action("Analizuj1", QStringLiteral("&Analizuj"), QKeySequence(Qt::Key_F9), false,
                           &AnalysisPanel::runAnalysis);
    cancelAction =
        action("Rezygnuj1", QStringLiteral("&Rezygnuj"), QKeySequence(), false, &AnalysisPanel::closePanel);
    chartAction = new QAction(QStringLiteral("&Wykres..."), this);
    chartAction->setObjectName(QStringLiteral("Wykres1"));
    chartAction->setEnabled(false);
    connect(chartAction, &QAction::triggered, this, [this] {
        if (m_chart)
            (*m_chart)->showChart();
    });
    const QKeySequence ctrlU(Qt::CTRL | Qt::Key_U);
    clearHintsPopupAction =
        action("Ap1", QStringLiteral("Anuluj podpowiedź"), ctrlU, false, &AnalysisPanel::clearBoardHints);
    clearHintsAction =
        action("Ap2", QStringLiteral("Anuluj podpowiedź"), ctrlU, false, &AnalysisPanel::clearBoardHints);
    // clearHintsAction in the main menu owns Ctrl+U for the window; clearHintsPopupAction only shows it in
    // the popup menu.
    clearHintsPopupAction->setShortcutContext(Qt::WidgetShortcut);

    resize(220, 200);
    hide();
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
    if (isEntryMode && isEntryMode())
        emit entryCancelRequested();
    show();
    raise();
    m_mode = acceptMode() ? PanelMode::Accept : PanelMode::Analyse;
    if (m_mode == PanelMode::Accept) {
        outputCoverPanel->show();
        outputCoverPanel->raise();
        analyseButton->setText(AcceptCaption);
        m_shell.status.show(Status::ChoosingSpanToAccept);
    } else {
        outputCoverPanel->hide();
        analyseButton->setText(AnalyseCaption);
        m_shell.status.show(Status::ChoosingAnalysisSpan);
    }
    analyseAction->setEnabled(true);
    cancelAction->setEnabled(true);

    const QDate today = m_shell.today();
    if (firstDrawDayRadio->isChecked())
        setLabelDate(spanStartLabel, firstDrawDay());
    else if (yearStartRadio->isChecked())
        setLabelDate(spanStartLabel, QDate(today.year(), 1, 1));
    else
        setLabelDate(spanStartLabel, a.spanStart);
    a.spanStart = labelDate(spanStartLabel);

    if (todayRadio->isChecked())
        setLabelDate(spanEndLabel, today);
    else if (yearEndRadio->isChecked())
        setLabelDate(spanEndLabel, QDate(today.year(), 12, 31));
    else
        setLabelDate(spanEndLabel, a.spanEnd);
    a.spanEnd = labelDate(spanEndLabel);
}

void AnalysisPanel::chooseSpanStart(QRadioButton *pressed)
{
    AnalysisState &a = m_shell.analysis;
    for (QRadioButton *rb : {firstDrawDayRadio, yearStartRadio, pickedStartRadio})
        rb->setChecked(rb == pressed);
    if (pressed == firstDrawDayRadio)
        a.spanStart = firstDrawDay();
    else if (pressed == yearStartRadio)
        a.spanStart = QDate(m_shell.today().year(), 1, 1);
    else if (pressed == pickedStartRadio)
        a.spanStart = m_shell.pickDate(a.spanStart);
    setLabelDate(spanStartLabel, a.spanStart);
}

void AnalysisPanel::chooseSpanEnd(QRadioButton *pressed)
{
    AnalysisState &a = m_shell.analysis;
    for (QRadioButton *rb : {todayRadio, yearEndRadio, pickedEndRadio})
        rb->setChecked(rb == pressed);
    if (pressed == todayRadio)
        a.spanEnd = m_shell.today();
    else if (pressed == yearEndRadio)
        a.spanEnd = QDate(m_shell.today().year(), 12, 31);
    else if (pressed == pickedEndRadio)
        a.spanEnd = m_shell.pickDate(a.spanEnd);
    setLabelDate(spanEndLabel, a.spanEnd);
}

void AnalysisPanel::chooseOutput(QRadioButton *pressed)
{
    for (QRadioButton *rb : {tableOutputRadio, hintOutputRadio})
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
    stepLabel(spanStartLabel, button, m_shell.analysis.spanStart);
}

void AnalysisPanel::adjustSpanEnd(Qt::MouseButton button)
{
    stepLabel(spanEndLabel, button, m_shell.analysis.spanEnd);
}

void AnalysisPanel::showProgress(int percent)
{
    if (progressGauge->value() == percent)
        return;
    // The run does not return to the event loop: a changed percentage makes
    // the bar repaint at once (QProgressBar::setValue), about once per percent.
    progressGauge->setValue(percent);
}

void AnalysisPanel::runAnalysis()
{
    AnalysisState &a = m_shell.analysis;
    // The labels are written when the panel first opens; before that the span stands.
    QDate start = labelDate(spanStartLabel), end = labelDate(spanEndLabel);
    if (!start.isValid())
        start = a.spanStart;
    if (!end.isValid())
        end = a.spanEnd;
    if (start > end) {
        m_shell.dialogs().showError(QStringLiteral("Błąd daty!"));
        // The generator's first run hides the output choices; give them back.
        outputPanel->show();
        return;
    }
    a.spanStart = start;
    a.spanEnd = end;

    m_shell.status.show(Status::ViewingAnalysis);
    outputPanel->hide();
    progressGauge->setValue(0);

    const int n = countFrequencies(m_shell.store.results, a, [this](int p) { showProgress(p); });
    if (n == 0) {
        m_shell.dialogs().showError(QStringLiteral("Brak wyników losowania w zadanym czasookresie!"));
        closePanel();
    } else {
        const bool analyse = m_mode == PanelMode::Analyse;
        const bool accept = m_mode == PanelMode::Accept;
        if (analyse && tableOutputRadio->isChecked() && m_table) {
            QStringList lines;
            lines.reserve(80);
            for (int x = 1; x <= 80; ++x)
                lines.append(tableLine(x, a));
            (*m_table)->fill(n, lines, a.spanStart, a.spanEnd);
            m_tableCounts = a;
            if (FrequencyChart *chart = m_chart ? m_chart->created() : nullptr)
                chart->setCounts(a);
            chartAction->setEnabled(m_chart != nullptr);
        }
        if (analyse && hintOutputRadio->isChecked()) {
            for (int x = 1; x <= 80; ++x)
                emit boardHintRequested(x, QString::number(a.timesDrawn[x]));
            clearHintsPopupAction->setEnabled(true);
            clearHintsAction->setEnabled(true);
        }
        if (accept && a.spanForDrawParams)
            emit drawParamsRequested(n);
        outputPanel->show();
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
    if (drawParamsOnScreen && drawParamsOnScreen())
        emit drawParamsRecomputeRequested();
}

void AnalysisPanel::closePanel()
{
    AnalysisState &a = m_shell.analysis;
    m_shell.status.show(Status::AwaitingCommand);
    hide();
    outputPanel->show();
    analyseAction->setEnabled(false);
    cancelAction->setEnabled(false);
    emit newDataEnableRequested();
    a.spanForDrawParams = false;
    a.spanForWinSearch = false;
}

void AnalysisPanel::clearBoardHints()
{
    for (int x = 1; x <= 80; ++x)
        emit boardHintRequested(x, QString());
    clearHintsPopupAction->setEnabled(false);
    clearHintsAction->setEnabled(false);
}

void AnalysisPanel::showWithoutOutputChoices()
{
    show();
    raise();
    outputPanel->hide();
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
        if (watched == spanStartLabel) {
            adjustSpanStart(button);
            return true;
        }
        if (watched == spanEndLabel) {
            adjustSpanEnd(button);
            return true;
        }
    }
    if (event->type() == QEvent::Resize) {
        auto *w = static_cast<QWidget *>(watched);
        if (w == outputPanel) {
            outputCoverPanel->setGeometry(outputPanel->rect());
        } else if (w == progressGauge->parentWidget()) {
            const QRect r = w->rect();
            outputPanel->setGeometry(r);
            const int h = 22;
            progressGauge->setGeometry(r.left() + 6, r.top() + (r.height() - h) / 2, r.width() - 12, h);
        }
    }
    return QWidget::eventFilter(watched, event);
}

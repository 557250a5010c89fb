#include "stats/AnalysisPanel.h"

#include "shell/Icons.h"

#include "shell/Shell.h"
#include "stats/Frequency.h"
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

QFrame *GroupPanel(const char *name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Raised);
    f->setAutoFillBackground(true);
    return f;
}

QLabel *Heading(const char *name, const QString &text, QWidget *parent)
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

void MouseDownRadio::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void MouseDownRadio::mouseMoveEvent(QMouseEvent *event) { event->accept(); }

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
    if (!a.SpanStart.isValid())
        a.SpanStart = FirstDrawDay();
    if (!a.SpanEnd.isValid())
        a.SpanEnd = m_shell.today();

    auto radio = [this](const char *name, const QString &text, QWidget *parent,
                        void (AnalysisPanel::*handler)(QRadioButton *)) {
        auto *rb = new MouseDownRadio(text, parent);
        rb->setObjectName(QString::fromLatin1(name));
        connect(rb, &MouseDownRadio::mouseDown, this, [this, rb, handler] { (this->*handler)(rb); });
        return rb;
    };

    // Start of the span.
    Panel7 = GroupPanel("Panel7", this);
    Label1 = Heading("Label1", QStringLiteral("Zakres od dnia"), Panel7);
    RB1 = radio("RB1", QStringLiteral("1&8 marca 1996"), Panel7, &AnalysisPanel::RB1MouseDown);
    RB2 = radio("RB2", QStringLiteral("&1 stycznia"), Panel7, &AnalysisPanel::RB1MouseDown);
    RB3 = radio("RB3", QStringLiteral("&wskazanego"), Panel7, &AnalysisPanel::RB1MouseDown);
    RB1->setChecked(true);
    auto *l7 = new QVBoxLayout(Panel7);
    l7->setContentsMargins(3, 2, 1, 2);
    l7->setSpacing(1);
    l7->addWidget(Label1);
    for (QWidget *w : {RB1, RB2, RB3})
        l7->addWidget(w);
    Panel7->setProperty("helpTopic", HelpTopic::Analysis);

    // End of the span.
    Panel8 = GroupPanel("Panel8", this);
    Label6 = Heading("Label6", QStringLiteral("Zakres do dnia"), Panel8);
    RB4 = radio("RB4", QStringLiteral("&dzisiejszego"), Panel8, &AnalysisPanel::RB4MouseDown);
    RB5 = radio("RB5", QStringLiteral("&31 grudnia"), Panel8, &AnalysisPanel::RB4MouseDown);
    RB6 = radio("RB6", QStringLiteral("wskazaneg&o"), Panel8, &AnalysisPanel::RB4MouseDown);
    RB4->setChecked(true);
    auto *l8 = new QVBoxLayout(Panel8);
    l8->setContentsMargins(3, 2, 1, 2);
    l8->setSpacing(1);
    l8->addWidget(Label6);
    for (QWidget *w : {RB4, RB5, RB6})
        l8->addWidget(w);
    Panel8->setProperty("helpTopic", HelpTopic::Analysis);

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
    Label8 = dateLabel("Label8");
    Label9 = dateLabel("Label9");

    // The output choices, and the gauge under them.
    auto *slot = new QWidget(this);
    slot->setObjectName(QStringLiteral("GaugeSlot"));
    slot->setMinimumHeight(56);
    Gauge1 = new AnalysisGauge(slot);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Panel9 = GroupPanel("Panel9", slot);
    Label10 = Heading("Label10", QStringLiteral("Wynik analizy przedstawić w postaci:"), Panel9);
    RB7 = radio("RB7", QStringLiteral("&tabeli"), Panel9, &AnalysisPanel::RB7MouseDown);
    RB8 = radio("RB8", QStringLiteral("podpowiedz&i"), Panel9, &AnalysisPanel::RB7MouseDown);
    RB7->setChecked(true);
    Label10->setWordWrap(true);
    auto *l9 = new QVBoxLayout(Panel9);
    l9->setContentsMargins(4, 2, 4, 2);
    l9->setSpacing(1);
    l9->addWidget(Label10);
    auto *outputs = new QHBoxLayout;
    outputs->addWidget(RB7);
    outputs->addWidget(RB8);
    l9->addLayout(outputs);
    Panel10 = new QFrame(Panel9);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    Panel10->setAutoFillBackground(true);
    Panel10->hide();
    slot->installEventFilter(this);
    Panel9->installEventFilter(this);
    Panel9->raise();

    BitBtn3 = new QPushButton(Icons::Ok(), AnalyseCaption, this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn4 = new QPushButton(Icons::Cancel(),
                              QStringLiteral("&Rezygnuj"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    connect(BitBtn3, &QPushButton::clicked, this, &AnalysisPanel::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &AnalysisPanel::BitBtn4Click);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(3);
    auto *groups = new QHBoxLayout;
    groups->setSpacing(2);
    groups->addWidget(Panel7);
    groups->addWidget(Panel8);
    outer->addLayout(groups);
    auto *dates = new QHBoxLayout;
    dates->setSpacing(2);
    dates->addWidget(Label8);
    dates->addWidget(Label9);
    outer->addLayout(dates);
    outer->addWidget(slot);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn4);
    outer->addLayout(buttons);
    outer->addStretch(1);

    // Commands.
    auto action = [this](const char *name, const QString &text, const QKeySequence &key,
                         bool enabled, void (AnalysisPanel::*handler)()) {
        auto *act = new QAction(text, this);
        act->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            act->setShortcut(key);
        act->setEnabled(enabled);
        connect(act, &QAction::triggered, this, handler);
        return act;
    };
    Parametry1 = action("Parametry1", QStringLiteral("&Parametry..."), QKeySequence(Qt::Key_F4), true,
                        &AnalysisPanel::SpeedButton4Click);
    Analizuj1 = action("Analizuj1", QStringLiteral("&Analizuj"), QKeySequence(Qt::Key_F9), false,
                       &AnalysisPanel::BitBtn3Click);
    Rezygnuj1 = action("Rezygnuj1", QStringLiteral("&Rezygnuj"), QKeySequence(), false,
                       &AnalysisPanel::BitBtn4Click);
    const QKeySequence ctrlU(Qt::CTRL | Qt::Key_U);
    Ap1 = action("Ap1", QStringLiteral("Anuluj podpowiedź"), ctrlU, false, &AnalysisPanel::Ap1Click);
    Ap2 = action("Ap2", QStringLiteral("Anuluj podpowiedź"), ctrlU, false, &AnalysisPanel::Ap1Click);
    // Ap2 in the main menu owns Ctrl+U for the window; Ap1 only shows it in the popup menu.
    Ap1->setShortcutContext(Qt::WidgetShortcut);

    resize(220, 200);
    hide();
}

bool AnalysisPanel::acceptMode() const
{
    return m_shell.analysis.SpanForDrawParams || m_shell.analysis.SpanForWinSearch;
}

void AnalysisPanel::setLabelDate(QLabel *label, const QDate &day)
{
    label->setText(m_shell.DateText(day));
}

QDate AnalysisPanel::labelDate(const QLabel *label) const
{
    return m_shell.DateFromText(label->text());
}

void AnalysisPanel::SpeedButton4Click()
{
    AnalysisState &a = m_shell.analysis;
    if (resetSetList)
        resetSetList();
    if (isEntryMode && isEntryMode() && cancelEntry)
        cancelEntry();
    show();
    raise();
    if (acceptMode()) {
        Panel10->show();
        Panel10->raise();
        BitBtn3->setText(AcceptCaption);
        m_shell.ShowStatus(Status::ChoosingSpanToAccept);
    } else {
        Panel10->hide();
        BitBtn3->setText(AnalyseCaption);
        m_shell.ShowStatus(Status::ChoosingAnalysisSpan);
    }
    Analizuj1->setEnabled(true);
    Rezygnuj1->setEnabled(true);

    const QDate today = m_shell.today();
    if (RB1->isChecked())
        setLabelDate(Label8, FirstDrawDay());
    else if (RB2->isChecked())
        setLabelDate(Label8, QDate(today.year(), 1, 1));
    else
        setLabelDate(Label8, a.SpanStart);
    a.SpanStart = labelDate(Label8);

    if (RB4->isChecked())
        setLabelDate(Label9, today);
    else if (RB5->isChecked())
        setLabelDate(Label9, QDate(today.year(), 12, 31));
    else
        setLabelDate(Label9, a.SpanEnd);
    a.SpanEnd = labelDate(Label9);
}

void AnalysisPanel::RB1MouseDown(QRadioButton *pressed)
{
    AnalysisState &a = m_shell.analysis;
    for (QRadioButton *rb : {RB1, RB2, RB3})
        rb->setChecked(rb == pressed);
    if (pressed == RB1)
        a.SpanStart = FirstDrawDay();
    else if (pressed == RB2)
        a.SpanStart = QDate(m_shell.today().year(), 1, 1);
    else if (pressed == RB3)
        a.SpanStart = m_shell.PickDate(a.SpanStart);
    setLabelDate(Label8, a.SpanStart);
}

void AnalysisPanel::RB4MouseDown(QRadioButton *pressed)
{
    AnalysisState &a = m_shell.analysis;
    for (QRadioButton *rb : {RB4, RB5, RB6})
        rb->setChecked(rb == pressed);
    if (pressed == RB4)
        a.SpanEnd = m_shell.today();
    else if (pressed == RB5)
        a.SpanEnd = QDate(m_shell.today().year(), 12, 31);
    else if (pressed == RB6)
        a.SpanEnd = m_shell.PickDate(a.SpanEnd);
    setLabelDate(Label9, a.SpanEnd);
}

void AnalysisPanel::RB7MouseDown(QRadioButton *pressed)
{
    for (QRadioButton *rb : {RB7, RB8})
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
        day = m_shell.PickDate(spanDay);
        break;
    default:
        return;
    }
    if (!day.isValid())
        return;
    setLabelDate(label, day);
    spanDay = labelDate(label);
}

void AnalysisPanel::Label8MouseDown(Qt::MouseButton button)
{
    stepLabel(Label8, button, m_shell.analysis.SpanStart);
}

void AnalysisPanel::Label9MouseDown(Qt::MouseButton button)
{
    stepLabel(Label9, button, m_shell.analysis.SpanEnd);
}

void AnalysisPanel::showProgress(int percent)
{
    if (Gauge1->value() == percent)
        return;
    // The run does not return to the event loop: a changed percentage makes
    // the bar repaint at once (QProgressBar::setValue), about once per percent.
    Gauge1->setValue(percent);
}

void AnalysisPanel::BitBtn3Click()
{
    AnalysisState &a = m_shell.analysis;
    // The labels are written when the panel first opens; before that the span stands.
    QDate start = labelDate(Label8), end = labelDate(Label9);
    if (!start.isValid())
        start = a.SpanStart;
    if (!end.isValid())
        end = a.SpanEnd;
    if (start > end) {
        m_shell.ShowError(QStringLiteral("Błąd daty!"));
        // The generator's first run hides the output choices; give them back.
        Panel9->show();
        return;
    }
    a.SpanStart = start;
    a.SpanEnd = end;

    m_shell.ShowStatus(Status::ViewingAnalysis);
    Panel9->hide();
    Gauge1->setValue(0);

    const int n = CountFrequencies(m_shell.store.Results, a, [this](int p) { showProgress(p); });
    if (n == 0) {
        m_shell.ShowError(QStringLiteral("Brak wyników losowania w zadanym czasookresie!"));
        BitBtn4Click();
    } else {
        const bool analyse = BitBtn3->text() == AnalyseCaption;
        const bool accept = BitBtn3->text() == AcceptCaption;
        if (analyse && RB7->isChecked() && m_table) {
            QStringList lines;
            lines.reserve(80);
            for (int x = 1; x <= 80; ++x)
                lines.append(TableLine(x, a));
            m_table->Fill(n, lines);
        }
        if (analyse && RB8->isChecked()) {
            if (setBoardHint)
                for (int x = 1; x <= 80; ++x)
                    setBoardHint(x, QString::number(a.TimesDrawn[x]));
            Ap1->setEnabled(true);
            Ap2->setEnabled(true);
        }
        if (accept && a.SpanForDrawParams && showDrawParams)
            showDrawParams(n);
        Panel9->show();
        if (!a.AnalysisDone) {
            a.AnalysisDone = true;
            if (a.AnalysisFromDraw) {
                if (m_table)
                    m_table->hide();
                if (showDrawParamsWindow)
                    showDrawParamsWindow();
            }
        }
        BitBtn4Click();
    }
    if (drawParamsOnScreen && drawParamsOnScreen() && recomputeDrawParams)
        recomputeDrawParams();
}

void AnalysisPanel::BitBtn4Click()
{
    AnalysisState &a = m_shell.analysis;
    m_shell.ShowStatus(Status::AwaitingCommand);
    hide();
    Panel9->show();
    Analizuj1->setEnabled(false);
    Rezygnuj1->setEnabled(false);
    if (enableNewData)
        enableNewData();
    a.SpanForDrawParams = false;
    a.SpanForWinSearch = false;
}

void AnalysisPanel::Ap1Click()
{
    if (setBoardHint)
        for (int x = 1; x <= 80; ++x)
            setBoardHint(x, QString());
    Ap1->setEnabled(false);
    Ap2->setEnabled(false);
}

void AnalysisPanel::ShowWithoutOutputChoices()
{
    show();
    raise();
    Panel9->hide();
}

void AnalysisPanel::RunForFirstDraw()
{
    ShowWithoutOutputChoices();
    m_shell.analysis.AnalysisFromDraw = true;
    BitBtn3Click();
}

bool AnalysisPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto button = static_cast<QMouseEvent *>(event)->button();
        // The second press of a double click is a press too: each one moves a day.
        if (watched == Label8) {
            Label8MouseDown(button);
            return true;
        }
        if (watched == Label9) {
            Label9MouseDown(button);
            return true;
        }
    }
    if (event->type() == QEvent::Resize) {
        auto *w = static_cast<QWidget *>(watched);
        if (w == Panel9) {
            Panel10->setGeometry(Panel9->rect());
        } else if (w == Gauge1->parentWidget()) {
            const QRect r = w->rect();
            Panel9->setGeometry(r);
            const int h = 22;
            Gauge1->setGeometry(r.left() + 6, r.top() + (r.height() - h) / 2, r.width() - 12, h);
        }
    }
    return QWidget::eventFilter(watched, event);
}

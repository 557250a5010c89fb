#include "shell/HelpViewer.h"

#include "shell/ListLook.h"
#include "shell/ProgramIcon.h"
#include "shell/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

HelpViewer::HelpViewer(const QString &shareDir, QWidget *parent)
    : QWidget(parent, Qt::Window), m_shareDir(shareDir)
{
    setObjectName("HelpViewer");
    setWindowTitle(QStringLiteral("Pomoc - Zentaro"));
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(620, 520);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 0);
    auto button = [&](const char *name, const QString &text, QStyle::StandardPixmap icon) {
        auto *b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->addWidget(b);
        return b;
    };
    ContentsButton = button("ContentsButton", QStringLiteral("&Spis treści"), QStyle::SP_DirHomeIcon);
    BackButton = button("BackButton", QStringLiteral("&Wstecz"), QStyle::SP_ArrowBack);
    ForwardButton = button("ForwardButton", QStringLiteral("&Dalej"), QStyle::SP_ArrowForward);
    bar->addStretch();

    helpBrowser = new QTextBrowser(this);
    helpBrowser->setObjectName("TextBrowser");
    helpBrowser->setOpenLinks(true);
    helpBrowser->setOpenExternalLinks(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(bar);
    layout->addWidget(helpBrowser);

    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);
    connect(ContentsButton, &QToolButton::clicked, this, [this] { ShowHelpTopic(0); });
    connect(BackButton, &QToolButton::clicked, helpBrowser, &QTextBrowser::backward);
    connect(ForwardButton, &QToolButton::clicked, helpBrowser, &QTextBrowser::forward);
    connect(helpBrowser, &QTextBrowser::backwardAvailable, BackButton, &QToolButton::setEnabled);
    connect(helpBrowser, &QTextBrowser::forwardAvailable, ForwardButton, &QToolButton::setEnabled);
}

QString HelpViewer::helpPath() const
{
    return QDir(m_shareDir).filePath(QString::fromLatin1(HelpFile));
}

void HelpViewer::ShowHelpTopic(int topic)
{
    // Shown first, so that the anchor is looked for in the laid-out document.
    ShowInFront(this);
    const QString path = helpPath();
    if (!QFileInfo(path).isFile()) {
        helpBrowser->setPlainText(QStringLiteral("Brak pliku pomocy - ZTR.HLP"));
    } else {
        QUrl url = QUrl::fromLocalFile(path);
        const QString anchor = topic > 0 ? QStringLiteral("t%1").arg(topic) : QString();
        if (!anchor.isEmpty())
            url.setFragment(anchor);
        helpBrowser->setSource(url, QTextDocument::HtmlResource);
        // The same address asked for again still goes back to its place.
        if (anchor.isEmpty())
            helpBrowser->verticalScrollBar()->setValue(0);
        else
            helpBrowser->scrollToAnchor(anchor);
    }
}

void InstallHelpViewer(Shell &shell)
{
    auto viewer = std::make_shared<QPointer<HelpViewer>>();
    Shell *s = &shell;
    shell.helpViewer = [s, viewer](int topic) {
        if (!*viewer) {
            // A child window of the main window goes with it; without one the
            // viewer goes with the shell.
            *viewer = new HelpViewer(s->ShareDir, s->mainWindow);
            if (!s->mainWindow)
                QObject::connect(s, &QObject::destroyed, [p = *viewer] { delete p.data(); });
        }
        (*viewer)->ShowHelpTopic(topic);
    };
}

#pragma once

#include <QWidget>

class QTextBrowser;
class QToolButton;
class Shell;

// The help window: shows ZTR.HLP from the program's directory, an HTML
// document, at its contents (topic 0) or at the anchor of a topic number
// ("t" followed by the number). Links inside the document work.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *HelpFile = "ZTR.HLP";

    explicit HelpViewer(const QString &shareDir, QWidget *parent = nullptr);

    QTextBrowser *helpBrowser;
    QToolButton *ContentsButton;
    QToolButton *BackButton;
    QToolButton *ForwardButton;

    // Opens the document at the topic and brings the window to the front.
    void ShowHelpTopic(int topic);
    QString helpPath() const;

private:
    QString m_shareDir;
};

// Installs one viewer, created when help is first asked for, as shell.helpViewer.
void InstallHelpViewer(Shell &shell);

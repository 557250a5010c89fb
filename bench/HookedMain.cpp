// The program as runProgram starts it, with two hooks for the bench that
// drives it from outside, where a key alone cannot steer it:
//   --pdf FILE   every printout goes to FILE as PDF, as a printer set up
//                with "Ustaw druk..." to print to a file would take it;
//   --open FILE  the file dialog of "Importuj wyniki..." answers FILE at once.
// Every box, the main window and every other window are the real ones.
#include "app/Program.h"
#include "shell/Shell.h"
#include "shell/WidgetDialogs.h"

#include <cstring>

namespace {

class AnsweredFileDialog : public WidgetDialogs {
public:
    AnsweredFileDialog(QWidget *const &parent, QString answer)
        : WidgetDialogs(parent), m_answer(std::move(answer))
    {}
    QString openFileName(const QString &title, const QString &filter, const QString &dir) override
    {
        return m_answer.isEmpty() ? WidgetDialogs::openFileName(title, filter, dir) : m_answer;
    }

private:
    QString m_answer;
};

} // namespace

int main(int argc, char **argv)
{
    QString pdf, open;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--pdf") == 0)
            pdf = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--open") == 0)
            open = QString::fromLocal8Bit(argv[i + 1]);
    }
    return runProgram(argc, argv, [&](Shell &shell) {
        shell.setDialogs(std::make_unique<AnsweredFileDialog>(shell.mainWindow, open));
        shell.printing.printToPdf = pdf;
    });
}

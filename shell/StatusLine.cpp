#include "shell/StatusLine.h"

#include <QLabel>

namespace {

const char *const StatusTexts[Status::ChoosingSpanToAccept + 1] = {
    "",
    "Komputer oczekuje na wybór funkcji przez Ciebie",
    "Wprowadzasz nowe wyniki losowania lub własne typy",
    "Wybierz czasookres analizy statystycznej i naciśnij \"Analizuj\"",
    "Wybierasz datę losowania",
    "Wprowadzasz nowe wyniki losowania",
    "Zapisano wyniki losowania",
    "Zapisujesz typowany zestaw liczb",
    "Przeglądasz liczby dla zaznaczonego zestawu",
    "Przglądasz wyniki analizy statystycznej za dany okres",
    "Losujesz liczby na chybił trafił",
    "Losujesz liczby według określonych parametrów",
    "Wygrane dla ",
    "Wybierz czasookres i naciśnij \"Akceptuj\"",
};

bool inList(int index)
{
    return index >= Status::AwaitingCommand && index <= Status::ChoosingSpanToAccept;
}

} // namespace

StatusLine::StatusLine()
{
    for (int i = 0; i <= Status::ChoosingSpanToAccept; ++i)
        m_texts[i] = QString::fromUtf8(StatusTexts[i]);
}

void StatusLine::show(int index)
{
    if (inList(index))
        current = index;
}

QString StatusLine::text(int index) const
{
    return inList(index) ? m_texts[index] : QString();
}

void StatusLine::setWinsText(const QString &text)
{
    m_texts[Status::WinsOf] = text.left(66);
}

void StatusLine::putInto(QLabel *label) const
{
    // The refresh tick puts the text every 200 ms: it is measured only when it changes.
    const QString t = text();
    if (label->text() == t)
        return;
    label->setText(t);
    QFont f = label->font();
    for (int pixels = TextPixels; pixels >= SmallestTextPixels; --pixels) {
        f.setPixelSize(pixels);
        label->setFont(f);
        if (label->sizeHint().width() <= label->contentsRect().width())
            break;
    }
}

#include "shell/PrintLayout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <cmath>

void PrintLayout::text(const QFont &font, int x, int y, const QString &t)
{
    PrintItem it;
    it.kind = PrintItem::Text;
    it.font = font;
    it.at = QPoint(x, y);
    it.text = t;
    items.append(it);
}

void PrintLayout::line(int x1, int y1, int x2, int y2)
{
    PrintItem it;
    it.kind = PrintItem::Line;
    it.at = QPoint(x1, y1);
    it.to = QPoint(x2, y2);
    items.append(it);
}

void PrintLayout::drawing(const QRect &box, const QPicture &picture, const QSize &recordedSize)
{
    PrintItem it;
    it.kind = PrintItem::Drawing;
    it.box = box;
    it.picture = picture;
    it.recorded = recordedSize;
    items.append(it);
}

void PrintLayout::newPage()
{
    PrintItem it;
    it.kind = PrintItem::NewPage;
    items.append(it);
}

int PrintLayout::pageCount() const
{
    int pages = 1;
    for (const PrintItem &it : items)
        if (it.kind == PrintItem::NewPage)
            ++pages;
    return pages;
}

void PrintLayout::numberPages(QPaintDevice *metrics, const QFont &font, int right, int y)
{
    const int pages = pageCount();
    QList<PrintItem> numbered;
    numbered.reserve(items.size() + pages);
    int page = 1;
    // Each page's number goes last among its items, before the break to the next.
    auto number = [&] {
        PrintItem it;
        it.kind = PrintItem::Text;
        it.font = font;
        it.text = QStringLiteral("Strona %1 z %2").arg(page).arg(pages);
        it.at = QPoint(right - textWidth(metrics, font, it.text), y);
        numbered.append(it);
    };
    for (const PrintItem &it : std::as_const(items)) {
        if (it.kind == PrintItem::NewPage) {
            number();
            ++page;
        }
        numbered.append(it);
    }
    number();
    items = numbered;
}

int textHeight(QPaintDevice *device, const QFont &font)
{
    return QFontMetrics(font, device).height();
}

int textWidth(QPaintDevice *device, const QFont &font, const QString &text)
{
    return QFontMetrics(font, device).horizontalAdvance(text);
}

bool shrinkToFit(QFont &font, int largest, int smallest, const std::function<bool()> &fits)
{
    for (int size = largest; size >= smallest; --size) {
        font.setPointSize(size);
        if (fits())
            return true;
    }
    font.setPointSize(smallest);
    return false;
}

int roundHalfEven(double value)
{
    return int(std::nearbyint(value)); // the default rounding mode goes half to even
}

namespace {

void drawPicture(QPainter &painter, const PrintItem &it)
{
    if (it.recorded.isEmpty())
        return;
    // drawPicture scales by the two devices' resolutions itself.
    const double dpiX = double(it.picture.logicalDpiX()) / painter.device()->logicalDpiX();
    const double dpiY = double(it.picture.logicalDpiY()) / painter.device()->logicalDpiY();
    painter.save();
    painter.translate(it.box.topLeft());
    painter.scale(dpiX * it.box.width() / it.recorded.width(), dpiY * it.box.height() / it.recorded.height());
    painter.drawPicture(0, 0, it.picture);
    painter.restore();
}

} // namespace

PrintOutcome printOut(QPrinter *printer, const PrintLayout &layout, const std::function<bool(int)> &goOn)
{
    printer->setDocName(layout.title);
    QPainter painter;
    if (!printer->isValid() || !painter.begin(printer))
        return PrintOutcome::Failed;
    int pagesDone = 0;
    // False when the job is to stop: an engine that can abort drops it; where
    // one cannot, the file it wrote is the caller's to drop.
    auto pageDone = [&] {
        if (!goOn || goOn(++pagesDone))
            return true;
        printer->abort();
        painter.end();
        return false;
    };
    for (const PrintItem &it : layout.items) {
        switch (it.kind) {
        case PrintItem::Text: {
            painter.setFont(it.font);
            const QFontMetrics fm(it.font, printer);
            painter.drawText(it.at.x(), it.at.y() + fm.ascent(), it.text);
            break;
        }
        case PrintItem::Line:
            painter.drawLine(it.at, it.to);
            break;
        case PrintItem::Drawing:
            drawPicture(painter, it);
            break;
        case PrintItem::NewPage:
            if (!pageDone())
                return PrintOutcome::Stopped;
            printer->newPage();
            break;
        }
    }
    if (!pageDone())
        return PrintOutcome::Stopped;
    return painter.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

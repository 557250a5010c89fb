#include "shell/ChartPage.h"

#include "shell/Fonts.h"
#include "shell/Shell.h"
#include "store/SafeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImageWriter>
#include <QPainter>
#include <QRect>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

void savePictureAsPng(Shell &shell, QWidget *picture)
{
    QString path = shell.dialogs().saveFileName(QStringLiteral("Zapisz obraz wykresu"),
                                                QStringLiteral("Obraz PNG (*.png)"), shell.dataDir);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty()) {
        path += path.endsWith(QLatin1Char('.')) ? QStringLiteral("png") : QStringLiteral(".png");
        // The dialog asked about replacing the name as typed, not this one.
        if (QFileInfo::exists(path)
            && !shell.dialogs().askConfirm(
                QStringLiteral("Plik „%1” już istnieje. Zastąpić go?").arg(QFileInfo(path).fileName())))
            return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool encoded = QImageWriter(&buffer, "png").write(picture->grab().toImage());
    QString why;
    if (!encoded || !SafeFile::replaceUnlessProtected(path, bytes, shell.store.deviceFault, &why))
        shell.dialogs().showWriteError(QFileInfo(path).fileName(), why);
}

PrintLayout chartPageLayout(QPaintDevice *metrics, int pageWidth, int pageHeight, const QString &jobTitle,
                            const QString &title, const QStringList &heading, const QSize &chartSize,
                            const QPicture &recorded)
{
    const int left = 20, width = pageWidth - 40 - left;
    PrintLayout layout;
    layout.title = jobTitle;

    // The largest size up to `size` at which every one of `lines` fits the width.
    auto fitted = [&](QFont font, int size, const QStringList &lines) {
        shrinkToFit(font, size, 1, [&] {
            return std::all_of(lines.begin(), lines.end(),
                               [&](const QString &l) { return textWidth(metrics, font, l) <= width; });
        });
        return font;
    };
    QFont titleFont = layoutFont(QStringLiteral("Times New Roman CE"));
    titleFont.setBold(true);
    titleFont = fitted(titleFont, 16, {title});
    const int titleHeight = textHeight(metrics, titleFont);
    int y = 2 * titleHeight;
    layout.text(titleFont, (pageWidth - textWidth(metrics, titleFont, title)) / 2, y, title);
    y += 2 * titleHeight;

    const QFont lineFont = fitted(layoutFont(QStringLiteral("Times New Roman CE")), 11, heading);
    const int lineHeight = textHeight(metrics, lineFont);
    for (const QString &l : heading) {
        layout.text(lineFont, left, y, l);
        y += lineHeight;
    }
    y += lineHeight;

    // The chart in the page's width, at its shape on screen, as far as the page goes.
    if (chartSize.width() > 0 && chartSize.height() > 0 && y < pageHeight) {
        int w = width;
        int h = roundHalfEven(double(w) * chartSize.height() / chartSize.width());
        if (y + h > pageHeight - lineHeight) {
            h = std::max(1, pageHeight - lineHeight - y);
            w = roundHalfEven(double(h) * chartSize.width() / chartSize.height());
        }
        layout.drawing(QRect(left + (width - w) / 2, y, w, h), recorded, chartSize);
    }
    return layout;
}

QPicture recordedChart(QWidget *chart)
{
    QPicture recorded;
    QPainter recorder(&recorded);
    if (auto *view = qobject_cast<QGraphicsView *>(chart))
        view->render(&recorder, QRectF(QPointF(), QSizeF(view->size())), QRect(), Qt::KeepAspectRatio);
    else
        chart->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    recorder.end();
    return recorded;
}

QWidget *chartPicture(QWidget *parent, const QString &objectName, QVBoxLayout **layout)
{
    auto *picture = new QWidget(parent);
    picture->setObjectName(objectName);
    picture->setAutoFillBackground(true);
    QPalette white = picture->palette();
    white.setColor(QPalette::Window, Qt::white);
    picture->setPalette(white);
    *layout = new QVBoxLayout(picture);
    (*layout)->setContentsMargins(8, 6, 8, 0);
    (*layout)->setSpacing(2);
    return picture;
}

QString chartTextAlternative(const QStringList &heading, const QString &valueTitle,
                             const QList<qreal> &values)
{
    QStringList lines = heading;
    lines.append(QStringLiteral("Liczba: ") + valueTitle);
    for (qsizetype x = 1; x < values.size(); ++x)
        lines.append(QStringLiteral("%1: %2").arg(x).arg(values[x]));
    return lines.join(QLatin1Char('\n'));
}

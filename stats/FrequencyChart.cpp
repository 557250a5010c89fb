#include "stats/FrequencyChart.h"

#include "shell/ChartModule.h"

#include <algorithm>

QList<QRectF> numberLabelRects(const QList<qreal> &centres, const QList<QSizeF> &sizes, qreal left,
                               qreal right, qreal bottom, qreal gap)
{
    qreal rowHeight = 0;
    for (const QSizeF &size : sizes)
        rowHeight = std::max(rowHeight, size.height());
    QList<qreal> rowEnds; // where the last label of each row ends
    QList<QRectF> rects;
    const qsizetype n = std::min(centres.size(), sizes.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QSizeF size = sizes[i];
        const qreal x = std::max(left, std::min(centres[i] - size.width() / 2, right - size.width()));
        qsizetype row = 0;
        while (row < rowEnds.size() && x < rowEnds[row] + gap)
            ++row;
        if (row == rowEnds.size())
            rowEnds.append(x);
        rowEnds[row] = x + size.width();
        rects.append(QRectF(QPointF(x, bottom - qreal(row) * rowHeight - size.height()), size));
    }
    return rects;
}

std::unique_ptr<FrequencyChart> FrequencyChart::make(Shell &shell)
{
    const auto maker =
        ChartModule::find<decltype(zentaroMakeFrequencyChart)>(shell, "zentaroMakeFrequencyChart");
    return std::unique_ptr<FrequencyChart>(maker ? maker(shell) : nullptr);
}

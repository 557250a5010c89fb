#include "winnings/BalanceChart.h"

#include "shell/ChartModule.h"

BalanceChart *BalanceChart::make(Shell &shell, QWidget *parent)
{
    const auto maker = ChartModule::find<decltype(zentaroMakeBalanceChart)>(shell, "zentaroMakeBalanceChart");
    return maker ? maker(shell, parent) : nullptr;
}

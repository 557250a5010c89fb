/*
 * Encodes number lists as text, decodes them and checks them; toNumbers does no checking, so text
 * of unknown origin needs isValid first.
 */
#include "store/Records.h"

#include <algorithm>

namespace NumbersText {

QByteArray fromNumbers(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    QByteArray text;
    int last = 0;
    for (int n : numbers) {
        // Sorting made equal numbers neighbours, so one comparison drops repeats: 5, 3, 5 becomes
        // codes 35, 37.
        if (n < 1 || n > 80 || n == last)
            continue;
        text.append(char(n + 32));
        last = n;
    }
    return text;
}

QList<int> toNumbers(QByteArrayView text)
{
    QList<int> numbers;
    numbers.reserve(text.size());
    for (char c : text)
        numbers.append(int(uchar(c)) - 32);
    return numbers;
}

bool isValid(QByteArrayView text, int minCount, int maxCount)
{
    if (text.size() < minCount || text.size() > maxCount)
        return false;
    int last = 0;
    for (char c : text) {
        const int n = int(uchar(c)) - 32;
        if (n < 1 || n > 80 || n <= last)
            return false;
        last = n;
    }
    return true;
}

bool contains(QByteArrayView text, int number)
{
    // The range test runs first, so the code searched for stays within 33..112 and fits a char.
    return number >= 1 && number <= 80 && text.contains(char(number + 32));
}

} // namespace NumbersText

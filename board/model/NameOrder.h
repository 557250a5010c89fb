#pragma once

#include <QString>
#include <QStringList>

// The order of the set list: Polish alphabetical order, case ignored.
// Letters follow the Polish alphabet (a ą b c ć d e ę f g h i j k l ł m n ń o ó
// p q r s ś t u v w x y z ź ż); other accented letters sort with their base
// letter and, where all else is equal, after it. Blanks come first, then other
// signs, then digits, then letters. Names equal in this order keep their order.
//
// Our own table instead of the system collator: names hold only characters of
// Windows-1250, and opening the collator's data cost more memory than the
// whole of the program's data.
namespace NameOrder {
// The names sorted, stably.
QStringList sorted(QStringList names);
} // namespace NameOrder
